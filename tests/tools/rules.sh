#!/usr/bin/env bash
# The output and the exit codes of quarro-rules. Usage: rules.sh PROGRAM
set -uo pipefail
program=$1

# expect OUTPUT EXIT-CODE ARGUMENT...
expect() {
    local output
    output=$("$program" "${@:3}" 2>/dev/null | cut -c1-11)
    local status=$?
    [[ $output == "$1" && $status == "$2" ]] || { echo "'${*:3}' gave exit code $status and: $output"; exit 1; }
}

expect 400 0 perft 2
expect 191 0 perft 2 '8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1'
expect '' 1 perft 2 '8/8/8/8/8/8/8/8 w - - 0 1'
expect '' 2 perft -1
expect $'0 a7a5 a7a6\n0 a2a3 a2a4\n0 a7a5 a7a6\n0 a2a3 a2a4\n0 a7a5 a7a6\n5' 0 trace <<<$'e2e4 undo\nf2f3 e7e5 g2g4 d8h4'
expect '0 a7a5 a7a6' 1 trace <<<'e2e4 e2e4 e7e5'
