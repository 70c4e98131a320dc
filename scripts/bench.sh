#!/usr/bin/env bash
# Builds everything and runs the benchmarks on a fresh demo drive. The terminal benchmark puts
# QVLMGR beside vim and less; they are installed with apt-get when missing and this runs as
# root, and their comparisons are skipped, with a line saying so, when they cannot be had.
# QVL_BENCH_BASELINE may name an earlier QVLMGR build to measure in the same rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh

bench_packages=(vim less)
missing=()
for package in "${bench_packages[@]}"; do
  command -v "$package" >/dev/null || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; } ||
      echo "Could not install ${missing[*]}: their comparisons are skipped."
  else
    echo "Missing ${missing[*]} (install with: sudo apt-get install ${missing[*]}): their comparisons are skipped."
  fi
fi
references=()
vim=$(command -v vim || true)
less=$(command -v less || true)
[ -n "$vim" ] && references+=(--vim "$vim")
[ -n "$less" ] && references+=(--less "$less")
[ -n "${QVL_BENCH_BASELINE:-}" ] && references+=(--baseline "$QVL_BENCH_BASELINE")

drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
scripts/make-demo-drive.sh "$drive/C"
echo "== start-up"
build/bench/startup_bench build/disk/QVLMGR "$drive/C/QVLMGR" "$drive/C"
echo "== QVLMGR beside vim and less on pseudo-terminals"
build/bench/terminal_bench build/disk/QVLMGR "$drive/C/QVLMGR" "$drive/C" "${references[@]}" \
  --answerer build/bench/answering_program
echo "== idle with the clock on the title row"
build/bench/clock_idle_bench build/disk/QVLMGR "$drive/C/QVLMGR" "$drive/C"
for bench in build/bench/*_benchmark; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  (cd "$drive/C/QVLMGR" && "$OLDPWD/$bench")
done
