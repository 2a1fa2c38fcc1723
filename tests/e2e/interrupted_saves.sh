#!/usr/bin/env bash
# Saves that cannot finish leave nothing damaged and nothing behind: temporary files of saves a
# kill interrupted are removed at the next start (one that another copy holds locked stays); a
# variable set in a folder the user may not write is refused with a message, not overwritten in
# place, so a kill during that save leaves the old file; an -out file that cannot be written is
# named on standard error.
set -uo pipefail

binary=$(readlink -f "$1")

source "$(dirname "$0")/x_session.bash"
export QUILLMIX_STARTUP_TRACE=1

prog=$work/prog
mkdir -p "$prog/userdata/trees" "$prog/userdata/vars"
cp "$binary" "$prog/quillmix"
printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
printf 'City=Bonn\r\n' >"$prog/userdata/vars/Shop.dat"

run_as=()
start() {
    (cd "$work" && exec "${run_as[@]}" "$prog/quillmix" "$@" >"$work/stdout" 2>"$work/stderr") &
    pid=$!
    for _ in $(seq 300); do
        grep -q quillmix-shown "$work/stderr" 2>/dev/null && break
        sleep 0.1
    done
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix$' | head -1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window"
}

# 1. Leftovers of interrupted saves, as large as the files they were to replace, in the settings
#    folder and the trees and variable-set folders: the next start removes them. One that a running
#    copy holds locked (it is writing it) stays, and so does anything not named as the writer names
#    its temporary files.
leftovers=("$prog/.qm0123abcd.tmp" "$prog/userdata/trees/.qm89abcdef.tmp" "$prog/userdata/vars/.qm00000000.tmp")
for file in "${leftovers[@]}"; do
    head -c 1000000 /dev/zero >"$file"
done
locked=$prog/userdata/trees/.qmfedcba98.tmp
printf 'being written' >"$locked"
printf 'mine' >"$prog/userdata/trees/.qm-notes.tmp"
(exec 9<"$locked" && flock 9 && exec sleep 60) &
holder=$!
while flock -n "$locked" true; do sleep 0.05; done # until the lock is taken
start
kill -TERM "$pid"
wait "$pid"
for file in "${leftovers[@]}"; do
    check "the leftover ${file#"$prog/"} is removed at start" test ! -e "$file"
done
check "a temporary file another copy holds locked stays" test -f "$locked"
check "a file of another name stays" test -f "$prog/userdata/trees/.qm-notes.tmp"
kill "$holder"
wait "$holder" 2>/dev/null

# 2. An -out file that cannot be written: no file, and one line on standard error that names it.
start -vars=Shop -out="$work/missing/letter.txt"
xdotool key alt+c
check "the Close button ends the program" finish
check "no -out file" test ! -e "$work/missing/letter.txt"
check "standard error names the file and the reason" \
    grep -qxF "Cannot create file \"$work/missing/letter.txt\". No such file or directory" "$work/stderr"

# 3. A large variable set anyone may write, in a variables folder the user may not write (CI runs as
#    root, so as "nobody" then): its save is refused with a message that says why, and a kill after
#    the save was asked for leaves the old file, byte for byte.
if [ "$(id -u)" -eq 0 ]; then
    run_as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
    chown -R nobody "$prog" "$HOME" "$XDG_RUNTIME_DIR"
    chown root "$prog/userdata/vars"
fi
big=$prog/userdata/vars/Big.dat
for n in $(seq 2000); do
    printf 'Key%d=%04000d\r\n' "$n" "$n"
done >"$big"
chmod 666 "$big"
chmod 555 "$prog/userdata/vars"
cp "$big" "$work/Big.before"
# Killed right after the save was asked for, then once its message is up.
for wait_for_box in false true; do
    start -vars=Big
    xdotool key --delay 150 alt+f v
    dialog=$(other_window '^Save Current Variable Settings' "${window:-}")
    [ -n "$dialog" ] && xdotool windowfocus --sync "$dialog" && xdotool key Return
    if $wait_for_box; then
        box=$(other_window '^Quillmix$' "${window:-}")
        check "the refused save shows a message" test -n "$box"
    else
        sleep 0.05
    fi
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    check "a kill during the save leaves the old variable set (message waited for: $wait_for_box)" \
        cmp -s "$big" "$work/Big.before"
done
check "no temporary file is left in the locked folder" test -z "$(find "$prog/userdata/vars" -name '.qm*')"
chmod 755 "$prog/userdata/vars"

report
