#!/usr/bin/env bash
# Builds the programs and the distribution directory (not the tests: scripts/test.sh does) and
# starts QVLMGR in this terminal on the demo drive build/demo/C, made on first use as an
# installation leaves it.
#
# With --install: makes a fresh, empty demo drive build/demo/install/C holding only the
# machine's root files, runs INSTALL from build/disk/ on it as a user would (the disk mapped
# as A:, the drive as C:), and then starts QVLMGR in the directory it installed to.
set -euo pipefail
cd "$(dirname "$0")/.."
install=0
case "${1:-}" in
  --install) install=1 ;;
  "") ;;
  *)
    echo "usage: scripts/demo.sh [--install]" >&2
    exit 2
    ;;
esac
scripts/build.sh distribution qvl-setup-drive
root=$(pwd)
export QVL_CLOCK=virtual
# A restart starts the demo program again in this terminal.
export QVL_DEMO_RESTART="$root/scripts/demo-restart.sh"
export QVL_REBOOT='exec "$QVL_DEMO_RESTART"'

if [ $install -eq 0 ]; then
  scripts/make-demo-drive.sh "$root/build/demo/C"
  cd "$root/build/demo/C/QVLMGR"
  export QVL_DRIVE_C="$root/build/demo/C"
  export QVL_DEMO_DIRECTORY=$PWD
  exec "$root/build/disk/QVLMGR"
fi

drive="$root/build/demo/install/C"
rm -rf "$root/build/demo/install"
scripts/make-demo-drive.sh --empty "$drive"
export QVL_DRIVE_A="$root/build/disk"
export QVL_DRIVE_C="$drive"
cd "$root/build/disk"
status=0
"$root/build/disk/INSTALL" || status=$?
[ $status -eq 0 ] || exit $status
# INSTALL has said where it installed; QVLMGR goes on in the directory that now holds the
# setup record it wrote (none when the installation was not completed).
setup=$(find "$drive" -iname QVLMGR.STP -print -quit)
[ -n "$setup" ] || exit 0
cd "$(dirname "$setup")"
export QVL_DEMO_DIRECTORY=$PWD
# The program just installed, as a user would start it.
program="$root/build/disk/QVLMGR"
[ -x ./QVLMGR ] && program=$PWD/QVLMGR
export QVL_DEMO_PROGRAM=$program
echo "Starting QVLMGR in $PWD ..."
sleep 1
exec "$program"
