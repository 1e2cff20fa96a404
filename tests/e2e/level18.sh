#!/usr/bin/env bash
# End to end: the balloon duel on the three devices, opened with --dev play:Level18. After the
# count-down two fingers pump at once: the red player (left half) strokes every 3 frames, the
# blue player (right half) every 9; red's balloon fills first, his frog flies off the top and
# the two-player result screen names red the winner. The clock stays hidden and never runs.
#   level18.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H T: view points, origin top-left; T is a handle's travel (0.6 of a pump body's
# height). A stroke is three moves: down half the travel, down a whole one (past the bottom:
# it counts), up one and a half (past the top), so the finger ends where it started.
script() {
  awk -v w="$1" -v h="$2" -v t="$3" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    # During the count-down a finger grabs nothing.
    printf "100 down 1 %.3f %.3f\n101 up 1 %.3f %.3f\n", w * 0.25, h * 0.4, w * 0.25, h * 0.4
    rx = w * 0.25; bx = w * 0.75; y0 = h * 0.35
    printf "240 down 1 %.3f %.3f\n240 down 2 %.3f %.3f\n", rx, y0, bx, y0
    for (s = 0; s < 45; ++s) {
      f = 242 + 3 * s
      printf "%d move 1 %.3f %.3f\n%d move 1 %.3f %.3f\n%d move 1 %.3f %.3f\n", f, rx, y0 + t / 2, f + 1, rx, y0 + 1.5 * t, f + 2, rx, y0
    }
    for (s = 0; s < 15; ++s) {
      f = 243 + 9 * s
      printf "%d move 2 %.3f %.3f\n%d move 2 %.3f %.3f\n%d move 2 %.3f %.3f\n", f, bx, y0 + t / 2, f + 3, bx, y0 + 1.5 * t, f + 6, bx, y0
    }
    printf "390 up 1 %.3f %.3f\n390 up 2 %.3f %.3f\n", rx, y0, bx, y0
  }'
}

for device in "phone 480 320 42" "phone-tall 568 320 42" "tablet 1024 768 84"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" | sort -n -s -k1,1 >"$work/$name.script"
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level18 --script "$work/$name.script" \
    --frames 820 --dump 3:"$work/$name-help.json" --dump 60:"$work/$name-count.json" --dump 300:"$work/$name-pump.json" \
    --dump 450:"$work/$name-fly.json" --dump 800:"$work/$name-end.json" \
    --screenshot 3:"$work/$name-help.png" --screenshot 60:"$work/$name-count.png" --screenshot 300:"$work/$name-pump.png" \
    --screenshot 450:"$work/$name-fly.png" --screenshot 800:"$work/$name-end.png" \
    >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-count.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-count.json" '"class": "Level18"' || fail "$name: Level18 is not running"
  has "$work/$name-count.json" '"text": "3"' || fail "$name: the count-down does not show 3"
  for frame in red_sumo_frog blue_sumo_frog red_bubble blue_bubble pump_top pump_bottom; do
    has "$work/$name-count.json" "\"frame\": \"$frame.png\"" || fail "$name: no $frame"
  done
  case $name in phone-tall) has "$work/$name-count.json" '"file": "level_18_background-568h.png"' || fail "$name: no tall background" ;; esac
  has "$work/$name-fly.json" '"frame": "boom.png"' && fail "$name: the burst did not go"
  has "$work/$name-end.json" '"class": "ScoreScreenSumo"' || fail "$name: the two-player result did not follow"
  has "$work/$name-end.json" '"text": "Red frog wins!"' || fail "$name: red did not win"
  grep -q "Level18 ends with 0 points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help count pump fly end
done

e2e_end "level18"
