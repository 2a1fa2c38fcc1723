#!/usr/bin/env bash
# The uninstall target removes what the last install wrote, where it wrote it, and the folders that
# leaves empty: after a staged install (DESTDIR) the staged files only, never the same names under
# the real prefix, whatever DESTDIR the uninstall is given; after an install to the prefix itself,
# all its files and folders but the prefix's own bin/ and share/.
set -uo pipefail

source "$(dirname "$0")/checks.bash"
source "$(dirname "$0")/install_record.bash"
prefix=$work/prefix

run() { # a command whose output only matters when it fails
    "$@" >"$work/log" 2>&1 || { echo "FAILED: $*"; cat "$work/log"; }
}
files_in() { find "$1" -mindepth 1 | sort; }

run cmake --install "$build" --prefix "$prefix"
check "the install wrote the program" test -x "$prefix/bin/quillmix"
files_in "$prefix" >"$work/installed"

run env DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix"
check "the staged install wrote the program" test -x "$work/stage$prefix/bin/quillmix"
run env DESTDIR="$work/elsewhere" cmake --build "$build" --target uninstall
check "uninstalling a staged install leaves the staging folder empty" test -z "$(files_in "$work/stage")"
check "uninstalling a staged install leaves the real prefix as it was" \
    cmp -s "$work/installed" <(files_in "$prefix")

run cmake --install "$build" --prefix "$prefix"
run cmake --build "$build" --target uninstall
check "uninstalling keeps only the prefix's own folders, empty" \
    test "$(files_in "$prefix" | tr '\n' ' ')" = "$prefix/bin $prefix/share "

report
