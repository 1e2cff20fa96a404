#!/usr/bin/env bash
# End to end: the achievements screen's leaderboard button opens the leaderboards over the
# screen, on the three devices, offscreen, in English (and Japanese on the phone). The local
# game service holds scores on the first two boards (the first two mini-games of the level
# select). The next arrow shows the second board, a badge tapped meanwhile opens no card under
# the overlay, and "Done" leaves the achievements screen as it was.
#   leaderboards.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and screenshots are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"
languages="$e2e_dir/../../assets/data/languages"

# Frames: the achievements screen stands alone from about frame 155 and the Game Center login
# of the launch has answered by then; the overlay comes up with the tap at 180.
open_at=110
button_at=180
first_at=190
next_at=195
badge_at=200
second_at=210
done_at=215
back_at=225
frames=230

# profile FOLDER LANGUAGE: a later launch, and scores kept by the local game service.
profile() {
  write_profile "$1" <<PLIST
      <key>FirstLaunch</key><false/>
      <key>Language</key><string>$2</string>
PLIST
  cat >"$1/game_center.json" <<JSON
{"leaderboards": {"brisklet.leaderboard.level01": [{"value": 98765, "time": 1700000000}, {"value": 4200, "time": 1700000001}],
                  "brisklet.leaderboard.level06": [{"value": 1234567890, "time": 1700000000}]},
 "achievements": {}}
JSON
}

# tap FRAME X Y: the script lines of a tap there (points, origin top-left).
tap() { printf '%d down 1 %s %s\n%d up 1 %s %s\n' "$1" "$2" "$3" "$(($1 + 1))" "$2" "$3"; }

# button DUMP TAG HEIGHT: where the overlay's button with TAG is (view points, "X Y").
button() {
  jq -r "[.. | objects | select(.class == \"OverlayButton\" and .tag == $2)][0].bounds |
         \"\(.[0] + .[2] / 2) \($3 - .[1] - .[3] / 2)\"" "$1" 2>/dev/null
}

# The title texts of the overlay's board (the first bold label in its panel).
title_of() { jq -r '[.. | objects | select(.class == "LeaderboardOverlay")][0] | [.. | objects | select(.class == "LabelTTF")][0].text' "$1" 2>/dev/null; }

for run in "phone 480 320 en" "phone 480 320 ja" "phone-tall 568 320 en" "tablet 1024 768 en"; do
  set -- $run
  device=$1 w=$2 h=$3 language=$4
  name="$device-$language"
  first=$(jq -r .LevelTitle01 "$languages/$language.json")
  second=$(jq -r .LevelTitle06 "$languages/$language.json")

  # Where the arrows and "Done" stand: a first run up to the overlay.
  profile "$work/look-$name" "$language"
  printf '%d tap-frame achievements.png\n%d tap-frame leaderboard.png\n' $open_at $button_at >"$work/$name-look.script"
  "$bsk" --offscreen --device "$device" --data-dir "$work/look-$name" --frames $((first_at + 1)) \
    --script "$work/$name-look.script" --dump $first_at:"$work/$name-look.json" >/dev/null 2>"$work/$name-look.err" ||
    fail "$name look: bsk exited $?: $(cat "$work/$name-look.err")"
  next=$(button "$work/$name-look.json" 3 "$h")
  done_button=$(button "$work/$name-look.json" 1 "$h")
  case "$next $done_button" in *[0-9]*" "*[0-9]*" "*[0-9]*" "*[0-9]*) ;; *)
    fail "$name: the leaderboard button put up no overlay with arrows and Done"; continue ;;
  esac

  data="$work/data-$name"
  profile "$data" "$language"
  {
    printf '%d tap-frame achievements.png\n%d tap-frame leaderboard.png\n' $open_at $button_at
    tap $next_at $next
    echo "$badge_at tap-frame achiev_not_done.png"
    tap $done_at $done_button
  } >"$work/$name.script"
  "$bsk" --offscreen --device "$device" --data-dir "$data" --frames $frames --script "$work/$name.script" \
    --dump $first_at:"$work/$name-first.json" --dump $second_at:"$work/$name-second.json" \
    --dump $back_at:"$work/$name-back.json" --screenshot $first_at:"$work/$name-first.png" \
    --screenshot $second_at:"$work/$name-second.png" --screenshot $back_at:"$work/$name-back.png" \
    >"$work/$name.out" 2>"$work/$name.err" || fail "$name: bsk exited $?: $(cat "$work/$name.err")"

  has_class "$work/$name-first.json" LeaderboardOverlay || fail "$name: no leaderboard overlay after the button"
  has_class "$work/$name-first.json" AchievementScreen || fail "$name: the achievements screen is not under the overlay"
  [ "$(title_of "$work/$name-first.json")" = "$first" ] || fail "$name: the first board is '$(title_of "$work/$name-first.json")', not '$first'"
  texts "$work/$name-first.json" | grep -qx 98765 || fail "$name: the first board does not show its best score"
  [ "$(title_of "$work/$name-second.json")" = "$second" ] || fail "$name: the next arrow shows '$(title_of "$work/$name-second.json")', not '$second'"
  texts "$work/$name-second.json" | grep -qx 1234567890 || fail "$name: the second board does not show its score"
  texts "$work/$name-second.json" | grep -qx 98765 && fail "$name: the first board's rows stay on the second"
  has_class "$work/$name-second.json" PopUpSprite && fail "$name: a badge under the overlay opened its card"
  has_class "$work/$name-back.json" LeaderboardOverlay && fail "$name: Done did not take the overlay down"
  has_class "$work/$name-back.json" AchievementScreen || fail "$name: Done did not go back to the achievements screen"
  has_class "$work/$name-back.json" PopUpSprite && fail "$name: a card is open after Done"
  expect_shots "$name" "$w" "$h" first second back
done

e2e_end "leaderboards"
