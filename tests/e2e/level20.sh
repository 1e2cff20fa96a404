#!/usr/bin/env bash
# End to end: the colour-sorting mini-game on the three devices, opened with --dev play:Level20.
# The first stages draw one of the three layouts of the first layout file, each one row of
# three cells with two frogs and a free ball; tapping the three cells from the left, one after
# another, sorts every one of them. The script taps the cells in turns until the clock runs
# out, so at least the first two stages (two frogs each) are sorted: the play ends with 4
# points or more. Then the "time up" overlay and the hand-over to the results.
#   level20.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H C: view points, origin top-left; C the column step of the layout.
script() {
  awk -v w="$1" -v h="$2" -v c="$3" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it.
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    i = 0
    for (f = 30; f < 1300; f += 20) {
      x = w / 2 - c + c * (i % 3)
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h / 2, f + 1, x, h / 2
      ++i
    }
  }'
}

# Frames: 3 the help; 25 the first layout; 34 a frog jumping with its splash; 90 the bonus of
# the first sorted stage; the clock runs from frame 30 for 20 s plus a second per sorted
# stage, time-up before frame 1450, the hand-over 1.3 s later.
for device in "phone 480 320 33.6" "phone-tall 568 320 33.6" "tablet 1024 768 71.68"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" >"$work/$name.script"
  late=()
  for f in $(seq 1300 20 1560); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level20 --script "$work/$name.script" \
    --frames 1640 --dump 3:"$work/$name-help.json" --dump 25:"$work/$name-grid.json" --dump 1620:"$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 25:"$work/$name-grid.png" \
    --screenshot 34:"$work/$name-jump.png" --screenshot 90:"$work/$name-bonus.png" \
    --screenshot 1620:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-grid.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-grid.json" '"class": "Level20"' || fail "$name: Level20 is not running"
  [ "$(count "$work/$name-grid.json" '"class": "Level20FrogSprite"')" = 2 ] || fail "$name: the first layout is not 2 frogs"
  [ "$(count "$work/$name-grid.json" '"class": "Level20PlatformSprite"')" = 3 ] || fail "$name: the first layout is not 3 balls"
  has "$work/$name-grid.json" '"file": "level20-bg' || fail "$name: no pond background"
  has "$work/$name-grid.json" '"text": "20.00"' || fail "$name: the clock ran before the first tap"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level20 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  points=$(sed -n 's/.*Level20 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err")
  [ "${points:-0}" -ge 4 ] || fail "$name: only ${points:-0} points, the first two stages were not sorted"
  expect_shots "$name" "$2" "$3" help grid jump bonus end
done

e2e_end "level20"
