#!/usr/bin/env bash
# The built program starts and names itself.
set -euo pipefail
out=$("$1" --version 2>&1 || true)
case "$out" in
  *Quillmix*) echo "1 passed, 0 failed" ;;
  *) echo "unexpected output: $out"; echo "0 passed, 1 failed"; exit 1 ;;
esac
