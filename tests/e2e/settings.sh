#!/usr/bin/env bash
# End to end: from the main screen to the settings screen, three language presses (English to
# Japanese), on to the credits, back to the settings and back to the main screen, on the three
# devices, offscreen.
#   settings.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and screenshots are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# The splash gives way to the main screen at frame 90, under the intro movie on this fresh
# profile, which a tap at 100 stops; each fade takes 30 frames.
# tap FRAME X Y: a finger down and up two frames later, in points from the top-left.
tap() { printf '%s down 1 %s %s\n%s up 1 %s %s\n' "$1" "$2" "$3" "$(($1 + 2))" "$2" "$3"; }

for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1 w=$2 h=$3
  # The long buttons stand at x 0.5 w; language at 0.81 h and credits at 0.33 h from the bottom.
  x=$((w / 2))
  language_y=$(awk -v h="$h" 'BEGIN { printf "%d", h * (1 - 0.81) }')
  credits_y=$(awk -v h="$h" 'BEGIN { printf "%d", h * (1 - 0.33) }')
  script="$work/$name.script"
  {
    intro_tap 100
    echo "120 tap-frame settings.png"
    tap 180 "$x" "$language_y"
    tap 190 "$x" "$language_y"
    tap 200 "$x" "$language_y"
    tap 250 "$x" "$credits_y"
    echo "320 tap-frame arrow.png"
    echo "380 tap-frame arrow.png"
  } >"$script"
  "$bsk" --offscreen --device "$name" --data-dir "$work/data-$name" --script "$script" --frames 440 \
    --dump 170:"$work/$name-settings.json" --screenshot 170:"$work/$name-settings-en.png" \
    --dump 240:"$work/$name-japanese.json" --screenshot 240:"$work/$name-settings-ja.png" \
    --dump 300:"$work/$name-credits.json" --screenshot 300:"$work/$name-credits.png" \
    --dump 370:"$work/$name-back.json" --dump 430:"$work/$name-main.json" \
    >"$work/$name.out" 2>"$work/$name.err" || fail "$name: bsk exited $?: $(cat "$work/$name.err")"

  has "$work/$name-settings.json" '"class": "SettingsScreen"' || fail "$name: the settings button does not open the settings"
  has "$work/$name-settings.json" '"text": "Language"' || fail "$name: the language caption is not in English"
  has "$work/$name-settings.json" '"frame": "flag_en.png"' || fail "$name: the English flag is missing"
  has "$work/$name-japanese.json" '"frame": "flag_ja.png"' || fail "$name: three presses do not reach Japanese"
  has "$work/$name-japanese.json" '"text": "げんご"' || fail "$name: the captions are not rewritten in Japanese"
  grep -A1 "<key>Language</key>" "$work/data-$name/UserDefaults.plist" 2>/dev/null | grep -q "<string>ja</string>" ||
    fail "$name: the language is not stored"
  has "$work/$name-credits.json" '"class": "CreditsScreen"' || fail "$name: the credits button does not open the credits"
  has "$work/$name-credits.json" '"text": "BRISKLET"' || fail "$name: the credits text is missing"
  has "$work/$name-back.json" '"class": "SettingsScreen"' || fail "$name: back on the credits does not lead to the settings"
  has "$work/$name-back.json" '"class": "CreditsScreen"' && fail "$name: the credits stay after back"
  has "$work/$name-main.json" '"class": "MainScreen"' || fail "$name: back on the settings does not lead to the main screen"
  has "$work/$name-main.json" '"class": "SettingsScreen"' && fail "$name: the settings stay after back"
  expect_shots "$name" "$w" "$h" settings-en settings-ja credits
done

e2e_end "settings"
