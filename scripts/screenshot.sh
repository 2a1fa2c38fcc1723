#!/usr/bin/env bash
# Starts Quillmix on a virtual display under a window manager with a fresh home folder (so the
# sample data is seeded), and saves a picture of its main window with its title bar.
# Usage: scripts/screenshot.sh [out.png]     (default: build/screenshot.png)
# docs/screenshot.png, shown in the README, is made this way.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshot.png}")
scripts/setup.sh test build quillmix quillmix_sample_data >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run QUILLMIX_SCREENSHOT=$out
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  icewm >/dev/null 2>&1 &
  sleep 1
  build/bin/quillmix -tree="Business Letter" -vars="Business Letter"'
echo "$out"
