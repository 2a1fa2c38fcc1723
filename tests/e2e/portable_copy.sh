#!/usr/bin/env bash
# A copied portable folder uses its own data: the settings file stores the default user-data folder
# as the default, not as a path into the folder it was written in. A folder the settings file names
# (chosen in the options, or written by an older version) is used and kept as it is.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
make_data=$(readlink -f "$2")

# Runs the program of folder $1 to its Close button with the tree Letter; prints the letter.
letter_of() {
    prog=$1
    stdout_to=$work/stdout start -tree=Letter -vars=Shop -out=stdout
    [ -n "$main" ] && xdotool key alt+c
    ended_within 10000
    tr -d '\r\n' <"$work/stdout"
}
stored_folder() { grep -a '^EditCustomUserDataDirectory.Text=' "$1/Quillmix.ini" | tr -d '\r'; }

# 1. A writes its settings; a copy of A, B, has its own tree and shows it.
make_program_folder A
a=$prog
"$make_data" tree "$a/userdata/trees/Letter.dat" "from A" || exit 1
check "A shows its own tree" test "$(letter_of "$a")" = "from A"
check "A stores its user-data folder as the default" test "$(stored_folder "$a")" = "EditCustomUserDataDirectory.Text="
cp -a "$a" "$work/progB"
b=$work/progB
"$make_data" tree "$b/userdata/trees/Letter.dat" "from B" || exit 1
check "the copy B shows its own tree, not A's" test "$(letter_of "$b")" = "from B"
check "B stores the default too" test "$(stored_folder "$b")" = "EditCustomUserDataDirectory.Text="
check "A's tree is untouched" test "$(letter_of "$a")" = "from A"

# 2. A folder the settings file names is used, and stored again as it is.
chosen=$work/chosen
mkdir -p "$chosen/trees" "$chosen/vars"
"$make_data" tree "$chosen/trees/Letter.dat" "from the chosen folder" || exit 1
cp "$b/userdata/vars/Shop.dat" "$chosen/vars/"
printf '[OptionsForm.rsPropSaver]\r\nEditCustomUserDataDirectory.Text="%s"\r\n' "$chosen" >"$b/Quillmix.ini"
check "B uses the folder its settings name" test "$(letter_of "$b")" = "from the chosen folder"
check "and keeps it" test "$(stored_folder "$b")" = "EditCustomUserDataDirectory.Text=\"$chosen\""

report
