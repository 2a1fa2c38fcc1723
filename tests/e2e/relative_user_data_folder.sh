#!/usr/bin/env bash
# A user-data folder typed into the options as a relative name is taken against the folder the
# program was started from, and is absolute from then on: the lists show its files, saves of a
# tree and a variable set land in its trees and vars folders without a message and without new
# folders, the settings file stores the folder whole, and the next start uses it. "./userdata",
# typed while the default folder is in use, is the default and is stored as "".
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
make_data=$(readlink -f "$2")

# Types `text` into the options' user-data field (third from the end in the tab order) and closes
# the options with Enter, which is OK.
type_user_data_folder() {
    focus "$main"
    focus "$(wait_window "$(open_options)")"
    xdotool key --delay 50 shift+Tab shift+Tab shift+Tab ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    gone '^Quillmix - Options$'
    answered "$main"
}

# Saves with the File menu's command ($1: c for the tree, v for the variable set) under the name
# $2; prints the id of a box that comes then, if one does.
save_as() {
    focus "$main"
    xdotool key --delay 150 alt+f "$1"
    focus "$(wait_window '^Save Current')"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    gone '^Save Current' && answered "$main" >/dev/null
    xdotool search --onlyvisible --name '^(Confirmation Request|Quillmix)$' 2>/dev/null | grep -vx "$main" | head -1
}

exit_program() {
    focus "$main"
    xdotool key --delay 150 alt+f x
    finish
}

# The folder "other" beside the program, which is where it is started from.
make_program_folder relative
other=$prog/other
mkdir -p "$other/trees" "$other/vars"
"$make_data" tree "$other/trees/Other.dat" "From the other folder, %Name%" || exit 1
start -tree=Letter -vars=Shop
type_user_data_folder other
check "the tree saves without a message" test -z "$(save_as c Saved)"
check "the tree is saved in the typed folder's trees" test -s "$other/trees/Saved.dat"
check "a second save is not refused either" test -z "$(save_as v Kept)"
check "the variable set is saved in the typed folder's vars" grep -q $'^City=Bonn\r$' "$other/vars/Kept.dat"
check "the save dialogs made no folders inside it" test -z "$(find "$other" -mindepth 2 -type d)"
check "nothing was saved in the default folder" test ! -e "$prog/userdata/trees/Saved.dat"
check "the program ends" exit_program
check "the settings file stores the folder whole" \
    grep -q "$(printf '^EditCustomUserDataDirectory.Text="%s"\r$' "$other")" "$prog/Quillmix.ini"
check "the settings name the saved tree" grep -q $'^LastNameTree="Saved"\r$' "$prog/Quillmix.ini"

# The next start, from elsewhere, uses the stored folder.
from=$work start -tree=Other Name=Ann -out=stdout
xdotool key alt+c
check "the next start ends with Alt+C" finish
check "the next start uses the stored folder" grep -qx "From the other folder, Ann" "$prog.stdout"

# "./userdata" while the default folder is in use: the default, stored as "".
make_program_folder dot
start -tree=Letter -vars=Shop
type_user_data_folder ./userdata
check "a save after ./userdata lands in the default folder" test -z "$(save_as c Dotted)"
check "the tree is in the default trees folder" test -s "$prog/userdata/trees/Dotted.dat"
check "the program ends (./userdata)" exit_program
check "./userdata is stored as the default" grep -q $'^EditCustomUserDataDirectory.Text=\r$' "$prog/Quillmix.ini"

report
