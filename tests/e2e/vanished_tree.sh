#!/usr/bin/env bash
# A tree whose file was removed after the start, chosen in the tree list: a message comes (it names
# the file and the reason; the unit tests read it), the list no longer offers the tree, and the
# tree in view stays, in the letter too. The same for a variable set.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

# The message box that comes, other than the main window (empty when none comes within 10 s).
message() { other_window '^Quillmix$' "$main"; }
# Enter closes the box.
close_box_of() {
    focus "$1"
    xdotool key Return
    answered
}

make_program_folder vanished
trees=$prog/userdata/trees
vars=$prog/userdata/vars
cp "$trees/Letter.dat" "$trees/Another.dat"
printf 'Name=Bea\r\n' >"$vars/Other.dat"

# The lists: "Another" before "Letter", "Other" before "Shop".
start -tree=Letter -vars=Shop Name=Ann -out=stdout
rm "$trees/Another.dat"

# Up in the focused list chooses the removed file <what>: a message says so; once it is answered,
# Up again says nothing, as the list no longer offers the file.
choose_removed() {
    xdotool key Up
    local box again
    box=$(message)
    check "choosing the removed $1 shows a message" test -n "$box"
    close_box_of "$box"
    xdotool key Up
    answered
    again=$(message)
    check "the list no longer offers the removed $1: Up again says nothing" test -z "$again"
    [ -z "$again" ] || close_box_of "$again"
}

# The tree list is first in the tab order before the tree; Up chooses "Another".
focus "$main"
xdotool key shift+Tab
answered
choose_removed tree

# The variable-set list is three Tabs on from the tree list (the tree, the item editor; a tree
# without comments hides their pane); Up chooses "Other". (The failed choice above refreshed both
# lists, so the set is removed only now.)
rm "$vars/Other.dat"
xdotool key --delay 100 Tab Tab Tab
answered
choose_removed "variable set"

focus "$main"
xdotool key alt+c
check "the program ends with Alt+C" finish
check "the tree and the variable set in view stay" grep -qx 'Dear Ann,' "$prog.stdout"
check "the settings still name them" grep -q $'^LastNameTree="Letter"\r$' "$prog/Quillmix.ini"
check "the settings still name the set" grep -q $'^LastNameVars="Shop"\r$' "$prog/Quillmix.ini"

report
