#!/usr/bin/env bash
# Saving over a tree or variable set that another program wrote since it was loaded asks first:
# No keeps the other version, Yes replaces it. A file that only this program wrote is saved
# without a question.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
make_data=$(readlink -f "$2")
start_window_manager || exit 1

# Saves with the File menu's command ($1: c for the tree, v for the variable set) under the name
# the save dialog proposes; prints the question that comes then, if one does.
save_over() {
    focus "$main"
    xdotool key --delay 150 alt+f "$1"
    focus "$(wait_window '^Save Current')"
    xdotool key Return
    gone '^Save Current' && answered "$main" --window-manager >/dev/null
    xdotool search --onlyvisible --name '^Confirmation Request$' 2>/dev/null | head -1
}
answer() { # the question, then the key
    focus "$1"
    xdotool key "$2"
    gone '^Confirmation Request$'
}
sum() { md5sum <"$1"; }

make_program_folder one
tree=$prog/userdata/trees/Letter.dat
vars=$prog/userdata/vars/Shop.dat
start -tree=Letter -vars=Shop

# 1. Nobody else wrote the files: no question.
check "unchanged tree: saved without a question" test -z "$(save_over c)"
check "unchanged variable set: saved without a question" test -z "$(save_over v)"

# 2. Another program writes the tree: the save asks; No keeps their version.
"$make_data" tree "$tree" "theirs" || exit 1
theirs=$(sum "$tree")
question=$(save_over c)
check "changed tree: the save asks" test -n "$question"
answer "$question" Escape
check "changed tree: No keeps the other version" test "$(sum "$tree")" = "$theirs"

# 3. Asked again, Yes replaces it; the next save asks nothing.
question=$(save_over c)
check "changed tree: the next save asks again" test -n "$question"
answer "$question" alt+y
check "changed tree: Yes replaces it" test "$(sum "$tree")" != "$theirs"
check "changed tree: then saved without a question" test -z "$(save_over c)"

# 4. The same for the variable set.
printf 'Name=theirs\r\n' >"$vars"
theirs=$(sum "$vars")
question=$(save_over v)
check "changed variable set: the save asks" test -n "$question"
answer "$question" Escape
check "changed variable set: No keeps the other version" test "$(sum "$vars")" = "$theirs"

focus "$main"
xdotool key --delay 150 alt+f x
check "the program ends" ended_within 10000

report
