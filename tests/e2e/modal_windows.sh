#!/usr/bin/env bash
# Modal windows as the user meets them: the colour palette answers inside the modal options dialog
# (Esc, a click elsewhere, a swatch, OK while it is open), and an ordinary close while a window with
# a loop of its own is open is refused, not half done: the update-result dialog opened from the
# menu leaves the main window usable, but its Close button waits until the dialog has ended; the
# title bar's close box while File Exit asks whether to save the tree leaves the window shown.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

reopen_palette() {
    focus "$options"
    # The palette closes when its window loses the focus: the focus change is handled first, so
    # that it cannot reach the palette opened by the key.
    answered "$options"
    xdotool key alt+Down
    for _ in $(seq 400); do
        palette_shown && return 0
        sleep 0.05
    done
    return 1
}

make_program_folder palette
start "${letter_args[@]}"
open_palette >/dev/null
check "the palette opens from the options dialog" palette_shown
xdotool key Escape
check "Esc closes the palette" palette_hidden
options=$(wait_window '^Quillmix - Options$')
check "alt+Down opens the palette again" reopen_palette
eval "$(xdotool getwindowgeometry --shell "$options")"
xdotool mousemove $((X + 20)) $((Y + 8)) click 1 # the dialog's own area, above its controls
check "a click elsewhere closes the palette" palette_hidden
check "alt+Down opens the palette once more" reopen_palette
read -r x y < <(palette_geometry)
xdotool mousemove $((x + 35)) $((y + 135)) click 1 # white: row 7, column 2
check "a click on a swatch closes the palette" palette_hidden
check "alt+Down opens the palette for OK" reopen_palette
focus "$options"
xdotool key Return
check "OK closes the dialog" gone '^Quillmix - Options$'
check "OK takes the open palette away" palette_hidden
focus "$main"
xdotool key --delay 150 alt+f x
check "Exit ends the program" ended_within 5000
check "the picked colour is saved" grep -q $'^ColorPickCombo.ActiveColor=16777215\r$' "$prog/Quillmix.ini"

make_program_folder refused
start "${letter_args[@]}"
dialog=$(wait_window "$(open_update_result)")
focus "$main"
# The refusal rings the bell and brings the dialog to the front.
check "Close under the result dialog: refused with a bell" rings xdotool key alt+c
check "Close under the result dialog: the dialog comes to the front" focused "$dialog"
check "Close under the result dialog: the program has answered" answered
check "Close under the result dialog: the program keeps running" kill -0 "$pid"
check "Close under the result dialog: the main window stays" \
    test -n "$(xdotool search --onlyvisible --name '^Quillmix$')"
check "Close under the result dialog: the dialog stays" \
    test -n "$(xdotool search --onlyvisible --name '^Update Check for: Quillmix$')"
check "Close under the result dialog: no letter written" test ! -e "$prog/letter.txt"
focus "$dialog"
xdotool key Return # IDOK
check "Return ends the result dialog" gone '^Update Check for: Quillmix$'
focus "$main"
xdotool key alt+c
check "Close after the dialog ends the program" ended_within 5000
check "Close after the dialog writes the letter" test -s "$prog/letter.txt"
check "Close after the dialog saves the settings" test -f "$prog/Quillmix.ini"

# The save question of File Exit is open when the title bar's close box is clicked: the question
# stays, and so does the main window after the question is cancelled.
start_window_manager || exit 1
make_program_folder closebox
start "${letter_args[@]}"
question=$(wait_window "$(open_save_question)")
check "close box under the save question: the question opens" test -n "$question"
check "close box under the save question: refused with a bell" \
    rings xdotool mousemove --window "$(close_box "$main")" 4 4 click 1
check "close box under the save question: the program has answered" answered "$main" --window-manager
check "close box under the save question: the main window stays" shown "$main"
check "close box under the save question: the question stays" shown "$question"
focus "$question"
xdotool key Escape # Cancel: the program goes on
check "Esc cancels the question" gone '^Confirmation Request$'
check "the question cancelled: the program has answered" answered
check "the question cancelled: the main window is still shown" shown "$main"
check "the question cancelled: the program runs" kill -0 "$pid"
focus "$main"
question=$(wait_window "$(open_save_question)")
check "the question cancelled: File Exit asks again" test -n "$question"
kill -TERM "$pid"
check "SIGTERM under the save question ends the program" ended_within 2000

# Minimizing the main window under the options dialog is an ordinary minimize: the dialog goes
# with it and comes back with it, as a click on the task bar brings them back.
make_program_folder minimize
start "${letter_args[@]}"
options=$(wait_window "$(open_options)")
xdotool windowminimize "$main"
check "minimized under the options dialog: the main window goes" hidden "$main"
check "minimized under the options dialog: so does the dialog" hidden "$options"
xdotool windowactivate "$main" 2>/dev/null
check "minimized under the options dialog: the main window comes back" becomes_shown "$main"
check "minimized under the options dialog: so does the dialog" becomes_shown "$options"
check "minimized under the options dialog: the program has answered" answered "$main" --window-manager
check "minimized under the options dialog: the main window stays" shown "$main"
check "minimized under the options dialog: the dialog stays" shown "$options"
focus "$options"
xdotool key Return
check "minimized under the options dialog: OK closes the dialog" gone '^Quillmix - Options$'
focus "$main"
xdotool key alt+c
check "minimized under the options dialog: Close then ends the program" ended_within 5000

report
