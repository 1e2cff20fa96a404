#!/usr/bin/env bash
# End to end: the colour-swap mini-game on the three devices, opened with --dev play:Level03.
# The grid's colours are random, so the script does what holds for every deal: two taps
# beside every frog (nothing switches, the clock stays at 20.00), then one tap on each frog of
# the first 2 x 2 grid, which starts the clock; then the clock runs out: the "time up" overlay
# and the hand-over with the score of the play.
#   level03.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H SX SY: view points, origin top-left.
script() {
  awk -v w="$1" -v h="$2" -v sx="$3" -v sy="$4" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it (elsewhere it taps nothing).
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    printf "12 down 1 5 %.3f\n13 up 1 5 %.3f\n", h - 5, h - 5
    printf "14 down 1 %.3f 5\n15 up 1 %.3f 5\n", w - 5, w - 5
    f = 30
    for (r = 0; r < 2; ++r) for (c = 0; c < 2; ++c) {
      x = w / 2 - sx / 2 + sx * c
      y = h / 2 - sy / 2 + sy * r
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h - y, f + 1, x, h - y
      f += 2
    }
  }'
}

# Frames: 3 the help of a first entry (closed by a tap at 4); 20 the untouched first grid; 33 a frog
# switching with its splash; the clock runs 20 s from frame 30 (plus a second for every grid a tap
# may have won), time-up before frame 1700, the hand-over 1.3 s later.
for device in "phone 480 320 57.6 57.6" "phone-tall 568 320 57.6 57.6" "tablet 1024 768 122.88 138.24"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" "$5" >"$work/$name.script"
  # The time-up shows for 1.3 s before the results screen takes over; its moment depends on
  # the bonuses won, so the late frames are dumped every 20.
  late=()
  for f in $(seq 1000 20 1830); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level03 --script "$work/$name.script" \
    --frames 1900 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-grid.json" --dump 1850:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-grid.png" --screenshot 33:"$work/$name-splash.png" \
    --screenshot 1850:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-grid.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-grid.json" '"class": "Level03"' || fail "$name: Level03 is not running"
  [ "$(count "$work/$name-grid.json" '"frame": "color-[a-z]*00[0-9][0-9].png"')" = 4 ] ||
    fail "$name: the first grid is not 4 frogs"
  has "$work/$name-grid.json" '"file": "colorize_background' || fail "$name: no colour-swap background"
  has "$work/$name-grid.json" '"text": "20.00"' || fail "$name: a tap beside the frogs started the clock"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level03 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help grid splash end
done

e2e_end "level03"
