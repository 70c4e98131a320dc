#!/usr/bin/env bash
# Prepares a demo drive C: under the given directory (once; an existing drive is kept):
# a root AUTOEXEC.BAT and CONFIG.SYS and the program's directory C:\QVLMGR.
set -euo pipefail
drive=${1:?usage: make-demo-drive.sh <directory for drive C:>}
[ -d "$drive/QVLMGR" ] && exit 0
mkdir -p "$drive/QVLMGR" "$drive/DOS"

# DOS text files: CR LF line ends.
dos_text() { sed 's/$/\r/' >"$1"; }

dos_text "$drive/AUTOEXEC.BAT" <<'TEXT'
@ECHO OFF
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

# The standard configuration's copies of the root files, with their header lines.
{ printf 'REM  Standard Configuration - AUTOEXEC.BAT\r\n'; cat "$drive/AUTOEXEC.BAT"; } \
  >"$drive/QVLMGR/DEFAULT.A"
{ printf 'REM  Standard Configuration - CONFIG.SYS\r\n'; cat "$drive/CONFIG.SYS"; } \
  >"$drive/QVLMGR/DEFAULT.C"
touch -r "$drive/AUTOEXEC.BAT" "$drive/QVLMGR/DEFAULT.A"
touch -r "$drive/CONFIG.SYS" "$drive/QVLMGR/DEFAULT.C"
