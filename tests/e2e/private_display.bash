# Sourced first by the end-to-end scripts that need an X display, with the script's own arguments:
# runs the script again on a display of its own and exits with its status. Xvfb picks the free
# display number itself (-displayfd) while it takes the display, so scripts run side by side never
# meet on one display; `xvfb-run -a` picks the number before its server starts, and two runs
# started together may both be handed the same one.
if [ -z "${QUILLMIX_E2E_DISPLAY:-}" ]; then
    display_dir=$(mktemp -d)
    mkfifo "$display_dir/number"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$display_dir/number" 2>"$display_dir/xvfb.log" &
    xvfb=$!
    # Ended early (see within_deadline.bash), it waits for the script to clean up.
    trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" ${script:-}' EXIT
    read -r number <"$display_dir/number"
    [ -n "$number" ] || { echo "Xvfb did not start"; cat "$display_dir/xvfb.log"; }
    # Gone before the script runs, so that no way of ending it can leave the folder behind.
    rm -rf "$display_dir"
    [ -n "$number" ] || exit 1
    QUILLMIX_E2E_DISPLAY=1 DISPLAY=":$number" bash "$0" "$@" &
    script=$!
    wait "$script"
    exit $?
fi
