#!/usr/bin/env bash
# Renders one widget on a real X server (Xvfb) into PNG files, through the widget test that draws it:
#   scripts/screenshot-widget.sh tree|designer|update|palette [output folder]
#                                                                 (default: build/screenshots)
#   tree      the sample configuration tree with the style's boxes and with the built-in box images
#             (tree-themed.png, tree-unthemed.png)
#   designer  the tree designer on the sample tree (designer.png)
#   update    the update-result dialog with a three-paragraph message and both page buttons, at the
#             default font and at a large one (update-result-dialog.png,
#             update-result-dialog-large-font.png)
#   palette   the main window on the sample letter with an item chosen, under a light and a dark
#             palette (main-window-light-palette.png, main-window-dark-palette.png)
# Needs a configured build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  tree) test=gui_configtree_tree_view_drawing_test function=renderSampleTree screen=1024x768 ;;
  designer) test=gui_configtree_designer_files_test function=renderDesigner screen=1024x768 ;;
  update) test=gui_update_update_result_dialog_test function=labelsAndMessageAreShownWhole screen=1280x1024 ;;
  palette) test=gui_composer_text_colours_test function=renderSampleLetter screen=1024x768 ;;
  *) echo "usage: $0 tree|designer|update|palette [output folder]" >&2; exit 2 ;;
esac
out="$(realpath -m "${2:-build/screenshots}")"
cmake --build build --target "$test" >/dev/null
QUILLMIX_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 ${screen}x24" "build/tests/$test" "$function"
echo "screenshots in $out"
