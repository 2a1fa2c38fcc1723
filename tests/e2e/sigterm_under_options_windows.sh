#!/usr/bin/env bash
# SIGTERM, the forced close, while a window of the options dialog is open (the dialog itself, its
# colour palette, the colour dialog, the folder browser): the program ends within 2 s, writing
# nothing.
set -uo pipefail
source "$(dirname "$0")/program_windows.bash"

for kind in options palette colour_dialog folder_browser; do
    sigterm_under "$kind"
done

report
