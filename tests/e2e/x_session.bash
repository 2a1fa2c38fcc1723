# Sourced by the end-to-end scripts that drive the real program on an X display, with the script's
# own arguments: runs the script again on a private display (once, so one display serves it all),
# makes a temporary work folder with its own home, and gives `finish` beside the checks of
# checks.bash.

source "$(dirname "$0")/private_display.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

source "$(dirname "$0")/checks.bash"

# Starts icewm on the display, for the title bars' close boxes and the notification area; waits
# until it manages windows. Its process id is in `window_manager`.
start_window_manager() {
    icewm >"$work/icewm.log" 2>&1 &
    window_manager=$!
    for _ in $(seq 400); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.05
    done
    echo "no window manager"
    cat "$work/icewm.log"
    return 1
}

# Waits for the program started as $pid to end. False when it still runs after 20 s (a question
# box keeping it open, say): the windows still shown are named and the program is killed.
finish() {
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; return 0; }
        sleep 0.1
    done
    echo "still running; windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return 1
}

# The system's Python starts at once; a version manager's wrapper in front of it takes long on a
# busy machine.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

# True once the program that owns the window (the main window, $main, by default) has handled
# every input event sent so far and what they queued; with --window-manager after the window, also
# input that the window manager passes on (a close box, alt+F4) and the windows it was asked to
# show. False when it does not answer within 20 s or the window is gone.
answered() { "$python" "$(dirname "$0")/x_answers.py" "${1:-$main}" "${@:2}"; }

# Runs the command (an xdotool input) and is true once a bell rings after it, as the program's
# refusal of a request rings one; false after 20 s.
rings() { "$python" "$(dirname "$0")/x_answers.py" --bell "$@"; }

# True once no visible window's title matches the pattern; false while one still does after 20 s.
gone() {
    for _ in $(seq 400); do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    return 1
}

# True once the window has the keyboard focus; false after 20 s.
focused() {
    for _ in $(seq 400); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# The id of a visible window whose title matches the pattern, other than the windows given after it
# (the main window, whose title a message box shares; a question that is going); waited for up to 10 s.
other_window() {
    local id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            [[ " ${*:2} " == *" $id "* ]] || { echo "$id"; return 0; }
        done
        sleep 0.05
    done
    return 1
}
