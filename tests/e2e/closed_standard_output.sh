#!/usr/bin/env bash
# The letter goes to standard output (-out=stdout), but the pipe's reader has already gone: the
# Close button's write fails quietly and the rest of the close runs (the settings are saved), and
# the program ends normally instead of being killed by SIGPIPE.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

make_program_folder pipe
mkfifo "$work/pipe"
# A reader that opens the pipe and leaves at once.
(exec 3<"$work/pipe") &
stdout_to="$work/pipe" start -tree=Letter -vars=Shop -out=stdout
check "the window opens" test -n "$main"
xdotool key alt+c
check "the Close button ends the program" ended_within 5000
check "no death by SIGPIPE (exit status ${status:-none})" test "${status:-x}" = 0
check "the settings are saved" test -f "$prog/Quillmix.ini"

report
