#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a fixed time on its seeds.
#
#   scripts/fuzz.sh [-t SECONDS] [-j PARALLEL] [-b BUILD_DIR] [TARGET ...]
#
# Defaults: 600 s a target, 8 at a time, build/fuzz, every target (names as in
# fuzz/corpus/, e.g. plist png level17). A run starts from the repository's seeds plus what
# earlier runs in the same build folder found; new inputs stay in
# BUILD_DIR/fuzz-runs/TARGET/corpus, findings (crash-*, leak-*, timeout-*, oom-*) and the log
# beside it, so the repository's seeds never change. One summary line a target: executions,
# coverage (edges and features), corpus size and findings. Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
parallel=8
build=build/fuzz
while getopts "t:j:b:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    b) build=$OPTARG ;;
    *) sed -n '2,13p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DBSK_FUZZ=ON -DBSK_BUILD_TESTS=OFF \
  -DBSK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The asset tool is instrumented too; its leak check is not what is fuzzed.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$(nproc)" --target bsk_fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
runs="$build/fuzz-runs"
mkdir -p "$runs"

run_one() {
  local target=$1 seconds=$2 build=$3 runs=$4
  local dir="$runs/$target"
  mkdir -p "$dir/corpus"
  rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir"/slow-unit-*
  # -timeout: one input running this long counts as a hang; -close_fd_mask=1 keeps the
  # game's own log lines out of the way.
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$dir/" \
    "$dir/corpus" "fuzz/corpus/$target" >"$dir/log" 2>&1 || true
  local executions coverage features corpus findings
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2)
  features=$(grep -o 'ft: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  findings=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-16s executions %10s  coverage %6s edges %7s features  corpus %5s  findings %s\n' \
    "$target" "${executions:-0}" "${coverage:-0}" "${features:-0}" "$corpus" "$findings"
}
export -f run_one

printf '%s\n' "${targets[@]}" |
  xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" "$runs" | tee "$runs.summary"

if grep -q 'findings [1-9]' "$runs.summary"; then
  echo "fuzz: findings above; inputs and logs in $runs/<target>/" >&2
  exit 1
fi
