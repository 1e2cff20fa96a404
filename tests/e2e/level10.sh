#!/usr/bin/env bash
# End to end: the two-player sumo mini-game on the three devices, opened with --dev
# play:Level10. After the count-down two fingers play at once: the red player taps his frog
# every 6 frames, the blue player now and then (some taps in the same frame as red's); red
# walks up to blue and shoves it over its line, blue falls, and the two-player result screen
# names red the winner. A second phone run touches nothing: at time-up the frogs stand
# symmetrically and the play is a draw.
#   level10.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps, screenshots and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# script W H FROG_HEIGHT GROUND: view points, origin top-left. The count-down runs 3.6 s from
# the help's closing tap (frame 4), so play starts near frame 222.
script() {
  awk -v w="$1" -v h="$2" -v fh="$3" -v g="$4" 'BEGIN {
    printf "4 down 1 %.3f %.3f\n5 up 1 %.3f %.3f\n", w / 2, h / 2, w / 2, h / 2
    # A tap during the count-down changes nothing.
    printf "100 tap-frame sumo-red.png\n"
    by = h - (g + fh / 2)
    bx = w * 0.75 + fh / 6
    for (f = 240; f <= 600; f += 6) {
      printf "%d tap-frame sumo-red.png\n", f
      if (f % 48 == 0) printf "%d down 2 %.3f %.3f\n%d up 2 %.3f %.3f\n", f, bx, by, f + 1, bx, by
    }
  }'
}

for device in "phone 480 320 120 6.4" "phone-tall 568 320 120 6.4" "tablet 1024 768 240 69.12"; do
  set -- $device
  name=$1
  script "$2" "$3" "$4" "$5" >"$work/$name.script"
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level10 --script "$work/$name.script" \
    --frames 820 --dump 3:"$work/$name-help.json" --dump 60:"$work/$name-count.json" --dump 200:"$work/$name-go.json" \
    --dump 230:"$work/$name-start.json" --dump 800:"$work/$name-end.json" \
    --screenshot 3:"$work/$name-help.png" --screenshot 60:"$work/$name-count.png" \
    --screenshot 300:"$work/$name-push.png" --screenshot 800:"$work/$name-end.png" \
    >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has "$work/$name-count.json" '"class": "TooltipLayer"' && fail "$name: the help did not close"
  has "$work/$name-count.json" '"class": "Level10"' || fail "$name: Level10 is not running"
  has "$work/$name-count.json" '"text": "3"' || fail "$name: the count-down does not show 3"
  has "$work/$name-go.json" '"text": "Go!"' || fail "$name: no go text"
  has "$work/$name-go.json" '"text": "10.00"' || fail "$name: the clock does not stand at 10 s before the start"
  has "$work/$name-start.json" '"text": "10.00"' && fail "$name: the clock did not start after the go"
  has "$work/$name-count.json" '"frame": "sumo-red.png"' || fail "$name: no red frog"
  has "$work/$name-count.json" '"frame": "red-eyes' || fail "$name: no eyes"
  case $name in phone-tall) has "$work/$name-count.json" '"file": "sumo-bg-568h.png"' || fail "$name: no tall ring" ;; esac
  has "$work/$name-end.json" '"class": "ScoreScreenSumo"' || fail "$name: the two-player result did not follow"
  has "$work/$name-end.json" '"text": "Red frog wins!"' || fail "$name: red did not win"
  grep -q "Level10 ends with 0 points" "$work/$name.err" || fail "$name: the play was not handed over"
  expect_shots "$name" "$2" "$3" help count push end
done

# Nobody touches after the help: a draw at time-up (10 s from about frame 222, 1.3 s, the fade).
printf "4 down 1 240 160\n5 up 1 240 160\n" >"$work/draw.script"
"$bsk" --offscreen --device phone --data-dir "$work/data-draw" --dev play:Level10 --script "$work/draw.script" \
  --frames 980 --dump 960:"$work/draw-end.json" --screenshot 960:"$work/draw-end.png" \
  >"$work/draw.out" 2>"$work/draw.err" || fail "draw: bsk exited $?"
has "$work/draw-end.json" '"class": "ScoreScreenSumo"' || fail "draw: the two-player result did not follow"
has "$work/draw-end.json" '"text": "It'"'"'s a draw!"' || fail "draw: not a draw"
[ "$(count "$work/draw-end.json" '"frame": "sumo-[a-z]*.png"')" = 2 ] || fail "draw: not both frogs shown"
expect_shots draw 480 320 end

e2e_end "level10"
