# Sourced by the scripts that install the build, with the program's path as the script's first
# argument: sets `binary`, `build` (its build folder) and `work`, a temporary folder removed at the
# end. The build folder's record of its last install (install_manifest.txt, install_place.cmake)
# is kept in `work` and put back at the end, so that running the tests never changes what the
# uninstall target removes.
binary=$(readlink -f "$1")
build=$(dirname "$(dirname "$binary")")
work=$(mktemp -d)
install_record=(install_manifest.txt install_place.cmake)
mkdir "$work/record"
for file in "${install_record[@]}"; do
    [ ! -e "$build/$file" ] || cp -p "$build/$file" "$work/record/"
done

restore_install_record() {
    for file in "${install_record[@]}"; do
        rm -f "$build/$file"
        [ ! -e "$work/record/$file" ] || cp -p "$work/record/$file" "$build/"
    done
}
trap 'restore_install_record; rm -rf "$work"' EXIT
