#!/usr/bin/env bash
# Builds the programs and the distribution directory (not the tests: scripts/test.sh does) and
# starts QVLMGR in this terminal on the demo drive build/demo/C.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh distribution
root=$(pwd)
scripts/make-demo-drive.sh "$root/build/demo/C"
cd "$root/build/demo/C/QVLMGR"
export QVL_DRIVE_C="$root/build/demo/C"
export QVL_CLOCK=virtual
# A restart starts the demo program again in this terminal.
export QVL_DEMO_RESTART="$root/scripts/demo-restart.sh"
export QVL_REBOOT='exec "$QVL_DEMO_RESTART"'
exec "$root/build/disk/QVLMGR"
