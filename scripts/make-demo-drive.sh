#!/usr/bin/env bash
# Prepares a demo drive C: under the given directory (once; an existing drive is kept), as an
# installation leaves it: the root AUTOEXEC.BAT and CONFIG.SYS, and the program's directory
# C:\QVLMGR with two configurations (Standard, the one in the root, and Generic), the list of
# configurations QVLMGR.DAT, the setup record QVLMGR.STP and the documents README.DOC,
# HISTORY.DOC and LICENSE.DOC from the distribution directory (build/disk unless given). The
# help file stays beside the program, where QVLMGR finds it.
set -euo pipefail
drive=${1:?usage: make-demo-drive.sh <directory for drive C:> [distribution directory]}
disk=${2:-$(dirname "$0")/../build/disk}
[ -d "$drive/QVLMGR" ] && exit 0
program="$drive/QVLMGR"
mkdir -p "$program" "$drive/DOS"

# The documents, as the build made them (DOS text).
for document in README.DOC HISTORY.DOC LICENSE.DOC; do
  if [ -f "$disk/$document" ]; then
    cp "$disk/$document" "$program/$document"
  else
    echo "make-demo-drive.sh: $disk/$document is missing; build first" >&2
  fi
done

# DOS text files: CR LF line ends.
dos_text() { sed 's/$/\r/' >"$1"; }

dos_text "$program/DEFAULT.A" <<'TEXT'
REM  Standard Configuration - AUTOEXEC.BAT
@ECHO OFF
PROMPT $P$G
PATH C:\DOS;C:\QVLMGR
SET TEMP=C:\TEMP
LH C:\DOS\MOUSE.COM
LH C:\DOS\SMARTDRV.EXE 2048 512
TEXT
dos_text "$program/DEFAULT.C" <<'TEXT'
REM  Standard Configuration - CONFIG.SYS
DEVICE=C:\DOS\HIMEM.SYS
DEVICE=C:\DOS\EMM386.EXE NOEMS
DOS=HIGH,UMB
FILES=40
BUFFERS=20
STACKS=9,256
SHELL=C:\COMMAND.COM C:\ /E:512 /P
TEXT
dos_text "$program/GENERIC.A" <<'TEXT'
REM  Generic Configuration - AUTOEXEC.BAT
@ECHO OFF
PROMPT $P$G
PATH C:\DOS
TEXT
dos_text "$program/GENERIC.C" <<'TEXT'
REM  Generic Configuration - CONFIG.SYS
FILES=20
BUFFERS=15
TEXT
# The Standard Configuration is the one in the root: the root files are its copies, time
# stamps included.
cp -p "$program/DEFAULT.A" "$drive/AUTOEXEC.BAT"
cp -p "$program/DEFAULT.C" "$drive/CONFIG.SYS"

# Record files: little-endian words and length-prefixed strings of fixed capacity.
word() { printf "\\$(printf '%03o' $(($1 & 255)))\\$(printf '%03o' $(($1 >> 8)))"; }
string() {
  local capacity=$1 text=$2
  printf "\\$(printf '%03o' ${#text})%s" "$text"
  head -c $((capacity - ${#text})) /dev/zero
}
entry() {
  word 10005
  string 45 "$1"
  string 8 "$2"
  word 0      # Attribute: archive
  word 1      # Destination: boot drive 1
  string 20 "" # no password
  string 79 "" # no disk cache program
  string 30 ""
}
{
  word 10002
  string 10 'C:\'
  string 10 ''
  string 79 'C:\QVLMGR'
  word 0 # warm restart
  word 0 # root files stay writable
  string 79 'C:\QVLMGR\GENERIC.A'
  string 79 'C:\QVLMGR\GENERIC.C'
} >"$program/QVLMGR.STP"
{
  word 10006
  word 2
  word 10
  word 10
  entry "Standard Configuration" DEFAULT
  entry "Generic Configuration" GENERIC
} >"$program/QVLMGR.DAT"
