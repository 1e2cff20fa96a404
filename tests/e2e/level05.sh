#!/usr/bin/env bash
# End to end: the lily-pad mini-game on the three devices, opened with --dev play:Level05.
# The river is random, so the script does what holds for every river: a press every 40 frames
# for seven seconds, one cell and two cells in turns. A press while the frog is in the air or
# sinking only keeps the clock going; after a fall the third press is the next one taken, so
# the jumps taken still alternate, and a two-cell jump after a fall into the next cell clears
# it (water never comes twice in a row): the frog gets past cell 0 on every river. Then the
# clock runs out and the play is handed over with the cell the frog stands on.
#   level05.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H: presses of the one-cell button (0.12 of the width, 0.1 of the height up) and
# the two-cell button (0.88) in turns, every 40 frames from frame 30 to 430; view points.
script() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it (elsewhere it taps nothing).
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    n = 0
    for (f = 30; f <= 430; f += 40) {
      x = n++ % 2 ? w * 0.88 : w * 0.12
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h * 0.9, f + 1, x, h * 0.9
    }
  }'
}

# Frames: 3 the help of a first entry (closed by a tap at 4); 20 at rest on cell 0; 36 in the middle
# of the first jump; the clock runs 20 s from frame 30 (the clocks on cells 6, 12 and 18 may add 2 s
# each), time-up before frame 1600, the hand-over 1.3 s later.
for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1
  script "$2" "$3" >"$work/$name.script"
  # The time-up shows for 1.3 s before the results screen takes over; its moment depends on
  # the bonuses won, so the late frames are dumped every 20.
  late=()
  for f in $(seq 1000 20 1730); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level05 --script "$work/$name.script" \
    --frames 1800 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" --dump 1750:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" --screenshot 36:"$work/$name-jump.png" \
    --screenshot 1750:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level05"' || fail "$name: Level05 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first press"
  has "$work/$name-rest.json" '"frame": "objects0001.png"' || fail "$name: no pad under the frog"
  has "$work/$name-rest.json" '"frame": "jumpbutton10.png"' || fail "$name: no jump button"
  has "$work/$name-rest.json" '"frame": "clock.png"' || fail "$name: no clocks on the pads"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level05 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  points=$(sed -n 's/.*Level05 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err")
  [ "${points:-0}" -ge 1 ] || fail "$name: the frog never got past cell 0"
  expect_shots "$name" "$2" "$3" help rest jump end
done

e2e_end "level05"
