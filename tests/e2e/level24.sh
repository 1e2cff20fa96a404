#!/usr/bin/env bash
# End to end: the underwater maze on the three devices, opened with --dev play:Level24, then
# once from the level select. The script eats the four candies of the first grid (the first tap
# starts the 100 s clock), which brings in the second grid with its wall of urchins; there it
# eats the candy the frog stands on and one more, swims into the wall and is pushed back (the
# urchin shrinks away), swims on through the gap it left and eats the last two, which brings in
# the third grid. Then one long frame (an advance line) takes the clock to a few seconds before
# its end: the last seconds count down, "time up" shows and the results follow, with no points.
#   level24.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The frog's x in a dump: the sprite showing a frog frame.
frog_x() {
  jq -r '[.. | objects | select((.frame? // "") | test("^frog_swim"))][0].position[0]' "$1" 2>/dev/null
}

# taps W H TW TH: the taps at the centres of cells (column, row from the top) of the 11 x 6
# grid, which stands on the bottom edge, centred; view points from the top-left.
taps() {
  awk -v w="$1" -v h="$2" -v tw="$3" -v th="$4" 'BEGIN {
    # A first entry opens the help: a tap anywhere closes it.
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    split("20 1 1|60 1 4|100 9 4|150 9 1|200 9 4|250 1 4|300 1 4|350 1 1", plan, "|")
    for (k = 1; k <= 8; ++k) {
      split(plan[k], t, " ")
      x = (w - 11 * tw) / 2 + t[2] * tw + tw / 2
      y = h - ((5 - t[3]) * th + th / 2)
      printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", t[1], x, y, t[1] + 1, x, y
    }
    # From frame 21 the clock runs: by frame 420 about 6.6 s have gone; 90 more leave 3.4.
    printf "420 advance 90\n"
  }'
}

# Frames: 3 the help; 15 at rest; 40 swimming; 245 the second grid before the wall; 290 just
# pushed back; 330 the urchin gone; 400 the third grid; 560 the last seconds; time-up near frame
# 620, the results 1.3 s and a 0.5 s fade later.
frames=770
last=$((frames - 10))
for device in "phone 480 320 40 44" "phone-tall 568 320 40 44" "tablet 1024 768 80 88"; do
  set -- $device
  name=$1 width=$2 height=$3
  taps "$width" "$height" "$4" "$5" >"$work/$name.script"
  wall_x=$(awk -v w="$width" -v tw="$4" 'BEGIN { print (w - 11 * tw) / 2 + 5.5 * tw }')
  late=()
  for f in $(seq 580 20 700); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level24 --script "$work/$name.script" \
    --frames "$frames" --dump 3:"$work/$name-help.json" --dump 15:"$work/$name-rest.json" \
    --dump 40:"$work/$name-swim.json" --dump 245:"$work/$name-wall.json" --dump 290:"$work/$name-pushed.json" \
    --dump 330:"$work/$name-gap.json" --dump 400:"$work/$name-third.json" --dump "$last:$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 15:"$work/$name-rest.png" \
    --screenshot 40:"$work/$name-swim.png" --screenshot 245:"$work/$name-wall.png" \
    --screenshot 282:"$work/$name-pushed.png" --screenshot 400:"$work/$name-third.png" \
    --screenshot 560:"$work/$name-countdown.png" --screenshot 650:"$work/$name-timeup.png" --screenshot "$last:$work/$name-end.png" \
    >"$work/$name.out" 2>"$work/$name.err" || fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level24"' || fail "$name: Level24 is not running"
  has "$work/$name-rest.json" '"file": "underwater_background' || fail "$name: no water background"
  has "$work/$name-rest.json" '"text": "100.00"' || fail "$name: the clock does not stand at 100 s before the first tap"
  [ "$(count "$work/$name-rest.json" '"frame": "level_24_candy_')" = 4 ] || fail "$name: the first grid has not 4 candies"
  has "$work/$name-swim.json" '"text": "100.00"' && fail "$name: the first tap did not start the clock"
  has "$work/$name-swim.json" '"frame": "frog_swim0' || fail "$name: the frog does not stroke while it swims"
  [ "$(count "$work/$name-wall.json" '"frame": "level_24_urchin.png"')" = 5 ] ||
    fail "$name: the four candies did not bring in the second grid and its wall of five urchins"
  awk -v x="$(frog_x "$work/$name-pushed.json")" -v wall="$wall_x" 'BEGIN { exit !(x > wall) }' ||
    fail "$name: the frog went through the wall (at $(frog_x "$work/$name-pushed.json"), the wall at $wall_x)"
  [ "$(count "$work/$name-gap.json" '"frame": "level_24_urchin.png"')" = 4 ] || fail "$name: the urchin met did not shrink away"
  has "$work/$name-third.json" '"frame": "level_24_jellyfish.png"' || fail "$name: the second grid's candies did not bring in the third"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level24 ends with 0 points" "$work/$name.err" || fail "$name: the play was not handed over without points"
  expect_shots "$name" "$width" "$height" help rest swim wall pushed third countdown timeup end
done

# From the level select: a profile whose stars open the maze's box (item 25 needs 38), launched
# at that item as a notification would; a tap on the centred box starts the maze.
name=select
{
  echo '<key>UnlockTurn</key><dict><key>24</key><true/></dict><key>Levels</key><dict>'
  for level in 01 02 03 04 05 06 07 08 09 11 12 13 14 15 16 17 19 20 23; do
    echo "<key>Level$level</key><dict><key>Stars</key><integer>3</integer></dict>"
  done
  echo '</dict>'
} | write_profile "$work/data-$name"
printf '150 down 1 512 384\n154 up 1 512 384\n' >"$work/$name.script"
"$bsk" --offscreen --device tablet --data-dir "$work/data-$name" --launch-level 25 --frames 330 --script "$work/$name.script" \
  --dump 100:"$work/$name-100.json" --dump 320:"$work/$name-320.json" --screenshot 145:"$work/$name-box.png" \
  --screenshot 320:"$work/$name-level.png" >"$work/$name.out" 2>"$work/$name.err" ||
  fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"
has "$work/$name-100.json" '"class": "SelectLevelScreen"' || fail "$name: no level select at frame 100"
has "$work/$name-320.json" '"class": "Level24"' || fail "$name: the maze's box did not start the maze"
expect_shots "$name" 1024 768 box level

e2e_end "level24"
