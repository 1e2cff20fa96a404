#!/usr/bin/env bash
# End to end: the frog-popping mini-game on the three devices, opened with
# --dev play:Level01 (a first entry: the help comes up and a tap closes it). The
# script then taps every frog of the first four (helmet-free) grids at its grid position, one
# tap each, then lets the clock run out: 27 points, four one-second bonuses, the "time up"
# overlay and the hand-over with the score.
#   level01.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

first_tap=10
# Columns and rows of stages 1 to 4.
stages="2 2
3 2
4 2
3 3"

# script W H SX SY: one tap (down, up on the next frame) per frog, grid after grid, every
# position in the game's own order; view points, origin top-left.
script() {
  # The first launch of a mini-game opens its help: a tap anywhere closes it.
  printf '4 down 2 20 20\n5 up 2 20 20\n'
  echo "$stages" | awk -v w="$1" -v h="$2" -v sx="$3" -v sy="$4" -v f="$first_tap" '
    { for (r = 0; r < $2; ++r) for (c = 0; c < $1; ++c) {
        x = w / 2 - sx * ($1 - 1) / 2 + sx * c
        y = h / 2 - sy * ($2 - 1) / 2 + sy * r
        printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h - y, f + 1, x, h - y
        f += 2
    } }'
}

# Frames: 3 the help of the first launch (closed by a tap at 4); 9 the first grid; 13 two
# frogs popping; 20 and 24 the second stage with the "+1" bonus; the clock runs 20 s + 4 s from frame 10, so time-up comes near frame 1450 and the
# hand-over 1.3 s later.
for device in "phone 480 320 57.6 57.6" "phone-tall 568 320 57.6 57.6" "tablet 1024 768 122.88 138.24"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" "$5" >"$work/$name.script"
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level01 --script "$work/$name.script" \
    --frames 1560 --dump 3:"$work/$name-help.json" --dump 9:"$work/$name-grid.json" \
    --dump 20:"$work/$name-bonus.json" --dump 1480:"$work/$name-timeup.json" --dump 1555:"$work/$name-after.json" \
    --screenshot 3:"$work/$name-help.png" --screenshot 9:"$work/$name-grid.png" \
    --screenshot 13:"$work/$name-pop.png" --screenshot 24:"$work/$name-bonus.png" \
    --screenshot 1480:"$work/$name-timeup.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-grid.json" '"class": "Level01"' || fail "$name: Level01 is not running"
  [ "$(count "$work/$name-grid.json" '"class": "Frog"')" = 4 ] || fail "$name: the first grid is not 4 frogs"
  has "$work/$name-grid.json" '"file": "paper_background' || fail "$name: no paper background"
  [ "$(count "$work/$name-bonus.json" '"class": "Frog"')" = 6 ] || fail "$name: the second grid is not 6 frogs"
  has "$work/$name-bonus.json" '"text": "+1"' || fail "$name: no +1 bonus label"
  has "$work/$name-bonus.json" '"text": "second"' || fail "$name: no seconds label"
  has "$work/$name-timeup.json" "\"text\": \"Time's up!\"" || fail "$name: no time-up text"
  # The hand-over: without a results screen wired in, the level logs its score; with one,
  # the results screen follows.
  if has "$work/$name.err" "Level01 ends with"; then
    has "$work/$name.err" "Level01 ends with 27 points" || fail "$name: the play did not end with 27 points"
  else
    has "$work/$name-after.json" '"class": "ScoreScreen"' || fail "$name: no hand-over after time-up"
  fi
  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: the first launch shows no help"
  has "$work/$name-grid.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  expect_shots "$name" "$2" "$3" help grid pop bonus timeup
done

e2e_end "level01"
