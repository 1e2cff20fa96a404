#!/usr/bin/env bash
# End to end: the colour-pairs mini-game on the three devices, opened with --dev play:Level17.
# The first two grids of the shipped file are fixed ("1 2 / 2 1", then "3 4 3 / 4 5 5"), so
# the script closes the help, puts one finger on a frog and lifts it (no pair: nothing pops),
# then pops both grids pair by pair with two fingers (10 points), and lets the clock run
# out: the "time up" overlay and the hand-over to the results with those 10 points.
#   level17.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H CS RS: view points, origin top-left; CS and RS the column and row steps.
script() {
  awk -v w="$1" -v h="$2" -v cs="$3" -v rs="$4" '
  function cell(rows, row, cells, col) {  # the centre of a cell, row 0 on top
    X = w / 2 - cs * (cells - 1) / 2 + cs * col
    Y = h - (h / 2 - rs * (rows - 1) / 2 + rs * (rows - 1 - row))
  }
  function pair(f, r1, c1, r2, c2, rows, cells) {
    cell(rows, r1, cells, c1); x1 = X; y1 = Y
    cell(rows, r2, cells, c2); x2 = X; y2 = Y
    printf "%d down 1 %.3f %.3f\n%d down 2 %.3f %.3f\n", f, x1, y1, f, x2, y2
    printf "%d up 1 %.3f %.3f\n%d up 2 %.3f %.3f\n", f + 2, x1, y1, f + 2, x2, y2
  }
  BEGIN {
    # A first entry opens the help: a tap beside every frog closes it.
    printf "4 down 1 5 %.3f\n5 up 1 5 %.3f\n", h / 2, h / 2
    # One finger alone on a frog: the clock starts, nothing pops.
    cell(2, 0, 2, 0)
    printf "30 down 1 %.3f %.3f\n32 up 1 %.3f %.3f\n", X, Y, X, Y
    pair(40, 0, 0, 1, 1, 2, 2)   # the greens
    pair(50, 0, 1, 1, 0, 2, 2)   # the blues: the grid is empty
    pair(80, 0, 0, 0, 2, 2, 3)   # pinks
    pair(90, 0, 1, 1, 0, 2, 3)   # yellows
    pair(100, 1, 1, 1, 2, 2, 3)  # oranges: the second grid is empty
  }'
}

# Frames: 3 the help; 20 the first grid; 31 a finger on a frog; 44 a pop; 120 the third grid;
# the clock runs 20 s from frame 30 plus two bonus seconds: time-up near frame 1350, the
# hand-over 1.3 s later.
for device in "phone 480 320 67.2 57.6" "phone-tall 568 320 67.2 57.6" "tablet 1024 768 143.36 138.24"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" "$5" >"$work/$name.script"
  late=()
  for f in $(seq 1300 20 1440); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level17 --script "$work/$name.script" \
    --frames 1560 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-grid.json" --dump 35:"$work/$name-one.json" \
    --dump 120:"$work/$name-third.json" --dump 1540:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-grid.png" --screenshot 44:"$work/$name-pop.png" \
    --screenshot 103:"$work/$name-bonus.png" --screenshot 120:"$work/$name-third.png" \
    --screenshot 1540:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-grid.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-grid.json" '"class": "Level17"' || fail "$name: Level17 is not running"
  [ "$(count "$work/$name-grid.json" '"class": "FrogSprite"')" = 4 ] || fail "$name: the first grid is not 4 frogs"
  has "$work/$name-grid.json" '"file": "level_17_background' || fail "$name: no colour-pairs background"
  [ "$(count "$work/$name-one.json" '"class": "FrogSprite"')" = 4 ] || fail "$name: one finger popped a frog"
  [ "$(count "$work/$name-third.json" '"class": "FrogSprite"')" = 8 ] || fail "$name: the third grid is not 8 frogs"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level17 ends with 10 points" "$work/$name.err" || fail "$name: the play was not handed over with 10 points"
  expect_shots "$name" "$2" "$3" help grid pop bonus third end
done

e2e_end "level17"
