#!/usr/bin/env bash
# Starts Quillmix on a virtual display with a fresh home folder (so the sample data is seeded),
# and saves a picture of its main window.
# Usage: scripts/screenshot.sh [out.png]     (default: build/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshot.png}")
scripts/setup.sh build >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/.config QUILLMIX_SCREENSHOT=$out \
  timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" build/bin/quillmix
echo "$out"
