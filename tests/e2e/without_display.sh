#!/usr/bin/env bash
# Started without a display it can use (none named, or one that nobody serves, as over ssh
# without -X), the program says so in one line on standard error and ends with status 1, having
# touched nothing; --version still answers, and a platform chosen explicitly that needs no display
# (QT_QPA_PLATFORM=offscreen, as the tests use) still starts.
set -uo pipefail
binary=$(readlink -f "$1")
work=$(mktemp -d)
trap 'kill -KILL ${pid:-} 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.bash"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# A display number that no X server serves: no socket and no lock file.
unserved=77
while [ -e "/tmp/.X11-unix/X$unserved" ] || [ -e "/tmp/.X$unserved-lock" ]; do
    unserved=$((unserved + 1))
done

one_line_saying_so() { [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q 'needs one (X11 or Wayland)' "$work/stderr"; }

for case in "no display" "an unserved display"; do
    display=()
    [ "$case" = "an unserved display" ] && display=("DISPLAY=:$unserved")
    env "${display[@]}" "$binary" -out=stdout Name=Ann >"$work/stdout" 2>"$work/stderr"
    status=$?
    check "$case: exit status 1, not $status" test "$status" -eq 1
    check "$case: one line on standard error says a display is needed: $(cat "$work/stderr")" one_line_saying_so
    check "$case: nothing on standard output" test ! -s "$work/stdout"
    check "$case: nothing is written to the home folder" test -z "$(ls -A "$HOME")"
done

version=$("$binary" --version 2>"$work/stderr")
check "--version answers without a display" grep -q '^Quillmix [0-9]' <<<"$version"
check "--version says nothing else" test ! -s "$work/stderr"

QT_QPA_PLATFORM=offscreen QUILLMIX_STARTUP_TRACE=1 "$binary" 2>"$work/stderr" &
pid=$!
for _ in $(seq 300); do
    grep -q quillmix-shown "$work/stderr" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
check "QT_QPA_PLATFORM=offscreen starts without a display" grep -q quillmix-shown "$work/stderr"
kill -TERM "$pid"
wait "$pid"
status=$?
check "and SIGTERM ends it, status 0, not $status" test "$status" -eq 0
report
