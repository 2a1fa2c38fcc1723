# Sourced by the end-to-end scripts that run the program under a session manager of the X session
# management protocol (tests/tools/session_manager.cpp), after program_windows.bash, with the
# script's own arguments (e2e_data's path second: the session manager lies beside it).
session_manager=$(dirname "$(readlink -f "$2")")/e2e_session_manager

sm_pid=
# The session manager ends on SIGTERM, removing its socket in /tmp/.ICE-unix.
trap 'kill -KILL ${pid:-} ${window_manager:-} 2>/dev/null; kill -TERM ${sm_pid:-} 2>/dev/null && wait "$sm_pid"; rm -rf "$work"' EXIT

# wait_for <ms> <command...>: true as soon as the command succeeds.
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

# start_under_session_manager <label> <cancel|die> <program arguments...>: a session manager
# that, once `logout_now` is called, logs the program out with that outcome; then the program,
# registered with it (a check named by the label).
start_under_session_manager() {
    local label=$1 outcome=$2
    shift 2
    rm -f "$work/sm-address" "$work/logout"
    "$session_manager" "$work/sm-address" "$outcome" "$work/logout" >"$work/sm.log" 2>&1 &
    sm_pid=$!
    wait_for 5000 test -s "$work/sm-address"
    SESSION_MANAGER=$(cat "$work/sm-address") start "$@"
    check "$label: the program registers with the session manager" wait_for 10000 sm_said registered
}
logout_now() { touch "$work/logout"; }

# Ends the session manager of the last run.
stop_session_manager() {
    kill -TERM "$sm_pid" 2>/dev/null
    wait "$sm_pid" 2>/dev/null
    sm_pid=
}
