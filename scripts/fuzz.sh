#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds (default 60), starting from
# its seed corpus in fuzz/corpus/<target>/: every target, or only the targets named after N. New
# inputs go to build-fuzz/corpus/<target>/, so the committed seeds stay as they are. Stops at the first target that finds a failure; the crashing
# input is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
# Undefined behaviour counts as a failure, not just a printed report.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

scripts/setup.sh fuzz
CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
  -DQUILLMIX_FUZZ=ON -DQUILLMIX_TESTS=OFF -DQUILLMIX_BENCH=OFF >/dev/null

for target in "${targets[@]}"; do
  cmake --build build-fuzz --target "$target"
  seeds="fuzz/corpus/$target"
  work="build-fuzz/corpus/$target"
  mkdir -p "$seeds" "$work"
  echo "== $target for ${seconds}s"
  (cd build-fuzz && "./fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
     "corpus/$target" "../$seeds")
done
