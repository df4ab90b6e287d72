#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build/instrumented and runs each for SECONDS (default 300).
#   tools/fuzz.sh [SECONDS]               build and run
#   tools/fuzz.sh --build-only [SECONDS]  build only; the main test run (ctest in build/) then
#                                         runs the targets for SECONDS each
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VN_BUILD_DIR:-$root/build}/instrumented
run=1
if [ "${1:-}" = "--build-only" ]; then
  run=0
  shift
fi
seconds=${1:-300}
# clang warns where g++ does not: warnings stay warnings here.
CXX=clang++ VN_BUILD_DIR="$build" "$root/tools/build.sh" -DVN_WERROR=OFF -DVN_FUZZ=ON \
  -DVN_FUZZ_SECONDS="$seconds" -DVN_BUILD_TESTS=OFF -DVN_BUILD_BENCHMARKS=OFF
if [ "$run" = 1 ]; then
  ctest --test-dir "$build" --output-on-failure -L fuzz
fi
