#!/usr/bin/env bash
# The asset step from scratch (bsk_assets --force into an empty folder), timed for one build or
# two side by side (the runs alternate), and, with two builds, the second's output checked
# against the first's picture by picture: every PNG and .pvr.ccz decoded and compared pixel for
# pixel, every other file byte for byte (bsk_compare_resources of the second build).
#   bench/asset_step.sh BUILD [OTHER_BUILD] [ROUNDS]
# BUILD is a build folder; its sources are the ones it was configured from. ROUNDS defaults to 3.
# JOBS (default 8) is passed on as --jobs to a tool that takes it.
set -euo pipefail

# shellcheck source=bench/compare_builds.sh
source "$(dirname "$0")/compare_builds.sh"
jobs=${JOBS:-8}

sources() { sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt"; }
tool_args=()
for b in "${!builds[@]}"; do
  tool="${builds[$b]}/tools/bsk_assets"
  # An older tool refuses --jobs (and exits 2 before doing anything).
  if "$tool" --source /nonexistent --out "$work/probe" --jobs 1 --only none 2>/dev/null || [ $? -ne 2 ]; then
    tool_args[$b]="--jobs $jobs"
  else
    tool_args[$b]=""
  fi
done

for ((r = 1; r <= rounds; ++r)); do
  for b in "${!builds[@]}"; do
    out="$work/out-$b"
    rm -rf "$out"
    # shellcheck disable=SC2086
    /usr/bin/time -f "%e %U %M" -o "$work/time" "${builds[$b]}/tools/bsk_assets" \
      --source "$(sources "${builds[$b]}")/assets" --out "$out" --force ${tool_args[$b]}
    cat "$work/time" >>"$work/times-$b"
  done
done

for b in "${!builds[@]}"; do
  printf 'build %d: %s %s\n  wall %.2f s (median of %d), user %.2f s, peak %.0f MB, output %s\n' "$b" \
    "${builds[$b]}" "${tool_args[$b]}" "$(cut -d' ' -f1 "$work/times-$b" | median)" "$rounds" \
    "$(cut -d' ' -f2 "$work/times-$b" | median)" "$(cut -d' ' -f3 "$work/times-$b" | median | awk '{print $1 / 1024}')" \
    "$(du -sh "$work/out-$b" | cut -f1)"
done

if [ ${#builds[@]} -eq 2 ]; then
  if "${builds[1]}/tools/bsk_compare_resources" "$work/out-0" "$work/out-1"; then
    echo "outputs match: every picture decodes to the same pixels, every other file has the same bytes"
  else
    echo "outputs differ (above)"
    exit 1
  fi
fi
