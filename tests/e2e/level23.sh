#!/usr/bin/env bash
# End to end: the window shooting gallery on the three devices, opened with --dev play:Level23.
# The arrangement is random, so the script does what holds for every draw: a first touch
# beside the windows opens them and starts the clock without shooting; then it taps every
# window of the 4 x 6 grid in turn for a few seconds, which shoots the first stage's three
# plain bandits at least (civilians never count), and lets the clock run out: the "time up"
# overlay and the hand-over to the results with 3 points or more.
#   level23.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H C D DROP: view points, origin top-left; C x D the window steps, DROP how far the
# windows sit below the grid's centre lines.
script() {
  awk -v w="$1" -v h="$2" -v c="$3" -v d="$4" -v drop="$5" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it.
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    # The first touch, beside every window: it only opens them.
    printf "20 down 1 5 %.3f\n21 up 1 5 %.3f\n", h - 5, h - 5
    k = 0
    for (f = 40; f < 520; f += 3) {
      i = int(k / 6) % 4; j = k % 6
      x = w / 2 - 2.5 * c + j * c
      y = h / 2 - 1.5 * d + i * d - drop
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, h - y, f + 1, x, h - y
      ++k
    }
  }'
}

# Frames: 3 the help; 15 the closed windows; 35 the first stage open; 60 the shooting; the
# clock runs from frame 20 for 20 s plus the bonus seconds of the stages cleared, time-up
# before frame 2300, the hand-over 1.3 s later.
for device in "phone 480 320 72 60.8 10" "phone-tall 568 320 72 60.8 10" "tablet 1024 768 153.6 145.92 20"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" "$5" "$6" >"$work/$name.script"
  late=()
  for f in $(seq 1200 20 2380); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level23 --script "$work/$name.script" \
    --frames 2420 --dump 3:"$work/$name-help.json" --dump 15:"$work/$name-closed.json" \
    --dump 35:"$work/$name-open.json" --dump 2400:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 15:"$work/$name-closed.png" \
    --screenshot 35:"$work/$name-open.png" --screenshot 60:"$work/$name-shooting.png" \
    --screenshot 2400:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-closed.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-closed.json" '"class": "Level23"' || fail "$name: Level23 is not running"
  has "$work/$name-closed.json" '"file": "level_23_bg' || fail "$name: no facade background"
  has "$work/$name-closed.json" '"text": "20.00"' || fail "$name: the clock ran before the first touch"
  [ "$(count "$work/$name-open.json" '"class": "Level23WindowSprite"')" -ge 5 ] ||
    fail "$name: the first stage has fewer than 5 figures behind windows"
  has "$work/$name-open.json" '"text": "20.00"' && fail "$name: the first touch did not start the clock"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level23 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  points=$(sed -n 's/.*Level23 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err")
  [ "${points:-0}" -ge 3 ] || fail "$name: only ${points:-0} points, the first stage's bandits were not all shot"
  expect_shots "$name" "$2" "$3" help closed open shooting end
done

e2e_end "level23"
