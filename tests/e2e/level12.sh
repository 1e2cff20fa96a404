#!/usr/bin/env bash
# End to end: the bath mini-game on the three devices, opened with --dev play:Level12, and once on
# the phone from the level select. The clock stands until the first touch; the script rubs the
# brush (bubbles rise and drift up) and, from the third second, taps the oldest bubble every 8
# frames while it goes on rubbing: each pop leaves a soap blot and every eleventh adds 3 s. The clock runs out and the play is handed over to
# the results screen with its points.
#   level12.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H TABLET START: a tap at frame START closes the help of a first entry; from START + 16
# to START + 260 a finger rubs the brush, across the rubbing square every other frame (a bubble
# every two strokes); from START + 130 a second finger taps a bubble every 8 frames. View
# points from the top; the square's lower-left corner is (int(w/2 - 10), int(h/2 - 50)) on a
# phone and (int(w/2 - 20), int(h/2 - 164)) on a tablet, its side 50 or 100.
script() {
  awk -v w="$1" -v h="$2" -v tablet="$3" -v s="$4" 'BEGIN {
    printf "%d down 1 %.3f %.3f\n%d up 1 %.3f %.3f\n", s, w / 2, h / 2, s + 1, w / 2, h / 2
    size = tablet ? 100 : 50
    left = int(w / 2 - (tablet ? 20 : 10)); bottom = int(h / 2 + (tablet ? -164 : -50))
    y = h - (bottom + size / 2); x0 = left + 0.15 * size; x1 = left + 0.85 * size
    printf "%d down 2 %.3f %.3f\n", s + 16, x0, y
    for (i = 1; i <= 120; i++) printf "%d move 2 %.3f %.3f\n", s + 16 + 2 * i, i % 2 ? x1 : x0, y
    printf "%d up 2 %.3f %.3f\n", s + 260, x0, y
    for (t = 0; t < 16; t++) printf "%d tap-frame bubble0001.png\n", s + 130 + 8 * t
  }'
}

# check NAME START: the dumps of a play whose help closed at frame START.
check_play() {
  local name=$1
  has_class "$work/$name-rest.json" TooltipLayer && fail "$name: the help did not close"
  has_class "$work/$name-rest.json" Level12 || fail "$name: Level12 is not running"
  has "$work/$name-rest.json" '"text": "20.00"' || fail "$name: the clock runs before the first touch"
  for picture in '"file": "bath-bg_new.png"' '"file": "bath.png"' '"frame": "frog_bathroom.png"' \
    '"frame": "brush.png"' '"frame": "shower00'; do
    has "$work/$name-rest.json" "$picture" || fail "$name: no $picture"
  done
  [ "$(count "$work/$name-rub.json" '"frame": "bubble0001.png"')" -ge 10 ] || fail "$name: rubbing raised few bubbles"
  has "$work/$name-rub.json" '"file": "bubble_pop.png"' && fail "$name: a blot before any pop"
  has "$work/$name-rub.json" '"text": "20.00"' && fail "$name: the rubbing did not start the clock"
  has "$work/$name-pops.json" '"file": "bubble_pop.png"' || fail "$name: the pops left no blots"
  grep -lq '"text": "+3"' "$work/$name"-bonus-*.json || fail "$name: the eleventh pop showed no +3"
  grep -lq "\"text\": \"Time's up!\"" "$work/$name"-late-*.json || fail "$name: no time-up text"
  has "$work/$name-end.json" '"class": "ScoreScreen"' || fail "$name: the results screen did not follow"
  local points
  points=$(sed -n 's/.*Level12 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err" | head -1)
  [ -n "$points" ] || fail "$name: the play was not handed over"
  # Sixty bubbles rubbed up, sixteen taps or more popped.
  [ "${points:-0}" -ge 70 ] || fail "$name: only ${points:-0} points"
}

# run NAME DEVICE START FRAMES ARGS...: the play with dumps and screenshots around START.
run() {
  local name=$1 device=$2 s=$3 frames=$4
  shift 4
  local dumps=(--dump "$((s + 12)):$work/$name-rest.json" --dump "$((s + 120)):$work/$name-rub.json"
               --dump "$((s + 200)):$work/$name-pops.json")
  # A tap may pop several bubbles, so the eleventh pop comes with the fourth tap or later (at
  # START + 154 or after); its labels show 0.7 s.
  for f in $(seq 160 30 310); do dumps+=(--dump "$((s + f)):$work/$name-bonus-$f.json"); done
  # 20 s from the first rub and 3 s for each eleven pops: the time-up from START + 1396 on,
  # shown 1.3 s; the results by START + 2000 with up to three bonuses.
  for f in $(seq 1380 30 1950); do dumps+=(--dump "$((s + f)):$work/$name-late-$f.json"); done
  "$bsk" --offscreen --device "$device" --frames "$frames" --script "$work/$name.script" "${dumps[@]}" \
    --dump "$((frames - 10)):$work/$name-end.json" --screenshot "$((s + 12)):$work/$name-rest.png" \
    --screenshot "$((s + 120)):$work/$name-rub.png" --screenshot "$((s + 200)):$work/$name-pops.png" \
    --screenshot "$((frames - 10)):$work/$name-end.png" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"
}

for device in "phone 480 320 0" "phone-tall 568 320 0" "tablet 1024 768 1"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" 4 >"$work/$name.script"
  run "$name" "$name" 4 2004 --data-dir "$work/data-$name" --dev play:Level12 --dump 3:"$work/$name-help.json" \
    --screenshot 3:"$work/$name-help.png"
  has_class "$work/$name-help.json" TooltipLayer || fail "$name: no help on the first entry"
  check_play "$name"
  expect_shots "$name" "$2" "$3" help rest rub pops end
done

# From the level select: a profile with ten stars opens the bath's box (item 7); a launch at that
# item shows it centred after the splash, a tap on it starts the level, whose help shows on its
# first entry. The play's best score and stars are stored.
name=select
data="$work/data-$name"
write_profile "$data" <<'PLIST'
      <key>FirstLaunch</key><false/>
      <key>Levels</key>
      <dict>
        <key>Level01</key><dict><key>Stars</key><integer>3</integer><key>BestScore</key><integer>40</integer></dict>
        <key>Level06</key><dict><key>Stars</key><integer>3</integer><key>BestScore</key><integer>40</integer></dict>
        <key>Level02</key><dict><key>Stars</key><integer>2</integer><key>BestScore</key><integer>20</integer></dict>
        <key>Level03</key><dict><key>Stars</key><integer>1</integer><key>BestScore</key><integer>10</integer></dict>
        <key>Level07</key><dict><key>Stars</key><integer>1</integer><key>BestScore</key><integer>5</integer></dict>
      </dict>
PLIST
printf '150 down 1 240 160\n154 up 1 240 160\n' >"$work/$name.script"
script 480 320 0 300 >>"$work/$name.script"
run "$name" phone 300 2300 --data-dir "$data" --launch-level 7 --dump 120:"$work/$name-box.json" \
  --dump 290:"$work/$name-help.json" --screenshot 120:"$work/$name-box.png" --screenshot 290:"$work/$name-help.png"
has_class "$work/$name-box.json" SelectLevelScreen || fail "$name: no level select"
has "$work/$name-box.json" '"frame": "level_icon_12.png"' || fail "$name: the bath's box is not shown"
has_class "$work/$name-help.json" Level12 || fail "$name: the box did not start Level12"
has_class "$work/$name-help.json" TooltipLayer || fail "$name: no help on the first entry"
check_play "$name"
points=$(sed -n 's/.*Level12 ends with \([0-9]*\) points.*/\1/p' "$work/$name.err" | head -1)
best=$(sed -n '/<key>Level12<\/key>/,/<\/dict>/p' "$data/UserDefaults.plist" | grep -A1 "<key>BestScore</key>" |
  sed -n 's/.*<integer>\(.*\)<\/integer>.*/\1/p')
[ -n "$best" ] && [ "$best" = "$points" ] || fail "$name: the best score stored is '$best', the play had '$points'"
expect_shots "$name" 480 320 box help rest rub pops end

e2e_end "level12"
