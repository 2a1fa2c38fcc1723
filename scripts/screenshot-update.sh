#!/usr/bin/env bash
# Renders the update-result dialog, with a three-paragraph message and both page buttons, on a real
# X server (Xvfb) into PNG files, at the default font and at a large one:
#   scripts/screenshot-update.sh [output folder]      (default: build/screenshots)
# Writes update-result-dialog.png and update-result-dialog-large-font.png. Needs a configured build
# in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
cmake --build build --target gui_update_update_result_dialog_test >/dev/null
QUILLMIX_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/tests/gui_update_update_result_dialog_test labelsAndMessageAreShownWhole
echo "screenshots in $out"
