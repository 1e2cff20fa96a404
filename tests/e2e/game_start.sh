#!/usr/bin/env bash
# End to end: the game's start on the three devices, headless and offscreen. The publisher's
# splash comes first, the main screen follows after 1.5 s (90 frames): on the first launch
# hidden under the intro movie until a tap stops it, on later launches at once; a launch
# through a notification's level number leads to the level select instead, at its first item
# when the number is beyond the items.
#   game_start.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and screenshots are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# run NAME DATA_FOLDER ARGS...: frames 30 (splash) and 100 (after it), dumped and, offscreen, shot.
run() {
  local name=$1 data=$2
  shift 2
  local shots=()
  case " $* " in *" --offscreen "*) shots=(--screenshot 30:"$work/$name-splash.png" --screenshot 100:"$work/$name-after.png") ;; esac
  "$bsk" --data-dir "$data" --frames 110 --dump 30:"$work/$name-splash.json" --dump 100:"$work/$name-after.json" \
    "${shots[@]}" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk $* exited $?: $(cat "$work/$name.err")"
}

expect_splash() {  # expect_splash NAME: the splash alone runs
  local dump="$work/$1-splash.json"
  has "$dump" '"class": "ZandrelSplashScreen"' || fail "$1: the splash is not the first scene"
  has "$dump" '"class": "MainScreen"' && fail "$1: the main screen shows during the splash"
  has "$dump" '"class": "SelectLevelScreen"' && fail "$1: the level select shows during the splash"
}

expect_after() {  # expect_after NAME SCREEN: SCREEN runs and the splash is gone
  local dump="$work/$1-after.json"
  has "$dump" "\"class\": \"$2\"" || fail "$1: $2 does not follow the splash"
  has "$dump" '"class": "ZandrelSplashScreen"' && fail "$1: the splash is still there at frame 100"
}

for device in "phone 480 320 background.png" "phone-tall 568 320 background-568h.png" "tablet 1024 768 background.png"; do
  set -- $device
  name=$1
  for mode in headless offscreen; do
    # The first launch: the intro over the hidden main screen at frame 100, stopped by a tap
    # at 102; the main screen shows at 108 (its buttons free again: the tap was the movie's).
    intro_tap 102 >"$work/intro.script"
    shown=()
    case $mode in offscreen) shown=(--screenshot 108:"$work/$name-$mode-shown.png") ;; esac
    run "$name-$mode" "$work/data-$name-$mode" --"$mode" --device "$name" --script "$work/intro.script" \
      --dump 108:"$work/$name-$mode-shown.json" "${shown[@]}"
    expect_splash "$name-$mode"
    expect_after "$name-$mode" MainScreen
    has_class "$work/$name-$mode-after.json" MoviePlayerView || fail "$name-$mode: no intro on the first launch"
    [ "$(visible "$work/$name-$mode-after.json" MainScreen)" = false ] ||
      fail "$name-$mode: the main screen shows under the intro"
    has_class "$work/$name-$mode-shown.json" MoviePlayerView && fail "$name-$mode: a tap does not stop the intro"
    [ "$(visible "$work/$name-$mode-shown.json" MainScreen)" = true ] ||
      fail "$name-$mode: the main screen does not show after the intro"
    has "$work/$name-$mode-shown.json" '"class": "WaitLevelScreen"' && fail "$name-$mode: the intro's tap reached the main screen"
    has "$work/$name-$mode-shown.json" "\"file\": \"$4\"" || fail "$name-$mode: the main screen does not show $4"
    has "$work/$name-$mode-shown.json" '"text": "Rank 1: ' || fail "$name-$mode: the main screen shows no rank caption"

    # The profile is written into the data folder, the first launch marked as done.
    profile="$work/data-$name-$mode/UserDefaults.plist"
    has "$profile" "<key>ManagerProfile</key>" || fail "$name-$mode: no profile in the data folder"
    grep -A1 "<key>FirstLaunch</key>" "$profile" 2>/dev/null | grep -q "<false/>" ||
      fail "$name-$mode: the first launch is not marked as done"

    # A second launch on the same profile goes to the visible main screen, no intro.
    run "$name-$mode-again" "$work/data-$name-$mode" --"$mode" --device "$name"
    expect_after "$name-$mode-again" MainScreen
    has_class "$work/$name-$mode-again-after.json" MoviePlayerView && fail "$name-$mode-again: the intro plays again"
    [ "$(visible "$work/$name-$mode-again-after.json" MainScreen)" = true ] ||
      fail "$name-$mode-again: the main screen is hidden"

    run "$name-$mode-level" "$work/data-$name-$mode-level" --"$mode" --device "$name" --launch-level 3
    expect_splash "$name-$mode-level"
    expect_after "$name-$mode-level" SelectLevelScreen
    grep -A1 "<key>SelectedLevelNumber</key>" "$work/data-$name-$mode-level/UserDefaults.plist" 2>/dev/null |
      grep -q "<integer>3</integer>" || fail "$name-$mode-level: not opened at item 3"
    has "$work/$name-$mode-level-after.json" '"class": "MainScreen"' && fail "$name-$mode-level: the main screen shows"
  done
  expect_shots "$name-offscreen" "$2" "$3" splash after shown
done

# A level number beyond what the level select shows opens it at its first item.
run beyond "$work/data-beyond" --headless --device phone --launch-level 999
expect_after beyond SelectLevelScreen
grep -A1 "<key>SelectedLevelNumber</key>" "$work/data-beyond/UserDefaults.plist" 2>/dev/null |
  grep -q "<integer>0</integer>" || fail "beyond: not opened at the first item"
has "$work/beyond-after.json" '"class": "MainScreen"' && fail "beyond: the main screen shows"

e2e_end "game start"
