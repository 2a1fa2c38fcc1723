# Shared by the e2e scripts that drive the real program on an X display; source it first thing.
# It runs the calling script again under xvfb-run (one display for the whole script), gives it a
# temporary home folder ($work, removed at exit), brings in checks.bash and defines finish.
# shellcheck shell=bash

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

# Waits for the program ($pid) to end; false when it is still running after 30 s.
finish() {
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; return 0; }
        sleep 0.1
    done
    kill -KILL "$pid"
    return 1
}
