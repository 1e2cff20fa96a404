#!/usr/bin/env bash
# Runs the monkey (bsk --monkey) over many seeds in parallel and sums up what they found: the
# events and frames run, the screens and mini-games reached (with how often each came on stage
# over all runs), and every failure with its seed, device and replay line.
#
#   scripts/monkey.sh [options]
#     --bsk PATH        the game (default build/dev/game/bsk)
#     --events N        events in all (default 1000000)
#     --per-run N       events of one run (default 25000)
#     --first-seed S    the first seed (default 1); run i has seed S + i
#     --jobs J          runs at a time (default 8, at most 8)
#     --out DIR         a new or empty folder for each run's data and output (default a new
#                       temporary folder)
#     --watchdog SECS   passed on to every run
# Devices take turns: phone, phone-tall, tablet. Exits 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

bsk=build/dev/game/bsk
total=1000000
per_run=25000
first_seed=1
jobs=8
out=
watchdog=()
while [ $# -gt 0 ]; do
  case $1 in
    --bsk) bsk=$2 ;;
    --events) total=$2 ;;
    --per-run) per_run=$2 ;;
    --first-seed) first_seed=$2 ;;
    --jobs) jobs=$2 ;;
    --out) out=$2 ;;
    --watchdog) watchdog=(--watchdog "$2") ;;
    *) echo "monkey.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
[ "$jobs" -gt 8 ] && jobs=8
[ -x "$bsk" ] || { echo "monkey.sh: no game at $bsk (build it first)" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d /tmp/bsk-monkey.XXXXXX)
mkdir -p "$out"
[ -z "$(ls -A "$out")" ] || { echo "monkey.sh: $out is not empty" >&2; exit 2; }
bsk=$(realpath "$bsk")

runs=$(((total + per_run - 1) / per_run))
devices=(phone phone-tall tablet)
echo "monkey.sh: $runs runs of $per_run events from seed $first_seed, $jobs at a time, in $out"

one_run() {  # one_run INDEX
  local i=$1 seed=$((first_seed + $1)) events=$per_run
  [ "$i" -eq $((runs - 1)) ] && events=$((total - (runs - 1) * per_run))
  local device=${devices[$((i % 3))]}
  local name="seed-$seed-$device"
  local status=0
  "$bsk" --device "$device" --monkey "$seed" --events "$events" "${watchdog[@]}" --data-dir "$out/$name.data" \
    >"$out/$name.out" 2>"$out/$name.err" || status=$?
  echo "$status" >"$out/$name.status"
}

for ((i = 0; i < runs; i++)); do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  one_run "$i" &
done
wait

# The sums, from every run's report.
cat "$out"/*.out | awk -v runs="$runs" '/^bsk monkey: seed [0-9]+: / { events += $5; frames += $8 }
  END { printf "monkey.sh: %d runs, %d events, %d frames\n", runs, events, frames }'
for kind in screens mini-games; do
  reached=$(grep -h "^bsk monkey: $kind reached" "$out"/*.out | sed 's/^[^:]*: [^:]*: //' | tr ',' '\n' |
    sed 's/^ *//' | grep -v '^none$' | awk '{ n[$1] += substr($2, 2) } END { for (k in n) print k " x" n[k] }' | sort)
  echo "monkey.sh: $kind reached ($(echo "$reached" | grep -c .)): $(echo "$reached" | paste -sd, - | sed 's/,/, /g')"
done
# What no run reached: the names every run's report lists as not reached.
for kind in screens mini-games; do
  missed=$(grep -h "^bsk monkey: $kind not reached: " "$out"/*.out | sed "s/^bsk monkey: $kind not reached: //" |
    tr ',' '\n' | sed 's/^ *//' | sort | uniq -c | awk -v runs="$runs" '$1 == runs { print $2 }' | paste -sd, -)
  [ -n "$missed" ] && echo "monkey.sh: $kind no run reached: ${missed//,/, }"
done

failed=0
for status in "$out"/*.status; do
  name=$(basename "$status" .status)
  if [ "$(cat "$status")" != 0 ] || ! grep -q "^bsk monkey: no failure" "$out/$name.out"; then
    failed=$((failed + 1))
    echo "monkey.sh: FAILED $name (exit $(cat "$status")):"
    grep -h "^bsk monkey: FAILURE\|^bsk monkey: to replay" "$out/$name.err" "$out/$name.out" | sed 's/^/  /' || true
  fi
done
echo "monkey.sh: $failed of $runs runs failed"
[ "$failed" -eq 0 ]
