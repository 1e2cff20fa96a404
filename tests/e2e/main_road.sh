#!/usr/bin/env bash
# End to end: a player's main road on the three devices, from the launch to the results and
# back, in one launcher run each: the splash, the main screen, the rank frog to the level
# select, the release of the centred frog-popping box, its first-entry help closed by a tap,
# every frog of the first four (helmet-free) grids popped with one tap each (27 points, a
# one-second bonus a cleared grid), the time-up, the results screen (stars, best score,
# experience bar) and then "play again", which starts the mini-game anew. A second run leaves
# the results for the level select instead. The profile the play leaves is then checked, and a
# fresh launch with the same data folder plays again, untouched, and its results show the
# stored best score.
#   main_road.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
bsk=$1
if [ $# -ge 2 ]; then
  work=$2
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
. "$(dirname "$0")/common.sh"

has() { grep -q -- "$2" "$1" 2>/dev/null; }
count() { grep -c -- "$2" "$1" 2>/dev/null; }
stored() {  # stored PROFILE KEY: the value line after the first KEY of the profile
  grep -A1 "<key>$2</key>" "$1" 2>/dev/null | sed -n '2s/.*<[a-z]*>\(.*\)<\/[a-z]*>.*/\1/p'
}
expect_png() {  # expect_png FILE WIDTH HEIGHT
  if [ -f "$1" ]; then
    [ "$(png_size "$1")" = "$2 $3" ] || fail "$1 is $(png_size "$1"), expected $2 $3"
  else
    fail "no screenshot $1"
  fi
}

# Frames (60 a second). The splash gives way to the main screen at 90, on a fresh profile under
# the intro movie, which a tap at 96 stops; the rank frog (at half
# the width, 0.45 of the height from the top) is tapped at 120 and the level select is up
# after the loading overlay; its centred box (item 0 on a fresh profile) is released at 204;
# the mini-game's first frame comes 1.0 s + 0.5 s fade later (near 295) with its help, closed
# by the tap at 320/321. The clock (20 s + 4 bonus seconds) then runs out near 1761, the
# hand-over follows 1.3 s later, and the results have counted up by 2000.
rank_tap=120
box_tap=200
help_tap=320
first_frog=327
results=2000
leave=2010
after=2130
frames=2140
# Columns and rows of stages 1 to 4.
stages="2 2
3 2
4 2
3 3"

# road W H SX SY EXIT: the script of one run (a fresh profile); EXIT is the frame name tapped
# on the results.
road() {
  local w=$1 h=$2
  intro_tap 96
  printf '%d down 1 %d %d\n%d up 1 %d %d\n' $rank_tap $((w / 2)) $((h * 45 / 100)) $((rank_tap + 2)) $((w / 2)) $((h * 45 / 100))
  printf '%d down 1 %d %d\n%d up 1 %d %d\n' $box_tap $((w / 2)) $((h / 2)) $((box_tap + 4)) $((w / 2)) $((h / 2))
  printf '%d down 2 20 20\n%d up 2 20 20\n' $help_tap $((help_tap + 1))
  # One tap (down, up on the next frame) per frog, grid after grid, at the game's grid slots.
  echo "$stages" | awk -v w="$w" -v h="$h" -v sx="$3" -v sy="$4" -v f="$first_frog" '
    { for (r = 0; r < $2; ++r) for (c = 0; c < $1; ++c) {
        x = w / 2 - sx * ($1 - 1) / 2 + sx * c
        y = h / 2 - sy * ($2 - 1) / 2 + sy * r
        printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h - y, f + 1, x, h - y
        f += 2
    } }'
  printf '%d tap-frame %s\n' $leave "$5"
}

# one_frog W H SX SY: the same road up to the mini-game on a profile that has played it (no
# help now), one frog popped (the clock starts with the first tap), and the results.
one_frog() {
  local w=$1 h=$2
  printf '%d down 1 %d %d\n%d up 1 %d %d\n' $rank_tap $((w / 2)) $((h * 45 / 100)) $((rank_tap + 2)) $((w / 2)) $((h * 45 / 100))
  printf '%d down 1 %d %d\n%d up 1 %d %d\n' $box_tap $((w / 2)) $((h / 2)) $((box_tap + 4)) $((w / 2)) $((h / 2))
  awk -v w="$w" -v h="$h" -v sx="$3" -v sy="$4" -v f="$first_frog" \
    'BEGIN { printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, w / 2 - sx / 2, h / 2 - sy / 2, f + 1, w / 2 - sx / 2, h / 2 - sy / 2 }'
}

for device in "phone 480 320 57.6 57.6" "phone-tall 568 320 57.6 57.6" "tablet 1024 768 122.88 138.24"; do
  set -- $device
  name=$1 w=$2 h=$3

  # Run 1 (offscreen, a screenshot of every step): the road and "play again".
  run="$name-replay"
  data="$work/data-$name"
  road "$w" "$h" "$4" "$5" replay.png >"$work/$run.script"
  steps=(main:100 select:190 wait:230 help:310 grid:325 pop:331 bonus:341 play:900 timeup:1790 results:$results
         replay:$after)
  captures=()
  for step in "${steps[@]}"; do
    captures+=(--dump "${step#*:}":"$work/$run-${step%%:*}.json" --screenshot "${step#*:}":"$work/$run-${step%%:*}.png")
  done
  "$bsk" --offscreen --device "$name" --data-dir "$data" --script "$work/$run.script" --frames $frames \
    "${captures[@]}" >"$work/$run.out" 2>"$work/$run.err" ||
    fail "$run: bsk exited $?: $(grep -v ALSA "$work/$run.err" | head -5)"

  has "$work/$run-main.json" '"class": "MainScreen"' || fail "$run: no main screen after the splash"
  has "$work/$run-main.json" '"text": "Rank 1: ' || fail "$run: no first-rank caption"
  has "$work/$run-select.json" '"class": "SelectLevelScreen"' || fail "$run: the rank frog does not open the level select"
  has "$work/$run-wait.json" '"class": "WaitLevelScreen"' || fail "$run: no loading overlay after the release"
  has "$work/$run-help.json" '"class": "Level01"' || fail "$run: the released box does not start the mini-game"
  has "$work/$run-help.json" '"class": "TooltipLayer"' || fail "$run: the first entry shows no help"
  has "$work/$run-grid.json" '"class": "TooltipLayer"' && fail "$run: the help did not close"
  [ "$(count "$work/$run-grid.json" '"class": "Frog"')" = 4 ] || fail "$run: the first grid is not 4 frogs"
  has "$work/$run-bonus.json" '"text": "+1"' || fail "$run: no bonus second for the cleared grid"
  has "$work/$run-timeup.json" "\"text\": \"Time's up!\"" || fail "$run: no time-up"
  dump="$work/$run-results.json"
  has "$dump" '"class": "ScoreScreen"' || fail "$run: no results after the time-up"
  has "$dump" '"frame": "score_star_holder_01.png"' || fail "$run: the results show no stars"
  has "$dump" '"text": "Best score"' || fail "$run: the results show no best score"
  has "$dump" '"class": "ProgressBar"' || fail "$run: the results show no experience bar"
  has "$dump" '"text": "27"' || fail "$run: the results do not count 27 points"
  has "$work/$run-replay.json" '"class": "Level01"' || fail "$run: play again does not start the mini-game"
  has "$work/$run-replay.json" '"class": "ScoreScreen"' && fail "$run: the results stay after play again"
  has "$work/$run-replay.json" '"class": "TooltipLayer"' && fail "$run: play again shows the help again"

  # What the play left in the profile: best score and stars of the level, the accumulated
  # score and the trick badge (27 frogs inside the first 5 s); no star, so no experience.
  profile="$data/UserDefaults.plist"
  [ "$(stored "$profile" BestScore)" = 27 ] || fail "$run: stored best score is '$(stored "$profile" BestScore)', not 27"
  [ "$(stored "$profile" Stars)" = 0 ] || fail "$run: stored stars are '$(stored "$profile" Stars)', not 0"
  [ "$(stored "$profile" ScoreCounter)" = 27 ] || fail "$run: accumulated score is '$(stored "$profile" ScoreCounter)', not 27"
  has "$profile" '<key>level01_trick</key>' || fail "$run: the trick badge is not stored"
  experience=$(stored "$profile" RankStatus)
  awk -v e="${experience:-0}" 'BEGIN { exit !(e + 0 == 0) }' || fail "$run: experience '$experience' without a star"

  # Run 2 (headless): the road, then the results' level-select button.
  run="$name-levels"
  road "$w" "$h" "$4" "$5" levels.png >"$work/$run.script"
  "$bsk" --headless --device "$name" --data-dir "$work/data-$run" --script "$work/$run.script" --frames $frames \
    --dump $results:"$work/$run-results.json" --dump $after:"$work/$run-after.json" \
    >"$work/$run.out" 2>"$work/$run.err" || fail "$run: bsk exited $?: $(grep -v ALSA "$work/$run.err" | head -5)"
  has "$work/$run-results.json" '"class": "ScoreScreen"' || fail "$run: no results after the time-up"
  has "$work/$run-after.json" '"class": "SelectLevelScreen"' || fail "$run: the results' level button does not open the level select"
  has "$work/$run-after.json" '"class": "ScoreScreen"' && fail "$run: the results stay after the level button"

  # Run 3 (headless): a fresh launch on run 1's profile, the same road with one frog: no help
  # now, and the results show the stored best. The clock runs 20 s from the tap at 327.
  run="$name-again"
  one_frog "$w" "$h" "$4" "$5" >"$work/$run.script"
  "$bsk" --headless --device "$name" --data-dir "$data" --script "$work/$run.script" --frames 1710 \
    --dump 100:"$work/$run-main.json" --dump 310:"$work/$run-level.json" --dump 1700:"$work/$run-results.json" \
    >"$work/$run.out" 2>"$work/$run.err" || fail "$run: bsk exited $?: $(grep -v ALSA "$work/$run.err" | head -5)"
  has "$work/$run-main.json" '"class": "MainScreen"' || fail "$run: no main screen"
  has "$work/$run-level.json" '"class": "Level01"' || fail "$run: the box does not start the mini-game"
  has "$work/$run-level.json" '"class": "TooltipLayer"' && fail "$run: the help shows on a second entry"
  has "$work/$run-results.json" '"class": "ScoreScreen"' || fail "$run: no results"
  has "$work/$run-results.json" '"text": "27"' || fail "$run: the results do not show the stored best 27"
  has "$work/$run-results.json" '"text": "1"' || fail "$run: the results do not count the one frog"
  [ "$(stored "$profile" BestScore)" = 27 ] || fail "$run: a play of 1 point changed the best score"
  [ "$(stored "$profile" ScoreCounter)" = 28 ] || fail "$run: accumulated score is '$(stored "$profile" ScoreCounter)', not 27 + 1"

  for step in "${steps[@]}"; do expect_png "$work/$name-replay-${step%%:*}.png" "$w" "$h"; done
done

if [ "$failures" -eq 0 ]; then
  echo "main road end to end: all passed"
else
  echo "main road end to end: $failures failed"
  exit 1
fi
