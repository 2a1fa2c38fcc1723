#!/usr/bin/env bash
# The toolkit takes nothing from the command line: "-style=formal" and the toolkit's other option
# names are Name=Value arguments like any other and set variables, as the saved variable set shows.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

make_program_folder options
start -tree=Letter -vars=Shop -style=formal -stylesheet=x.qss -reverse -qmljsdebugger=port:9999
xdotool key --delay 150 alt+f v # "Save current Variable Settings As..", proposing "Shop"
focus "$(wait_window '^Save Current Variable Settings')"
xdotool key Return
for _ in $(seq 100); do
    grep -q -- '-style=' "$prog/userdata/vars/Shop.dat" && break
    sleep 0.05
done
saved=$(cat "$prog/userdata/vars/Shop.dat")
for row in -style=formal -stylesheet=x.qss -qmljsdebugger=port:9999; do
    check "the variable set holds $row" grep -q -x -- "$row"$'\r' <<<"$saved"
done
check "the toolkit took no style from the command line" \
    bash -c '! grep -qi "style" "$1"' _ "$prog.stderr"
kill -TERM "$pid"
check "SIGTERM ends the program" ended_within 2000

report
