#!/usr/bin/env bash
# Minimized to the notification area and restored by a double click on its icon, the window is
# as it was left: an option changed in this run (the wrap position, 78 in the settings file -> 20)
# stays in force for the letter and is what File Exit saves; the settings file is not read again.
# A window left maximized comes back maximized, at the first double click.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
export QUILLMIX_FOCUS_TRACE=1
start_window_manager || exit 1

focused_control() { sed -n 's/^quillmix-focus [^ ]* //p' "$prog.stderr" | tail -1; }
maximized() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }

# Edit > Preferences: the wrap position becomes 20, OK.
set_wrap_position_20() {
    local options
    options=$(wait_window "$(open_options)")
    focus "$options"
    for _ in $(seq 12); do
        answered "$options"
        [ "$(focused_control)" = WrapPosEdit ] && break
        xdotool key Tab
    done
    check "$1: the wrap position takes the focus" test "$(focused_control)" = WrapPosEdit
    xdotool key ctrl+a
    xdotool type 20
    xdotool key Return
    check "$1: OK closes the options" gone '^Quillmix - Options$'
}

# Minimizes the window into the notification area and double-clicks the icon there.
via_tray() {
    local icon=
    xdotool windowminimize "$main"
    check "$1: minimizing hides the window" hidden "$main"
    for _ in $(seq 400); do
        icon=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$main" | head -1)
        [ -n "$icon" ] && break
        sleep 0.05
    done
    check "$1: the icon is in the notification area" test -n "$icon"
    xdotool mousemove --window "$icon" 12 12 click --repeat 2 --delay 80 1
    check "$1: a double click on the icon restores the window" becomes_shown "$main"
    check "$1: the program has answered" answered "$main" --window-manager
    focus "$main"
}

# A program folder whose settings file holds the wrap position 78.
program_with_settings() {
    make_program_folder "$1"
    printf '[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=78\r\n' >"$prog/Quillmix.ini"
}

# The letter of "Wrap Left" (-format=2), with "%Name%" from the command line.
program_with_settings close
start -tree=Letter -vars=Shop "Name=Ann" -format=2 -out=stdout
set_wrap_position_20 close
via_tray close
xdotool key alt+c
check "close: the Close button ends the program" finish
check "close: the letter greets the name from the command line" grep -q "^Dear Ann," "$prog.stdout"
longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$prog.stdout")
check "close: the letter keeps the wrap position of this run (longest line $longest)" \
    test "$longest" -gt 0 -a "$longest" -le 20

program_with_settings exit
start -tree=Letter -vars=Shop
set_wrap_position_20 exit
via_tray exit
xdotool key --delay 150 alt+f x
check "exit: File Exit ends the program" finish
check "exit: the settings hold the wrap position of this run" \
    grep -q $'^WrapPosEdit.Value=20\r$' "$prog/Quillmix.ini"

make_program_folder maximized
start -tree=Letter -vars=Shop
xdotool key alt+F10
check "maximized: the window manager maximizes the window" eventually maximized
answered
via_tray maximized
check "maximized: the window comes back maximized" eventually maximized
screen_width=$(xwininfo -root | awk '/Width:/ {print $2}')
check "maximized: the window is as wide as the screen" eventually bash -c "xwininfo -id '$main' | grep -q 'Width: $screen_width'"
kill -TERM "$pid"
check "maximized: the program ends on SIGTERM" ended_within 3000

report
