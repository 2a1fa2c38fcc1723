#!/usr/bin/env bash
# A tree file whose extension is in capitals ("Gamma.DAT", as files copied from other systems often
# are) is the tree "Gamma": Save As under the name the dialog offers replaces that very file
# without a question and writes no "Gamma.dat" beside it; the next start shows the saved text, and
# Delete moves that file to its backup.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

make_program_folder upper
trees=$prog/userdata/trees
mv "$trees/Letter.dat" "$trees/Gamma.DAT"
cp "$trees/Gamma.DAT" "$work/gamma.before"

# The item "Greeting" ("Dear %Name%,") gets "Hi " in front in the item editor.
start -tree=Gamma -vars=Shop
answered "$main"
xdotool mousemove --window "$main" 100 53 click 1
keys Right Down
xdotool mousemove --window "$main" 350 150 click 1
keys ctrl+Home
xdotool type 'Hi '
answered

# Save current Configuration Tree As, Enter on the name the dialog offers.
xdotool key --delay 150 alt+f c
focus "$(wait_window '^Save Current Configuration Tree')"
xdotool key Return
gone '^Save Current Configuration Tree'
answered "$main"
check "no question and no message come" \
    test -z "$(xdotool search --onlyvisible --name '^(Confirmation Request|Quillmix)$' 2>/dev/null | grep -vx "$main")"
check "the tree's own file is replaced" eventually test -n "$(cmp -s "$trees/Gamma.DAT" "$work/gamma.before" || echo changed)"
check "no second file is written beside it" test ! -e "$trees/Gamma.dat"
focus "$main"
xdotool key --delay 150 alt+f x
check "the program ends after the save" finish
check "the settings name the tree" grep -q $'^LastNameTree="Gamma"\r$' "$prog/Quillmix.ini"

# The next start shows the saved text.
start -tree=Gamma -vars=Shop Name=Ann -out=stdout
xdotool key alt+c
check "the next start ends with Alt+C" finish
check "the next start shows the saved text" grep -qx 'Hi Dear Ann,' "$prog.stdout"

# Delete moves the file in view to its backup; nothing else is left.
start -tree=Gamma -vars=Shop
focus "$main"
xdotool key --delay 150 alt+f Down Down Down Return
sure=$(wait_window '^Confirmation Request$')
focus "$sure"
xdotool key y
check "the delete moves the saved file to its backup" eventually test -e "$trees/Gamma.DAT.bak1"
check "no tree file is left" test -z "$(find "$trees" -iname 'gamma.dat')"
focus "$main"
xdotool key --delay 150 alt+f x
check "the program ends after the delete" finish

report
