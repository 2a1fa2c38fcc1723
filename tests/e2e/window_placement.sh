#!/usr/bin/env bash
# A main window stored below and right of the desktop's work area (as a settings file from a larger
# screen leaves it) opens wholly inside the work area: its frame, title bar and borders included,
# hangs neither under the window manager's task bar nor off the right edge.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
start_window_manager
make_program_folder placement
# The normal rectangle 900,800 - 1774,1447 on a 1280 x 1024 screen.
printf '[MainForm.rsPropSaver]\r\nFormPlacement="0,1,-1,-1,-1,-1,900,800,1774,1447"\r\n\r\n' >"$prog/Quillmix.ini"
start "${letter_args[@]}"
# The work area and the window manager's frame round the main window (its container's parent).
measure() {
    read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
    local frame=$main
    x= y= w= h=
    for _ in 1 2; do
        frame=$(xwininfo -children -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    done
    eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {print "x="$4} /Absolute upper-left Y/ {print "y="$4}
                                        /Width:/ {print "w="$2} /Height:/ {print "h="$2}')"
}
starts_inside() { test "$x" -ge "$area_x" -a "$y" -ge "$area_y"; }
ends_inside() { test $((x + w)) -le $((area_x + area_w)) -a $((y + h)) -le $((area_y + area_h)); }
# The frame is fitted once the window manager has framed the window: waited for up to 20 s.
for _ in $(seq 400); do
    measure
    starts_inside && ends_inside && break
    sleep 0.05
done
check "the task bar takes room from the work area" test "$area_h" -lt 1024
check "the frame starts inside the work area" starts_inside
check "the frame ends inside the work area" ends_inside
check "the window keeps its stored size" bash -c "xwininfo -id '$main' | grep -q 'Width: 874' && xwininfo -id '$main' | grep -q 'Height: 647'"
kill -TERM "$pid"
check "the program ends on SIGTERM" ended_within 3000
report
