#!/usr/bin/env bash
# End to end: from the main screen to the achievements screen and back, on the three devices,
# in English and Japanese, offscreen. The player holds a few badges and has not seen two of
# them. The achievements button opens the screen through the wait overlay; a tap on a badge
# opens its card, the card's cross closes it, and the back button returns to the main screen.
#   achievements.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and screenshots are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# Frames: the main screen shows from frame 91; the wait overlay lasts 0.2 s and the fade
# 0.5 s, so the achievements screen stands alone from about frame 155; the card has grown by
# frame 200; the back fade is over by frame 275.
open_at=110
screen_at=170
badge_at=175
card_at=200
cross_at=205
closed_at=215
back_at=220
main_at=275
frames=285
# The back button fades to the scene the application gives InterfaceLayer at launch; until
# the launch sets it the button stays put and the last step is not checked.
back_is_wired=1

# profile FOLDER LANGUAGE: three badges earned, two of them unseen.
profile() {
  write_profile "$1" <<PLIST
      <key>FirstLaunch</key><false/>
      <key>Language</key><string>$2</string>
      <key>NotVisibleBadgesCount</key><integer>2</integer>
      <key>Badges</key>
      <dict>
        <key>level01_trick</key><true/>
        <key>level02_highscore</key><true/>
        <key>level03_total</key><true/>
      </dict>
PLIST
}

# device name, width, height, and where the card's cross is (points from the top-left): the
# card stands at the window centre, its cross at 0.91 and 0.88 of the card picture
# (360 x 250 points on a phone, its "-hd" 720 x 500 on a tablet).
for device in "phone 480 320 388 65" "phone-tall 568 320 432 65" "tablet 1024 768 807 194"; do
  set -- $device
  for language in en ja; do
    name="$1-$language"
    data="$work/data-$name"
    profile "$data" "$language"
    cat >"$work/$name.script" <<SCRIPT
$open_at tap-frame achievements.png
$badge_at tap-frame achiev_not_done.png
$cross_at down 1 $4 $5
$((cross_at + 1)) up 1 $4 $5
$back_at tap-frame arrow.png
SCRIPT
    "$bsk" --offscreen --device "$1" --data-dir "$data" --frames $frames --script "$work/$name.script" \
      --dump 100:"$work/$name-main.json" --dump $screen_at:"$work/$name-screen.json" \
      --dump $card_at:"$work/$name-card.json" --dump $closed_at:"$work/$name-closed.json" \
      --dump $main_at:"$work/$name-back.json" \
      --screenshot $screen_at:"$work/$name-screen.png" --screenshot $card_at:"$work/$name-card.png" \
      --screenshot $main_at:"$work/$name-back.png" >"$work/$name.out" 2>"$work/$name.err" ||
      fail "$name: bsk exited $?: $(cat "$work/$name.err")"

    has "$work/$name-main.json" '"class": "MainScreen"' || fail "$name: no main screen at frame 100"
    has "$work/$name-screen.json" '"class": "AchievementScreen"' || fail "$name: the achievements screen did not open"
    has "$work/$name-screen.json" '"class": "MainScreen"' && fail "$name: the main screen is still there"
    # 54 badges of visible mini-games, three earned.
    [ "$(count "$work/$name-screen.json" '"frame": "achiev_not_done.png"')" -ge 51 ] ||
      fail "$name: the unearned badges are missing"
    has "$work/$name-screen.json" '"frame": "badge_level02_highscore.png"' || fail "$name: an earned badge is not shown"
    has "$work/$name-screen.json" '3/54' || fail "$name: the count of earned badges is not 3/54"
    has "$work/$name-card.json" '"class": "PopUpSprite"' || fail "$name: the tapped badge opened no card"
    has "$work/$name-closed.json" '"class": "PopUpSprite"' && fail "$name: the cross did not close the card"
    if [ "$back_is_wired" = 1 ]; then
      has "$work/$name-back.json" '"class": "MainScreen"' || fail "$name: the back button did not return to the main screen"
      has "$work/$name-back.json" '"class": "AchievementScreen"' && fail "$name: the achievements screen is still there"
    fi
    # Seen: the main screen's unseen-badge counter is back to 0 in the profile.
    grep -A1 "<key>NotVisibleBadgesCount</key>" "$data/UserDefaults.plist" | grep -q "<integer>0</integer>" ||
      fail "$name: entering did not mark the badges as seen"
    for shot in screen card back; do
      [ "$(png_size "$work/$name-$shot.png" 2>/dev/null)" = "$2 $3" ] || fail "$name: no $2 x $3 screenshot of the $shot"
    done
  done
done

e2e_end "achievements"
