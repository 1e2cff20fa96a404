#!/usr/bin/env bash
# End to end: the game's start on the three devices, headless and offscreen. The publisher's
# splash comes first, the main screen follows after 1.5 s (90 frames); a launch through a
# notification's level number leads to the level select instead.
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
    run "$name-$mode" "$work/data-$name-$mode" --"$mode" --device "$name"
    expect_splash "$name-$mode"
    expect_after "$name-$mode" MainScreen
    has "$work/$name-$mode-after.json" "\"file\": \"$4\"" || fail "$name-$mode: the main screen does not show $4"
    has "$work/$name-$mode-after.json" '"text": "Rank 1: ' || fail "$name-$mode: the main screen shows no rank caption"

    # The profile is written into the data folder, the first launch marked as done.
    profile="$work/data-$name-$mode/UserDefaults.plist"
    has "$profile" "<key>ManagerProfile</key>" || fail "$name-$mode: no profile in the data folder"
    grep -A1 "<key>FirstLaunch</key>" "$profile" 2>/dev/null | grep -q "<false/>" ||
      fail "$name-$mode: the first launch is not marked as done"

    # A second launch on the same profile goes the same way.
    run "$name-$mode-again" "$work/data-$name-$mode" --"$mode" --device "$name"
    expect_after "$name-$mode-again" MainScreen

    run "$name-$mode-level" "$work/data-$name-$mode-level" --"$mode" --device "$name" --launch-level 3
    expect_splash "$name-$mode-level"
    expect_after "$name-$mode-level" SelectLevelScreen
    grep -A1 "<key>SelectedLevelNumber</key>" "$work/data-$name-$mode-level/UserDefaults.plist" 2>/dev/null |
      grep -q "<integer>3</integer>" || fail "$name-$mode-level: not opened at item 3"
    has "$work/$name-$mode-level-after.json" '"class": "MainScreen"' && fail "$name-$mode-level: the main screen shows"
  done
  expect_shots "$name-offscreen" "$2" "$3" splash after
done

# A level number the level select does not show is ignored: an ordinary start.
run beyond "$work/data-beyond" --headless --device phone --launch-level 999
expect_after beyond MainScreen

e2e_end "game start"
