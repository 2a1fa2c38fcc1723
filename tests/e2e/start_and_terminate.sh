#!/usr/bin/env bash
# The program starts with a fresh home folder, seeds the sample data into the user's documents
# folder, shows its window, and ends at once on SIGTERM (the forced close), saving nothing. When
# it cannot set up its SIGTERM handling, it says so and ends at once.
set -uo pipefail
binary=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A runtime folder of its own: without one the toolkit makes one in the temporary folder and leaves it.
export XDG_RUNTIME_DIR=$home/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
passed=0 failed=0
check() { if eval "$2"; then passed=$((passed + 1)); else echo "FAILED: $1"; failed=$((failed + 1)); fi; }

HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen QUILLMIX_STARTUP_TRACE=1 \
  "$binary" 2>"$home/stderr" &
pid=$!
for _ in $(seq 100); do grep -q quillmix-shown "$home/stderr" && break; sleep 0.1; done
check "window shown" 'grep -q quillmix-shown "$home/stderr"'
data=$home/Documents/Corvalen/Quillmix/userdata
check "sample tree seeded" '[ -f "$data/trees/Business Letter.dat" ]'
check "sample variable set seeded" '[ -f "$data/vars/Business Letter.dat" ]'

kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
check "SIGTERM closes the window" '! kill -0 "$pid" 2>/dev/null'
kill -9 "$pid" 2>/dev/null
wait "$pid"; status=$?
check "exit status 0 (got $status)" '[ "$status" -eq 0 ]'
check "no settings written" '[ ! -f "$home/Documents/Corvalen/Quillmix/Quillmix.ini" ]'

# One descriptor to spare: enough for the loader, one short of the signal's pipe.
free=0
while [ -e "/proc/$$/fd/$free" ]; do free=$((free + 1)); done
HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen \
  prlimit --nofile=$((free + 1)):$((free + 1)) "$binary" >"$home/stdout" 2>"$home/stderr"
status=$?
check "no pipe for SIGTERM: exit status 1 (got $status)" '[ "$status" -eq 1 ]'
check "no pipe for SIGTERM: the cause on standard error" \
  'grep -q "^quillmix: Cannot create the pipe for SIGTERM: Too many open files$" "$home/stderr"'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
