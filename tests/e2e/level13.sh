#!/usr/bin/env bash
# End to end: the candy-bounce mini-game on the three devices, opened with --dev play:Level13.
# Nothing is thrown before the first touch; then candies come from the left, the script holds
# the right arrow for half a second and the left one for half a second (the raft moves and its
# streak shows), then leaves the raft where it is. Caught clocks may add seconds, so time-up is
# looked for in dumps every 40 frames (it shows for 78) over two minutes of play, room for many
# caught clocks; the play must then be handed over with its score.
#   level13.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The raft's x in a dump: the position of the "platform.png" sprite.
raft_x() {
  jq -r '[.. | objects | select((.file? // "") | test("platform\\.png$"))][0].position[0]' "$1" 2>/dev/null
}

# script W H AX AY BX: the help closed by a tap at 4, a tap on the pond at 30 (the start), the
# right arrow (BX, AY) held from 60 to 90 and the left one (AX, AY) from 100 to 130; view points
# from the top-left.
script() {
  awk -v w="$1" -v h="$2" -v ax="$3" -v ay="$4" -v bx="$5" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    printf "30 down 1 %.3f %.3f\n31 up 1 %.3f %.3f\n", w / 2, h / 3, w / 2, h / 3
    printf "60 down 1 %.3f %.3f\n90 up 1 %.3f %.3f\n", bx, ay, bx, ay
    printf "100 down 1 %.3f %.3f\n130 up 1 %.3f %.3f\n", ax, ay, ax, ay
  }'
}

# Frames: 3 the help; 20 at rest; 80 the raft moving right; 200 candies in flight. The clock
# runs 20 s from frame 31, plus 5 s for each clock caught (at most a handful in 20 s).
frames=7200
last=$((frames - 10))
for device in "phone 480 320 60 285 420" "phone-tall 568 320 60 285 508" "tablet 1024 768 128 684 896"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" "$5" "$6" >"$work/$name.script"
  late=()
  for f in $(seq 1200 40 $last); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level13 --script "$work/$name.script" \
    --frames "$frames" --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" \
    --dump 80:"$work/$name-move.json" --dump 200:"$work/$name-play.json" --dump "$last:$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 80:"$work/$name-move.png" --screenshot 200:"$work/$name-play.png" \
    --screenshot "$last:$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level13"' || fail "$name: Level13 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first touch"
  has "$work/$name-rest.json" '"class": "Candy"' && fail "$name: a candy was thrown before the first touch"
  has "$work/$name-rest.json" '"frame": "fruit-frog' || fail "$name: no frog"
  has "$work/$name-rest.json" '"frame": "left_arrow.png"' || fail "$name: no arrow"
  has "$work/$name-play.json" '"class": "Candy"' || fail "$name: no candy in flight after the start"
  rest=$(raft_x "$work/$name-rest.json")
  move=$(raft_x "$work/$name-move.json")
  awk -v a="$rest" -v b="$move" 'BEGIN { exit !(b > a + 50) }' ||
    fail "$name: the right arrow did not move the raft (at rest $rest, moving $move)"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level13 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help rest move play end
done

e2e_end "level13"
