#!/usr/bin/env bash
# A window maximized by the window manager and left so at File "Exit" keeps its earlier size: the
# next start comes back maximized, and un-maximizing it gives back the size and place the window
# had before it was maximized, which the next exit stores again.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
start_window_manager || exit 1
make_program_folder maximized

# The main window's place and size as the X server has it: X,Y WIDTHxHEIGHT.
rect() { xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                     /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y " " w "x" h}'; }
maximized() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
not_maximized() { ! maximized; }
rect_is() { [ "$(rect)" = "$1" ]; }
# The stored normal rectangle of the main window, as X,Y WIDTHxHEIGHT, and its show command.
stored() {
    tr -d '\r' <"$prog/Quillmix.ini" | awk -F'"' '/^\[/ {main = $0 == "[MainForm.rsPropSaver]"}
        main && /^FormPlacement=/ {split($2, v, ","); print v[7] "," v[8] " " v[9] - v[7] "x" v[10] - v[8] " show " v[2]}'
}
# The window manager's maximize key, and the program's answer to the sizes it is given.
toggle_maximized() {
    xdotool key alt+F10
    check "$1" eventually "$2"
    answered
}

start "${letter_args[@]}"
answered
earlier=$(rect)
check "the first start opens at the layout's size, not $earlier" test "${earlier#* }" = 874x647
toggle_maximized "the window manager maximizes the window" maximized
xdotool key --delay 150 alt+f x
check "File Exit ends the program" finish
check "the exit stores the earlier rectangle ($earlier) and the maximized state, not $(stored)" \
    test "$(stored)" = "$earlier show 3"

start "${letter_args[@]}"
check "the next start comes back maximized" eventually maximized
answered
toggle_maximized "the window manager un-maximizes the window" not_maximized
check "un-maximized, the window has its earlier rectangle $earlier, not $(rect)" eventually rect_is "$earlier"
xdotool key --delay 150 alt+f x
check "File Exit ends the program again" finish
check "the exit stores the earlier rectangle, not $(stored)" test "$(stored)" = "$earlier show 1"
report
