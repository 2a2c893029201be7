#!/usr/bin/env bash
# Two commands share one server, which outlives the first and stops after the last, even if that is killed.
# usage: with-server.sh SERVER_PROGRAM
set -euo pipefail
with_server=$(dirname "${BASH_SOURCE[0]}")/../../scripts/with-server

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
printf '#!/bin/sh\necho started >>"%s/starts"\nexec "%s" "$@"\n' "$work" "$1" >"$work/server"
chmod +x "$work/server"
mkfifo "$work/ready"
# Held open both ways, the pipe never blocks an open nor ends, however the windows' starts interleave.
exec {ready}<>"$work/ready"

fail() {
    echo "$*" >&2
    exit 1
}

open_window() {
    "$with_server" "$work/server" 127.0.0.1:0 "$work/data" sh -c "echo >'$work/ready'; exec sleep 300" {ready}<&- &
    read -r -u "$ready" _
}

close_window() {
    kill -KILL "$1"
    wait "$1" 2>/dev/null || true
}

stops_within() { flock --timeout "$1" "$work/server.running.lock" true; }

open_window
first=$!
open_window
second=$!
close_window "$first"
open_window
close_window "$second"
[[ $(wc -l <"$work/starts") == 1 ]] || fail "the windows did not share one server"
if stops_within 0; then fail "the server stopped under an open window"; fi

close_window $!
stops_within 60 || fail "the server outlived the last window"
[[ -f $work/data/server.db && ! -e $work/data/server.db-wal ]] || fail "the server did not stop cleanly"
