#!/usr/bin/env bash
# End to end: the stick-climbing mini-game on the three devices, opened with --dev play:Level09,
# and once on the phone from the level select (a profile whose stars open its box, launched at
# its item through a notification's level number). The first rows are always pattern 0, so the
# script knows them: a jump to the right from the ground falls through a broken stick and the
# frog comes back on the row's first stick (cell 2); then right, right (the clock stick: +2 s),
# right, right, left x 5 all land. After that the rows are drawn at random and the script only
# alternates the buttons; then the clock runs out and the play is handed over with its score.
#   level09.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script FIRST W H LEFT_X RIGHT_X BUTTON_Y: a tap in the middle at FIRST - 26 (closes the help),
# the known path from FIRST, then alternating presses every 20 frames up to FIRST + 870. View
# points from the top-left.
script() {
  awk -v f0="$1" -v w="$2" -v h="$3" -v lx="$4" -v rx="$5" -v by="$6" 'BEGIN {
    printf "%d down 1 %d %d\n%d up 1 %d %d\n", f0 - 26, w / 2, h / 2, f0 - 25, w / 2, h / 2
    n = split("R R R R R L L L L L", path, " ")
    f = f0
    for (i = 1; i <= n; ++i) {
      x = path[i] == "R" ? rx : lx
      printf "%d down 1 %d %d\n%d up 1 %d %d\n", f, x, by, f + 1, x, by
      f += (i == 1 ? 60 : 30)
    }
    for (i = 0; f < f0 + 870; ++i) {
      x = i % 2 ? rx : lx
      printf "%d down 1 %d %d\n%d up 1 %d %d\n", f, x, by, f + 1, x, by
      f += 20
    }
  }'
}

# jq over a dump: the x of the frog, and whether a broken stick has dropped below its row.
frog_x() { jq -r '[.. | objects | select(.frame? // "" | test("^frog_"))][0].position[0]' "$1" 2>/dev/null; }
stick_fell() { jq -e '[.. | objects | select(.class == "Stick" and .tag == 1 and .position[1] < -1)] | length > 0' "$1" >/dev/null 2>&1; }
clocks_shown() { jq '[.. | objects | select(.frame == "level09-clock.png" and .opacity > 0)] | length' "$1" 2>/dev/null; }

# Frames, from the first press P at 30: P+13 the fall, P+38 the frog back on cell 2, P+60 the
# next jump, P+90 the jump to the clock stick (its landing test at P+103). The clock runs 20 s from P plus
# 2 s a clock landed on; alternating ends at P+870, so time-up comes by about frame 1700.
frames=1900
last=$((frames - 10))
for device in "phone 480 320 60 420 285 192" "phone-tall 568 320 60 508 285 236" "tablet 1024 768 128 896 684 415"; do
  set -- $device
  name=$1 w=$2 h=$3 cell2=$7
  script 30 "$w" "$h" "$4" "$5" "$6" >"$work/$name.script"
  late=()
  for f in $(seq 1300 40 $last); do late+=(--dump "$f:$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level09 --script "$work/$name.script" \
    --frames "$frames" --dump 3:"$work/$name-help.json" --dump 20:"$work/$name-rest.json" \
    --dump 50:"$work/$name-fall.json" --dump 85:"$work/$name-back.json" --dump 120:"$work/$name-before.json" \
    --dump 136:"$work/$name-clock.json" --dump 400:"$work/$name-play.json" --dump "$last:$work/$name-end.json" \
    "${late[@]}" --screenshot 3:"$work/$name-help.png" --screenshot 20:"$work/$name-rest.png" \
    --screenshot 50:"$work/$name-fall.png" --screenshot 136:"$work/$name-clock.png" \
    --screenshot 400:"$work/$name-play.png" --screenshot "$last:$work/$name-end.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-help.json" '"class": "TooltipLayer"' || fail "$name: no help on the first entry"
  has "$work/$name-help.json" '"frame": "game_tip_09.png"' || fail "$name: the help shows no picture"
  has "$work/$name-rest.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-rest.json" '"class": "Level09"' || fail "$name: Level09 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first press"
  for frame in stick_03_01.png stick_broken.png level09-clock.png mountains.png bg1.png cloud_01.png tree_04.png \
    jumpbutton_up_left.png jumpbutton_up_right.png; do
    has "$work/$name-rest.json" "\"frame\": \"$frame\"" || fail "$name: no $frame at rest"
  done
  ground=bottom.png
  [ "$name" = phone-tall ] && ground=bottom-568h.png
  has "$work/$name-rest.json" "\"frame\": \"$ground\"" || fail "$name: the ground is not $ground"
  stick_fell "$work/$name-fall.json" || fail "$name: the broken stick did not fall with the frog"
  [ "$(frog_x "$work/$name-back.json")" = "$cell2" ] || fail "$name: after the fall the frog is at $(frog_x "$work/$name-back.json"), not cell 2"
  [ "$(clocks_shown "$work/$name-before.json")" = 1 ] || fail "$name: pattern 0's clock is not shown before its landing"
  [ "$(clocks_shown "$work/$name-clock.json")" = 0 ] || fail "$name: the clock stays shown after its landing"
  texts "$work/$name-clock.json" | grep -qx '+2' || fail "$name: no +2 for the clock stick"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  points=$(sed -n 's/.*Level09 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err" | head -1)
  [ "${points:-0}" -ge 9 ] || fail "$name: the play was handed over with ${points:-no} points, expected the nine landings at least"
  expect_shots "$name" "$w" "$h" help rest fall clock play end
done

# From the level select: the stars of six mini-games (18) open the box of item 11, Level09 (16
# needed). Opened from a notification, the box plays its unlock first; a tap on it at 150 starts
# it through the loading overlay; it runs by frame 300 with its help, which a tap closes.
data="$work/data-select"
{
  echo "      <key>FirstLaunch</key><false/>"
  echo "      <key>Levels</key>"
  echo "      <dict>"
  for n in 01 02 03 04 05 06; do
    echo "        <key>Level$n</key><dict><key>Stars</key><integer>3</integer><key>BestScore</key><integer>100</integer></dict>"
  done
  echo "      </dict>"
  echo "      <key>UnlockTurn</key>"
  echo "      <dict>"
  for tag in 1 6 2 10 3 7 8 12 5 4; do echo "        <key>$tag</key><true/>"; done
  echo "      </dict>"
} | write_profile "$data"
{
  printf '150 down 1 240 160\n154 up 1 240 160\n'
  script 340 480 320 60 420 285
} >"$work/select.script"
"$bsk" --offscreen --device phone --data-dir "$data" --launch-level 11 --script "$work/select.script" --frames 2200 \
  --dump 140:"$work/select-140.json" --dump 170:"$work/select-170.json" --dump 305:"$work/select-level.json" \
  --dump 2190:"$work/select-end.json" --screenshot 140:"$work/select-select.png" \
  --screenshot 305:"$work/select-level.png" --screenshot 2190:"$work/select-end.png" \
  >"$work/select.out" 2>"$work/select.err" || fail "select: bsk exited $?: $(grep -v ALSA "$work/select.err" | head -5)"
has "$work/select-140.json" '"class": "SelectLevelScreen"' || fail "select: no level select at frame 140"
jq -e '[.. | objects | select(.frame == "level_icon_09.png" and .visible)] | length > 0' "$work/select-140.json" >/dev/null ||
  fail "select: the box of Level09 shows no icon: still locked"
has "$work/select-170.json" '"class": "WaitLevelScreen"' || fail "select: no loading overlay after the tap"
has "$work/select-level.json" '"class": "Level09"' || fail "select: the box did not start Level09"
has "$work/select-level.json" '"class": "TooltipLayer"' || fail "select: no help on the first play"
has "$work/select-end.json" '"class": "ScoreScreen"' || fail "select: the results screen did not follow"
grep -q "Level09 ends with [1-9][0-9]* points" "$work/select.err" || fail "select: the play was not handed over with points"
expect_shots select 480 320 select level end

e2e_end "level09"
