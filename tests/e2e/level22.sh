#!/usr/bin/env bash
# End to end: the underwater ascent on the three devices, opened with --dev play:Level22, and
# once from the level select. After the help, a press on the right button starts the play and
# moves the frog one lane, two presses on the left one bring it two lanes back: every move
# ends on a lane centre (0.1 w + 0.2 w x lane) on every screen width. The chunks of the tile
# map scroll down from the top edge. The clock is 10,000 s, so the script jumps it ahead with
# one long frame (an advance line) to a few seconds before its end: the last seconds count
# down, "time up" shows and the results screen follows, with 0 points.
#   level22.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

frog_x() { jq -r '[.. | objects | select(.class == "Level22FrogSprite")][0].position[0]' "$1" 2>/dev/null; }
# on_lane X W LANE: X is lane LANE's centre within half a point.
on_lane() { awk -v x="$1" -v w="$2" -v l="$3" 'BEGIN { c = 0.1 * w + 0.2 * w * l; exit !(x - c < 0.5 && c - x < 0.5) }'; }

# script W H: view points, origin top-left; the buttons sit at 0.12 and 0.88 of the width,
# 0.11 of the height up from the bottom.
script() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    lx = 0.12 * w; rx = 0.88 * w; y = h - 0.11 * h
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    printf "30 down 1 %.3f %.3f\n60 up 1 %.3f %.3f\n", rx, y, rx, y
    printf "100 down 1 %.3f %.3f\n130 up 1 %.3f %.3f\n", lx, y, lx, y
    printf "140 down 1 %.3f %.3f\n170 up 1 %.3f %.3f\n", lx, y, lx, y
    # From frame 30 the clock runs: by frame 400 about 6 s have gone; 9,990 more leave 4.
    printf "400 advance 9990\n"
  }'
}

# Frames: 3 the help; 20 the water before the first press; 90, 200 the lanes; 380 the play;
# 410 after the jump; time-up near frame 630, the hand-over 1.3 s later, the results by 760.
for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1 width=$2
  script "$2" "$3" >"$work/$name.script"
  late=()
  for f in $(seq 560 20 720); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level22 --script "$work/$name.script" \
    --frames 800 --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-still.json" \
    --dump 90:"$work/$name-right.json" --dump 200:"$work/$name-left.json" --dump 410:"$work/$name-jump.json" \
    --dump 790:"$work/$name-end.json" "${late[@]}" \
    --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-still.png" \
    --screenshot 250:"$work/$name-play.png" --screenshot 380:"$work/$name-later.png" \
    --screenshot 790:"$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-still.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-still.json" '"class": "Level22"' || fail "$name: Level22 is not running"
  has "$work/$name-still.json" '"text": "10000.00"' || fail "$name: the clock does not show 10,000 s before the first press"
  [ "$(count "$work/$name-still.json" '"class": "Level22InteractiveSprite"')" -ge 3 ] ||
    fail "$name: the first chunk of the tile map is not on stage"
  has "$work/$name-still.json" '"class": "ParticleSystem"' || fail "$name: no bubbles"
  on_lane "$(frog_x "$work/$name-still.json")" "$width" 2 || fail "$name: the frog does not start in the middle lane"
  on_lane "$(frog_x "$work/$name-right.json")" "$width" 3 ||
    fail "$name: the right button did not put the frog on the next lane ($(frog_x "$work/$name-right.json"))"
  on_lane "$(frog_x "$work/$name-left.json")" "$width" 1 ||
    fail "$name: two presses on the left button did not put the frog two lanes back ($(frog_x "$work/$name-left.json"))"
  has "$work/$name-right.json" '"text": "10000.00"' && fail "$name: the first press did not start the clock"
  has "$work/$name-jump.json" '"text": "0[0-9]\.[0-9][0-9]"' || fail "$name: the long frame did not bring the clock near its end"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  grep -q "Level22 ends with 0 points" "$work/$name.err" || fail "$name: the play was not handed over with 0 points"
  grep -q "tile map" "$work/$name.err" && fail "$name: the tile map was not read: $(grep "tile map" "$work/$name.err")"
  expect_shots "$name" "$2" "$3" help still play later end
done

# From the level select: item 24 is the ascent, open from 36 stars (twelve levels of three).
{
  echo '<key>FirstLaunch</key><false/><key>Levels</key><dict>'
  for level in 01 02 03 04 05 06 07 08 10 11 13 14; do
    echo "<key>Level$level</key><dict><key>Stars</key><integer>3</integer><key>BestScore</key><integer>100</integer></dict>"
  done
  echo '</dict>'
} | write_profile "$work/data-select"
printf '150 down 1 240 160\n154 up 1 240 160\n' >"$work/select.script"
"$bsk" --offscreen --device phone --data-dir "$work/data-select" --launch-level 24 --frames 300 \
  --script "$work/select.script" --dump 100:"$work/select-100.json" --dump 290:"$work/select-290.json" \
  --screenshot 100:"$work/select-box.png" --screenshot 290:"$work/select-level.png" \
  >"$work/select.out" 2>"$work/select.err" || fail "select: bsk exited $?: $(grep -v ALSA "$work/select.err" | head -5)"
has "$work/select-100.json" '"class": "SelectLevelScreen"' || fail "select: no level select at frame 100"
has "$work/select-100.json" '"frame": "level_icon_22.png"' || fail "select: the ascent's box is not shown"
has "$work/select-290.json" '"class": "Level22"' || fail "select: the ascent's box did not start it"
has "$work/select-290.json" '"class": "TooltipLayer"' || fail "select: no help on the ascent's first entry"
expect_shots select 480 320 box level

e2e_end "level22"
