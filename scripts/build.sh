#!/usr/bin/env bash
# Configures and builds into build/ (Release) with one progress line; the compiler's output
# goes to build/build.log and is shown only when the build fails. Without arguments it
# builds everything: the programs, the distribution directory build/disk/ and the tests.
# Arguments name the CMake targets to build instead (scripts/demo.sh builds "distribution").
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null

targets=()
for target in "$@"; do targets+=(--target "$target"); done
what=${*:-everything}
log=build/build.log
start=$SECONDS

# Shows the build tool's "[ 42%]" (make) or "[12/80]" (ninja) as one line that updates.
progress() {
  local line percent=0
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    [ -t 1 ] && printf '\rBuilding %s: %3d%% (%ds)' "$what" "$percent" $((SECONDS - start))
  done
  return 0
}

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if cmake --build build --parallel "$jobs" "${targets[@]}" 2>&1 | tee "$log" | progress; then
  [ -t 1 ] && printf '\r\033[K'
  echo "Built $what in $((SECONDS - start))s."
else
  [ -t 1 ] && printf '\r\033[K'
  echo "The build of $what failed. The first errors:" >&2
  grep -E -m 20 'error|Error' "$log" >&2 || tail -n 20 "$log" >&2
  echo "The whole output is in $log." >&2
  exit 1
fi
