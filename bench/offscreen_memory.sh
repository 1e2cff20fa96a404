#!/usr/bin/env bash
# Peak resident memory of long offscreen runs, and what a screenshot late in a run costs, for
# one build or two side by side (the runs alternate between the builds, round after round).
#   bench/offscreen_memory.sh BUILD [OTHER_BUILD] [ROUNDS]
# BUILD is a build folder (with game/bsk and resources/); ROUNDS defaults to 3. The runs, all on
# the tablet: the main screen for 600 and for 6,000 frames, the candy-bounce mini-game for 6,000
# frames, and 251 frames with and without a screenshot of frame 250. Each line gives the median
# peak (/usr/bin/time's maximum resident set) and the median wall time of its runs.
# With every frame's GL work finished, memory stays flat: the long main-screen run peaks within
# a few per cent of the short one, and the screenshot adds only its own read-back and PNG.
set -euo pipefail

# shellcheck source=bench/compare_builds.sh
source "$(dirname "$0")/compare_builds.sh"

printf '4 down 2 20 20\n5 up 2 20 20\n' >"$work/close-help.script"

cases=(main-600 main-6000 level13-6000 shot-none shot-250)
case_args() {
  case $1 in
    main-600) echo "--frames 600" ;;
    main-6000) echo "--frames 6000" ;;
    level13-6000) echo "--frames 6000 --dev play:Level13 --script $work/close-help.script" ;;
    shot-none) echo "--frames 251" ;;
    shot-250) echo "--frames 251 --screenshot 250:$work/shot.png" ;;
  esac
}

run() {  # build index, case: appends "peak_kb seconds" to its log
  local b=$1 c=$2 build=${builds[$1]}
  # shellcheck disable=SC2046
  /usr/bin/time -f "%M %e" -o "$work/time" "$build/game/bsk" --offscreen --device tablet \
    --data-dir "$work/data-$b" --resources "$build/resources" $(case_args "$c") >/dev/null 2>&1
  cat "$work/time" >>"$work/$b-$c"
}

# A first launch makes each build's profile, so that every measured run starts alike.
for b in "${!builds[@]}"; do
  "${builds[$b]}/game/bsk" --offscreen --device tablet --data-dir "$work/data-$b" \
    --resources "${builds[$b]}/resources" --frames 200 >/dev/null 2>&1
done

for ((r = 1; r <= rounds; ++r)); do
  for c in "${cases[@]}"; do
    for b in "${!builds[@]}"; do run "$b" "$c"; done
  done
done

for b in "${!builds[@]}"; do echo "build $b: ${builds[$b]}"; done
printf '%-14s' case
for b in "${!builds[@]}"; do printf '  %14s %13s' "$b: peak MB" 'wall s'; done
printf '\n'
for c in "${cases[@]}"; do
  printf '%-14s' "$c"
  for b in "${!builds[@]}"; do
    peak=$(cut -d' ' -f1 "$work/$b-$c" | median | awk '{print $1 / 1024}')
    wall=$(cut -d' ' -f2 "$work/$b-$c" | median)
    printf '  %14.1f %13.2f' "$peak" "$wall"
  done
  printf '\n'
done
