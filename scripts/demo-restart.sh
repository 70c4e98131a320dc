#!/usr/bin/env bash
# The demo's "machine restart": QVLMGR runs this (through QVL_REBOOT) in place of itself when
# it restarts the machine, and it starts QVLMGR again in the same terminal on the demo drive,
# so the configuration just chosen comes up as the active one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${QVL_REBOOT_MODE:-warm}" in
  cold) echo "Cold start of the demo machine..." ;;
  *) echo "Warm start of the demo machine..." ;;
esac
sleep 1
# scripts/demo.sh names the program and its directory; the ready demo drive's otherwise.
cd "${QVL_DEMO_DIRECTORY:-$root/build/demo/C/QVLMGR}"
exec "${QVL_DEMO_PROGRAM:-$root/build/disk/QVLMGR}"
