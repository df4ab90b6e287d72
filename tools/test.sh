#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole default test suite, the fuzz targets
# (a few seconds each) among them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VN_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/timed-build.sh"
"$root/tools/fuzz.sh" --build-only "${VN_FUZZ_SECONDS:-5}"
# Tests labelled "slow" stay out of the default run: ctest -L slow runs them.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE slow --timeout 600
