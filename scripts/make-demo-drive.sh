#!/usr/bin/env bash
# Prepares a demo drive C: under the given directory, once (an existing drive is kept).
#
# First the drive of a machine that has never seen Quorvel: the root AUTOEXEC.BAT and
# CONFIG.SYS and a DOS directory. Then, unless --empty is given, the installation itself,
# done by qvl-setup-drive, the installer's own code without its screen, from the distribution
# directory: the product's files in C:\QVLMGR, the Standard Configuration made from the root
# files, the Generic Configuration, QVLMGR.DAT, QVLMGR.CFG and QVLMGR.STP. So the drive is
# exactly what INSTALL leaves.
#
# The distribution directory is build/disk unless given; QVL_SETUP_DRIVE names the tool when
# it is not build/install/qvl-setup-drive.
set -euo pipefail
usage="usage: make-demo-drive.sh [--empty] <directory for drive C:> [distribution directory]"
empty=0
if [ "${1:-}" = --empty ]; then
  empty=1
  shift
fi
drive=${1:?$usage}
[ $# -le 2 ] || { echo "$usage" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
disk=${2:-$root/build/disk}
tool=${QVL_SETUP_DRIVE:-$root/build/install/qvl-setup-drive}

if [ $empty -eq 1 ]; then
  [ -e "$drive/AUTOEXEC.BAT" ] && exit 0
else
  [ -d "$drive/QVLMGR" ] && exit 0
fi

if [ ! -e "$drive/AUTOEXEC.BAT" ]; then
  mkdir -p "$drive/DOS"
  # DOS text files: CR LF line ends.
  dos_text() { sed 's/$/\r/' >"$1"; }
  dos_text "$drive/AUTOEXEC.BAT" <<'TEXT'
@ECHO OFF
REM The machine's own start-up, before Quorvel.
PROMPT $P$G
PATH C:\DOS;C:\QVLMGR
SET TEMP=C:\TEMP
LH C:\DOS\MOUSE.COM
LH C:\DOS\SMARTDRV.EXE 2048 512
TEXT
  dos_text "$drive/CONFIG.SYS" <<'TEXT'
DEVICE=C:\DOS\HIMEM.SYS
DEVICE=C:\DOS\EMM386.EXE NOEMS
DOS=HIGH,UMB
FILES=40
BUFFERS=20
STACKS=9,256
SHELL=C:\COMMAND.COM C:\ /E:512 /P
TEXT
fi
[ $empty -eq 1 ] && exit 0

for needed in "$disk/INSTALL.CFG" "$tool"; do
  [ -e "$needed" ] || { echo "make-demo-drive.sh: $needed is missing; build first" >&2; exit 1; }
done
drive=$(cd "$drive" && pwd)
disk=$(cd "$disk" && pwd)
# Started in the distribution directory mapped as A:, as INSTALL is from a floppy. A failed
# installation leaves no program directory behind, so that the next run tries again.
if ! (cd "$disk" && QVL_DRIVE_A="$disk" QVL_DRIVE_C="$drive" QVL_CLOCK=virtual "$tool"); then
  rm -rf "$drive/QVLMGR"
  exit 1
fi
