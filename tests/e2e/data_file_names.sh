#!/usr/bin/env bash
# Data file names on a file system that tells letter case apart: a tree or variable set whose
# extension is ".DAT" is listed and opens; of the trees "abc" and "ABC", "-tree=abc" loads abc and
# another spelling the first match; the lists are in case-insensitive alphabetical order, so the
# tree a first start shows is the same on every run. A name that is no UTF-8 (Latin-1 from an old
# disk) opens from the command line and from the list; a pipe or a dangling link is not listed,
# so it cannot stop a first start; nor can a variable set that cannot be read.
set -uo pipefail

binary=$(readlink -f "$1")
make_data=$(readlink -f "$2")

source "$(dirname "$0")/x_session.bash"

# A fresh portable program folder; each tree's letter is its own name followed by %Name%.
make_program_folder() { # trees..., then "--", then variable sets ("file:value")
    prog="$work/prog$((++folders))"
    mkdir -p "$prog/userdata/trees" "$prog/userdata/vars"
    cp "$binary" "$prog/quillmix"
    printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        "$make_data" tree "$prog/userdata/trees/$1" "${1%.*} %Name%" || exit 1
        shift
    done
    [ $# -gt 0 ] && shift
    for set in "$@"; do
        printf 'Name=%s\r\n' "${set#*:}" >"$prog/userdata/vars/${set%%:*}"
    done
}
folders=0

# Runs the program to its Close button and keeps what it wrote to the standard output.
letter() {
    (cd "$work" && exec "$prog/quillmix" "$@" -out=stdout >"$work/stdout" 2>/dev/null) &
    pid=$!
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix' | head -1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window" && xdotool key alt+c
    finish >&2
    tr -d '\n' <"$work/stdout"
}

# 1. ".DAT" files: the tree opens by the name the list shows, and the variable set that the first
#    start loads opens too (no error box stops the start-up, so the command line still counts).
make_program_folder Up.DAT -- V.DAT:Vee
check "a .DAT tree and a .DAT variable set open" test "$(letter -tree=Up)" = "Up Vee"
check "the tree's name matches without regard to case" test "$(letter -tree=UP -vars=v)" = "Up Vee"

# 2. "abc" and "ABC": the name of the same case wins, another spelling takes the first match.
make_program_folder abc.dat ABC.dat -- set.dat:x
check "-tree=abc loads abc" test "$(letter -tree=abc)" = "abc x"
check "-tree=ABC loads ABC" test "$(letter -tree=ABC)" = "ABC x"
check "-tree=Abc loads the first listed match, ABC" test "$(letter -tree=Abc)" = "ABC x"

# 3. The first start shows the first tree in case-insensitive alphabetical order, on every run.
make_program_folder kilo.dat Echo.dat golf.dat Bravo.dat juliet.dat delta.dat Hotel.dat foxtrot.dat \
    charlie.dat India.dat alpha.dat Lima.dat -- set.dat:x
check "a first start shows the alphabetically first tree" test "$(letter)" = "alpha x"
rm -f "$prog/Quillmix.ini"
check "and does so again" test "$(letter)" = "alpha x"

# 4. A Latin-1 file name: the command line opens it, and so does choosing it in the list (the
#    first entry, "caf\xE9" before "zulu") after another tree was loaded.
make_program_folder $'caf\xE9.dat' zulu.dat -- set.dat:x
check "-tree= opens a tree whose name is Latin-1" test "$(letter $'-tree=caf\xE9')" = $'caf\xE9 x'
(cd "$work" && exec "$prog/quillmix" -tree=zulu -out=stdout >"$work/stdout" 2>/dev/null) &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix' | head -1)
if [ -n "$window" ]; then
    xdotool windowfocus --sync "$window"
    # A click on the tree list (top left) opens it, Escape closes it keeping the focus there, and
    # Home chooses its first entry.
    xdotool mousemove --window "$window" 120 28 click 1
    xdotool key --delay 150 Escape Home
    check "the program has taken the choice from the list" answered "$window"
    xdotool key alt+c
fi
finish >/dev/null
check "choosing the Latin-1 name in the list opens its tree" test "$(tr -d '\n' <"$work/stdout")" = $'caf\xE9 x'

# 5. A pipe and a dangling link named like variable sets come first in the order, yet the first
#    start loads the set after them, with no error box, and the command line still counts.
make_program_folder tree.dat -- set.dat:Vee
mkfifo "$prog/userdata/vars/a pipe.dat"
ln -s "$work/nowhere" "$prog/userdata/vars/a link.dat"
check "a pipe or a dangling link is not a variable set" test "$(letter)" = "tree Vee"

# 6. A variable set that cannot be read (here one too large to be a variable set) comes first: its
#    error box is answered, and the start goes on, so the command line still counts.
make_program_folder tree.dat -- set.dat:Vee
truncate -s 17M "$prog/userdata/vars/a big one.dat"
(cd "$work" && exec "$prog/quillmix" -vars=set -out=stdout >"$work/stdout" 2>/dev/null) &
pid=$!
for _ in $(seq 200); do
    [ "$(xdotool search --onlyvisible --name '^Quillmix' 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
xdotool key Return # the error box has the focus
for _ in $(seq 400); do
    [ "$(xdotool search --onlyvisible --name '^Quillmix' 2>/dev/null | wc -l)" -eq 1 ] && break
    sleep 0.05
done
window=$(xdotool search --onlyvisible --name '^Quillmix' | head -1)
[ -n "$window" ] && xdotool windowfocus --sync "$window" && xdotool key alt+c
finish >/dev/null
check "the start goes on after a variable set that cannot be read" test "$(tr -d '\n' <"$work/stdout")" = "tree Vee"

report
