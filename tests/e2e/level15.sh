#!/usr/bin/env bash
# End to end: the rail-cart mini-game on the three devices, opened with --dev play:Level15.
# The world and the coins scroll from the start while the clock stands; then the script jumps
# the orange and the green frog in turns: the first jump starts the clock, which runs out, and
# the play is handed over with the coins caught.
#   level15.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The x of every coin in a dump, smallest first.
coin_xs() {
  jq -r '.. | objects | select(.class == "Coin") | .position[0]' "$1" 2>/dev/null | sort -n
}

# script W H TABLET: a jump every 20 frames from frame 30 to 1150 (before the time-up; later
# taps could land on the results screen's buttons), left and right button in turns; the
# buttons sit at (60, 35) and (width - 60, 35) of the phone layout, (128, 84) and (896, 84) on
# a tablet; view points from the top.
script() {
  awk -v w="$1" -v h="$2" -v tablet="$3" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    lx = tablet ? 128 : 60; rx = tablet ? 896 : w - 60; y = h - (tablet ? 84 : 35)
    n = 0
    for (f = 30; f <= 1150; f += 20) {
      x = n % 2 ? rx : lx
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", f, x, y, f + 1, x, y
      n++
    }
  }'
}

# Frames: 3 the help of a first entry (closed by a tap at 4); 20 and 24 at rest, the world
# scrolling; 300 playing. The clock runs 20 s from frame 30 (every fifth coin adds 3 s).
for device in "phone 480 320 0" "phone-tall 568 320 0" "tablet 1024 768 1"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" >"$work/$name.script"
  # Late frames every 60: the time-up text stays 1.3 s, and fewer dumps keep the run short.
  late=()
  for f in $(seq 1240 60 2100); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level15 --script "$work/$name.script" \
    --frames 2150 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" \
    --dump 24:"$work/$name-rest2.json" --dump 300:"$work/$name-play.json" --dump 2140:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 300:"$work/$name-play.png" --screenshot 2140:"$work/$name-end.png" \
    >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level15"' || fail "$name: Level15 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first jump"
  has "$work/$name-rest.json" '"frame": "color-orange0001.png"' || fail "$name: no orange frog"
  has "$work/$name-rest.json" '"frame": "tachka.png"' || fail "$name: no cart"
  [ "$(coin_xs "$work/$name-rest.json" | wc -l)" -eq 3 ] || fail "$name: not three coins"
  a=$(coin_xs "$work/$name-rest.json" | head -1)
  b=$(coin_xs "$work/$name-rest2.json" | head -1)
  awk -v a="$a" -v b="$b" 'BEGIN { exit !(b < a) }' || fail "$name: the coins do not scroll before the first jump"
  has "$work/$name-play.json" '"text": "20.00"' && fail "$name: the first jump did not start the clock"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level15 ends with [0-9]* points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help rest play end
done

e2e_end "level15"
