#!/usr/bin/env bash
# Installs the Debian packages Quillmix needs (only the missing ones), then configures and builds
# the targets named (every target when none is).
# Usage: scripts/setup.sh [build-dir [-DNAME=VALUE ...] [target ...]]    (default: build)
# Cache settings (-DNAME=VALUE) also reach a build folder made before.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6test6 libqt6printsupport6
  libpcre2-dev libhunspell-dev hunspell-en-us libcurl4-openssl-dev xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool xclip libxml2-utils python3 fonts-dejavu-core
  desktop-file-utils appstream x11-utils icewm libsm-dev libice-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build_dir=${1:-build}
settings=()
targets=()
for arg in "${@:2}"; do
  case "$arg" in
    -D*) settings+=("$arg") ;;
    *) targets+=("$arg") ;;
  esac
done
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${settings[@]+"${settings[@]}"} >/dev/null
elif ((${#settings[@]})); then
  cmake -S . -B "$build_dir" "${settings[@]}" >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
