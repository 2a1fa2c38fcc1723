#!/usr/bin/env bash
# The program as a package installs it: `cmake --install` into a temporary DESTDIR under /usr/local,
# then the installed copy used by a new user. The program is installed as built (`--strip` leaves
# its debug information out), with its licence; the menu entry, the metainfo and the icons are in
# place and valid; the first start seeds the sample data from the share folder, the Close button
# writes a letter to standard output, and the updater's redirect file goes to the user's own data
# folder. Neither root nor an ordinary user writes anything outside their own folders.
set -uo pipefail

source "$(dirname "$0")/private_display.bash"
source "$(dirname "$0")/install_record.bash"
chmod 755 "$work" # the ordinary user below reaches the installation through it
prefix=/usr/local
installed=$work/dest$prefix
id=com.corvalen.Quillmix

source "$(dirname "$0")/checks.bash"

if ! DESTDIR="$work/dest" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    exit 1
fi

# --- The installed layout ---------------------------------------------------------------------
check "the program is in bin/" test -x "$installed/bin/quillmix"
check "the program is installed as built" cmp -s "$installed/bin/quillmix" "$binary"
# The small install, for a packager's own strip step or a user who wants no debug information.
DESTDIR="$work/stripped" cmake --install "$build" --prefix "$prefix" --strip >"$work/strip.log" 2>&1 ||
    cat "$work/strip.log"
check "a stripped install's program carries no debug information" \
    bash -c 'test -x "$1" && ! readelf -S "$1" | grep -q "\.debug_info"' _ "$work/stripped$prefix/bin/quillmix"
rm -rf "$work/stripped"
check "the licence is installed" cmp -s "$installed/share/doc/quillmix/LICENSE" "$(dirname "$0")/../../LICENSE"
check "no data beside the installed program" test ! -e "$installed/bin/userdata"
check "the sample tree is in share/quillmix/" \
    cmp -s "$installed/share/quillmix/userdata/trees/Business Letter.dat" \
    "$build/bin/userdata/trees/Business Letter.dat"
check "the sample variable set is in share/quillmix/" \
    test -f "$installed/share/quillmix/userdata/vars/Business Letter.dat"
check "the user's guide is in share/quillmix/" cmp -s "$installed/share/quillmix/user-guide.html" "$build/bin/user-guide.html"
if [ -f "$build/bin/Quillmix.pqupdate" ]; then
    check "the update information file is in share/quillmix/" \
        cmp -s "$installed/share/quillmix/Quillmix.pqupdate" "$build/bin/Quillmix.pqupdate"
fi

desktop=$installed/share/applications/$id.desktop
metainfo=$installed/share/metainfo/$id.metainfo.xml
check "the desktop entry is valid" desktop-file-validate "$desktop"
check "the desktop entry starts the installed program" grep -qx 'Exec=quillmix' "$desktop"
check "the desktop entry names the icon" grep -qx "Icon=$id" "$desktop"
check "the metainfo is valid" appstreamcli validate --no-net "$metainfo"
check "the metainfo names the licence" grep -q "<project_license>MIT</project_license>" "$metainfo"
version=$(sed -n 's/.*QUILLMIX_VERSION "\(.*\)"/\1/p' "$build/generated/quillmix_version.h")
check "the metainfo names the release of the program's version" grep -q "<release version=\"$version\"" "$metainfo"
check "the metainfo launches the desktop entry" \
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"

# Width and height from a PNG header.
png_size() { od -An -tu4 --endian=big -j16 -N8 "$1" | awk '{print $1 "x" $2}'; }
for size in 16 22 24 32 48 64 128 256; do
    icon=$installed/share/icons/hicolor/${size}x$size/apps/$id.png
    check "a ${size}x$size icon of that size" test "$(png_size "$icon" 2>/dev/null)" = "${size}x$size"
done
check "a scalable icon" grep -q '<svg' "$installed/share/icons/hicolor/scalable/apps/$id.svg"

# --- A new user starts the installed program --------------------------------------------------
# Everything the program may write goes below the user's home; the check afterwards looks for
# anything new in the installation and the current folder, and for a redirect file naming this
# installation in a machine-wide folder (other programs on the machine may write there meanwhile).
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$work/cwd"
touch "$work/before"
outside_writes() {
    find "$work/dest" "$work/cwd" -newer "$work/before"
    grep -rlsF "$installed" /var/lib/Corvalen /etc/xdg/Corvalen /Corvalen
}
data_home=.local/share/Corvalen/ViRedudoz/RedirectFiles/Quillmix.pqupdateredirect
documents=Documents/Corvalen/Quillmix

# The first user runs the program on the display, driving it by keyboard as a script would.
home=$work/home
mkdir -p "$home" "$work/run" && chmod 700 "$work/run"
# The desktop's opener is a stand-in that writes down what it was asked to open.
mkdir -p "$work/opener"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$work" >"$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"
(cd "$work/cwd" && HOME=$home XDG_RUNTIME_DIR=$work/run PATH=$work/opener:$PATH exec "$installed/bin/quillmix" \
    -tree="Business Letter" -vars="Business Letter" -format=2 -out=stdout >"$work/stdout" 2>"$work/stderr") &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmix' | head -1)
xprop -id "$window" _NET_WM_ICON >"$work/icon" 2>&1
check "the window carries the program's icon" grep -q 'Icon (16 x 16)' "$work/icon"
check "the window's icon comes in larger sizes too" grep -q 'Icon (48 x 48)' "$work/icon"
if [ -n "$window" ]; then
    xdotool windowfocus --sync "$window"
    xdotool key --delay 300 alt+h Return # the first item of the Help menu: Contents
    for _ in $(seq 200); do
        [ -s "$work/opened" ] && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$window"
    xdotool key alt+c
fi
ended=false
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || { ended=true; break; }
    sleep 0.1
done
$ended || kill -KILL "$pid"
wait "$pid"
check "the installed program ends after the Close button" $ended
check "Help Contents opens the installed user's guide" \
    test "$(cat "$work/opened" 2>/dev/null)" = "$installed/share/quillmix/user-guide.html"
check "the letter is on standard output" grep -qx 'Dear Ms. Jane Porter,' "$work/stdout"
check "the letter is signed" grep -qx 'Thomas Brook' "$work/stdout"
check "the sample tree is seeded from the share folder" \
    cmp -s "$home/$documents/userdata/trees/Business Letter.dat" \
    "$installed/share/quillmix/userdata/trees/Business Letter.dat"
check "the settings are saved in the user's folder" test -f "$home/$documents/Quillmix.ini"
check "the redirect file in the user's data folder names the program folder" \
    test "$(cat "$home/$data_home" 2>/dev/null)" = "$installed/bin"
check "nothing written outside the home of user $(id -un)" test -z "$(outside_writes)"

# An ordinary user (CI runs as root: "nobody" then), without a display: the start alone writes the
# redirect file, then SIGTERM ends the program without saving.
home=$work/user
# Private, as the toolkit wants its runtime folder; one it may not use it makes in the temporary folder.
mkdir -m 700 -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$home"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
(cd "$work/cwd" && exec "${as_user[@]}" env HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    QUILLMIX_STARTUP_TRACE=1 "$installed/bin/quillmix" 2>"$work/user.stderr") &
pid=$!
for _ in $(seq 300); do
    grep -q quillmix-shown "$work/user.stderr" 2>/dev/null && break
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
check "an ordinary user's start writes the redirect file in that user's data folder" \
    test "$(cat "$home/$data_home" 2>/dev/null)" = "$installed/bin"
check "an ordinary user's start seeds the sample data" test -f "$home/$documents/userdata/vars/Business Letter.dat"
check "nothing written outside the ordinary user's home" test -z "$(outside_writes)"

# The same user with an installation of their own (so it could write there) and an empty or a
# relative HOME: the home is the password database's, never a folder relative to the program
# folder, which is the current folder of a running program. Only as root, where the user is
# "nobody", whose home does not exist: another user's real home would receive the sample data.
# Fontconfig, though, writes its cache by HOME when the machine's font cache is out of date: here
# it has a font folder that no cache knows yet, so it always writes one, and a cache folder of its
# own for it, so that the library's files are never taken for the program's.
if [ "$(id -u)" -eq 0 ]; then
    own=$work/own
    cp -a "$work/dest" "$own"
    mkdir -p "$work/fonts" "$work/font-cache"
    cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$work/fonts/"
    printf '<?xml version="1.0"?>\n<fontconfig><include>/etc/fonts/fonts.conf</include><dir>%s</dir></fontconfig>\n' \
        "$work/fonts" >"$work/fonts.conf"
    chown -R nobody "$own" "$work/cwd" "$work/font-cache"
    for value in "" relative/home; do
        touch "$work/before-own"
        (cd "$work/cwd" && exec "${as_user[@]}" env HOME="$value" XDG_RUNTIME_DIR="$work/user" \
            FONTCONFIG_FILE="$work/fonts.conf" XDG_CACHE_HOME="$work/font-cache" \
            QT_QPA_PLATFORM=offscreen QUILLMIX_STARTUP_TRACE=1 "$own$prefix/bin/quillmix" 2>"$work/own.stderr") &
        pid=$!
        for _ in $(seq 300); do
            grep -q quillmix-shown "$work/own.stderr" 2>/dev/null && break
            sleep 0.1
        done
        check "HOME=\"$value\": the program starts" grep -q quillmix-shown "$work/own.stderr"
        kill -TERM "$pid"
        wait "$pid"
        check "HOME=\"$value\": nothing written in the user's own installation or the current folder" \
            test -z "$(find "$own" "$work/cwd" -newer "$work/before-own")"
    done
    check "fontconfig wrote its cache in its own folder" test -n "$(find "$work/font-cache" -type f)"
    chown -R root "$work/cwd"
fi

report
