#!/usr/bin/env bash
# End to end: the toy-factory mini-game on the three devices, opened with --dev play:Level19.
# Which slot holds the right toy is drawn at random, so the script taps the slots of toy rows
# of every length in turn (right taps score and bring the next row, wrong ones lock for a
# moment) and asserts only what holds for every draw: the first pattern's two toys and two
# boxes stand, the clock starts with the first tap, time runs out, and the results follow
# with the points of the play.
#   level19.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H TOY: view points, origin top-left; TOY the toy's height in points.
script() {
  awk -v w="$1" -v h="$2" -v toy="$3" 'BEGIN {
    # A first entry opens the help: a tap beside the belts closes it.
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h * 0.3, w / 2, h * 0.3
    y = h - (h * 0.52 + 0.65 * toy)
    # The slot places of rows of 2 and of 3 toys (0.5 w +- 0.1 w; 0.5 w, +- 0.2 w), a tap
    # every 1.15 s: longer than a wrong toy locks the belt (0.7 s for the cross, 0.4 s for the
    # new row), so every tap counts.
    n = split("0.4 0.6 0.4 0.6 0.3 0.5 0.7", fr, " ")
    for (i = 1; i <= n; ++i) xs[i - 1] = w * fr[i]
    k = 0
    for (frame = 30; frame < 1300; frame += 69) {
      x = xs[k++ % n]
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", frame, x, y, frame + 1, x, y
    }
  }'
}

# Frames: 3 the help; 20 the first pattern; 30 the first tap starts the clock; taps every
# 1.15 s until frame 1300; time-up 20 s after frame 30 plus every row's bonus; the hand-over
# 1.3 s later.
for device in "phone 480 320 44" "phone-tall 568 320 44" "tablet 1024 768 88"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" >"$work/$name.script"
  late=()
  for f in $(seq 1200 20 2240); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level19 --script "$work/$name.script" \
    --frames 2300 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-start.json" --dump 2280:"$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-start.png" \
    --screenshot 34:"$work/$name-tap.png" --screenshot 300:"$work/$name-play.png" \
    --screenshot 2280:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-start.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-start.json" '"class": "Level19"' || fail "$name: Level19 is not running"
  [ "$(count "$work/$name-start.json" '"class": "Level19Toy"')" = 2 ] || fail "$name: the first toy row is not 2 toys"
  [ "$(count "$work/$name-start.json" '"frame": "level-19-box2.png"')" = 2 ] || fail "$name: the first row is not 2 boxes"
  [ "$(count "$work/$name-start.json" '"class": "Level19Transporter"')" = 2 ] || fail "$name: not two belts"
  has "$work/$name-start.json" '"file": "level19-bg' || fail "$name: no toy-factory background"
  has "$work/$name-start.json" '"text": "20.00"' || fail "$name: the clock ran before the first tap"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level19 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help start tap play end
done

e2e_end "level19"
