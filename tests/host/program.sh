#!/usr/bin/env bash
# Runs the real, installed program: its refusals without a display, then its window on a display of its own.
# usage: program.sh BUILD_FOLDER
set -euo pipefail

if [[ ${2:-} != --on-display ]]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" "$1" --on-display
fi

work=$(mktemp -d)
game=
trap '[[ -z $game ]] || kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
cmake --install "$1" --prefix "$work/usr" >/dev/null
quarro=$work/usr/bin/quarro
export XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# A desktop session names its message bus. Without one, D-Bus forks a launcher out of the game's threads as the window
# opens, and under the sanitizers that child can hang in the allocator, so no window ever shows.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
cd /

fail() {
    echo "$*" >&2
    exit 1
}

refuses() {
    local reason=$1 output
    shift
    if output=$("$@" 2>&1); then fail "accepted: $*"; fi
    [[ $output == "quarro: "*"$reason"* && $output != *$'\n'* ]] || fail "'$*' said: $output"
}

[[ $("$quarro" --version) == "Quarro "* && $("$quarro" --help) == *--profile* ]] || fail "no help or version"
refuses --colour "$quarro" --colour
refuses --size "$quarro" --size 540x
refuses --server "$quarro" --server file:///etc
refuses display env -u DISPLAY "$quarro"
refuses profile "$quarro" --profile /dev/null/profile
cp "$quarro" "$work/stray"
refuses pictures "$work/stray"

# Resized, the window shows the design space at half size, 130 pixels from its left edge.
"$quarro" --size 270x480 --server http://127.0.0.1:1/ &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quarro$')
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 800 960 windowfocus --sync "$window"

# The back key asks whether to quit, and Yes does. The first tries may come before the menu is ready.
while kill -0 "$game" 2>/dev/null; do
    ((SECONDS < 120)) || fail "Escape and Yes did not end the game"
    xdotool key --delay 200 Escape mousemove $((130 + 360 / 2)) $(((1920 - 550) / 2)) click 1
done
wait "$game"
game=
[[ -d $XDG_DATA_HOME/quarro ]] || fail "no profile under XDG_DATA_HOME"
