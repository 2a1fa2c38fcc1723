#!/usr/bin/env bash
# The update check of the real program against a web server on 127.0.0.1: the information file the
# build ships, an up-to-date answer, a newer version with the result dialog and its buttons, a chain
# of redirects, a page override that is no web page, an opener that fails, a what's-new text of one
# long word, and SIGTERM while the dialog is open.
set -uo pipefail
source "$(dirname "$0")/update_check.bash"

# The build ships an information file beside the program, naming the version it was built as.
shipped=$(dirname "$binary")/Quillmix.pqupdate
version=$("$binary" --version | sed 's/^Quillmix //')
check "information file shipped beside the program" [ -f "$shipped" ]
check "it names the program's version $version" grep -qx "<Version>$version</Version>" "$shipped"
check "it names a web address for the version file" \
  grep -Eq "^<VersionFileRemote>https?://[^<]+</VersionFileRemote>$" "$shipped"

publish current.txt '<Program_Version>1.2</Program_Version>'
publish newer.txt '<Program_Version>1.3</Program_Version>
<Override_WebPage>$site/download.html</Override_WebPage>'
publish whatsnew.txt '@1.3
- new
@1.2
- old'
# r1 names r2 behind a server redirect; r2 names the newer version file.
publish r1.txt '<Override_VersionFileRemote>$site/moved/r2.txt</Override_VersionFileRemote>'
publish r2.txt '<Override_VersionFileRemote>$site/newer.txt</Override_VersionFileRemote>'
publish local-page.txt '<Program_Version>1.3</Program_Version>
<WhatsNewFile>none</WhatsNewFile>
<Override_WebPage>file:///etc/passwd</Override_WebPage>'

# Up to date: the start-up check shows nothing, the menu command an information box.
use_version_file /current.txt startup
start_program
check "up to date: main window shown" wait_for_window "$main_title" 10000
main=$window
check "up to date: the start-up check asked the server" wait_until 10000 'requested /current.txt'
check "up to date: the program has answered" answered "$main" --window-manager
# One check at a time: until the start-up check has ended the menu command is ignored, so it is
# given again until its own request comes. That request shows that the start-up check had ended,
# so a window of the start-up check would be there beside the menu command's box.
for _ in 1 2 3 4; do
  keys "$main" alt+h Down Return
  wait_until 5000 '[ "$(grep -cx /current.txt "$work/requests")" -eq 2 ]' && break
done
check "up to date: the menu command asks the server again" [ "$(grep -cx /current.txt "$work/requests")" -eq 2 ]
check "up to date: the menu command shows a box" wait_for_window "$result_title" 10000
box=$window
check "up to date: the start-up check shows nothing" [ "$(window_count "$result_title")" -eq 1 ]
check "up to date: the small information box (height $(height_of "$box"))" [ "$(height_of "$box")" -lt 250 ]
keys "$box" Return
check "up to date: OK closes the box" windows_become 0 "$result_title"
kill -TERM "$pid"
check "up to date: SIGTERM ends the program" ends

# A newer version at start-up: the dialog, what its buttons and keys do.
use_version_file /newer.txt startup
start_program
check "newer: the result dialog shows" wait_for_window "$result_title" 10000
dialog=$window
check "newer: the result dialog (height $(height_of "$dialog"))" [ "$(height_of "$dialog")" -ge 250 ]
check "newer: the what's-new text was fetched" requested /whatsnew.txt
check "newer: the main window is painted behind it" painted "$(windows "$main_title" | head -1)" 5000
keys "$dialog" Escape
keys "$dialog" alt+F4
check "newer: the program has answered Esc and the close request" answered "$dialog" --window-manager
check "newer: Esc and the close request leave it open" [ "$(window_count "$result_title")" -eq 1 ]
# Tab order: message, label, what's-new text, program page button (the updater's is hidden), Done.
keys "$dialog" Tab Tab Tab space
check "newer: the program page button opens the override page" \
  wait_until 10000 'grep -qx "$site/download.html" "$work/opened"'
check "newer: the dialog stays open after it" [ "$(window_count "$result_title")" -eq 1 ]
keys "$dialog" space
check "newer: each press opens the page again" wait_until 10000 '[ "$(grep -c . "$work/opened")" -eq 2 ]'
keys "$dialog" Tab space
check "newer: Done ends the dialog" windows_become 0 "$result_title"
keys "$(windows "$main_title" | head -1)" alt+F4
check "newer: then the main window closes as usual" ends
check "newer: and saves its settings" settings_saved

# A chain of redirects, from the menu command; SIGTERM ends the program with the dialog open.
use_version_file /r1.txt
start_program
check "redirects: main window shown" wait_for_window "$main_title" 10000
keys "$window" alt+h Down Return
check "redirects: the result dialog shows" wait_for_window "$result_title" 10000
check "redirects: each address was fetched in turn" \
  [ "$(tr "\n" " " <"$work/requests")" = "/r1.txt /moved/r2.txt /r2.txt /newer.txt /whatsnew.txt " ]
kill -TERM "$pid"
check "redirects: SIGTERM ends the program with the dialog open" ends
check "redirects: and writes no settings" no_settings_saved

# An override that is no web page: refused with a message, nothing opened.
use_version_file /local-page.txt startup
start_program
check "file page: the result dialog shows" wait_for_window "$result_title" 10000
dialog=$window
keys "$dialog" Tab Tab Tab space
check "file page: a message refuses it" windows_become 2 "$result_title"
check "file page: nothing was opened" [ ! -s "$work/opened" ]
refusal=$(windows "$result_title" | grep -vx "$dialog" | head -1)
keys "$refusal" Return
check "file page: the message closes, the dialog stays" windows_become 1 "$result_title"
kill -TERM "$pid"
check "file page: SIGTERM ends the program" ends

# An opener that finds no program for the page: a warning says so, and the dialog stays.
use_version_file /newer.txt startup
start_program QM_OPENER_STATUS=3
check "failing opener: the result dialog shows" wait_for_window "$result_title" 10000
dialog=$window
main=$(windows "$main_title" | head -1)
keys "$dialog" Tab Tab Tab space
check "failing opener: the opener was asked for the page" \
  wait_until 10000 'grep -qx "$site/download.html" "$work/opened"'
check "failing opener: a warning comes" windows_become 2 "$main_title"
warning=$(windows "$main_title" | grep -vx "$main" | head -1)
keys "$warning" Return
check "failing opener: the warning closes" windows_become 1 "$main_title"
check "failing opener: the dialog stays" [ "$(window_count "$result_title")" -eq 1 ]
kill -TERM "$pid"
check "failing opener: SIGTERM ends the program" ends

# A what's-new text of one 900 KB word: the dialog comes at once and the window answers. Laid out
# with breaks at word boundaries, such a word kept the window frozen for tens of seconds.
publish long-word.txt '<Program_Version>1.3</Program_Version>
<WhatsNewFile>long-word-whatsnew.txt</WhatsNewFile>'
{ printf '@1.3\n- '; head -c 900000 /dev/zero | tr '\0' w; printf '\n@1.2\n'; } >"$work/site/long-word-whatsnew.txt"
use_version_file /long-word.txt
start_program
check "long word: main window shown" wait_for_window "$main_title" 10000
main=$window
keys "$main" alt+h Down Return
asked=$(now_ms)
check "long word: the result dialog shows" wait_for_window "$result_title" 8000
echo "result dialog with a 900 KB word shown $(($(now_ms) - asked)) ms after the command"
check "long word: the main window answers" painted "$main" 2000
keys "$window" Tab Tab Tab Tab space # Done
check "long word: Done ends the dialog" windows_become 0 "$result_title"
kill -TERM "$pid"
check "long word: SIGTERM ends the program" ends

report
