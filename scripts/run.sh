#!/usr/bin/env bash
# Installs what building and running the program needs (only what is missing), builds the program
# with everything it uses beside it (sample data, the user's guide; the tests, benchmarks and their
# tools are scripts/test.sh's), and starts Quillmix with its sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run build quillmix
exec build/bin/quillmix "$@"
