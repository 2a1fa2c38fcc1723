# Sourced by the update check's end-to-end scripts, with the script's own arguments (the program's
# path first). On the shared X session (x_session.bash) it adds a window manager, a web server on
# 127.0.0.1 (update_server.py), a portable program folder whose update information file points at
# it, a fake xdg-open that writes down what the program asks to open, and helpers that wait for
# the program's windows. Timings are printed; their bounds leave room for a busy machine.

source "$(dirname "$0")/x_session.bash"
binary=$(readlink -f "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
helpers=()
pid=
cleanup() {
  for p in "${helpers[@]}" $pid; do
    kill -9 "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# wait_until <ms> <condition>: true as soon as the condition (a shell command line) holds.
wait_until() {
  local until=$(($(now_ms) + $1))
  until eval "$2"; do
    [ "$(now_ms)" -ge "$until" ] && return 1
    sleep 0.05
  done
}

start_window_manager || exit 1
helpers+=("$window_manager")

mkdir -p "$work/site" "$work/bin" "$work/prog/userdata"
"$python" "$here/update_server.py" "$work/site" "$work/port" "$work/requests" &
helpers+=($!)
wait_until 20000 '[ -s "$work/port" ]' || { echo "no web server"; exit 1; }
site=http://127.0.0.1:$(cat "$work/port")

# Pages the program asks the desktop to open are only written down; the opener ends with the exit
# status in QM_OPENER_STATUS (0 when unset).
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\nexit "${QM_OPENER_STATUS:-0}"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

# A portable copy of the program: its settings and data stay in its folder.
prog=$work/prog
ln "$binary" "$prog/quillmix" 2>/dev/null || cp "$binary" "$prog/quillmix"
cp -r "$(dirname "$binary")/userdata/." "$prog/userdata/"
printf 'PORTABLE=1\r\n' >"$prog/ConfigDir.ini"

# publish <name> <text>: a file on the web server; "$site" in the text stands for its address.
publish() { printf '%s\n' "${2//\$site/$site}" >"$work/site/$1"; }

# use_version_file <path> [startup]: the program's information file names $site<path> and the
# installed version 1.2; with "startup" the check also runs at start-up. The settings file, the
# request log and the list of opened pages start afresh.
use_version_file() {
  printf '<WebPage>%s/home.html</WebPage>\n<Version>1.2</Version>\n<VersionFileRemote>%s%s</VersionFileRemote>\n' \
    "$site" "$site" "$1" >"$prog/Quillmix.pqupdate"
  local at_startup=False
  [ "${2:-}" = startup ] && at_startup=True
  printf '[OptionsForm.rsPropSaver]\r\nCheckBoxCheckUpdatesAtStartup.Checked="%s"\r\n' "$at_startup" >"$prog/Quillmix.ini"
  : >"$work/requests"
  : >"$work/opened"
}

# start_program [NAME=value ...]: starts the program as $pid, with the program arguments in the
# array `arguments` (none when unset); $started is when. Its standard output goes to $work/stdout.
start_program() {
  started=$(now_ms)
  env PATH="$work/bin:$PATH" QUILLMIX_STARTUP_TRACE=1 "$@" "$prog/quillmix" ${arguments[@]+"${arguments[@]}"} \
    >"$work/stdout" 2>"$work/stderr" &
  pid=$!
}

# ends: the program ends within five seconds (a blocked one would take the whole check) with
# exit status 0; it is killed otherwise.
ends() {
  local asked=$(now_ms) status
  wait_until 5000 '! kill -0 "$pid" 2>/dev/null'
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  echo "program ended $(($(now_ms) - asked)) ms after it was asked (status $status)"
  pid=
  [ "$status" -eq 0 ]
}

# Visible windows of the program whose title matches the regular expression.
windows() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null; }
window_count() { windows "$1" | wc -l; }
# wait_for_window <title regex> <ms>: sets $window to the first such window.
wait_for_window() {
  local title=$1
  wait_until "$2" '[ -n "$(windows "$title")" ]' || return 1
  window=$(windows "$title" | head -1)
}
# windows_become <count> <title regex>: within ten seconds.
windows_become() {
  local count=$1 title=$2
  wait_until 10000 '[ "$(window_count "$title")" -eq "$count" ]'
}
# painted <window> [ms]: the window shows what a painted window shows (looking for up to ms).
painted() { [ -n "$1" ] && [ "$("$python" "$here/x11_window_colours.py" "$1" 20 "${2:-0}")" -ge 20 ]; }
height_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }
# keys <window> <key>...: activates the window and types the keys into it.
keys() {
  local target=$1
  shift
  xdotool windowactivate --sync "$target" 2>/dev/null
  xdotool key --clearmodifiers "$@"
}
requested() { grep -qx "$1" "$work/requests"; }
settings_saved() { grep -q "LastNameTree" "$prog/Quillmix.ini"; }
no_settings_saved() { ! settings_saved; }

window=
main_title='^Quillmix$'
result_title='^Update Check for: Quillmix$'
progress_title='^Quillmix - Checking for Updates$'
