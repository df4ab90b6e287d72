#!/usr/bin/env bash
# Builds (tools/build.sh) and prints the build's wall time, its CPU time and the CPU time per
# 1000 lines of C++ in the tree. With ccache hits the figure is lower than a clean build's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
timing=$(mktemp)
trap 'rm -f "$timing"' EXIT
exec 3>&2
TIMEFORMAT='%R %U %S'
{ time "$root/tools/build.sh" "$@" 2>&3; } 2>"$timing"
lines=$(cd "$root" && git ls-files -z -- '*.cpp' '*.h' | xargs -0 cat | wc -l)
read -r wall user sys <"$timing"
awk -v w="$wall" -v u="$user" -v s="$sys" -v l="$lines" 'BEGIN {
    cpu = u + s
    printf "Build: %.0f s wall, %.0f CPU-s (user %.0f, system %.0f); %d lines of C++, %.2f CPU-s per 1000 lines\n",
           w, cpu, u, s, l, cpu * 1000 / l }'
