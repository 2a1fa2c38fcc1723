#!/usr/bin/env bash
# Renders the sample configuration tree on a real X server (Xvfb) into PNG files, once with the
# style's boxes and once with the built-in box images:
#   scripts/screenshot-tree.sh [output folder]      (default: build/screenshots)
# Writes tree-themed.png and tree-unthemed.png. Needs a configured build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
cmake --build build --target gui_configtree_tree_view_drawing_test >/dev/null
QUILLMIX_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" \
  build/tests/gui_configtree_tree_view_drawing_test renderSampleTree
echo "screenshots in $out"
