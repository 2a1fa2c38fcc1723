# Shared by the update check's end-to-end tests (sourced, with the program's path as $1): a virtual
# display with a window manager, a web server on 127.0.0.1, a portable program folder whose update
# information file points at it, a fake xdg-open that records what the program asks to open, and
# helpers that wait for windows. Every file lives in a temporary folder.

binary=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
python=/usr/bin/python3
[ -x "$python" ] || python=python3
pids=()

cleanup() {
  for p in "${pids[@]}"; do
    kill -9 "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

passed=0 failed=0
check() { if eval "$2"; then passed=$((passed + 1)); else echo "FAILED: $1"; failed=$((failed + 1)); fi; }
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Runs until `condition` holds or `ms` milliseconds have passed; false in the second case.
wait_until() {
  local ms=$1 condition=$2 until=$(($(now_ms) + $1))
  until eval "$condition"; do
    [ "$(now_ms)" -ge "$until" ] && return 1
    sleep 0.05
  done
}

# --- display, window manager, web server -----------------------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_until 10000 '[ -s "$work/display" ]' || { echo "no display"; exit 1; }
export DISPLAY=:$(cat "$work/display")
icewm >"$work/icewm.log" 2>&1 &
pids+=($!)
wait_until 20000 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
  { echo "no window manager"; cat "$work/icewm.log"; exit 1; }

mkdir -p "$work/site" "$work/bin" "$work/home" "$work/prog/userdata"
"$python" "$here/update_server.py" "$work/site" "$work/port" "$work/requests" &
pids+=($!)
wait_until 10000 '[ -s "$work/port" ]' || { echo "no web server"; exit 1; }
site=http://127.0.0.1:$(cat "$work/port")
touch "$work/requests"

# Pages the program asks the desktop to open are only written down.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
touch "$work/opened"

# A portable copy of the program: settings and data stay in its folder.
prog=$work/prog
ln "$binary" "$prog/quillmix" 2>/dev/null || cp "$binary" "$prog/quillmix"
cp -r "$(dirname "$binary")/userdata/." "$prog/userdata/"
printf 'PORTABLE=1\r\n' >"$prog/ConfigDir.ini"

# publish <name> <text>: a file on the web server ("$site" stands for the server's address).
publish() { printf '%s\n' "${2//\$site/$site}" >"$work/site/$1"; }

# use_version_file <path> [startup]: the program's information file names $site<path>; with
# "startup" the check also runs at start-up. The settings file starts afresh.
use_version_file() {
  printf '<WebPage>%s/home.html</WebPage>\n<Version>1.2</Version>\n<VersionFileRemote>%s%s</VersionFileRemote>\n' \
    "$site" "$site" "$1" >"$prog/Quillmix.pqupdate"
  if [ "${2:-}" = startup ]; then
    printf '[OptionsForm.rsPropSaver]\r\nCheckBoxCheckUpdatesAtStartup.Checked="True"\r\n' >"$prog/Quillmix.ini"
  else
    printf '[OptionsForm.rsPropSaver]\r\nCheckBoxCheckUpdatesAtStartup.Checked="False"\r\n' >"$prog/Quillmix.ini"
  fi
  : >"$work/requests"
  : >"$work/opened"
}

# start_program [NAME=value ...]: starts the program; $pid is its process, $started when.
start_program() {
  started=$(now_ms)
  env PATH="$work/bin:$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    QUILLMIX_STARTUP_TRACE=1 "$@" "$prog/quillmix" 2>"$work/stderr" &
  pid=$!
  pids+=($pid)
}

# stop_program: waits up to five seconds for the program to end (a blocked one would take the whole
# check); false if it had to be killed. $status is its exit status.
stop_program() {
  local ended=0 asked=$(now_ms)
  wait_until 5000 '! kill -0 "$pid" 2>/dev/null' && ended=1
  [ "$ended" -eq 1 ] && echo "program ended $(($(now_ms) - asked)) ms after it was asked"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  [ "$ended" -eq 1 ]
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

window=
main_title='^Quillmix$'
result_title='^Update Check for: Quillmix$'
progress_title='^Quillmix - Checking for Updates$'
