#!/usr/bin/env bash
# A custom user-data folder whose name is not ASCII, as a user sets it: "zoë" written into the
# settings file by hand, and chosen in the options' folder browser. The settings file holds it as
# Windows-1252 text and the program finds the folder again. A folder whose name that text cannot
# hold ("Ωmega") is refused with a message, and the settings file keeps the folder in use.
set -uo pipefail

source "$(dirname "$0")/program_windows.bash"
make_data=$(readlink -f "$2")

other="$work/zoë"
mkdir -p "$other/trees" "$other/vars"
"$make_data" tree "$other/trees/Other.dat" "From the other folder, %Name%" || exit 1
other_ini=$(printf '%s' "$other" | iconv -f UTF-8 -t WINDOWS-1252)
folder_line() { printf '^EditCustomUserDataDirectory.Text="%s"\r$' "$1"; }

# The letter of the tree "Other", which only the custom folder holds.
letter_from_other_folder() {
    start -tree=Other Name=Ann -out=stdout
    xdotool key alt+c
    finish && grep -qx "From the other folder, Ann" "$prog.stdout"
}

# Chooses `folder` in the options' folder browser and closes the options with OK.
choose_in_browser() {
    local folder=$1
    focus "$(wait_window "$(open_folder_browser)")"
    xdotool key ctrl+a
    # xdotool types a character outside the keyboard map on a key it remaps for a moment, so
    # the folder's own name goes slowly enough for the program to read each key under load. It
    # reads the name's UTF-8 only in a UTF-8 locale, which a build machine's (C, POSIX) is not.
    LC_ALL=C.UTF-8 xdotool type --delay 30 "${folder%/*}/"
    LC_ALL=C.UTF-8 xdotool type --delay 500 "${folder##*/}"
    xdotool key Return
}

# Closes the options with OK, then ends the program with File Exit; each once the window before
# (the folder browser or a message) has closed.
close_options_and_exit() {
    answered
    focus "$(wait_window '^Quillmix - Options$')"
    xdotool key Return
    gone '^Quillmix - Options$'
    focus "$main"
    xdotool key --delay 150 alt+f x
}

# 1. Written into the settings file by hand, in its Windows-1252.
make_program_folder 1
printf '[OptionsForm.rsPropSaver]\r\nEditCustomUserDataDirectory.Text="%s"\r\n' "$other_ini" >"$prog/Quillmix.ini"
check "a folder named in the settings file gives its tree" letter_from_other_folder
check "the exit stores the folder in Windows-1252" grep -q "$(folder_line "$other_ini")" "$prog/Quillmix.ini"

# 2. Chosen in the options' folder browser, stored at the exit, used at the next start.
make_program_folder 2
start
choose_in_browser "$other"
close_options_and_exit
check "File Exit ends the program after the folder was chosen" finish
check "the chosen folder is stored in Windows-1252" grep -q "$(folder_line "$other_ini")" "$prog/Quillmix.ini"
check "the next start uses the chosen folder" letter_from_other_folder

# 3. A name the settings file cannot hold: a message, and the folder in use stays.
make_program_folder 3
mkdir -p "$work/Ωmega/trees" "$work/Ωmega/vars"
start
choose_in_browser "$work/Ωmega"
for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^Quillmix$' 2>/dev/null | grep -vx "$main" | head -1)
    [ -n "$box" ] && break
    sleep 0.1
done
check "choosing a folder the settings file cannot hold shows a message" test -n "$box"
focus "$box"
xdotool key Return
close_options_and_exit
check "File Exit ends the program after the refusal" finish
check "the settings file keeps the folder in use, the default" grep -q $'^EditCustomUserDataDirectory.Text=\r$' "$prog/Quillmix.ini"

report
