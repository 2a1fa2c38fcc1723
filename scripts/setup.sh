#!/usr/bin/env bash
# Installs the Debian packages missing for one purpose, then configures and builds the targets
# named (every target when none is) in a build folder.
# Usage: scripts/setup.sh run|test|fuzz [build-dir [-DNAME=VALUE ...] [target ...]]
#   run   what building and running the program needs
#   test  that, and what the tests and benchmarks are built and run with
#   fuzz  that of run, and clang with libFuzzer and its sanitizers (scripts/fuzz.sh)
# Without a build-dir only the packages are installed. Cache settings (-DNAME=VALUE) also reach a
# build folder made before.
set -euo pipefail
cd "$(dirname "$0")/.."

run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6
  libpcre2-dev libhunspell-dev hunspell-en-us libcurl4-openssl-dev fonts-dejavu-core
  xdg-utils
)
test_packages=(
  libqt6test6 libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip libxml2-utils python3
  desktop-file-utils appstream x11-utils icewm libsm-dev libice-dev
)
fuzz_packages=(clang libclang-rt-14-dev)

purpose=${1:-}
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh run|test|fuzz [build-dir [-DNAME=VALUE ...] [target ...]]" >&2; exit 2 ;;
esac
shift

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages. As root, run: apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

(($#)) || exit 0
build_dir=$1
settings=()
targets=()
for arg in "${@:2}"; do
  case "$arg" in
    -D*) settings+=("$arg") ;;
    *) targets+=("$arg") ;;
  esac
done
# Every purpose compiles with the same flags (a warning is an error), so a folder built for the
# program alone and then for the tests compiles each file once. Only the tests and benchmarks,
# whose packages `run` does not install, are left out of a folder made for the program alone.
case "$purpose" in
  test) settings=(-DQUILLMIX_TESTS=ON -DQUILLMIX_BENCH=ON ${settings[@]+"${settings[@]}"}) ;;
  *) [ -f "$build_dir/build.ninja" ] ||
       settings=(-DQUILLMIX_TESTS=OFF -DQUILLMIX_BENCH=OFF ${settings[@]+"${settings[@]}"}) ;;
esac
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMIX_WERROR=ON \
    ${settings[@]+"${settings[@]}"} >/dev/null
elif ((${#settings[@]})); then
  cmake -S . -B "$build_dir" "${settings[@]}" >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
