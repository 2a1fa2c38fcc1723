#!/usr/bin/env bash
# The program under an X server, driven with real mouse and keyboard input where it used to break:
# paste keys and a middle click in the item editor and the designer's editors with nothing on the
# clipboard, double clicks whose two clicks land on different rows of the main window's tree and
# of the designer's tree, and a value typed into the variable grid, which must reach the letter.
set -uo pipefail

binary=$(readlink -f "$1")
data=$(cd "$(dirname "$0")/../data/e2e" && pwd)

source "$(dirname "$0")/x_session.bash"

alive() { kill -0 "$pid" 2>/dev/null; }

prog="$work/prog"
mkdir -p "$prog/userdata/trees" "$prog/userdata/vars"
cp "$binary" "$prog/quillmix"
printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
cp "$data/Letter.dat" "$prog/userdata/trees/Letter.dat"
printf 'Name=%%Name%%\r\nCity=Bonn\r\nSender=Tom Baker\r\n' >"$prog/userdata/vars/Shop.dat"

# Starts the program on the letter and waits for its window ($main).
start() {
    (cd "$work" && exec "$prog/quillmix" -tree=letter -vars=Shop "Name = Ann" -out=stdout \
        >"$work/stdout" 2>"$work/stderr") &
    pid=$!
    main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix$' | head -1)
    xdotool windowfocus --sync "$main"
}

# Ends the program with its Close button; false when it is still running after 10 s or had ended
# before.
close() {
    alive || { wait "$pid"; return 1; }
    xdotool windowfocus --sync "$main" key alt+c 2>/dev/null
    for _ in $(seq 100); do alive || break; sleep 0.1; done
    if alive; then
        kill -KILL "$pid"
        wait "$pid"
        return 1
    fi
    wait "$pid"
}

# A double click whose two clicks lie 3 pixels apart, then a pause longer than the double-click
# interval, so the next click starts a new one (the pause paces the input; it waits on nothing).
# Arguments: window, x, y of the first click, x offset of the second (default 0: 3 pixels further
# down).
double_click() {
    local dx=${4:-0} dy=3
    [ "$dx" -ne 0 ] && dy=0
    xdotool mousemove --window "$1" "$2" "$3" click 1 mousemove --window "$1" $(($2 + dx)) $(($3 + dy)) click 1 2>/dev/null
    sleep 0.5
}

# 1. Nothing has been copied yet: clipboard and primary selection are empty. The item editor lies
#    right of the tree, below the comments pane.
start
xdotool mousemove --window "$main" 350 150 click 1
xdotool key ctrl+v shift+Insert ctrl+shift+Insert
xdotool click 2
check "paste keys and a middle click on an empty clipboard leave the program running" answered
check "the program ends with the Close button after pasting" close

# 2. The tree shows the group "Letter" in its first row with its expand button at the left edge:
#    the first click opens the group with the button, the second lands on the group's image.
start
double_click "$main" 17 53 4
check "a double click from the expand button onto the image leaves the program running" answered
#    Pairs of clicks down the item rows below the group, in the column of their boxes: some pairs
#    cross the border between two rows.
for y in $(seq 70 3 106); do double_click "$main" 48 "$y"; done
check "double clicks across the rows of the main window's tree leave the program running" answered
check "the program ends with the Close button after double clicks" close

# 3. The designer (Edit > Edit Configuration Tree) opens with its first node selected, so its text
#    editor on the right takes input; its tree lies on the left. The tree's group is opened first
#    with its expand button; the pairs of clicks start below the group's row, as a double click on
#    it would close it again.
start
xdotool mousemove --window "$main" 10 53 click 1
xdotool key --delay 150 alt+e e
designer=$(timeout 10 xdotool search --sync --onlyvisible --name '^Quillmix - Tree Configuration$' | head -1)
check "the designer opens" test -n "$designer"
if [ -n "$designer" ]; then
    xdotool windowfocus --sync "$designer"
    eval "$(xdotool getwindowgeometry --shell "$designer")"
    xdotool mousemove --window "$designer" $((WIDTH * 2 / 3)) $((HEIGHT / 3)) click 1
    xdotool key ctrl+v
    xdotool click 2
    check "a paste key and a middle click in the designer's text editor leave the program running" \
        answered "$designer"
    for y in $(seq 70 3 106); do double_click "$designer" 60 "$y"; done
    check "double clicks across the rows of the designer's tree leave the program running" answered "$designer"
    xdotool key Escape
    check "Esc closes the designer" gone '^Quillmix - Tree Configuration$'
fi
check "the program ends with the Close button after the designer" close

# 4. The variable grid, right of the item editor: double click the value of "City" (the second
#    row under the grid's header), go to the end, type, Enter. The Close button writes the letter.
start
xdotool mousemove --window "$main" 700 90 click --repeat 2 --delay 80 1
xdotool key End
xdotool type ' Nord'
xdotool key Return
check "the program has taken the edit" answered
check "the grid's editor is closed by the grid's own view" \
    bash -c "! grep -q 'does not belong to this view' '$work/stderr'"
check "the program ends with the Close button after the edit" close
check "the letter holds the value typed into the grid" grep -q 'Bonn Nord' "$work/stdout"

report
