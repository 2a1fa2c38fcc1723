#!/usr/bin/env bash
# The settings file "Quillmix.ini" as a user meets it, on the real program in a portable program
# folder: the first exit stores the layout's values; a large hand-edited file is read and its
# hand-added keys survive the exit; a file beyond the reader's limits is reported and kept whole
# under a backup name; a write-protected file is reported at exit and left as it was, and the
# program ends.
set -uo pipefail

binary=$(readlink -f "$1")
data=$(cd "$(dirname "$0")/../data/e2e" && pwd)

source "$(dirname "$0")/x_session.bash"
samples=$(cd "$(dirname "$0")/../../resources/userdata" && pwd)
export QUILLMIX_STARTUP_TRACE=1

make_program_folder() {
    prog="$work/prog$1"
    ini="$prog/Quillmix.ini"
    mkdir -p "$prog/userdata/trees" "$prog/userdata/vars"
    cp "$binary" "$prog/quillmix"
    printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
    cp "$data/Letter.dat" "$prog/userdata/trees/Letter.dat"
    printf 'City=Bonn\r\n' >"$prog/userdata/vars/Shop.dat"
}

start() {
    (cd "$work" && exec "$prog/quillmix" >"$prog.stdout" 2>"$prog.stderr") &
    pid=$!
}

# True once the start-up sequence has finished (the window was shown).
shown() { grep -q quillmix-shown "$prog.stderr"; }

wait_shown() {
    for _ in $(seq 300); do
        shown && break
        sleep 0.1
    done
    shown || return 1
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix$' | head -1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window"
}

# A message box: titled "Quillmix" like the main window.
message_box() { other_window '^Quillmix$' "${window:-}"; }

# Presses Enter in the box, which closes it with its default button.
answer() { xdotool windowfocus --sync "$1" key Return; }

# True once the window is off the screen; false while it is still shown after 20 s.
box_gone() {
    for _ in $(seq 400); do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.05
    done
    return 1
}

file_exit() { xdotool key --delay 150 alt+f x; }

# 1. A user's first run, installed: the sample data is seeded into the documents folder, and the
#    exit writes the layout's values beside it.
prog="$work/installed"
mkdir -p "$prog"
cp "$binary" "$prog/quillmix"
cp -r "$samples" "$prog/userdata"
ini="$HOME/Documents/Corvalen/Quillmix/Quillmix.ini"
start
wait_shown
file_exit
check "the first run ends with File Exit" finish
for line in acSplitterPanelMain.SplitterPos=259 acSplitterPanelTopRight.SplitterPos=78 \
    'acSplitterRight.SplitterPos=[0-9]*' WrapPosEdit.Value=78; do
    check "the first exit writes $line" grep -q "^$line"$'\r$' "$ini"
done

# 2. A 2 MB hand-edited file, mostly blank lines and comments, with keys added by hand: read,
#    applied, and written back with those keys.
make_program_folder 2
{
    printf '[MainForm.rsPropSaver]\r\nFormattingComboBox.ItemIndex=2\r\nHandAdded="in a known section"\r\n'
    head -c 1000000 /dev/zero | tr '\0' '\n'
    yes '; a note the user wrote by hand, which is not kept' | head -n 20000 | sed 's/$/\r/'
    printf '[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=int64:61\r\n[Mine]\r\nKey="of my own"\r\nNumber=int64:5\r\n'
} >"$ini"
check "the hand-edited file is over 2 MB" test "$(stat -c %s "$ini")" -gt 2000000
start
check "the large file is read without a message" wait_shown
file_exit
check "the run with the large file ends" finish
check "a hand-added key in the program's section survives" grep -q $'^HandAdded="in a known section"\r$' "$ini"
check "a hand-added section survives" grep -q $'^\\[Mine\\]\r$' "$ini"
check "its keys keep their notation" grep -q $'^Number=int64:5\r$' "$ini"
check "the stored formatting was applied and kept" grep -q $'^FormattingComboBox.ItemIndex=2\r$' "$ini"
check "the typed wrap position was applied" grep -q $'^WrapPosEdit.Value=61\r$' "$ini"
check "no backup is needed" test ! -e "$ini.bak1"

# 3. A 2 MB file of 150,000 keys, beyond what the reader takes: the user is told at start-up,
#    and the exit keeps the file whole under a backup name before writing a new one.
make_program_folder 3
{
    printf '[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=61\r\nHandAdded="mine"\r\n'
    seq 1 150000 | awk '{ printf "Key%d=%d\r\n", $1, $1 }'
} >"$ini"
cp "$ini" "$work/refused.ini"
window=
start
box=$(message_box)
check "a file beyond the limits is reported at start-up" test -n "$box"
[ -n "$box" ] && answer "$box"
check "the window comes up after the message" wait_shown
file_exit
check "the run with the refused file ends" finish
check "the refused file is kept byte for byte as Quillmix.ini.bak1" cmp -s "$work/refused.ini" "$ini.bak1"
check "a new settings file holds the program's values" grep -q $'^WrapPosEdit.Value=78\r$' "$ini"

# 4. A write-protected settings file: the exit reports it and the program ends; the file is kept.
make_program_folder 4
printf '[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=61\r\n' >"$ini"
chmod 444 "$ini"
start
wait_shown
file_exit
box=$(message_box)
check "the write-protected file is reported at exit" test -n "$box"
[ -n "$box" ] && answer "$box"
check "Enter closes the report" box_gone "$box"
check "the program ends after the message" finish
check "the write-protected file keeps its bytes" cmp -s "$ini" <(printf '[OptionsForm.rsPropSaver]\r\nWrapPosEdit.Value=61\r\n')
check "and its permissions" test "$(stat -c %a "$ini")" = 444

report
