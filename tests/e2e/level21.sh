#!/usr/bin/env bash
# End to end: the two-player volleyball mini-game on the three devices, opened with
# --dev play:Level21. A tap closes the help of the first entry; then the red frog is dragged to
# the right and back (the go text has faded, so a finger grabs it) and let go where it stood.
# After that nobody plays: every serve falls beside the frogs, so the points alternate from
# whichever half the random first serve came, one player reaches 5 at the ninth point and the
# match ends on the two-player result screen, whoever won.
#   level21.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H FX FY: the help closed by a tap at frame 4; the red frog's body centre at (FX, FY)
# (points from the bottom) grabbed at frame 50, dragged 60 points right by frame 70 and back by
# frame 100, let go at 101. View points, origin top-left.
script() {
  awk -v w="$1" -v h="$2" -v fx="$3" -v fy="$4" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    y = h - fy
    printf "50 down 2 %.3f %.3f\n", fx, y
    for (f = 51; f <= 70; f++) printf "%d move 2 %.3f %.3f\n", f, fx + 3 * (f - 50), y
    for (f = 81; f <= 100; f++) printf "%d move 2 %.3f %.3f\n", f, fx + 60 - 3 * (f - 80), y
    printf "101 up 2 %.3f %.3f\n", fx, y
  }'
}

# red_x DUMP: the x of the red frog's standing or catching picture, whichever is visible.
red_x() {
  jq -r '[.. | objects | select((.frame == "level_21_frog_red_0.png" or .frame == "level_21_frog_red_1.png") and .visible)][0].position[0]' "$1"
}

# A point on the red frog's body circle near its centre (frame width / 2, frame height / 2 +
# 0.002 H), the frames being 90 x 118 points (180 x 236 on a tablet, drawn 1.2 times there).
for device in "phone 480 320 45 51" "phone-tall 568 320 45 51" "tablet 1024 768 108 143"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" "$5" >"$work/$name.script"
  late=()
  for f in $(seq 1800 100 2800); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level21 --script "$work/$name.script" \
    --frames 2900 --dump 3:"$work/$name-help.json" --dump 30:"$work/$name-go.json" --dump 49:"$work/$name-rest.json" \
    --dump 70:"$work/$name-drag.json" --dump 2890:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 30:"$work/$name-go.png" --screenshot 70:"$work/$name-drag.png" \
    --screenshot 190:"$work/$name-serve.png" --screenshot 260:"$work/$name-point.png" \
    --screenshot 2890:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-go.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-go.json" '"class": "Level21"' || fail "$name: Level21 is not running"
  texts "$work/$name-go.json" | grep -qx "Go!" || fail "$name: no go text"
  texts "$work/$name-go.json" | grep -qx "0:0" || fail "$name: the score does not start at 0:0"
  [ "$(jq '[.. | objects | select(.class == "LayerColor" and .opacity == 128)] | length' "$work/$name-go.json")" = 1 ] ||
    fail "$name: no count-down overlay"
  [ "$(jq '[.. | objects | select(.class == "LayerColor" and .opacity == 128)] | length' "$work/$name-rest.json")" = 0 ] ||
    fail "$name: the count-down overlay stayed"
  for frame in level_21_frog_red_0.png level_21_frog_blue_0.png snood.png grass.png top-box.png; do
    has "$work/$name-rest.json" "\"frame\": \"$frame\"" || fail "$name: no $frame"
  done
  before=$(red_x "$work/$name-rest.json")
  after=$(red_x "$work/$name-drag.json")
  awk -v a="$before" -v b="$after" 'BEGIN { exit !(b > a + 20) }' || fail "$name: the drag did not move the red frog ($before to $after)"
  has "$work/$name-end.json" '"class": "ScoreScreenSumo"' || fail "$name: the result screen did not follow"
  texts "$work/$name-end.json" | grep -Eqx "Red frog wins!|Blue frog wins!" || fail "$name: no winner on the result screen"
  grep -Eq "Level21 ends with 0 points \(red [45], blue [45]\)" "$work/$name.err" || fail "$name: the match did not end 5:4"
  [ "$(grep -c "Level21 ends with" "$work/$name.err")" = 1 ] || fail "$name: the match was handed over more than once"
  expect_shots "$name" "$2" "$3" help go drag serve point end
done

e2e_end "level21"
