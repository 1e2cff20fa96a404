#!/usr/bin/env bash
# End to end: the flying-frog mini-game on the three devices, opened with --dev play:Level04.
# Nothing moves before the first press; then the script presses the right and the left blow
# button in turns for three seconds: the frog climbs (the ground scrolls away downwards), the
# clock runs out and the play is handed over with its score.
#   level04.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The ground's y in a dump (the only "ground" sprite's position).
ground_y() {
  grep -A12 '"frame": "ground' "$1" | grep -A2 '"position"' | sed -n 3p | tr -d ' ,'
}

# script W H: a press every 12 frames from frame 30 to 210, right and left in turns, at the
# buttons' centres (0.12 and 0.88 of the width, 0.1 of the height up); view points.
script() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it (elsewhere it taps nothing).
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    for (f = 30; f <= 210; f += 12) {
      x = int(f / 12) % 2 ? w * 0.88 : w * 0.12
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h * 0.9, f + 1, x, h * 0.9
    }
  }'
}

# Frames: 3 the help of a first entry (closed by a tap at 4); 20 at rest; 120 climbing; the clock
# runs 20 s from frame 30 (a caught flying clock would add 4 s), time-up before frame 1500, the
# hand-over 1.3 s later.
for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1
  script "$2" "$3" >"$work/$name.script"
  # The time-up shows for 1.3 s before the results screen takes over; its moment depends on
  # the bonuses won, so the late frames are dumped every 20.
  late=()
  for f in $(seq 1000 20 1630); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level04 --script "$work/$name.script" \
    --frames 1700 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" --dump 120:"$work/$name-climb.json" \
    --dump 1650:"$work/$name-end.json" "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 120:"$work/$name-climb.png" --screenshot 1650:"$work/$name-end.png" \
    >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level04"' || fail "$name: Level04 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first press"
  has "$work/$name-rest.json" '"frame": "flying-frog' || fail "$name: no frog"
  has "$work/$name-rest.json" '"frame": "fly-right1.png"' || fail "$name: no blow button"
  case $name in phone-tall) has "$work/$name-rest.json" '"frame": "ground-568h.png"' || fail "$name: no tall ground" ;; esac
  rest=$(ground_y "$work/$name-rest.json")
  climb=$(ground_y "$work/$name-climb.json")
  awk -v a="$rest" -v b="$climb" 'BEGIN { exit !(b < a - 50) }' ||
    fail "$name: the ground did not scroll down (at rest $rest, climbing $climb)"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level04 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help rest climb end
done

e2e_end "level04"
