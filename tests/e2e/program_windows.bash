# Sourced by the end-to-end scripts that open the program's windows, with the script's own
# arguments (the program's path first): the X session of x_session.bash, a portable program folder,
# the program started and ended with timing, and how to reach each modal window with the keyboard.

source "$(dirname "$0")/x_session.bash"

binary=$(readlink -f "$1")
data=$(cd "$(dirname "$0")/../data/e2e" && pwd)

trap 'kill -KILL ${pid:-} ${window_manager:-} 2>/dev/null; rm -rf "$work"' EXIT
# No updater is installed, and downloads are cached inside the work folder.
export XDG_CACHE_HOME="$work/home/.cache" QUILLMIX_MACHINE_REGISTRY_ROOT="$work/no-registry"
mkdir -p "$QUILLMIX_MACHINE_REGISTRY_ROOT"

# A fresh portable program folder named by $1 (sets `prog`): the program, the tree "Letter" and the
# variable set "Shop", which leaves %Name% to the command line.
make_program_folder() {
    prog="$work/prog$1"
    mkdir -p "$prog/userdata/trees" "$prog/userdata/vars"
    cp "$binary" "$prog/quillmix"
    printf 'PORTABLE=true\r\n' >"$prog/ConfigDir.ini"
    cp "$data/Letter.dat" "$prog/userdata/trees/Letter.dat"
    printf 'Name=%%Name%%\r\nCity=Bonn\r\nSender=Tom Baker\r\n' >"$prog/userdata/vars/Shop.dat"
}

# The window whose title matches the pattern, once it is on screen (empty after 20 s).
wait_window() {
    local id
    for _ in $(seq 400); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.05
    done
}

focus() {
    [ -n "$1" ] && xdotool windowfocus --sync "$1"
}

# Starts the program from its own folder (or from the folder `from` names: a file name without a
# folder on the command line lands there) with the given arguments (sets `pid`); waits for the
# window whose title matches `first` (the main window by default) and focuses it (sets `main`).
# Standard output and error go to $prog.stdout and $prog.stderr unless `stdout_to` names another
# place.
start() {
    local first=${first:-^Quillmix\$}
    (cd "${from:-$prog}" && exec "$prog/quillmix" "$@" >"${stdout_to:-$prog.stdout}" 2>"$prog.stderr") &
    pid=$!
    main=$(wait_window "$first")
    focus "$main"
}

# Sends the keys one by one, each once the program has handled the one before and what it queued.
keys() {
    for key in "$@"; do
        xdotool key "$key"
        answered || return 1
    done
}

# The tree, the variable set and the output file most tests start with.
letter_args=(-tree=Letter -vars=Shop -out=letter.txt)

# True when the program ends within `limit` milliseconds (its exit status is then in `status`);
# otherwise it is killed.
ended_within() {
    local limit=$1 begin now
    begin=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null; do
        now=$(date +%s%N)
        if [ $(((now - begin) / 1000000)) -ge "$limit" ]; then
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            return 1
        fi
        sleep 0.02
    done
    wait "$pid"
    status=$?
    return 0
}

# The close box on the window manager's title bar of a top-level window (start_window_manager):
# the frame holds the window's container, which holds the window.
close_box() {
    local frame=$1
    for _ in 1 2; do
        frame=$(xwininfo -children -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    done
    xwininfo -tree -id "$frame" | awk '/"Close"/ {print $1; exit}'
}
shown() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# The window is on screen, or off it, within 20 s.
becomes_shown() {
    for _ in $(seq 400); do
        shown "$1" && return 0
        sleep 0.05
    done
    return 1
}
hidden() {
    for _ in $(seq 400); do
        shown "$1" || return 0
        sleep 0.05
    done
    return 1
}

# Every file of the program folder with its checksum.
snapshot() { (cd "$prog" && find . -type f | sort | xargs md5sum); }

# The colour palette: the one top-level window of its size.
palette_geometry() {
    xwininfo -root -children | sed -n 's/.*  255x177+\([0-9]*\)+\([0-9]*\) .*/\1 \2/p' | head -1
}
palette_shown() {
    local id
    id=$(xwininfo -root -children | awk '/ 255x177\+/ {print $1; exit}')
    [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable
}
palette_hidden() {
    for _ in $(seq 50); do
        palette_shown || return 0
        sleep 0.05
    done
    return 1
}

# How each modal window is opened from the focused main window; each prints the pattern of the
# title of the window it opens.
open_options() {
    xdotool key --delay 150 alt+e p
    echo '^Quillmix - Options$'
}
# The options dialog's tab order: the update check box, wrap position, indent, sample, font button,
# colour combo.
open_palette() {
    focus "$(wait_window "$(open_options)")"
    xdotool key --delay 50 Tab Tab Tab Tab Tab alt+Down
    for _ in $(seq 50); do
        palette_shown && break
        sleep 0.05
    done
    echo '^Quillmix$'
}
open_colour_dialog() {
    local x y
    open_palette >/dev/null
    read -r x y < <(palette_geometry)
    xdotool mousemove $((x + 120)) $((y + 160)) click 1 # "Other colors..."
    echo '^Select Color$'
}
open_folder_browser() {
    focus "$(wait_window "$(open_options)")"
    xdotool key --delay 50 shift+Tab shift+Tab space
    echo '^Browse For Folder$'
}
open_message_box() {
    xdotool key --delay 150 alt+h a
    echo '^About Quillmix$'
}
open_designer() {
    xdotool key --delay 150 alt+e e
    echo 'Tree Configuration$'
}
open_save_question() { # the designer's OK marks the tree changed; Exit then asks
    focus "$(wait_window "$(open_designer)")"
    xdotool key Return
    gone 'Tree Configuration$'
    focus "$main"
    xdotool key --delay 150 alt+f x
    echo '^Confirmation Request$'
}
open_file_dialog() {
    xdotool key --delay 150 alt+f c
    echo '^Save Current Configuration Tree'
}
open_update_result() {
    xdotool key --delay 150 alt+h Down Return
    echo '^Update Check for: Quillmix$'
}

# SIGTERM while the window that open_<kind> opens is up: the program ends within 2 s with exit
# status 0, and no file of its folder changes (the settings are not saved, the output file named
# by -out= is neither written nor removed).
sigterm_under() {
    local kind=$1 before window
    make_program_folder "$kind"
    echo stale >"$prog/letter.txt"
    before=$(snapshot)
    start "${letter_args[@]}"
    window=$(wait_window "$(open_"$kind")")
    check "$kind: the window opens" test -n "$window"
    kill -TERM "$pid"
    check "$kind: SIGTERM ends the program within 2 s" ended_within 2000
    check "$kind: exit status 0" test "${status:-x}" = 0
    check "$kind: no file of the program folder changed" test "$before" = "$(snapshot)"
    check "$kind: nothing on the standard output" test ! -s "$prog.stdout"
}
