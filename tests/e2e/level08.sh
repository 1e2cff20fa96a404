#!/usr/bin/env bash
# End to end: the candy-logs mini-game on the three devices, opened with --dev play:Level08.
# The candies lie on random logs, so the script snakes the frog over every log in turn (each
# tap a neighbour of the last, 12 frames apart, longer than a jump): it eats every candy it
# passes. A tap two logs away shows the wrong sign first. Then the clock runs out (each set
# eaten adds a second) and the play is handed over with its score.
#   level08.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H K: the help closed by a tap at 4, a tap on log 2 at 30 (too far: the sign), then
# from frame 50 a tap every 12 frames along 1 2 3 7 6 5 4 8 9 10 11 and back; view points from
# the top-left. A log's tap point is (W/2 + K dx, H/2 - 37 K + K (dy - 22)) from the bottom.
script() {
  awk -v w="$1" -v h="$2" -v k="$3" 'BEGIN {
    split("-129 -43 44 128", dx, " "); split("108 22 -66", dy, " ")
    split("1 2 3 7 6 5 4 8 9 10 11 10 9 8 4 5 6 7 3 2 1 0", path, " ")
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    f = 30; n = 2
    x = w / 2 + k * dx[n % 4 + 1]; y = h - (h / 2 - 37 * k + k * (dy[int(n / 4) + 1] - 22))
    printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, y, f + 1, x, y
    f = 50
    for (round = 0; round < 5; ++round)
      for (i = 1; i <= 22; ++i) {
        n = path[i]
        x = w / 2 + k * dx[n % 4 + 1]; y = h - (h / 2 - 37 * k + k * (dy[int(n / 4) + 1] - 22))
        printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, y, f + 1, x, y
        f += 12
      }
  }'
}

# Frames: 3 the help; 20 at rest on log 0; 40 the wrong sign; 300 snaking. The clock runs 20 s
# from frame 30, plus a second for every set eaten.
frames=2700
last=$((frames - 10))
for device in "phone 480 320 1" "phone-tall 568 320 1" "tablet 1024 768 2"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" >"$work/$name.script"
  late=()
  for f in $(seq 1200 40 $last); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level08 --script "$work/$name.script" \
    --frames "$frames" --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" \
    --dump 40:"$work/$name-sign.json" --dump 300:"$work/$name-play.json" --dump "$last:$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 40:"$work/$name-sign.png" --screenshot 300:"$work/$name-play.png" \
    --screenshot "$last:$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level08"' || fail "$name: Level08 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first tap"
  has "$work/$name-rest.json" '"frame": "candy_01.png"' || fail "$name: no candies"
  has "$work/$name-sign.json" 'wrong.png' || fail "$name: no wrong sign for a far log"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level08 ends with [1-9][0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over with points"
  expect_shots "$name" "$2" "$3" help rest sign play end
done

e2e_end "level08"
