#!/usr/bin/env bash
# Runs every test executable of a build once with its tests in a shuffled order, so that a test
# depending on what an earlier one left behind fails here. The seed is fixed, so a failure
# reproduces; set VERDALUNE_SHUFFLE_SEED to try other orders.
#   tools/run_shuffled.sh <build dir>
set -euo pipefail
build=${1:?usage: tools/run_shuffled.sh <build dir>}
seed=${VERDALUNE_SHUFFLE_SEED:-1}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
build=$(cd "$build" && pwd)
mapfile -t binaries < <(find "$build/tests" -type f -executable -name '*_tests' | sort)
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
run_one() {
  local binary=$1 seed=$2 logs=$3
  local log="$logs/$(basename "$binary").log"
  if ! (cd "$(dirname "$binary")" && timeout 600 "$binary" --gtest_shuffle --gtest_random_seed="$seed" \
          --gtest_brief=1 >"$log" 2>&1); then
    echo "$binary"
  fi
}
export -f run_one
mapfile -t failed < <(printf '%s\n' "${binaries[@]}" |
  xargs -P "${VERDALUNE_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$@"' _ {} "$seed" "$logs")
if [ ${#failed[@]} -ne 0 ]; then
  for binary in "${failed[@]}"; do
    echo "---- $binary --gtest_shuffle --gtest_random_seed=$seed"
    grep -E '^\[  FAILED  \]|Failure|error' "$logs/$(basename "$binary").log" | head -40 || true
  done
  echo "shuffled: ${#failed[@]} of ${#binaries[@]} test executables failed in shuffled order (seed $seed)" >&2
  exit 1
fi
echo "shuffled: ${#binaries[@]} test executables passed in shuffled order (seed $seed)"
