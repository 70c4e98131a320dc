#!/usr/bin/env bash
# Builds everything and runs the benchmarks on a fresh demo drive.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
scripts/make-demo-drive.sh "$drive/C"
echo "== start-up"
build/bench/startup_bench build/disk/QVLMGR "$drive/C/QVLMGR" "$drive/C"
echo "== idle with the clock on the title row"
build/bench/clock_idle_bench build/disk/QVLMGR "$drive/C/QVLMGR" "$drive/C"
for bench in build/bench/*_benchmark; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  (cd "$drive/C/QVLMGR" && "$OLDPWD/$bench")
done
