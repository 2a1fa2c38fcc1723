#!/usr/bin/env bash
# Runs an end-to-end script with a time limit: within_deadline.bash <seconds> <script> [args ...].
# ctest kills a test that runs out of time with SIGKILL, which no clean-up survives. Here the
# script runs in a process group of its own, which gets one SIGTERM when the time is up, so that
# the script's traps stop its program and display and remove its temporary folder (with its
# program copies, 34 MB). The test ends once the whole group has gone: what the script leaves
# running is sent SIGTERM too, and killed when it is still there 10 s later.
seconds=$1
shift
setsid bash "$@" &
group=$!
setsid bash -c 'sleep "$1"; echo "out of time after $1 s: the test is sent SIGTERM" >&2; kill -TERM -- "-$2"' \
    _ "$seconds" "$group" &
deadline=$!
wait "$group"
status=$?
kill -- "-$deadline" 2>/dev/null
if kill -TERM -- "-$group" 2>/dev/null; then
    for _ in $(seq 100); do
        kill -0 -- "-$group" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null
fi
exit "$status"
