#!/usr/bin/env bash
# End to end: the tower building on the three devices, opened with --dev play:Level07.
# Every floor starts at the left or the right edge at random and crosses the screen in
# 2 x 0.95^floors seconds; halfway through a crossing it is centred whichever side it came
# from. So the script taps at the middle of each floor's first crossing (about 0.15 s of
# leeway on the first floors): the first floor lands whole on the base on every draw, and
# the next ones land whole too unless the frame timing drifts. Eight floors, then the
# clock runs out and the play is handed over.
#   level07.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H: the help closed at frame 4 (the first floor starts swinging there), then a tap
# halfway through every floor's first crossing; a floor lands 19 frames after its tap and the
# next one starts swinging the frame after.
script() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    start = 4
    for (n = 1; n <= 8; n++) {
      t = 2 * 0.95 ^ n; if (t < 0.7) t = 0.7
      tap = int(start + t * 60 / 2 + 0.5)
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", tap, w / 2, h / 2, tap + 1, w / 2, h / 2
      start = tap + 20
    }
  }'
}

# Frames: 3 the help; 20 the first floor swinging; 70 the first floor just landed; the clock
# runs 20 s from the first tap (frame 61) plus a second for each of floors 3, 5, 7 and 9, so
# time-up comes before frame 1560 and the hand-over 1.3 s later.
for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1
  script "$2" "$3" >"$work/$name.script"
  late=()
  for f in $(seq 1200 20 1640); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level07 --script "$work/$name.script" \
    --frames 1760 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" --dump 1750:"$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 70:"$work/$name-landed.png" --screenshot 700:"$work/$name-tower.png" \
    --screenshot 1750:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level07"' || fail "$name: Level07 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first drop"
  has "$work/$name-rest.json" '"frame": "hook.png"' || fail "$name: no hook"
  has "$work/$name-rest.json" '"frame": "build-fg' || fail "$name: no ground"
  [ "$(grep -c '"frame": "box00[0-9]*.png"' "$work/$name-rest.json")" -eq 16 ] || fail "$name: not 8 + 8 boxes"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level07 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  points=$(sed -n 's/.*Level07 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err")
  [ "${points:-0}" -ge 8 ] || fail "$name: the first floor did not land whole (${points:-0} points)"
  expect_shots "$name" "$2" "$3" help rest landed tower end
done

e2e_end "level07"
