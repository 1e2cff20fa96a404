#!/usr/bin/env bash
# End to end: holding the settings' reset button resets the progress and Game Center with it,
# on the three devices (headless). A fresh profile earns every badge and reports them (the
# development option badge-test); the next launch holds reset for 3 s and confirms the alert;
# a third launch, whose login loads the achievements again, finds no badge at all.
#   progress_reset.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and scripts are left there for a look.
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

badges() { grep -c '<key>level[0-9]' "$1/UserDefaults.plist" 2>/dev/null; }
achievements() { jq '.achievements | length' "$1/game_center.json" 2>/dev/null; }

# Frames: the splash ends at 90; the settings button is tapped at 120 and the settings are up
# 30 frames later; the reset button (at 0.17 of the height from the bottom) is held from 170
# to 360, and the reset alert comes up after 3 s of it, near 350.
hold_reset() {  # hold_reset W H: the script up to the released reset button
  local x=$(($1 / 2)) y
  y=$(awk -v h="$2" 'BEGIN { printf "%d", h * (1 - 0.17) }')
  echo "120 tap-frame settings.png"
  printf '170 down 1 %d %d\n360 up 1 %d %d\n' "$x" "$y" "$x" "$y"
}

for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  name=$1 w=$2 h=$3
  data="$work/data-$name"

  # 1. A fresh profile: the intro tapped away, every badge earned and reported after the login.
  intro_tap 96 >"$work/$name-earn.script"
  "$bsk" --headless --device "$name" --data-dir "$data" --dev badge-test --script "$work/$name-earn.script" \
    --frames 200 >/dev/null 2>"$work/$name-earn.err" || fail "$name earn: bsk exited $?: $(cat "$work/$name-earn.err")"
  earned=$(badges "$data")
  [ "${earned:-0}" -ge 50 ] || fail "$name: the badge test earned ${earned:-0} badges"
  [ "$(achievements "$data")" -ge 50 ] 2>/dev/null || fail "$name: Game Center holds $(achievements "$data") achievements"

  # 2a. Where the reset alert puts its confirm button (index 1, the right one of two).
  hold_reset "$w" "$h" >"$work/$name-alert.script"
  cp -r "$data" "$data-look"
  "$bsk" --headless --device "$name" --data-dir "$data-look" --script "$work/$name-alert.script" --frames 372 \
    --dump 370:"$work/$name-alert.json" >/dev/null 2>"$work/$name-alert.err" ||
    fail "$name alert: bsk exited $?: $(cat "$work/$name-alert.err")"
  ok=$(jq -r '[.. | objects | select(.class == "OverlayButton" and .tag == 1)][0].position | "\(.[0]) \(.[1])"' \
    "$work/$name-alert.json" 2>/dev/null)
  case $ok in *[0-9]*) ;; *) fail "$name: no reset alert after holding the button"; continue ;; esac
  set -- $ok
  ok_x=$1 ok_y=$(awk -v h="$h" -v y="$2" 'BEGIN { printf "%.1f", h - y }')

  # 2b. The same hold, then the confirm button.
  { hold_reset "$w" "$h"; printf '380 down 1 %s %s\n382 up 1 %s %s\n' "$ok_x" "$ok_y" "$ok_x" "$ok_y"; } >"$work/$name-reset.script"
  "$bsk" --headless --device "$name" --data-dir "$data" --script "$work/$name-reset.script" --frames 420 \
    >/dev/null 2>"$work/$name-reset.err" || fail "$name reset: bsk exited $?: $(cat "$work/$name-reset.err")"
  [ "$(badges "$data")" = 0 ] || fail "$name: $(badges "$data") badges left after the reset"
  [ "$(achievements "$data")" = 0 ] || fail "$name: Game Center keeps $(achievements "$data") achievements after the reset"

  # 3. A new launch logs in and loads the achievements: still none.
  "$bsk" --headless --device "$name" --data-dir "$data" --frames 200 --dump 190:"$work/$name-after.json" \
    >/dev/null 2>"$work/$name-after.err" || fail "$name after: bsk exited $?: $(cat "$work/$name-after.err")"
  [ "$(badges "$data")" = 0 ] || fail "$name: the badges come back after the reset ($(badges "$data"))"
  has "$work/$name-after.json" '"class": "MainScreen"' || fail "$name: no main screen after the reset"
  has "$work/$name-after.json" '"frame": "ach-not1.png"' && fail "$name: the main screen counts unseen badges"
done

e2e_end "progress reset"
