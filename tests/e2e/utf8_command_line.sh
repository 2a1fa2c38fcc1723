#!/usr/bin/env bash
# The command line and the letter in UTF-8, as a script or a terminal passes and reads them: a
# variable given as UTF-8 reaches standard output and the -out file as the same UTF-8 characters
# (the program's text is Windows-1252, which holds them); "-format" takes "$2" and "0x2" as the
# decimal 2.
set -uo pipefail

source "$(dirname "$0")/program_windows.bash"

# The program runs, closed with its Close button; its standard output is in $prog.stdout.
run_closed() {
    start -tree=Letter -vars=Shop "$@"
    xdotool key alt+c
    finish
}

# 1. UTF-8 in, UTF-8 out: standard output and the -out file.
name='Jürgen Müller €'
make_program_folder 1
check "the Close button ends the program (stdout)" run_closed "Name=$name" -out=stdout
check "standard output greets the name in UTF-8" grep -qx "Dear $name," "$prog.stdout"
check "standard output is valid UTF-8" iconv -f UTF-8 -t UTF-8 "$prog.stdout" -o /dev/null
check "the Close button ends the program (file)" run_closed "Name=$name" -out=letter.txt
check "the -out file greets the name in UTF-8, CR LF" grep -q "^Dear $name,"$'\r$' "$prog/letter.txt"
check "the -out file is valid UTF-8" iconv -f UTF-8 -t UTF-8 "$prog/letter.txt" -o /dev/null

# 2. "-format" in hexadecimal: "$2" and "0x2" choose "Wrap Left" as "2" does, not the "Flow (wrap)"
#    of the settings file, which leaves the paragraph on one line.
make_program_folder 2
run_closed Name=Ann -format=0 -out=stdout && mv "$prog.stdout" "$work/flow"
run_closed Name=Ann -format=2 -out=stdout && mv "$prog.stdout" "$work/decimal"
check "Wrap Left breaks the letter that Flow leaves whole" test "$(wc -l <"$work/decimal")" -gt "$(wc -l <"$work/flow")"
folder=2
for value in '$2' 0x2; do
    make_program_folder $((++folder)) # a settings file of its own, without a formatting
    run_closed Name=Ann "-format=$value" -out=stdout
    check "-format=$value gives the letter of -format=2" cmp -s "$prog.stdout" "$work/decimal"
    check "-format=$value is stored as formatting 2" grep -q $'^FormattingComboBox.ItemIndex=2\r$' "$prog/Quillmix.ini"
done

report
