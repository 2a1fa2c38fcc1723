#!/usr/bin/env bash
# Installs what is missing for the tests, builds everything, and runs every test (unit, gui, e2e, fuzz
# corpus replay, and the short soak, which drives the sanitized build). A compiler warning fails the
# build, as it does in scripts/run.sh's, which this build folder reuses.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test build
scripts/build-soak.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
