#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test (unit, gui, e2e, fuzz corpus replay, and
# the short soak, which drives the sanitized build).
set -euo pipefail
cd "$(dirname "$0")/.."
# A new warning fails the run.
scripts/setup.sh build -DQUILLMIX_WERROR=ON
scripts/build-soak.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
