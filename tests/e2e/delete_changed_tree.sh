#!/usr/bin/env bash
# Deleting the current tree while it holds unsaved changes: the delete question comes first, then
# the save question, and nothing is deleted before both are answered. Cancel at the save question
# cancels the whole command: the file stays, the changes stay and File Exit still asks about them;
# a later save proposes the shown tree's own name and never writes over another tree. No at the
# save question drops the changes, deletes the file (into its backup) and shows the tree the list
# names next.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

# Two trees: "Another" lists before "Letter".
two_trees() {
    make_program_folder "$1"
    cp "$data/Letter.dat" "$prog/userdata/trees/Another.dat"
    cp "$prog/userdata/trees/Another.dat" "$work/another.before"
}

# The designer's OK marks the tree changed; then File > "Delete current Configuration Tree..",
# Yes. Waits for the save question.
change_and_delete() {
    focus "$(wait_window "$(open_designer)")"
    xdotool key Return
    gone 'Tree Configuration$'
    focus "$main"
    xdotool key --delay 150 alt+f Down Down Down Return
    local sure
    sure=$(wait_window '^Confirmation Request$')
    focus "$sure"
    xdotool key y
    # The save question has the same title: the delete question may still be mapped when it comes.
    question=$(other_window '^Confirmation Request$' "$main" "$sure")
}

# 1. Cancel at the save question.
two_trees cancel
start -tree=Letter -vars=Shop
change_and_delete
check "cancel: the save question follows the delete question" test -n "$question"
focus "$question"
xdotool key Escape
check "cancel: the question goes" answered "$main"
check "cancel: the tree file is not deleted" test -s "$prog/userdata/trees/Letter.dat"
check "cancel: no backup is made" test ! -e "$prog/userdata/trees/Letter.dat.bak1"
focus "$main"
xdotool key --delay 150 alt+f x
question=$(other_window '^Confirmation Request$' "$main")
check "cancel: File Exit still asks about the changes" test -n "$question"
focus "$question"
xdotool key y # save: the dialog proposes the shown tree's own name
focus "$(wait_window '^Save Current Configuration Tree')"
xdotool key Return
check "cancel: the program ends after the save" finish
check "cancel: the other tree is untouched" cmp -s "$prog/userdata/trees/Another.dat" "$work/another.before"
check "cancel: the shown tree was saved under its own name" test -s "$prog/userdata/trees/Letter.dat"
check "cancel: the settings name the saved tree" grep -q $'^LastNameTree="Letter"\r$' "$prog/Quillmix.ini"

# 2. No at the save question: the changes go, the file goes into its backup, the next tree shows.
two_trees drop
cp "$prog/userdata/trees/Letter.dat" "$work/letter.before"
start -tree=Letter -vars=Shop
change_and_delete
check "drop: the save question follows the delete question" test -n "$question"
focus "$question"
xdotool key n
check "drop: the question goes" answered "$main"
check "drop: the tree file is deleted" eventually test ! -e "$prog/userdata/trees/Letter.dat"
check "drop: into its backup" cmp -s "$prog/userdata/trees/Letter.dat.bak1" "$work/letter.before"
focus "$main"
xdotool key --delay 150 alt+f x
check "drop: File Exit asks nothing more and ends the program" finish
check "drop: the other tree is untouched" cmp -s "$prog/userdata/trees/Another.dat" "$work/another.before"
check "drop: the settings name the tree shown after the delete" \
    grep -q $'^LastNameTree="Another"\r$' "$prog/Quillmix.ini"

report
