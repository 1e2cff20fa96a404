#!/usr/bin/env bash
# End to end: the mini-game base layer on the three devices, through the frog-popping game
# (--dev play:Level01) on a fresh profile. The first entry shows the help, whose closing tap
# does not start the clock; the pause button opens the pause menu and resume shuts it; the
# help button opens the help again; "level select" puts the wait screen up and leaves (to the
# level-select screen).
#   levelbase.sh BSK_EXECUTABLE [KEEP_FOLDER]
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

for device in "phone 480 320 2" "phone-tall 568 320 2" "tablet 1024 768 1"; do
  set -- $device
  name=$1 w=$2 h=$3 k=$4
  pause_x=$((w - 70 / k)) help_x=$((w - 180 / k)) top_y=$((50 / k))
  resume_y=$(awk -v h="$h" 'BEGIN { printf "%.1f", h * 0.25 }')
  select_y=$(awk -v h="$h" 'BEGIN { printf "%.1f", h * 0.59 }')
  cx=$((w / 2)) cy=$((h / 2))
  cat >"$work/$name.script" <<SCRIPT
20 down 1 $cx $cy
21 up 1 $cx $cy
70 down 1 $pause_x $top_y
71 up 1 $pause_x $top_y
90 down 1 $cx $resume_y
91 up 1 $cx $resume_y
100 down 1 $help_x $top_y
101 up 1 $help_x $top_y
110 down 1 $cx $cy
111 up 1 $cx $cy
130 down 1 $pause_x $top_y
131 up 1 $pause_x $top_y
150 down 1 $cx $select_y
151 up 1 $cx $select_y
153 down 1 $cx $resume_y
154 up 1 $cx $resume_y
SCRIPT
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --dev play:Level01 --script "$work/$name.script" \
    --frames 230 --dump 10:"$work/$name-help.json" --dump 60:"$work/$name-closed.json" \
    --dump 75:"$work/$name-pause.json" --dump 95:"$work/$name-resumed.json" --dump 105:"$work/$name-help2.json" \
    --dump 153:"$work/$name-wait.json" --dump 228:"$work/$name-left.json" \
    --screenshot 10:"$work/$name-help.png" --screenshot 75:"$work/$name-pause.png" \
    --screenshot 153:"$work/$name-wait.png" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(grep -v ALSA "$work/$name.err" | head -5)"

  has_class "$work/$name-help.json" Level01 || fail "$name: Level01 is not running"
  has_class "$work/$name-help.json" TooltipLayer || fail "$name: no help on the first entry"
  texts "$work/$name-help.json" | grep -qx "Tap the frogs to pop them." || fail "$name: no help text"
  texts "$work/$name-help.json" | grep -qx "20.00" || fail "$name: the clock does not read 20.00"
  has_class "$work/$name-closed.json" TooltipLayer && fail "$name: the help did not close"
  texts "$work/$name-closed.json" | grep -qx "20.00" || fail "$name: the closing tap started the clock"
  [ "$(visible "$work/$name-pause.json" PauseMenu)" = true ] || fail "$name: the pause button opened no menu"
  [ "$(visible "$work/$name-resumed.json" PauseMenu)" = false ] || fail "$name: resume left the menu open"
  has_class "$work/$name-help2.json" TooltipLayer || fail "$name: the help button opened no help"
  has_class "$work/$name-wait.json" WaitLevelScreen || fail "$name: no wait screen after level select"
  has_class "$work/$name-wait.json" Level01 || fail "$name: left before the 0.2 s wait"
  has_class "$work/$name-left.json" Level01 && fail "$name: still in the mini-game"
  has_class "$work/$name-left.json" SelectLevelScreen || fail "$name: not on the level-select screen"
  expect_shots "$name" "$w" "$h" help pause wait
done

e2e_end "levelbase"
