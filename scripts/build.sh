#!/usr/bin/env bash
# Configures and builds everything into build/ (Release); the distribution is build/disk/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
