#!/usr/bin/env bash
# End to end: the ball keep-up mini-game on the three devices, opened with --dev play:Level14.
# Nothing moves before the first touch; then the script taps just beside the ball's resting
# place every 40 frames (a kick whenever the ball is near it, otherwise only the clock's start),
# the clock runs out (clock bubbles add 5 s each) and the play is handed over with its score.
#   level14.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

ball_y() { jq -r '[.. | objects | select(.file? == "ball_with_frog.png")][0].position[1]' "$1"; }

# script W H F: the help closed by a tap at frames 4-5; then taps 10 points right of the
# ball's start (its centre at half the width, F of the height up), view points from the top.
script() {
  awk -v w="$1" -v h="$2" -v f="$3" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    for (t = 30; t <= 1400; t += 40) printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", t, w / 2 + 10, h * (1 - f), t + 1, w / 2 + 10, h * (1 - f)
  }'
}

# Frames: 3 the help of a first entry; 20 at rest; 36 just after the first kick; the clock
# runs 20 s from frame 30, so the time-up comes at frame 1230 or later; dumps every 30 frames
# from 1200 find its text (shown 1.3 s) and the results screen.
for device in "phone 480 320 0.2" "phone-tall 568 320 0.2" "tablet 1024 768 0.16"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" >"$work/$name.script"
  late=()
  for f in $(seq 1200 30 2970); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level14 --script "$work/$name.script" \
    --frames 3000 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" --dump 36:"$work/$name-kick.json" \
    --dump 2990:"$work/$name-end.json" "${late[@]}" --screenshot 3:"$work/$name-help.png" \
    --screenshot 20:"$work/$name-rest.png" --screenshot 40:"$work/$name-kick.png" --screenshot 600:"$work/$name-play.png" \
    --screenshot 2990:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has_class "$work/$name-help.json" TooltipLayer || fail "$name: no help on the first entry"
  has_class "$work/$name-rest.json" TooltipLayer && fail "$name: the help did not close"
  has_class "$work/$name-rest.json" Level14 || fail "$name: Level14 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first touch"
  has "$work/$name-rest.json" '"frame": "bubble_01.png"' || fail "$name: no bubble of the first stage"
  case $name in phone-tall) has "$work/$name-rest.json" 'level_14_background-568h.png' || fail "$name: no tall background" ;; esac
  rest=$(ball_y "$work/$name-rest.json")
  kick=$(ball_y "$work/$name-kick.json")
  awk -v a="$rest" -v b="$kick" 'BEGIN { exit !(b > a + 10) }' || fail "$name: the ball was not kicked up ($rest, $kick)"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level14 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help rest kick play end
done

e2e_end "level14"
