#!/usr/bin/env bash
# End to end: the fruit conveyor on the three devices, opened with --dev play:Level06.
# The fruits are random, so the script does what holds for every deal: it presses the five
# buttons in turn, one every 8 frames (longer than the 0.0952 s button lock), for six
# seconds. The head of the belt stays the same until it is matched, so among any five presses
# one is right: the 46 presses make at least 9 matches. Then the clock runs out (20 s plus
# 3 s for every tenth match) and the play is handed over with its points.
#   level06.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H TABLET: presses of buttons 1..5 in turn from frame 30 to 390; view points from
# the top-left. The buttons stand 30 points above the bottom, 85 points apart around the
# middle (phone), or at the phone layout times (2.1333334, 2.4) on a tablet.
script() {
  awk -v w="$1" -v h="$2" -v tablet="$3" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it.
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    n = 0
    for (f = 30; f <= 390; f += 8) {
      i = n++ % 5 + 1
      if (tablet) { x = (240 + (i - 3) * 85) * 2.1333334; y = h - 30 * 2.4 }
      else { x = int(w / 2) + (i - 3) * 85; y = h - 30 }
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, y, f + 1, x, y
    }
  }'
}

# Frames: 3 the help of a first entry (closed by a tap at 4); 20 at rest; 33 the first
# right press may be licking; the clock runs 20 s from frame 30 plus 3 s a bonus (at most
# four in 46 presses), so time-up comes between frames 1230 and 1950, the hand-over 1.3 s later.
for device in "phone 480 320 0" "phone-tall 568 320 0" "tablet 1024 768 1"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" >"$work/$name.script"
  late=()
  for f in $(seq 1220 20 2040); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level06 --script "$work/$name.script" \
    --frames 2150 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" --dump 2140:"$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 36:"$work/$name-lick.png" --screenshot 2140:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level06"' || fail "$name: Level06 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first press"
  has "$work/$name-rest.json" '"frame": "konveer0001.png"' || fail "$name: no belt"
  has "$work/$name-rest.json" '"frame": "fruits-button0001.png"' || fail "$name: no fruit buttons"
  [ "$(grep -c '"frame": "fruits000[1-5].png"' "$work/$name-rest.json")" -eq 6 ] || fail "$name: the belt does not hold six fruits"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level06 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  points=$(sed -n 's/.*Level06 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err")
  [ "${points:-0}" -ge 9 ] || fail "$name: only ${points:-0} matches in 46 presses"
  expect_shots "$name" "$2" "$3" help rest lick end
done

e2e_end "level06"
