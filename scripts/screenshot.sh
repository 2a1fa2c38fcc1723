#!/usr/bin/env bash
# Starts Quillmix on a virtual display under a window manager with a fresh home folder (so the
# sample data is seeded), and saves a picture of its main window with its title bar.
# Usage: scripts/screenshot.sh [out.png]     (default: build/screenshot.png)
# docs/screenshot.png, shown in the README, is made this way.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshot.png}")
scripts/setup.sh test build quillmix quillmix_sample_data >/dev/null
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
mkdir -p -m 700 "$base/user/run"
# The status bar names the user-data folder, which lies in the home folder. Where the system lets
# a user mount in a namespace of its own, the fresh home is shown at a home folder's usual place
# rather than in the temporary folder.
home=$base/user
private=()
if unshare --user --map-root-user --mount mount --bind "$base" /home 2>/dev/null; then
  private=(unshare --user --map-root-user --mount sh -c 'mount --bind "$0" /home && exec "$@"' "$base")
  home=/home/user
fi
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run QUILLMIX_SCREENSHOT=$out
timeout 60 ${private[@]+"${private[@]}"} xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  icewm >/dev/null 2>&1 &
  sleep 1
  build/bin/quillmix -tree="Business Letter" -vars="Business Letter"'
echo "$out"
