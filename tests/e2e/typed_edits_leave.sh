#!/usr/bin/env bash
# What was typed is what goes out. Text just typed into the item editor, or into a cell of the
# variable grid whose editor is still open, is in the letter that Alt+C writes. The letter leaves
# once, when the window really closes through Close: Cancel at the save question writes nothing
# and keeps the output target, so a later Close writes the letter as it stands then, and File >
# Exit after a cancelled Close leaves no letter for the caller.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

# Selects the item "Greeting" ("Dear %Name%,"): a click on the tree's first row focuses the tree,
# Right opens the group and Down selects the item, whose text then stands in the item editor.
select_greeting() {
    answered "$main"
    xdotool mousemove --window "$main" 100 53 click 1
    keys Right Down
}

# Types the text at the start of the item editor, which lies right of the tree below the comments.
type_into_item_editor() {
    xdotool mousemove --window "$main" 350 150 click 1
    keys ctrl+Home
    xdotool type "$1"
}

# Alt+C on a changed tree: waits for the save question (sets `question`).
close_to_question() {
    xdotool key alt+c
    question=$(wait_window '^Confirmation Request$')
}

# 1. Alt+C right after typing into the item editor: the save question comes (the tree changed),
#    No, and the letter on the standard output holds the typed text.
make_program_folder editor
start -tree=Letter -vars=Shop "Name=Ann" -out=stdout
select_greeting
type_into_item_editor 'Hi '
close_to_question
check "editor: the save question comes" test -n "$question"
focus "$question"
xdotool key n
check "editor: the program ends after No" finish
check "editor: the letter holds the text just typed" grep -q '^Hi Dear Ann,$' "$prog.stdout"

# 2. Alt+C with a cell of the grid still being edited (no Enter): the value of "City" (the second
#    row under the grid's header) is double-clicked, typed at and left open.
make_program_folder grid
start -tree=Letter -vars=Shop "Name=Ann" -out=stdout
answered "$main"
xdotool mousemove --window "$main" 700 90 click --repeat 2 --delay 80 1
keys End
xdotool type ' Nord'
answered
xdotool key alt+c
check "grid: the program ends after Alt+C" finish
check "grid: the letter holds the value still being edited" grep -q 'Bonn Nord' "$prog.stdout"

# 3. Close, Cancel, more typing, Close, No: the file holds the letter of the second Close.
make_program_folder later
start -tree=Letter -vars=Shop "Name=Ann" -out=letter.txt
select_greeting
type_into_item_editor 'A '
close_to_question
check "later: the save question comes" test -n "$question"
focus "$question"
xdotool key Escape
check "later: Cancel takes the question away" gone '^Confirmation Request$'
check "later: the window stays" answered "$main"
check "later: nothing is written before the window closes" test ! -e "$prog/letter.txt"
focus "$main"
type_into_item_editor 'B '
close_to_question
focus "$question"
xdotool key n
check "later: the program ends after No" finish
check "later: the file holds the letter as it stood at the second Close" \
    grep -q $'^B A Dear Ann,\r$' "$prog/letter.txt"

# 4. Close, Cancel, then File > Exit, No: the caller finds no letter.
make_program_folder exit
start -tree=Letter -vars=Shop "Name=Ann" -out=letter.txt
select_greeting
type_into_item_editor 'A '
close_to_question
focus "$question"
xdotool key Escape
check "exit: Cancel takes the question away" gone '^Confirmation Request$'
focus "$main"
xdotool key --delay 150 alt+f x
question=$(wait_window '^Confirmation Request$')
check "exit: File Exit asks about the changes" test -n "$question"
focus "$question"
xdotool key n
check "exit: the program ends after No" finish
check "exit: no letter is left for the caller" test ! -e "$prog/letter.txt"
check "exit: nothing on the standard output" test ! -s "$prog.stdout"

report
