#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, gui, e2e, fuzz corpus replay).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
