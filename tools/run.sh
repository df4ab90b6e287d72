#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VN_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
if [ -x "$build/KelvaronOrvo" ]; then
  exec "$build/KelvaronOrvo" "$@"
fi
echo "Built the kernel library, its tests and benchmarks in $build (the program itself comes later)."
