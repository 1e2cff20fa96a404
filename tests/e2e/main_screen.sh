#!/usr/bin/env bash
# End to end: the main screen on the three devices for a fresh profile, a middle rank and the
# top rank (with unseen badges), in a character language, its buttons, and the development
# option that earns every badge.
#   main_screen.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and screenshots are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# profile DATA_FOLDER EXPERIENCE UNSEEN LANGUAGE: a profile as an earlier run left it.
profile() {
  write_profile "$1" <<EOF
      <key>Language</key><string>$4</string>
      <key>MusicStatus</key><true/>
      <key>FirstLaunch</key><false/>
      <key>SoundStatus</key><true/>
      <key>RankStatus</key><real>$2</real>
      <key>NotVisibleBadgesCount</key><integer>$3</integer>
EOF
}

# run NAME DATA_FOLDER FRAMES ARGS...: the dump at frame 100 (and a screenshot offscreen).
run() {
  local name=$1 data=$2 frames=$3
  shift 3
  local shots=()
  case " $* " in *" --offscreen "*) shots=(--screenshot 100:"$work/$name.png") ;; esac
  "$bsk" --data-dir "$data" --frames "$frames" --dump 100:"$work/$name.json" "${shots[@]}" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" || fail "$name: bsk $* exited $?: $(cat "$work/$name.err")"
}

for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1 width=$2 height=$3

  # A fresh profile: the intro over the main screen, stopped by a tap before the dump.
  intro_tap 95 >"$work/intro.script"
  run "$name-fresh" "$work/data-$name-fresh" 110 --offscreen --device "$name" --script "$work/intro.script"
  dump="$work/$name-fresh.json"
  [ "$(visible "$dump" MainScreen)" = true ] || fail "$name-fresh: the main screen does not show after the intro"
  has "$dump" '"class": "MainScreen"' || fail "$name-fresh: no main screen"
  has "$dump" '"text": "Rank 1: ' || fail "$name-fresh: no first-rank caption"
  has "$dump" '"class": "ProgressBar"' || fail "$name-fresh: no experience bar"
  has "$dump" '"frame": "rank_01_anim0' || fail "$name-fresh: the first rank's frog does not show"
  has "$dump" '"frame": "ach-not' && fail "$name-fresh: a badge counter without unseen badges"
  has "$dump" '"frame": "arrow.png"' && fail "$name-fresh: the back button is still there"
  [ "$(png_size "$work/$name-fresh.png")" = "$width $height" ] || fail "$name-fresh: screenshot size"

  profile "$work/data-$name-middle" 100 3 en
  run "$name-middle" "$work/data-$name-middle" 110 --offscreen --device "$name"
  dump="$work/$name-middle.json"
  has "$dump" '"text": "Rank 3: ' || fail "$name-middle: no third-rank caption"
  has "$dump" '"frame": "rank_03.png"' || fail "$name-middle: no rank picture"
  has "$dump" '"frame": "rank-eye0' || fail "$name-middle: no blinking eyes"
  has "$dump" '"frame": "ach-not1.png"' || fail "$name-middle: no small badge counter"
  has "$dump" '"text": "3"' || fail "$name-middle: the counter does not say 3"

  profile "$work/data-$name-top" 5000 12 en
  run "$name-top" "$work/data-$name-top" 110 --offscreen --device "$name"
  dump="$work/$name-top.json"
  has "$dump" '"text": "Rank 10: ' || fail "$name-top: no top-rank caption"
  has "$dump" '"text": "Top rank reached!"' || fail "$name-top: no max-rank caption"
  has "$dump" '"frame": "pink_frog.png"' || fail "$name-top: no pink frog"
  has "$dump" '"frame": "pink-frog-eyes0' || fail "$name-top: the pink frog has no eyes"
  has "$dump" '"class": "ProgressBar"' && fail "$name-top: an experience bar at the top rank"
  has "$dump" '"frame": "ach-not2.png"' || fail "$name-top: no wide badge counter"

  profile "$work/data-$name-ja" 100 0 ja
  run "$name-ja" "$work/data-$name-ja" 110 --offscreen --device "$name"
  has "$work/$name-ja.json" '"class": "ScissorSprite"' || fail "$name-ja: the captions are not TrueType"
done

# The buttons (headless): the rank frog and the achievements button through the wait screen,
# settings at once.
for target in "rank_03.png SelectLevelScreen" "achievements.png AchievementScreen" "settings.png SettingsScreen"; do
  set -- $target
  profile "$work/data-tap-$2" 100 0 en
  printf '100 tap-frame %s\n' "$1" >"$work/tap-$2.script"
  "$bsk" --data-dir "$work/data-tap-$2" --headless --device phone --frames 170 --script "$work/tap-$2.script" \
    --dump 103:"$work/tap-$2-wait.json" --dump 160:"$work/tap-$2.json" >/dev/null 2>"$work/tap-$2.err" ||
    fail "tap $1: bsk exited $?: $(cat "$work/tap-$2.err")"
  if [ "$2" = SettingsScreen ]; then
    has "$work/tap-$2-wait.json" '"class": "WaitLevelScreen"' && fail "tap $1: a wait screen before the settings"
  else
    has "$work/tap-$2-wait.json" '"class": "WaitLevelScreen"' || fail "tap $1: no wait screen"
  fi
  has "$work/tap-$2.json" "\"class\": \"$2\"" || fail "tap $1: $2 does not open"
  has "$work/tap-$2.json" '"class": "MainScreen"' && fail "tap $1: the main screen is still there"
done

# Back from the settings to a new main screen.
profile "$work/data-back" 100 0 en
printf '100 tap-frame settings.png\n160 tap-frame arrow.png\n' >"$work/back.script"
"$bsk" --data-dir "$work/data-back" --headless --device phone --frames 230 --script "$work/back.script" \
  --dump 220:"$work/back.json" >/dev/null 2>"$work/back.err" || fail "back: bsk exited $?: $(cat "$work/back.err")"
has "$work/back.json" '"class": "MainScreen"' || fail "back: the settings' back button does not lead to the main screen"
has "$work/back.json" '"text": "Rank 3: ' || fail "back: the new main screen shows no rank caption"

# The badge test only with its development option.
profile "$work/data-plain" 0 0 en
run plain "$work/data-plain" 110 --headless --device phone
has "$work/data-plain/UserDefaults.plist" '<key>Badges</key>' && fail "badges earned without the badge test"
profile "$work/data-badges" 0 0 en
run badges "$work/data-badges" 110 --headless --device phone --dev badge-test
earned=$(grep -c '<key>level[0-9]' "$work/data-badges/UserDefaults.plist" 2>/dev/null)
[ "${earned:-0}" -ge 50 ] || fail "the badge test earned ${earned:-0} badges"

e2e_end "main screen"
