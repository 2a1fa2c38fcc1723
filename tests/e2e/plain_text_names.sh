#!/usr/bin/env bash
# A file name that looks like markup is shown as it is. A variable set too large to read, named
# like a big red link, is reported at start-up in a box that shows no more red than the same box
# for a harmless name of the same length.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
start_window_manager || exit 1
here=$(cd "$(dirname "$0")" && pwd)

markup='<a href="file:&#47;&#47;&#47;tmp&#47;x"><font size=7 color=red>Click here to repair'
harmless=${markup//</(}
harmless=${harmless//>/)}

# The box the first start shows for the variable set named $1 (sets `box`), over the main window,
# and how many red colours it shows once it is painted (sets `red`).
red_in_start_up_box() {
    local id
    make_program_folder "$2"
    truncate -s 17M "$prog/userdata/vars/$1.dat"
    (cd "$work" && exec "$prog/quillmix" "${letter_args[@]}" >"$prog.stdout" 2>"$prog.stderr") &
    pid=$!
    box=
    # The box is the dialog window of that title.
    for _ in $(seq 400); do
        for id in $(xdotool search --onlyvisible --name '^Quillmix$' 2>/dev/null); do
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && box=$id
        done
        [ -n "$box" ] && break
        sleep 0.05
    done
    [ -n "$box" ] && answered "$box" --window-manager && "$python" "$here/x11_window_colours.py" "$box" 20 5000 >/dev/null
    red=$("$python" "$here/x11_window_colours.py" --red "$box")
}
close_after_box() {
    focus "$box"
    xdotool key Return
    focus "$(wait_window '^Quillmix$')"
    xdotool key --delay 150 alt+f x
    ended_within 10000
}

red_in_start_up_box "$harmless" plain
plain=$red
check "a harmless name: the start-up box comes" test -n "$box"
check "a harmless name: the program ends" close_after_box

red_in_start_up_box "$markup" markup
marked=$red
check "a name like markup: the start-up box comes" test -n "$box"
check "a name like markup: shown as plain text, no red ($marked red colours, $plain without markup)" \
    test "$marked" -le "$plain"
check "a name like markup: the program ends" close_after_box

report
