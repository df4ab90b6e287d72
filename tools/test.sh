#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole default test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VN_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
start=$(date +%s)
"$root/tools/build.sh"
built=$(date +%s)
echo "Build time: $((built - start)) s"
# Tests labelled "slow" stay out of the default run: ctest -L slow runs them.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE slow --timeout 600
