#!/usr/bin/env bash
# The program driven as a script drives it: started from a portable program folder with a tree, a
# variable set, a formatting mode, a variable and an output target on its command line, closed
# with the keyboard. The Close button writes the letter; File Exit saves the settings and removes the
# unused output file when it is a regular file; SIGTERM closes without writing, removing or saving
# anything.
set -uo pipefail

source "$(dirname "$0")/program_windows.bash"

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

# 2. Close button, a file name without a folder: the folder the program was started from, CR LF,
#    no final line end.
make_program_folder 2
from="$work" start "${args[@]}" -out=letter.txt
xdotool key alt+c
check "program ends after the Close button (file)" finish
check "letter.txt in the caller's folder holds the letter with CR LF" \
    cmp -s "$work/letter.txt" <(printf '%s' "$expected_lf" | sed 's/$/\r/' | head -c -1)
check "nothing on the standard output" test ! -s "$prog.stdout"
check "nothing written to the program folder" test ! -e "$prog/letter.txt"
rm -f "$work/letter.txt"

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

# 5. File Exit removes only a regular file that may be written: neither a symbolic link nor what it
#    points to, nor a named pipe, nor a write-protected file.
make_program_folder 5
echo "kept" >"$work/target.txt"
ln -s "$work/target.txt" "$work/link.txt"
mkfifo "$work/pipe"
echo "kept" >"$work/protected.txt"
chmod 444 "$work/protected.txt"
for out in "$work/link.txt" "$work/pipe" "$work/protected.txt"; do
    start "${args[@]}" "-out=$out"
    xdotool key --delay 150 alt+f x
    check "program ends after File Exit (-out=${out##*/})" finish
done
check "File Exit leaves a symbolic link named by -out" test -L "$work/link.txt"
check "and the file it points to" test "$(cat "$work/target.txt")" = "kept"
check "File Exit leaves a named pipe named by -out" test -p "$work/pipe"
check "File Exit leaves a write-protected file named by -out" test "$(cat "$work/protected.txt")" = "kept"

report
