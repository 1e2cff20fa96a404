#!/usr/bin/env bash
# End to end: the level-select screen on the three devices, headless and offscreen. A launch
# through a notification's level number opens it after the 1.5 s splash (frame 90) at that
# item. Releasing the centred open box of the first mini-game covers the screen with the
# loading overlay, and the mini-game runs 1.0 s later after a 0.5 s fade; a star-locked box
# reached by a drag only shakes.
#   select_level.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and screenshots are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

selected_item() {  # selected_item DATA_FOLDER: the stored level-select item
  grep -A1 "<key>SelectedLevelNumber</key>" "$1/UserDefaults.plist" 2>/dev/null | sed -n 's/.*<integer>\(.*\)<\/integer>.*/\1/p'
}

for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1 width=$2 height=$3
  cx=$((width / 2)) cy=$((height / 2))
  for mode in headless offscreen; do
    run="$name-$mode"

    # Item 0 is the first mini-game, open from the start: a tap on the centred box starts it.
    printf '150 down 1 %s %s\n154 up 1 %s %s\n' "$cx" "$cy" "$cx" "$cy" >"$work/$run-tap.txt"
    shots=()
    [ "$mode" = offscreen ] && shots=(--screenshot 100:"$work/$run-select.png" --screenshot 170:"$work/$run-wait.png"
                                      --screenshot 290:"$work/$run-level.png")
    "$bsk" --"$mode" --device "$name" --data-dir "$work/data-$run" --launch-level 0 --frames 300 \
      --script "$work/$run-tap.txt" --dump 100:"$work/$run-100.json" --dump 170:"$work/$run-170.json" \
      --dump 212:"$work/$run-212.json" --dump 290:"$work/$run-290.json" "${shots[@]}" \
      >"$work/$run.out" 2>"$work/$run.err" || fail "$run: bsk exited $?: $(tail -3 "$work/$run.err")"
    has "$work/$run-100.json" '"class": "SelectLevelScreen"' || fail "$run: no level select at frame 100"
    has "$work/$run-100.json" '"class": "TouchMultiLayerItem"' || fail "$run: the level select shows no box"
    [ "$(selected_item "$work/data-$run")" = 0 ] || fail "$run: not opened at item 0"
    has "$work/$run-170.json" '"class": "WaitLevelScreen"' || fail "$run: no loading overlay after the release"
    has "$work/$run-212.json" '"class": "Level01"' && fail "$run: the mini-game shows before 1.0 s"
    has "$work/$run-290.json" '"class": "Level01"' || fail "$run: the first mini-game does not start"
    has "$work/$run-290.json" '"class": "SelectLevelScreen"' && fail "$run: the level select is still there"

    # From item 3, a drag to the right centres item 2, which needs stars: its release launches nothing.
    from=$((width * 3 / 10)) to=$((width * 8 / 10))
    {
      echo "150 down 1 $from $cy"
      for i in 1 2 3 4 5; do echo "$((150 + i)) move 1 $((from + (to - from) * i / 5)) $cy"; done
      echo "156 up 1 $to $cy"
      echo "250 down 2 $cx $cy"
      echo "254 up 2 $cx $cy"
    } >"$work/$run-locked.txt"
    shots=()
    [ "$mode" = offscreen ] && shots=(--screenshot 95:"$work/$run-unlocking.png" --screenshot 240:"$work/$run-locked.png")
    "$bsk" --"$mode" --device "$name" --data-dir "$work/data-$run-locked" --launch-level 3 --frames 330 \
      --script "$work/$run-locked.txt" --dump 320:"$work/$run-locked-320.json" "${shots[@]}" \
      >"$work/$run-locked.out" 2>"$work/$run-locked.err" || fail "$run-locked: bsk exited $?: $(tail -3 "$work/$run-locked.err")"
    [ "$(selected_item "$work/data-$run-locked")" = 2 ] || fail "$run-locked: the drag did not centre item 2"
    has "$work/$run-locked-320.json" '"class": "SelectLevelScreen"' || fail "$run-locked: the level select is gone"
    has "$work/$run-locked-320.json" '"class": "WaitLevelScreen"' && fail "$run-locked: a star-locked box launched"
    has "$work/$run-locked-320.json" '"frame": "lock_02.png"' || fail "$run-locked: no padlock shows"
  done
  expect_shots "$name-offscreen" "$width" "$height" select wait level unlocking locked
done

e2e_end "level select"
