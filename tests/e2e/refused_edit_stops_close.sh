#!/usr/bin/env bash
# An edit the grid refuses stops the command that took it. The key "City" is renamed to "Name",
# which another row has, and Alt+C is pressed while the cell is still being edited: the refusal is
# shown, the window stays with the cell still open, and no letter goes out; moving to another cell
# (Up) does not leave the refused edit behind. Once the edit is given up (Escape), Alt+C writes the
# letter with the rows as they were.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

# A box of the program's beside its main window, once it is shown (empty after 20 s).
box_beside_main() {
    local id
    for _ in $(seq 400); do
        id=$(xdotool search --onlyvisible --pid "$pid" --name '^Quillmix$' 2>/dev/null | grep -vx "$main" | head -1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.05
    done
}

for target in stdout letter.txt; do
    make_program_folder "$target"
    start -tree=Letter -vars=Shop "Name=Ann" "-out=$target"
    answered "$main"
    # The key of "City", the second row under the grid's header.
    xdotool mousemove --window "$main" 480 90 click --repeat 2 --delay 80 1
    answered
    xdotool key ctrl+a
    xdotool type 'Name'
    answered
    xdotool key alt+c
    refusal=$(box_beside_main)
    check "$target: the refusal is shown" test -n "$refusal"
    check "$target: the program goes on" answered "$main"
    check "$target: the program still runs" kill -0 "$pid"
    check "$target: no letter went out" test ! -s "$prog.stdout" -a ! -e "$prog/letter.txt"
    focus "$refusal"
    xdotool key Return
    check "$target: the refusal goes" answered "$main"
    # Up would move to another cell: the refused edit keeps its cell, and Alt+C still stops.
    focus "$main"
    xdotool key Up
    again=$(box_beside_main)
    check "$target: Up is refused too" test -n "$again"
    focus "$again"
    xdotool key Return
    answered "$main"
    focus "$main"
    xdotool key alt+c
    again=$(box_beside_main)
    check "$target: Alt+C after Up is refused" test -n "$again"
    check "$target: still no letter" test ! -s "$prog.stdout" -a ! -e "$prog/letter.txt"
    focus "$again"
    xdotool key Return
    answered "$main"
    focus "$main"
    xdotool key Escape
    answered "$main"
    xdotool key alt+c
    check "$target: Alt+C then ends the program" finish
    written=$prog.stdout
    [ "$target" = stdout ] || written=$prog/letter.txt
    check "$target: the letter went out once the edit was given up" grep -q 'Dear Ann,' "$written"
done

report
