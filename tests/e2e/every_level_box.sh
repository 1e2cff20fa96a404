#!/usr/bin/env bash
# End to end: every mini-game's box on the level select starts that mini-game. A player with
# three stars in every scored mini-game (enough to open every box) is launched as from a
# notification at each box's item; a tap on the centred box at frame 150 starts the mini-game
# after the loading overlay (1.0 s, then a 0.5 s fade). Headless, on the phone: the boxes are the
# same on every device and the mini-games' own scripts cover the devices.
#   every_level_box.sh BSK_EXECUTABLE [KEEP_FOLDER]
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# Item of the level-select sequence and the mini-game its box holds.
boxes="0:01 1:06 2:02 3:10 4:03 5:07 6:08 7:12 8:05 10:04 11:09 12:17 13:13 14:18 15:15 16:11 17:14
18:19 19:20 20:16 21:23 23:21 24:22 25:24"

profile() {
  echo '<key>FirstLaunch</key><false/><key>Levels</key><dict>'
  for n in 01 02 03 04 05 06 07 08 09 11 12 13 14 15 16 17 19 20 23; do
    echo "<key>Level$n</key><dict><key>Stars</key><integer>3</integer><key>BestScore</key><integer>100</integer></dict>"
  done
  echo '</dict>'
}

printf '150 down 1 240 160\n154 up 1 240 160\n' >"$work/tap.txt"
for box in $boxes; do
  item=${box%%:*} level=Level${box##*:}
  profile | write_profile "$work/data-$item"
  "$bsk" --headless --device phone --data-dir "$work/data-$item" --launch-level "$item" --script "$work/tap.txt" \
    --frames 320 --dump 140:"$work/$item-select.json" --dump 310:"$work/$item-level.json" \
    >"$work/$item.out" 2>"$work/$item.err" &
done
wait
for box in $boxes; do
  item=${box%%:*} level=Level${box##*:}
  has "$work/$item-select.json" '"class": "SelectLevelScreen"' || fail "item $item: no level select"
  has_class "$work/$item-level.json" "$level" || fail "item $item: its box did not start $level"
  has "$work/$item-level.json" '"class": "SelectLevelScreen"' && fail "item $item: the level select is still there"
done

e2e_end "every level box"
