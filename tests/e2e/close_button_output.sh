#!/usr/bin/env bash
# The program driven as a script drives it: started from a portable program folder with a tree, a
# variable set, a formatting mode, a variable and an output target on its command line, closed
# with the keyboard. The Close button writes the letter; File Exit saves the settings and removes the
# unused output file; SIGTERM closes without writing, removing or saving anything.
set -uo pipefail

binary=$(readlink -f "$1")
data=$(cd "$(dirname "$0")/../data/e2e" && pwd)

# Everything below needs one X display; start it once.
if [ -z "${QUILLMIX_E2E_DISPLAY:-}" ]; then
    QUILLMIX_E2E_DISPLAY=1 exec xvfb-run -a bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

source "$(dirname "$0")/checks.bash"

# A fresh program folder in portable use: the program, ConfigDir.ini, userdata/trees and vars.
make_program_folder() {
    prog="$work/prog$1"
    mkdir -p "$prog/userdata/trees" "$prog/userdata/vars"
    cp "$binary" "$prog/quillmix"
    printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
    cp "$data/Letter.dat" "$prog/userdata/trees/Letter.dat"
    printf 'Name=%%Name%%\r\nCity=Bonn\r\nSender=Tom Baker\r\n' >"$prog/userdata/vars/Shop.dat"
}

# Starts the program from the program folder's parent, so "letter.txt" must land in the program
# folder and not in the current one, and waits for its window.
start() {
    (cd "$work" && exec "$prog/quillmix" "$@" >"$prog.stdout" 2>"$prog.stderr") &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix' | head -1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window"
}

# Waits for the program to end; false when it is still running after 30 s.
finish() {
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; return 0; }
        sleep 0.1
    done
    kill -KILL "$pid"
    return 1
}

# The letter: "Wrap Justified" at 78 columns widens the broken line to 79; the unticked apology
# is left out; "%Name%" comes from the command line, "%City%" and "%Sender%" from the set.
line3='thank you for your  order of the reading  lamp.  It will leave our  workshop in'
expected_lf=$(printf 'Dear Ann,\n\n%s\nBonn within the next two weeks, packed with care.\n\nKind regards,\nTom Baker' "$line3")
args=(-tree=letter "-vars=Shop" -format=3 "Name = Ann")

# 1. Close button, standard output: LF line ends and one LF after the last line.
make_program_folder 1
start "${args[@]}" -out=stdout
xdotool key alt+c
check "program ends after the Close button (stdout)" finish
check "standard output holds the letter with LF line ends" \
    cmp -s "$prog.stdout" <(printf '%s\n' "$expected_lf")
check "no file named stdout is written" test ! -e "$prog/stdout"

# 2. Close button, a file name without a folder: the program folder, CR LF, no final line end.
make_program_folder 2
start "${args[@]}" -out=letter.txt
xdotool key alt+c
check "program ends after the Close button (file)" finish
check "letter.txt in the program folder holds the letter with CR LF" \
    cmp -s "$prog/letter.txt" <(printf '%s' "$expected_lf" | sed 's/$/\r/' | head -c -1)
check "nothing on the standard output" test ! -s "$prog.stdout"
check "nothing written to the current folder" test ! -e "$work/letter.txt"

# 3. File Exit instead: the settings are saved and the unused output file is removed.
make_program_folder 3
echo "stale" >"$prog/letter.txt"
start "${args[@]}" -out=letter.txt
xdotool key --delay 150 alt+f x
check "program ends after File Exit" finish
check "File Exit removes the output file" test ! -e "$prog/letter.txt"
check "nothing on the standard output after Exit" test ! -s "$prog.stdout"
check "File Exit saves the settings file with both sections" \
    grep -q $'^\\[OptionsForm.rsPropSaver\\]\r$' "$prog/Quillmix.ini"
check "the saved settings hold the formatting chosen on the command line" \
    grep -q $'^FormattingComboBox.ItemIndex=3\r$' "$prog/Quillmix.ini"

# 4. SIGTERM: a forced close that writes, removes and saves nothing.
make_program_folder 4
echo "stale" >"$prog/letter.txt"
before=$(cd "$prog" && find . -type f | sort | xargs md5sum)
start "${args[@]}" -out=letter.txt
kill -TERM "$pid"
check "program ends on SIGTERM" finish
after=$(cd "$prog" && find . -type f | sort | xargs md5sum)
check "SIGTERM leaves every file of the program folder as it was" test "$before" = "$after"
check "SIGTERM saves no settings file" test ! -e "$prog/Quillmix.ini"
check "nothing on the standard output after SIGTERM" test ! -s "$prog.stdout"

report
