#!/usr/bin/env bash
# The end of the desktop session while a close waits at the save question: File > Exit, the Close
# button and the tray's Exit each ask (the tree was changed in the designer), and the session
# manager then logs the program out (save-yourself for a shutdown, then die). The program is gone
# within 5 s, and nothing is written: no tree, no settings file, and the caller's letter file is
# neither written nor removed.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"
session_manager=$(dirname "$(readlink -f "$2")")/e2e_session_manager

sm_pid=
trap 'kill -KILL ${pid:-} ${window_manager:-} 2>/dev/null; kill -TERM ${sm_pid:-} 2>/dev/null && wait "$sm_pid"; rm -rf "$work"' EXIT
start_window_manager || exit 1

wait_for() {
    local tries=$(($1 / 50))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
sm_said() { grep -qx "$1" "$work/sm.log"; }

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
    rm -f "$work/sm-address" "$work/logout"
    "$session_manager" "$work/sm-address" die "$work/logout" >"$work/sm.log" 2>&1 &
    sm_pid=$!
    wait_for 5000 test -s "$work/sm-address"
    SESSION_MANAGER=$(cat "$work/sm-address") start "${letter_args[@]}"
    check "$how: the program registers with the session manager" wait_for 10000 sm_said registered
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
    touch "$work/logout"
    check "$how: the session manager told the program to die" wait_for 10000 sm_said died
    check "$how: the program is gone within 5 s" ended_within 5000
    check "$how: nothing was written or removed" test "$(snapshot)" = "$before"
    kill -TERM "$sm_pid" 2>/dev/null
    wait "$sm_pid" 2>/dev/null
    sm_pid=
}

logout_at_question exit
logout_at_question button
logout_at_question tray

report
