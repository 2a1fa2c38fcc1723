#!/usr/bin/env bash
# Quitting when something cannot be written, on the real program: a full disk and a settings file
# that is a symbolic-link loop are said in one message, and the program still ends; a tree that
# cannot be saved at the exit is said, and the user stays (the default, the tree still marked
# changed) or quits without saving it.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

full=$work/full
cleanup() {
    kill -KILL ${pid:-} ${window_manager:-} 2>/dev/null
    mountpoint -q "$full" && umount "$full"
    rm -rf "$work"
}
trap cleanup EXIT
start_window_manager || exit 1

# The message boxes shown (titled "Quillmix" like the main window). Their texts cannot be read
# from outside (the X server does not hold them); the widget tests check the texts.
boxes_shown() { xdotool search --onlyvisible --name '^Quillmix$' 2>/dev/null | grep -vcx "$main"; }
# Answers the one message box with Enter: true when exactly one box was shown, counted once the
# program has handled what it had queued and the window manager has shown what it was asked to.
answer_one_box() {
    local box
    box=$(other_window '^Quillmix$' "$main") || return 1
    answered "$box" --window-manager || return 1
    [ "$(boxes_shown)" -eq 1 ] || return 1
    focus "$box"
    xdotool key Return
}
file_exit() {
    focus "$main"
    xdotool key --delay 150 alt+f x
}

# 1. A full disk: the settings cannot be written at File Exit. One message names the reason, and
#    the program ends after it.
if mkdir -p "$full" && mount -t tmpfs -o size=4m tmpfs "$full" 2>/dev/null; then
    make_program_folder disk
    rm "$prog/ConfigDir.ini" # installed: the settings go to the home folder, on the small disk
    HOME=$full XDG_CONFIG_HOME=$full/.config start "${letter_args[@]}"
    check "full disk: the window comes" test -n "$main"
    head -c 8m /dev/zero >"$full/filler" 2>/dev/null
    file_exit
    check "full disk: one message" answer_one_box
    check "full disk: the program ends after it" ended_within 5000
    check "full disk: with status 0" test "${status:-x}" = 0
    umount "$full"
else
    echo "SKIPPED: full disk (no tmpfs can be mounted here)"
fi

# 2. The settings file is a symbolic link to itself: File Exit says once that it cannot be
#    written, and the program ends.
make_program_folder loop
ln -s Quillmix.ini "$prog/Quillmix.ini"
start "${letter_args[@]}"
check "link loop: the window comes" test -n "$main"
file_exit
check "link loop: one message" answer_one_box
check "link loop: the program ends after it" ended_within 5000
check "link loop: with status 0" test "${status:-x}" = 0
check "link loop: the link is left as it was" test "$(readlink "$prog/Quillmix.ini")" = Quillmix.ini

# 3. The tree file is write-protected and the tree was changed (the designer's OK); File Exit asks
#    to save, Yes, the save dialog's proposal is taken. The failure is said with its reason; Enter
#    stays, with the tree still marked changed (the next exit asks again); "Quit without saving"
#    ends the program, the tree file untouched and the settings saved.
make_program_folder tree
chmod 444 "$prog/userdata/trees/Letter.dat"
before=$(md5sum <"$prog/userdata/trees/Letter.dat")
start "${letter_args[@]}"
save_and_fail() {
    file_exit
    focus "$(wait_window '^Confirmation Request$')"
    xdotool key Return # Yes
    focus "$(wait_window '^Save Current Configuration Tree')"
    xdotool key Return # the proposed name, Letter
    other_window '^Quillmix$' "$main"
}
focus "$(wait_window "$(open_designer)")"
xdotool key Return
gone 'Tree Configuration$'
box=$(save_and_fail)
check "tree: the failure is said" test -n "$box"
focus "$box"
xdotool key Return
check "tree: the program has answered Enter" answered "$main" --window-manager
check "tree: Enter stays" kill -0 "$pid"
check "tree: no message is left open" test "$(boxes_shown)" -eq 0
check "tree: no settings were written" test ! -e "$prog/Quillmix.ini"
box=$(save_and_fail)
check "tree: still changed, the next exit asks again and fails again" test -n "$box"
focus "$box"
xdotool key alt+q
check "tree: Quit without saving ends the program" ended_within 5000
check "tree: the tree file keeps its bytes" test "$before" = "$(md5sum <"$prog/userdata/trees/Letter.dat")"
check "tree: the settings are saved" grep -q LastNameTree "$prog/Quillmix.ini"

report
