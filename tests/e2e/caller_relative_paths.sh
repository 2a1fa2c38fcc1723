#!/usr/bin/env bash
# A relative -out path belongs to the caller: it names a file below the folder the program was
# started from, never one in the program folder nor in a folder a save dialog visited meanwhile.
# The Close button writes it there and File Exit removes only that file.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

user="$work/user"
mkdir -p "$user"
args=(-tree=Letter -vars=Shop "Name=Ann")

# Opens "Save current Variable Settings As..", which shows the vars folder, and cancels it.
visit_and_cancel_save_dialog() {
    focus "$main"
    xdotool key --delay 150 alt+f v
    focus "$(wait_window '^Save Current Variable Settings')"
    xdotool key Escape
    check "$1: the save dialog is cancelled" gone '^Save Current Variable Settings'
    focus "$main"
}

# 1. A bare name: the file in the caller's folder; the program (of the same name) is untouched.
make_program_folder bare
from="$user" start "${args[@]}" -out=quillmix
xdotool key alt+c
check "bare name: the Close button ends the program" finish
check "bare name: the letter is in the caller's folder" grep -q "^Dear Ann," "$user/quillmix"
check "bare name: the program file is untouched" cmp -s "$prog/quillmix" "$binary"
rm -f "$user/quillmix"

# 2. "./notes.txt" after a visit to the save dialog: still the caller's folder.
make_program_folder dialog
from="$user" start "${args[@]}" -out=./notes.txt
visit_and_cancel_save_dialog "Close"
xdotool key alt+c
check "after the dialog: the Close button ends the program" finish
check "after the dialog: the letter is in the caller's folder" grep -q "^Dear Ann," "$user/notes.txt"
check "after the dialog: nothing written in the vars folder" test ! -e "$prog/userdata/vars/notes.txt"
rm -f "$user/notes.txt"

# 3. File Exit after a visit to the save dialog removes the caller's unused file, not the user's
#    file of that name in the vars folder.
make_program_folder exit
echo "stale" >"$user/notes.txt"
echo "mine" >"$prog/userdata/vars/notes.txt"
from="$user" start "${args[@]}" -out=./notes.txt
visit_and_cancel_save_dialog "Exit"
xdotool key --delay 150 alt+f x
check "Exit: the program ends" finish
check "Exit: the caller's unused file is removed" test ! -e "$user/notes.txt"
check "Exit: the user's file in the vars folder is kept" test "$(cat "$prog/userdata/vars/notes.txt")" = "mine"

# 4. A subfolder path: below the caller's folder.
make_program_folder sub
mkdir -p "$user/out"
from="$user" start "${args[@]}" -out=out/letter.txt
xdotool key alt+c
check "subfolder: the Close button ends the program" finish
check "subfolder: the letter is below the caller's folder" grep -q "^Dear Ann," "$user/out/letter.txt"
check "subfolder: nothing below the program folder" test ! -e "$prog/out/letter.txt"

report
