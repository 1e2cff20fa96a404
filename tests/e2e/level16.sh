#!/usr/bin/env bash
# End to end: the space jet-pack mini-game on the three devices, opened with --dev play:Level16.
# Nothing moves before the first touch; then the script holds the screen for 22 frames out of
# every 50 until frame 1500 (the frog climbs and falls), then lets the frog bounce along the
# floor. Clock items add 6 s each, so the time-up comes 20 s after the first touch or later;
# the play is handed over with its score.
#   level16.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The x of the first far backdrop half and the frog's y, from a dump.
backdrop_x() { jq -r '[.. | objects | select(.frame? == "cosmo_back_01.png")][0].position[0]' "$1"; }
frog_y() { jq -r '[.. | objects | select(.frame? == "cosmo-helmet.png")][0].position[1]' "$1"; }

# script W H: the help closed by a tap at frames 4-5, then holds at the centre of the screen.
script() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    for (f = 30; f <= 1500; f += 50) printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, w / 2, h / 2, f + 22, w / 2, h / 2
  }'
}

# Frames: 3 the help of a first entry; 20 at rest; 40 thrusting (the frog rises); 300 in
# flight; from 1200 on every 60 frames a dump, to find the time-up text (shown 1.3 s) and the
# results screen that follows; the end at 4400.
for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1
  script "$2" "$3" >"$work/$name.script"
  late=()
  for f in $(seq 1200 60 4380); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level16 --script "$work/$name.script" \
    --frames 4400 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" --dump 40:"$work/$name-rise.json" \
    --dump 300:"$work/$name-fly.json" --dump 4390:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 300:"$work/$name-fly.png" --screenshot 900:"$work/$name-course.png" \
    --screenshot 4390:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has_class "$work/$name-help.json" TooltipLayer || fail "$name: no help on the first entry"
  has_class "$work/$name-rest.json" TooltipLayer && fail "$name: the help did not close"
  has_class "$work/$name-rest.json" Level16 || fail "$name: Level16 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first touch"
  [ "$(count "$work/$name-rest.json" '"class": "PatternItem"')" = 490 ] || fail "$name: the course is not 490 cells"
  has "$work/$name-rest.json" '"frame": "spaceship.png"' || fail "$name: no spaceship at the start"
  has "$work/$name-rest.json" '"frame": "cosmo-frog' || fail "$name: no frog"
  rest_x=$(backdrop_x "$work/$name-rest.json")
  fly_x=$(backdrop_x "$work/$name-fly.json")
  awk -v a="$rest_x" -v b="$fly_x" 'BEGIN { exit !(a == 0 && b < -5) }' ||
    fail "$name: the backdrop did not scroll (at rest $rest_x, flying $fly_x)"
  rest_y=$(frog_y "$work/$name-rest.json")
  rise_y=$(frog_y "$work/$name-rise.json")
  awk -v a="$rest_y" -v b="$rise_y" 'BEGIN { exit !(b > a + 5) }' || fail "$name: the frog did not rise ($rest_y, $rise_y)"
  has "$work/$name-fly.json" '"text": "20.00"' && fail "$name: the clock did not start"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level16 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help rest fly course end
done

e2e_end "level16"
