#!/usr/bin/env bash
# End to end: the skateboard-road mini-game on the three devices, opened with --dev play:Level11.
# Nothing moves before the first press; then the script presses the up and down buttons in
# turns: the run starts, the road items scroll in from the right and move left, the clock runs
# out and the play is handed over with its score in metres.
#   level11.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The smallest x of a road item (a cone, speed-up or road clock frame) in a dump; empty when
# none is on the road.
item_xs() {
  jq -r '.. | objects | select(.class == "RoadSprite") | .position[0]' "$1" 2>/dev/null | sort -n
}

# script W H: a press every 40 frames from frame 30 to 1150 (before the time-up; later ones
# could land on the results screen's buttons) at the buttons' centres (0.11 and
# 0.89 of the width, 0.09 of the height up): up, down, down, up, ...; view points from the top.
script() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it.
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    n = 0
    for (f = 30; f <= 1150; f += 40) {
      x = (n % 4 == 0 || n % 4 == 3) ? w * 0.11 : w * 0.89
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h * 0.91, f + 1, x, h * 0.91
      n++
    }
  }'
}

# Frames: 3 the help of a first entry (closed by a tap at 4); 20 at rest; 200 and 204 running.
# The clock runs 20 s from frame 30 (each road clock adds 4 s), so time-up comes between frames
# 1230 and about 2000, and the hand-over 1.3 s later.
for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1
  script "$2" "$3" >"$work/$name.script"
  # Late frames every 60: the time-up text stays 1.3 s, and fewer dumps keep the run short.
  late=()
  for f in $(seq 1240 60 2100); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level11 --script "$work/$name.script" \
    --frames 2150 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" \
    --dump 200:"$work/$name-run.json" --dump 204:"$work/$name-run2.json" --dump 2140:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 200:"$work/$name-run.png" --screenshot 600:"$work/$name-later.png" \
    --screenshot 2140:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level11"' || fail "$name: Level11 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first press"
  has "$work/$name-rest.json" '"frame": "skate-frog0001.png"' || fail "$name: no frog"
  has "$work/$name-rest.json" '"frame": "upbutton.png"' || fail "$name: no up button"
  has "$work/$name-rest.json" '"frame": "downbutton.png"' || fail "$name: no down button"
  [ -z "$(item_xs "$work/$name-rest.json")" ] || fail "$name: road items before the first press"
  has "$work/$name-run.json" '"text": "20.00"' && fail "$name: the clock did not start with the first press"
  first=$(item_xs "$work/$name-run.json" | head -1)
  later=$(item_xs "$work/$name-run2.json" | head -1)
  [ -n "$first" ] || fail "$name: no road items after the start"
  [ -n "$first" ] && [ -n "$later" ] && { awk -v a="$first" -v b="$later" 'BEGIN { exit !(b < a) }' ||
    fail "$name: the road items do not move left ($first, then $later)"; }
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level11 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help rest run later end
done

e2e_end "level11"
