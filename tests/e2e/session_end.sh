#!/usr/bin/env bash
# The desktop session's logout, driven by a session manager of the X session management protocol
# (tests/tools/session_manager.cpp) with the tree changed: a logout that another program cancels
# leaves the program as it was, so File Exit then asks the save question and saves the settings;
# a logout that goes through ends the program without a question and without saving.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
source "$(dirname "$0")/session_manager.bash"
start_window_manager || exit 1

# logout <cancel|die>: the program runs under the session manager with its tree changed (the
# designer's OK), and the manager logs it out, ending with the given outcome.
logout() {
    make_program_folder "$1"
    start_under_session_manager "$1" "$1" "${letter_args[@]}"
    focus "$(wait_window "$(open_designer)")"
    xdotool key Return
    # The tree is marked changed before the logout, which comes by another connection than the key.
    answered
    logout_now
    check "$1: the program has saved for the logout" wait_for 10000 sm_said saved
}

logout cancel
check "cancel: the session manager cancelled the logout" wait_for 5000 sm_said cancelled
# Its event loop has turned since the cancel was sent, so the cancel has been read.
check "cancel: the program has answered after the cancel" answered
check "cancel: the program goes on" kill -0 "$pid"
check "cancel: the logout wrote no settings" test ! -e "$prog/Quillmix.ini"
focus "$main"
xdotool key --delay 150 alt+f x
question=$(wait_window '^Confirmation Request$')
check "cancel: File Exit asks the save question" test -n "$question"
focus "$question"
xdotool key alt+n
check "cancel: No ends the program" ended_within 5000
check "cancel: the settings are saved" grep -q LastNameTree "$prog/Quillmix.ini"

logout die
check "die: the session manager told the program to die" wait_for 5000 sm_said died
check "die: the program ends" ended_within 5000
check "die: with status 0" test "${status:-x}" = 0
check "die: without saving the settings" test ! -e "$prog/Quillmix.ini"

report
