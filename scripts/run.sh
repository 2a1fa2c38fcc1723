#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests, benchmarks and fuzz targets are
# scripts/test.sh's), and starts Quillmix with its sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build quillmix quillmix_sample_data
exec build/bin/quillmix "$@"
