#!/usr/bin/env bash
# End to end: the astro-frog counting mini-game on the three devices, opened with
# --dev play:Level02 (a first entry: the help comes up and a tap closes it). The
# numbers are dealt at random, so the script taps the twelve places in turn, one every
# 4 frames for about 14 s: each set is judged by whichever of its asteroids comes first in
# that round, right about one time in three, and a wrong tap deals again. Then the clock
# runs out: the "time up" overlay and the hand-over with the score (at least one right tap:
# the chance of none in some thirty deals is below 1 in 100000).
#   level02.sh BSK_EXECUTABLE [KEEP_FOLDER]
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The places as points of a 480 x 320 screen; the game scales them with the window.
places="50 90
50 190
140 50
130 130
140 230
250 40
250 255
330 50
340 130
340 230
430 90
430 190"

# script W H: from frame 30 to 900 a tap (down, up on the next frame) every 4 frames, place
# after place; view points, origin top-left.
script() {
  # The first launch of a mini-game opens its help: a tap anywhere closes it.
  printf '4 down 2 20 20\n5 up 2 20 20\n'
  echo "$places" | awk -v w="$1" -v h="$2" '
    { px[NR - 1] = $1 * w / 480; py[NR - 1] = h - $2 * h / 320 }
    END { for (f = 30; f <= 900; f += 4) {
            p = ((f - 30) / 4) % 12
            printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, px[p], py[p], f + 1, px[p], py[p]
          } }'
}

for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1
  script "$2" "$3" >"$work/$name.script"
  # Frame 3: the help of the first launch (closed by a tap at 4). Frame 28: the first set
  # shown (dealt at entry, shown 0.3 s later), before any tap.
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level02 --script "$work/$name.script" \
    --frames 2400 --dump 3:"$work/$name-help.json" --dump 28:"$work/$name-set.json" --dump 2390:"$work/$name-end.json" \
    --screenshot 3:"$work/$name-help.png" --screenshot 28:"$work/$name-set.png" --screenshot 33:"$work/$name-tap.png" \
    --screenshot 2390:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-set.json" '"class": "Level02"' || fail "$name: Level02 is not running"
  has "$work/$name-set.json" '"file": "cosmos_background' || fail "$name: no starry background"
  [ "$(count "$work/$name-set.json" '"class": "MenuItem"')" = 12 ] || fail "$name: not twelve asteroid places"
  [ "$(count "$work/$name-set.json" '"frame": "space-frog-legs')" = 1 ] || fail "$name: the frog's legs do not move"
  # Time-up: its overlay stays while no results screen replaces the level.
  has "$work/$name-end.json" "\"text\": \"Time's up!\"" || has "$work/$name-end.json" '"class": "ScoreScreen"' ||
    fail "$name: no time-up text"
  # The hand-over: without a results screen wired in, the level logs its score; with one,
  # the results screen follows.
  points=$(sed -n 's/.*Level02 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err")
  if [ -n "$points" ]; then
    [ "$points" -ge 1 ] || fail "$name: no right tap in the whole play"
  else
    has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: no hand-over after time-up"
  fi
  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: the first launch shows no help"
  has "$work/$name-set.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  expect_shots "$name" "$2" "$3" help set tap end
done

e2e_end "level02"
