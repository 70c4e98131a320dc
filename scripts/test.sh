#!/usr/bin/env bash
# Builds everything and runs all tests; CTest prints the summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
