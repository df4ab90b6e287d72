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
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVN_FUZZ=ON -DVN_FUZZ_SECONDS="$seconds" \
  -DVN_BUILD_TESTS=OFF -DVN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
if [ "$run" = 1 ]; then
  ctest --test-dir "$build" --output-on-failure -L fuzz
fi
