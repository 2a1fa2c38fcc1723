#!/usr/bin/env bash
# Deleting the current tree or variable set moves its file to a backup name. When no backup can be
# made (the name is too long to take ".bak1", or ".bak1" to ".bak98" are all taken), the file is
# not deleted and a message says so.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
start_window_manager || exit 1

# The longest name a file may have: 251 characters and ".dat".
long=$(printf 'n%.0s' $(seq 251))

# File menu: New, Save tree, Save variables, Delete tree, Delete variables.
delete_command() { # 3: the tree, 4: the variable set
    focus "$main"
    xdotool key --delay 150 alt+f
    for _ in $(seq "$1"); do xdotool key --delay 100 Down; done
    xdotool key Return
    focus "$(wait_window '^Confirmation Request$')"
    xdotool key Return # Yes
}
# The message over the main window once the program has answered; empty when there is none.
message_box() {
    answered "$main" --window-manager || return
    xdotool search --onlyvisible --name '^Quillmix$' 2>/dev/null | grep -vx "$main" | head -1
}
file_exit() {
    focus "$main"
    xdotool key --delay 150 alt+f x
    ended_within 10000
}

# 1. A tree that can be backed up goes to its backup name, without a message.
make_program_folder plain
cp "$data/Letter.dat" "$prog/userdata/trees/Other.dat"
start -tree=Other -vars=Shop
delete_command 3
check "backup: no message" test -z "$(message_box)"
check "backup: the tree is gone from its name" test ! -e "$prog/userdata/trees/Other.dat"
check "backup: and kept as Other.dat.bak1" cmp -s "$data/Letter.dat" "$prog/userdata/trees/Other.dat.bak1"
check "backup: the program ends" file_exit

# 2. A tree whose name leaves no room for ".bak1" stays, and the message says why.
make_program_folder long
cp "$data/Letter.dat" "$prog/userdata/trees/$long.dat"
start -tree="$long" -vars=Shop
delete_command 3
box=$(message_box)
check "long name: a message says the tree was not deleted" test -n "$box"
focus "$box"
xdotool key Return
check "long name: the tree file is still there" cmp -s "$data/Letter.dat" "$prog/userdata/trees/$long.dat"
check "long name: the program ends" file_exit

# 3. A tree whose 98 backup names are taken stays.
make_program_folder full
for n in $(seq 98); do echo old >"$prog/userdata/trees/Letter.dat.bak$n"; done
start "${letter_args[@]}"
delete_command 3
box=$(message_box)
check "98 backups: a message says the tree was not deleted" test -n "$box"
focus "$box"
xdotool key Return
check "98 backups: the tree file is still there" cmp -s "$data/Letter.dat" "$prog/userdata/trees/Letter.dat"
check "98 backups: the last backup is untouched" test "$(cat "$prog/userdata/trees/Letter.dat.bak98")" = old
check "98 backups: the program ends" file_exit

# 4. The same for a variable set.
make_program_folder vars
printf 'Name=x\r\n' >"$prog/userdata/vars/$long.dat"
start -tree=Letter -vars="$long"
delete_command 4
box=$(message_box)
check "variable set: a message says it was not deleted" test -n "$box"
focus "$box"
xdotool key Return
check "variable set: its file is still there" test "$(cat "$prog/userdata/vars/$long.dat")" = $'Name=x\r'
check "variable set: the program ends" file_exit

report
