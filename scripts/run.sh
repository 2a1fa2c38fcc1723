#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quillmix with its sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/bin/quillmix "$@"
