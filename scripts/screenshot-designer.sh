#!/usr/bin/env bash
# Renders the tree designer on the sample tree on a real X server (Xvfb) into a PNG file:
#   scripts/screenshot-designer.sh [output folder]      (default: build/screenshots)
# Writes designer.png. Needs a configured build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
cmake --build build --target gui_configtree_designer_files_test >/dev/null
QUILLMIX_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" \
  build/tests/gui_configtree_designer_files_test renderDesigner
echo "screenshot in $out"
