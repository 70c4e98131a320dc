#!/usr/bin/env bash
# Builds everything and starts QVLMGR in this terminal on the demo drive build/demo/C.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
root=$(pwd)
scripts/make-demo-drive.sh "$root/build/demo/C"
cd "$root/build/demo/C/QVLMGR"
export QVL_DRIVE_C="$root/build/demo/C"
export QVL_CLOCK=virtual
exec "$root/build/disk/QVLMGR"
