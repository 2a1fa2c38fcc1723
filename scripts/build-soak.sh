#!/usr/bin/env bash
# Builds the program alone with AddressSanitizer and UndefinedBehaviorSanitizer into build-soak/,
# for the soak test (scripts/soak.sh, and the short soak in the ordinary test run).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-soak/build.ninja ]; then
  cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLMIX_SANITIZE=ON -DQUILLMIX_TESTS=OFF -DQUILLMIX_BENCH=OFF >/dev/null
fi
cmake --build build-soak --target quillmix --parallel "$(nproc)"
