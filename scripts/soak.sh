#!/usr/bin/env bash
# The soak test: the sanitized program under Xvfb and icewm, fed real X input from a seeded random
# generator and ended by SIGTERM at random moments, one fresh throw-away portable folder per run.
# Usage: scripts/soak.sh [seconds] [seed]     (default: 60 seconds, seed from the clock)
#        scripts/soak.sh --replay <event log>  (runs a failing run's logged events again)
# Event logs of failing runs go to build-soak/soak-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test build >/dev/null
scripts/build-soak.sh >/dev/null
args=(--binary build-soak/bin/quillmix --logs build-soak/soak-logs)
if [ "${1:-}" = "--replay" ]; then
  exec python3 tests/soak/soak.py "${args[@]}" --replay "$2"
fi
args+=(--seconds "${1:-60}")
[ -n "${2:-}" ] && args+=(--seed "$2")
exec python3 tests/soak/soak.py "${args[@]}"
