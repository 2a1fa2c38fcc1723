#!/usr/bin/env bash
# SIGTERM, the forced close, while a modal window of the main window is open (a message box, the
# save question of an ordinary close, the tree designer, a file dialog, the update-result dialog),
# and while the start-up update check shows its result before the main window is up: the program
# ends within 2 s, writing nothing.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

for kind in message_box save_question designer file_dialog update_result; do
    sigterm_under "$kind"
done

make_program_folder startup
printf '[OptionsForm.rsPropSaver]\r\nCheckBoxCheckUpdatesAtStartup.Checked=True\r\n' >"$prog/Quillmix.ini"
before=$(snapshot)
first='^Update Check for: Quillmix$' start "${letter_args[@]}"
check "start-up check: the result dialog opens" test -n "$main"
kill -TERM "$pid"
check "start-up check: SIGTERM ends the program within 2 s" ended_within 2000
check "start-up check: exit status 0" test "${status:-x}" = 0
check "start-up check: no file of the program folder changed" test "$before" = "$(snapshot)"

report
