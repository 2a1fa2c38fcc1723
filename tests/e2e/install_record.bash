# Sourced by the scripts that install the build: they keep the build folder's record of its last
# install (install_manifest.txt, install_place.cmake) in a folder of their own and put it back at
# their end, so that running the tests never changes what the uninstall target removes.
install_record=(install_manifest.txt install_place.cmake)

# keep_install_record <build folder> <folder to keep it in>
keep_install_record() {
    record_build=$1 record_kept=$2
    mkdir -p "$record_kept"
    for file in "${install_record[@]}"; do
        [ ! -e "$record_build/$file" ] || cp -p "$record_build/$file" "$record_kept/"
    done
}

restore_install_record() {
    for file in "${install_record[@]}"; do
        rm -f "$record_build/$file"
        [ ! -e "$record_kept/$file" ] || cp -p "$record_kept/$file" "$record_build/"
    done
}
