#!/usr/bin/env bash
# The update check of the real program against a server that accepts the connection and never
# answers: the window is painted and answers while the check waits, a progress window offers
# Cancel, which ends the check at once, the close box and the Close button end it with the program,
# the deadline ends it without Cancel, and SIGTERM ends the
# program in the middle of it; a redirect that points at itself and a body that never ends end the
# check too. A blocked window would stay blank and deaf for the whole check
# (30 s here), which is what the checks tell apart.
set -uo pipefail
source "$(dirname "$0")/update_check.bash"

# Start-up check: the main window is painted and the progress window comes; Cancel ends the check.
use_version_file /silent/version.txt startup
start_program
check "cancel: main window shown" wait_for_window "$main_title" 10000
main=$window
check "cancel: the main window is painted" painted "$main" 10000
echo "main window painted $(($(now_ms) - $(sed -n 's/^quillmix-shown //p' "$work/stderr"))) ms after it was shown"
check "cancel: while the check waits on the server" wait_until 10000 'requested /silent/version.txt'
check "cancel: the progress window comes" wait_for_window "$progress_title" 10000
progress=$window
check "cancel: it is painted" painted "$progress" 5000
keys "$progress" Escape
cancelled=$(now_ms)
check "cancel: Cancel ends the check" windows_become 0 "$progress_title"
echo "check ended $(($(now_ms) - cancelled)) ms after Cancel"
check "cancel: the program has answered" answered "$main" --window-manager
check "cancel: the start-up check shows no failure" [ "$(window_count "$result_title")" -eq 0 ]
check "cancel: the main window is still there" [ -n "$(windows "$main_title")" ]
keys "$main" alt+F4
check "cancel: the main window closes as usual" ends
check "cancel: and saves its settings" settings_saved

# The main window's close key answers while the check waits. The progress window is waited for
# first: coming up between the main window's activation and the key, it would take the key itself
# (and be cancelled by it, as it should).
use_version_file /silent/version.txt startup
start_program
check "close: main window shown" wait_for_window "$main_title" 10000
main=$window
check "close: the check is waiting on the server" wait_until 10000 'requested /silent/version.txt'
check "close: the progress window comes" wait_for_window "$progress_title" 10000
keys "$main" alt+F4
check "close: the program ends while the check waits" ends
check "close: and saves its settings" settings_saved

# The Close button pressed while the start-up check waits: the check gives way, the start-up
# sequence finishes (the command line's variable is in the letter), the letter goes to standard
# output and the program ends. The progress window is waited for first, as for the close key; the
# widget test presses the button before it comes.
cp "$here/../data/e2e/Letter.dat" "$prog/userdata/trees/Letter.dat"
use_version_file /silent/version.txt startup
arguments=(-tree=Letter "Name=Ann")
start_program
arguments=()
check "close button: main window shown" wait_for_window "$main_title" 10000
main=$window
check "close button: the check is waiting on the server" wait_until 10000 'requested /silent/version.txt'
check "close button: the progress window comes" wait_for_window "$progress_title" 10000
keys "$main" alt+c
check "close button: the program ends while the check waits" ends
check "close button: the letter is on standard output" grep -q '^Dear Ann,' "$work/stdout"
check "close button: the settings are saved" settings_saved

: quietly at start-up, with the failure from the menu.
use_version_file /silent/version.txt startup
start_program QUILLMIX_UPDATE_DEADLINE=3
check "deadline: main window shown" wait_for_window "$main_title" 10000
main=$window
check "deadline: the check is waiting on the server" wait_until 10000 'requested /silent/version.txt'
requested_at=$(now_ms)
# The check began before its request, so its deadline has passed 3 s after the request was seen.
check "deadline: the start-up check ends by itself" \
  wait_until 15000 '[ "$(now_ms)" -ge $((requested_at + 4000)) ] && [ "$(window_count "$progress_title")" -eq 0 ]'
keys "$main" alt+h Down Return
asked=$(now_ms)
check "deadline: the menu command shows the failure" wait_for_window "$result_title" 15000
took=$(($(now_ms) - asked))
echo "menu check with a 3 s deadline ended $took ms after the command"
check "deadline: not before the deadline (took $took ms)" [ "$took" -ge 2900 ]
kill -TERM "$pid"
check "deadline: SIGTERM ends the program with the dialog open" ends

# A redirect to itself and a version file that never ends: the menu command shows the failure well
# within the deadline, and the window goes on.
for path in /loop/version.txt /endless/version.txt; do
  use_version_file "$path"
  start_program QUILLMIX_UPDATE_DEADLINE=20
  check "$path: main window shown" wait_for_window "$main_title" 10000
  main=$window
  keys "$main" alt+h Down Return
  asked=$(now_ms)
  check "$path: the menu command shows the failure" wait_for_window "$result_title" 15000
  took=$(($(now_ms) - asked))
  check "$path: before the deadline (took $took ms)" [ "$took" -lt 15000 ]
  keys "$window" Tab Tab Tab Tab space # Done
  check "$path: Done ends the dialog" windows_become 0 "$result_title"
  check "$path: the main window answers" painted "$main" 2000
  kill -TERM "$pid"
  check "$path: SIGTERM ends the program" ends
done

# SIGTERM while the check waits ends the program at once, saving nothing.
use_version_file /silent/version.txt startup
start_program
check "sigterm: the progress window comes" wait_for_window "$progress_title" 10000
kill -TERM "$pid"
check "sigterm: the program ends at once" ends
check "sigterm: and writes no settings" no_settings_saved

report
