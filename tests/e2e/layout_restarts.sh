#!/usr/bin/env bash
# The window comes back at every start as the last exit left it. Started and ended with File
# "Exit" again and again, with nothing done in between, the program stores the same splitter
# positions and window placement each time (the comments pane of the sample tree, shown, must not
# grow); and a layout the user left (a settings file with other positions and another size) holds
# over the restarts too, the window opening at its stored size.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
samples=$(cd "$(dirname "$0")/../../resources/userdata" && pwd)
start_window_manager || exit 1

prog="$work/prog"
mkdir -p "$prog"
cp "$binary" "$prog/quillmix"
printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
cp -r "$samples" "$prog/userdata"
ini="$prog/Quillmix.ini"

# The stored layout of the main window: its three splitter positions and its placement, on one line.
layout() {
    tr -d '\r' <"$ini" | awk '/^\[/ {main = $0 == "[MainForm.rsPropSaver]"}
        main && /^(acSplitter[A-Za-z]*\.SplitterPos|FormPlacement)=/ {printf "%s ", $0}'
}
# The main window's size as the X server has it, matched against a pattern (WIDTHxHEIGHT).
window_size() { xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
size_is() { [[ $(window_size) == $1 ]]; }

# Starts the program, checks the window's size against the one stored, and ends it with File Exit
# once it has handled everything of its start.
run_once() {
    local run=$1 size=$2
    start
    check "$run: the window opens" test -n "$main"
    answered
    check "$run: the window opens at $size, not $(window_size)" size_is "$size"
    xdotool key --delay 150 alt+f x
    check "$run: File Exit ends the program" finish
}

run_once "first start" 874x647
stored=$(layout)
check "the first exit stores the layout's splitter positions" \
    grep -q 'acSplitterPanelMain.SplitterPos=259 acSplitterPanelTopRight.SplitterPos=78 acSplitterRight' <<<"$stored"
for run in 2 3 4 5; do
    run_once "start $run" 874x647
    now=$(layout)
    check "start $run: the exit stores the layout as the first did ($stored), not $now" test "$now" = "$stored"
done

# Writes the stored layout given on one line as the settings file.
write_layout() {
    {
        printf '[MainForm.rsPropSaver]\r\n'
        tr ' ' '\n' <<<"$1" | sed '/^$/d; s/$/\r/'
    } >"$ini"
}

# A layout left by the user: other splitter positions, a larger window elsewhere on the screen.
left='acSplitterPanelMain.SplitterPos=311 acSplitterPanelTopRight.SplitterPos=120 acSplitterRight.SplitterPos=262 FormPlacement="0,1,-1,-1,-1,-1,40,30,1040,780" '
write_layout "$left"
for run in 1 2 3; do
    run_once "left layout, start $run" 1000x750
    now=$(layout)
    check "left layout, start $run: the exit stores it unchanged, not $now" test "$now" = "$left"
done

# Left maximized: the positions belong to the maximized window, which the window manager sizes
# only after it is shown.
maximized=${left/FormPlacement=\"0,1,/FormPlacement=\"0,3,}
write_layout "$maximized"
screen_width=$(xwininfo -root | awk '/Width:/ {print $2}')
for run in 1 2 3; do
    run_once "left maximized, start $run" "${screen_width}x*"
    now=$(layout)
    check "left maximized, start $run: the exit stores it unchanged, not $now" test "$now" = "$maximized"
done
report
