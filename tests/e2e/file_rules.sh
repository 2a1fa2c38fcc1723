#!/usr/bin/env bash
# The file commands touch only the file the user chose. Export Tree to XML over a tree or an
# earlier export asks first; Save current Variable Settings As over another set asks first; No (or
# Esc) leaves the file as it was. A tree saved outside the trees folder is refused with a message,
# and Delete current Configuration Tree afterwards moves only the tree in view to its backup. A
# -tree or -vars name that is not listed is said on standard error, in one line whatever it holds.
# A delete of a tree whose file another copy of the program replaced asks first.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

# Types `name` into the save dialog whose title matches `title` and presses Enter; prints the id of
# the question or message box that comes then (empty when none comes within 10 s).
save_as() {
    focus "$(wait_window "$1")"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    gone "$1" && other_window '^(Confirmation Request|Quillmix)$' "$main"
}
answer() { # the box, then the key
    focus "$1"
    xdotool key "$2"
    answered "$main" >/dev/null
}
menu() { # the File menu's entry by its key
    focus "$main"
    xdotool key --delay 150 alt+f "$1"
}
exit_program() {
    focus "$main"
    xdotool key --delay 150 alt+f x
    finish
}

make_program_folder rules
make_data=$(readlink -f "$2")
trees=$prog/userdata/trees
vars=$prog/userdata/vars
cp "$trees/Letter.dat" "$trees/Another.dat"
printf 'Name=Beta\r\nCity=Rome\r\n' >"$vars/Beta.dat"
printf 'old export' >"$trees/Letter.xml"
cp "$trees/Another.dat" "$work/another.before"
cp "$trees/Letter.dat" "$work/letter.before"
cp "$vars/Shop.dat" "$work/shop.before"

# 1. The export: over a tree, No; over an earlier export, Yes.
start -tree=Letter -vars=Shop
menu e
box=$(save_as '^Export Current Tree as XML' Another.dat)
check "export over a tree: a question comes" test -n "$box"
answer "$box" Escape
check "export over a tree: No leaves the tree as it was" cmp -s "$trees/Another.dat" "$work/another.before"
menu e
box=$(save_as '^Export Current Tree as XML' Letter.xml)
check "export over an export: a question comes" test -n "$box"
answer "$box" alt+y
check "export over an export: Yes replaces it" eventually grep -q '<treeform version="0.2">' "$trees/Letter.xml"
check "the program ends (export)" exit_program

# 2. Save current Variable Settings As the name of another set.
start -tree=Letter -vars=Beta
menu v
box=$(save_as '^Save Current Variable Settings' Shop)
check "variable set over another: a question comes" test -n "$box"
answer "$box" Escape
check "variable set over another: No leaves it as it was" cmp -s "$vars/Shop.dat" "$work/shop.before"
menu v
box=$(save_as '^Save Current Variable Settings' Shop)
answer "$box" alt+y
check "variable set over another: Yes replaces it with the rows in view" eventually grep -q $'^Name=Beta\r$' "$vars/Shop.dat"
check "the program ends (variable set)" exit_program

# 3. A tree saved outside its folder is refused; the delete then takes the tree in view only. The
# settings name Letter, which an unknown -tree name leaves in view.
start $'-tree=Gam\nma' -vars=Shop
check "an unknown -tree name is said on standard error" \
    grep -q '^Quillmix: -tree=Gam ma: there is no configuration tree of that name in ".*"; "Letter" is loaded instead\.$' \
    "$prog.stderr"
check "the notice is one line, though the name held a line break" test "$(wc -l <"$prog.stderr")" = 1
for outside in "$work/escape.dat" ../escape; do
    menu c
    box=$(save_as '^Save Current Configuration Tree' "$outside")
    check "save outside the folder ($outside): a message says why" test -n "$box"
    answer "$box" Return
done
check "nothing is written outside the folder" test ! -e "$work/escape.dat" -a ! -e "$prog/userdata/escape.dat"
menu Down # File's fourth entry: Delete current Configuration Tree
xdotool key --delay 150 Down Down Return
sure=$(wait_window '^Confirmation Request$')
answer "$sure" y
check "the delete moves the tree in view to its backup" eventually cmp -s "$trees/Letter.dat.bak1" "$work/letter.before"
check "the other tree stays" cmp -s "$trees/Another.dat" "$work/another.before"
check "the program ends (delete)" exit_program

# 4. Another copy of the program deletes the tree in view and saves another under its name: the
# delete asks, naming the file; No keeps the other copy's file, Yes moves it to its backup.
start -tree=Another -vars=Shop
rm "$trees/Another.dat"
"$make_data" tree "$trees/Another.dat" "theirs" || exit 1
cp "$trees/Another.dat" "$work/theirs"
delete_tree() {
    menu Down # File's fourth entry: Delete current Configuration Tree
    xdotool key --delay 150 Down Down Return
    local sure
    sure=$(wait_window '^Confirmation Request$')
    answer "$sure" y
    other_window '^Confirmation Request$' "$main" "$sure"
}
box=$(delete_tree)
check "delete of a file another copy replaced: a question comes" test -n "$box"
answer "$box" Escape
check "delete of a file another copy replaced: No keeps it" cmp -s "$trees/Another.dat" "$work/theirs"
box=$(delete_tree)
answer "$box" alt+y
check "delete of a file another copy replaced: Yes moves it to its backup" \
    eventually cmp -s "$trees/Another.dat.bak1" "$work/theirs"
check "the program ends (delete of a replaced file)" exit_program

report
