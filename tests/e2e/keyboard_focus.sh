#!/usr/bin/env bash
# The keyboard alone, as a user without a mouse meets the program: Tab and Shift+Tab walk through
# every control of the main window and of the tree designer in reading order and back, the
# variable grid lets the focus go on (also Ctrl+Tab from a cell being edited), the designer's
# spelling options open and close from the keyboard, and none of it changes the tree: Exit asks
# no question and the tree file stays as it was. The program names each control that takes the
# focus (QUILLMIX_FOCUS_TRACE).
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
export QUILLMIX_FOCUS_TRACE=1

# The controls that took the focus since the trace had `mark` lines, in order, each once per stay
# (a grid and its cell editor count as one).
focus_walk() {
    tail -n +$(($1 + 1)) "$prog.stderr" | sed -n 's/^quillmix-focus [^ ]* //p' | uniq | tr '\n' ' '
}
mark() { grep -c '^quillmix-focus' "$prog.stderr"; }
expect_walk() { # description, mark, expected walk
    local walk
    walk=$(focus_walk "$2")
    check "$1" test "$walk" = "$3"
    [ "$walk" = "$3" ] || echo "  got: $walk"
}
# Presses `key` ten times, once round the window's controls, and checks the walk.
walk_round() { # description, key, expected walk
    local at presses=()
    at=$(mark)
    for _ in {1..10}; do presses+=("$2"); done
    keys "${presses[@]}"
    expect_walk "$1" "$at" "$3"
}

start_window_manager
make_program_folder keys
# A tree with comments, so the comments pane is shown; its group is closed.
"$2" tree "$prog/userdata/trees/Letter.dat" 'Dear %Name%,' 'Read me first.'
tree_before=$(md5sum <"$prog/userdata/trees/Letter.dat")
start "${letter_args[@]}"
# The click below lands where the tree's first row is once the window is laid out and placed.
answered "$main" --window-manager

# The main window. A click on the tree's first row focuses the tree; Right opens the group and
# Down selects the item, whose text then stands in the item editor.
xdotool mousemove --window "$main" 100 53 click 1
keys Right Down
walk_round "Tab walks through the main window's controls and round to the tree" Tab \
    "MemoComments ItemRichEdit VarSettingsComboBox ValueListEditor TextResult FormattingComboBox ButtonCopyClipboard ButtonClose MainConfigComboBox CPCConfigTreeView "
walk_round "Shift+Tab walks back the same way" shift+Tab \
    "MainConfigComboBox ButtonClose ButtonCopyClipboard FormattingComboBox TextResult ValueListEditor VarSettingsComboBox ItemRichEdit MemoComments CPCConfigTreeView "
at=$(mark)
keys Tab Tab Tab Tab F2 ctrl+Tab
expect_walk "Ctrl+Tab leaves a grid cell being edited" "$at" \
    "MemoComments ItemRichEdit VarSettingsComboBox ValueListEditor TextResult "

# The designer opens with its tree focused; Right and Down select the item, so "Checked" is on.
xdotool key --delay 150 alt+e e
designer=$(wait_window 'Tree Configuration$')
check "the designer opens from the keyboard" test -n "$designer"
focus "$designer"
keys Right Down
walk_round "Tab walks through the designer's controls and round to its tree" Tab \
    "ECCaption CBChecked PageControl1 NodeContentsTextRichEdit MemoComments Button1 Button2 Button3 ToolButtonSpellOptions TV "
walk_round "Shift+Tab walks back through the designer" shift+Tab \
    "ToolButtonSpellOptions Button3 Button2 Button1 MemoComments NodeContentsTextRichEdit PageControl1 CBChecked ECCaption TV "
keys shift+Tab space
spelling=$(wait_window '^Spell Checking Options$')
check "the spelling options open from the keyboard" test -n "$spelling"
# Each Escape goes to the window that has the focus once the one before has closed.
focused "$spelling"
keys Escape
check "Escape closes the spelling options" test -z "$(xdotool search --onlyvisible --name '^Spell Checking Options$')"
focused "$designer"
keys Escape
check "Escape closes the designer" test -z "$(xdotool search --onlyvisible --name 'Tree Configuration$')"

focus "$main"
xdotool key --delay 150 alt+f x
check "Exit ends the program without asking to save the tree" ended_within 5000
check "the tree file is untouched" test "$tree_before" = "$(md5sum <"$prog/userdata/trees/Letter.dat")"
check "the grid never started editing where there is no cell" bash -c "! grep -q '^edit: ' '$prog.stderr'"
report
