#!/usr/bin/env bash
# The end of the desktop session while a close waits at the save question: File > Exit, the Close
# button and the tray's Exit each ask (the tree was changed in the designer), and the session
# manager then logs the program out (save-yourself for a shutdown, then die). The program is gone
# within 5 s, and nothing is written: no tree, no settings file, and the caller's letter file is
# neither written nor removed.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
source "$(dirname "$0")/session_manager.bash"
start_window_manager || exit 1

# The tray's Exit: the window goes to the notification area, and its icon's menu offers Exit.
tray_exit() {
    local icon=
    xdotool windowminimize "$main"
    hidden "$main" || return 1
    for _ in $(seq 400); do
        icon=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$main" | head -1)
        [ -n "$icon" ] && break
        sleep 0.05
    done
    [ -n "$icon" ] || return 1
    xdotool mousemove --window "$icon" 12 12 click 3
    # The menu is a window of its own; its first key press goes to it once it is shown.
    local menu=
    for _ in $(seq 400); do
        menu=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx -e "$main" -e "$icon" | head -1)
        [ -n "$menu" ] && break
        sleep 0.05
    done
    [ -n "$menu" ] || return 1
    answered "$menu"
    xdotool key e
}

# logout_at_question <exit|button|tray>
logout_at_question() {
    local how=$1
    make_program_folder "$how"
    printf 'stale' >"$prog/letter.txt"
    start_under_session_manager "$how" die "${letter_args[@]}"
    focus "$(wait_window "$(open_designer)")"
    xdotool key Return
    gone 'Tree Configuration$'
    focus "$main"
    local before
    before=$(snapshot)
    case $how in
    exit) xdotool key --delay 150 alt+f x ;;
    button) xdotool key alt+c ;;
    tray) tray_exit ;;
    esac
    local question
    question=$(wait_window '^Confirmation Request$')
    check "$how: the save question comes" test -n "$question"
    logout_now
    check "$how: the session manager told the program to die" wait_for 10000 sm_said died
    check "$how: the program is gone within 5 s" ended_within 5000
    check "$how: nothing was written or removed" test "$(snapshot)" = "$before"
    stop_session_manager
}

logout_at_question exit
logout_at_question button
logout_at_question tray

report
