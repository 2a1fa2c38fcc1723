#!/usr/bin/env bash
# Every byte survives the program: a tree whose texts hold every byte 0x01-0xFF (a lone LF and a
# lone CR among them), then "a" CR "b" LF "c" CR LF "d" CR LF, then a variable holding every byte
# but CR and LF, gives the letter's very characters on standard output (UTF-8, CR LF as LF, one LF
# added), in the -out file (UTF-8, lone LF as CR LF) and on the clipboard. Selecting every node and leaving changes
# nothing and asks nothing; the variable set saved from the grid is the file it was loaded from,
# and loading that copy gives the same letter. The XML export of a tree holding all 256 byte
# values parses with xmllint and Python, and gives the texts back.
set -uo pipefail

binary=$(readlink -f "$1")
make_data=$(readlink -f "$2")

source "$(dirname "$0")/x_session.bash"

# A portable program folder holding the byte tree and the byte variable set.
prog="$work/prog"
mkdir -p "$prog/userdata/trees" "$prog/userdata/vars"
cp "$binary" "$prog/quillmix"
printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
"$make_data" byte-tree "$prog/userdata/trees/bytes.dat" &&
    "$make_data" byte-vars "$prog/userdata/vars/bytes.dat" &&
    "$make_data" all-bytes-tree "$prog/userdata/trees/all.dat" || exit 1
cp "$prog/userdata/trees/bytes.dat" "$work/bytes.dat"

# The letter the byte tree and set give, computed here from their definition.
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
value = bytes(b for b in range(1, 256) if b not in (10, 13))
text = bytes(range(1, 256)) + b"a\rb\nc\r\nd\r\n" + b"<" + value + b">"
crlf = bytearray()
for i, b in enumerate(text):
    if b == 10 and (i == 0 or text[i - 1] != 13):
        crlf += b"\r"
    crlf.append(b)
# The letter leaves in UTF-8; the five bytes Windows-1252 leaves undefined as the C1 controls.
def utf8(program_bytes):
    return "".join(chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode("cp1252")
                   for b in program_bytes).encode()
open(f"{work}/expected.crlf", "wb").write(crlf)
open(f"{work}/expected.file", "wb").write(utf8(crlf))
open(f"{work}/expected.stdout", "wb").write(utf8(bytes(crlf).replace(b"\r\n", b"\n") + b"\n"))
EOF

start() {
    (cd "$work" && exec "$prog/quillmix" "$@" >"$work/stdout" 2>"$work/stderr") &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix' | head -1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window"
}

# Text read from a widget or an XML reader as the program's Windows-1252 bytes: the five bytes
# that code page leaves undefined travel as the C1 controls of the same value, and the pictures
# U+2400-U+241F stand for the control bytes (the XML export's escape for them).
cat >"$work/program_bytes.py" <<'EOF'
def program_bytes(text):
    out = bytearray()
    for ch in text:
        c = ord(ch)
        if 0x2400 <= c < 0x2420:
            out.append(c - 0x2400)
        elif c in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
            out.append(c)
        else:
            out += ch.encode("cp1252")
    return bytes(out)
EOF
export PYTHONPATH="$work"

clipboard_bytes() {
    xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null |
        python3 -c 'import sys; from program_bytes import *; sys.stdout.buffer.write(program_bytes(sys.stdin.buffer.read().decode()))'
}

# Waits up to 20 s for the clipboard to hold text, and writes it to the file.
clipboard_to() {
    for _ in $(seq 400); do
        clipboard_bytes >"$1" && [ -s "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# 1. Standard output and clipboard, after selecting every node of the tree with the keyboard.
start -tree=bytes -vars=bytes -format=1 -out=stdout
xdotool key --delay 100 Home Down Down Down Down Up Up Up
xdotool key alt+o
check "alt+o copies the letter to the clipboard" clipboard_to "$work/clipboard"
xdotool key alt+c
check "the Close button ends the program, asking nothing after the nodes were selected" finish
check "standard output holds the letter in UTF-8 (CR LF as LF, one LF added)" cmp "$work/stdout" "$work/expected.stdout"
check "the clipboard holds the letter's bytes with CR LF" cmp "$work/clipboard" "$work/expected.crlf"
check "selecting the nodes leaves the tree file as it was" cmp "$prog/userdata/trees/bytes.dat" "$work/bytes.dat"

# 2. The -out file: the letter in UTF-8 with CR LF, nothing added.
start -tree=bytes -vars=bytes -format=1 -out=letter.txt
xdotool key alt+c
check "the Close button ends the program (file)" finish
check "the -out file in the caller's folder holds the letter in UTF-8 with CR LF" cmp "$work/letter.txt" "$work/expected.file"

# 3. The variable set goes through the grid and is saved under another name, then loaded.
start -tree=bytes -vars=bytes -format=1
xdotool key --delay 150 alt+f v
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Save Current Variable Settings' | head -1)
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a && xdotool type copy && xdotool key Return
check "Return saves the variable set" gone '^Save Current Variable Settings'
xdotool windowfocus --sync "$window"
xdotool key --delay 150 alt+f x
check "File Exit ends the program after saving the variable set" finish
check "the saved variable set is the loaded one, byte for byte" \
    cmp "$prog/userdata/vars/copy.dat" "$prog/userdata/vars/bytes.dat"
start -tree=bytes -vars=copy -format=1 -out=stdout
xdotool key alt+c
check "the Close button ends the program (saved set)" finish
check "the saved variable set gives the same letter" cmp "$work/stdout" "$work/expected.stdout"

# 4. XML export of a tree holding all 256 byte values in captions and texts.
start -tree=all
xdotool key --delay 150 alt+f e
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Export Current Tree as XML' | head -1)
xdotool windowfocus --sync "$dialog"
xdotool key Return
check "Return exports the tree" gone '^Export Current Tree as XML'
xdotool windowfocus --sync "$window"
xdotool key --delay 150 alt+f x
check "File Exit ends the program after the export" finish
xml="$prog/userdata/trees/all.xml"
check "xmllint finds the export well-formed" xmllint --noout "$xml"
check "Python reads the captions and the text back" python3 - "$xml" <<'EOF'
import sys
import xml.etree.ElementTree as ET
from program_bytes import program_bytes

every = bytes(range(256))
without_cr = every.replace(b"\r", b"")
# Attribute values: '"' becomes "_", and XML readers turn TAB and LF into blanks.
caption = without_cr.replace(b'"', b"_").replace(b"\t", b" ").replace(b"\n", b" ")
group = ET.parse(sys.argv[1]).getroot().find("node")
item = group.find("node")
assert program_bytes(group.get("caption")) == caption, group.get("caption")
assert program_bytes(item.get("caption")) == caption
# The text's first line is indented by 8 blanks, the closing tag by 6.
assert program_bytes(item.find("output").text) == b"\n" + b" " * 8 + without_cr + b"\n" + b" " * 6
EOF

report
