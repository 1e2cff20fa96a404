#!/usr/bin/env bash
# End to end: the launcher's options, scripts, screenshots and scene dumps on the three devices.
#   launcher.sh BSK_EXECUTABLE
set -u
bsk=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"

expect_exit() {  # expect_exit CODE ARGS...
  local want=$1
  shift
  "$bsk" --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "bsk $* exited $got, expected $want: $(cat "$work/err")"
}


expect_exit 0 --help
grep -q -- "--screenshot" "$work/out" || fail "--help does not list the options"
grep -q -- "--seed N" "$work/out" || fail "--help does not list --seed"
expect_exit 2 --seed -4
expect_exit 2 --seed many
expect_exit 2 --bogus
expect_exit 2 --frames ten
expect_exit 2 --headless --offscreen
printf '5 down 1 10 10\n6 wiggle\n' >"$work/bad.txt"
expect_exit 2 --headless --script "$work/bad.txt"
grep -q "line 2" "$work/err" || fail "a bad script line is not named: $(cat "$work/err")"
expect_exit 2 --headless --script "$work/missing.txt"
# --help spells out the script lines, the newest included.
"$bsk" --help | grep -q "F advance SECONDS" || fail "--help does not give the script lines"
# A development screen the game does not have is a bad option like any other.
expect_exit 2 --headless --dev no-such-screen
grep -q "no such screen" "$work/err" || fail "an unknown --dev screen is not named: $(cat "$work/err")"
expect_exit 2 --headless --dev play:Level96
# With no display (the video system falls back to its offscreen driver), a start to be seen
# says so and fails instead of running on unseen.
SDL_VIDEODRIVER=offscreen expect_exit 1 --frames 3
grep -q "no display" "$work/err" || fail "a start without a display does not say so: $(cat "$work/err")"

# A script that touches, tells the lifecycle and quits early.
printf '1 down 1 100 100\n2 move 1 110 100\n3 up 1 110 100\n4 focus-lost\n5 focus-gained\n6 memory-warning\n8 quit\n' >"$work/ok.txt"
expect_exit 0 --headless --frames 100 --script "$work/ok.txt" --dump 7:"$work/seven.json"
grep -q '"class"' "$work/seven.json" 2>/dev/null || fail "no scene dump at frame 7"
# A tap on a frame nobody shows is an error at the end of the run.
printf '2 tap-frame no-such-frame.png\n' >"$work/tap.txt"
expect_exit 1 --headless --frames 5 --script "$work/tap.txt"

# Reproducible runs: every launch here goes through the harness's --seed 1 (common.sh). The
# flying frog's sky is dealt at random (clouds, balloons): the same seed deals it the same,
# another seed, or none, anew.
sky() {  # sky NAME EXECUTABLE [SEED]: the scene at frame 2 of the flying frog
  BSK_E2E_SEED=${3:-1} "$2" --headless --device phone --data-dir "$work/data-sky-$1" --dev play:Level04 --frames 3 \
    --dump 2:"$work/sky-$1.json" >/dev/null 2>"$work/sky-$1.err" || fail "sky $1: bsk exited $?: $(cat "$work/sky-$1.err")"
}
sky one "$bsk"
sky again "$bsk"
sky other "$bsk" 2
sky plain "$bsk_unseeded"
sky plain-again "$bsk_unseeded"
cmp -s "$work/sky-one.json" "$work/sky-again.json" || fail "one seed deals the sky two ways"
cmp -s "$work/sky-one.json" "$work/sky-other.json" && fail "two seeds deal the same sky"
cmp -s "$work/sky-plain.json" "$work/sky-plain-again.json" && fail "two launches without a seed deal the same sky"

for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  expect_exit 0 --offscreen --device "$1" --frames 3 --screenshot 2:"$work/$1.png"
  if [ -f "$work/$1.png" ]; then
    [ "$(png_size "$work/$1.png")" = "$2 $3" ] || fail "$1 screenshot is $(png_size "$work/$1.png"), expected $2 $3"
  else
    fail "no screenshot for $1"
  fi
done
# The renderer's showcase (development only) on each device: text, sheets, menu, particles.
for device in phone phone-tall tablet; do
  expect_exit 0 --offscreen --device "$device" --dev engine-showcase --frames 30 --screenshot 29:"$work/show-$device.png" \
    --dump 29:"$work/show-$device.json"
  grep -q '"text": "Tap me"' "$work/show-$device.json" 2>/dev/null || fail "the showcase on $device has no menu label"
  [ -s "$work/show-$device.png" ] || fail "no showcase screenshot on $device"
done
expect_exit 0 --offscreen --device phone --hidpi --frames 2 --screenshot 1:"$work/hd.png"
[ "$(png_size "$work/hd.png" 2>/dev/null)" = "960 640" ] || fail "the hidpi phone screenshot is not 960x640"

# Frame times: a line per frame. The main screen's pictures go up while the splash shows, so no
# frame of the running main screen uploads a texture (past the first launch: the intro's frames
# are pictures of their own).
for device in phone tablet; do
  rm -rf "$work/data"
  echo "<key>FirstLaunch</key><false/>" | write_profile "$work/data"
  expect_exit 0 --offscreen --real-time --device "$device" --frames 130 --frame-times "$work/frames-$device.tsv"
  grep -q "130 frames, median" "$work/err" || fail "$device: no frame summary: $(cat "$work/err")"
  awk -F'\t' -v device="$device" '
    /^#/ { next }
    { ++n; if ($1 != n - 1) { print device ": frame " $1 " in line " n; bad = 1 } }
    $6 == "ZandrelSplashScreen" { splash_uploads += $4 }
    $6 == "MainScreen" { ++main; if ($4 > 0) { print device ": main-screen frame " $1 " uploads " $4 " textures"; bad = 1 } }
    END {
      if (n != 130) { print device ": " n " frame lines"; bad = 1 }
      if (splash_uploads == 0) { print device ": nothing uploaded behind the splash"; bad = 1 }
      if (main == 0) { print device ": the main screen never ran"; bad = 1 }
      exit bad
    }' "$work/frames-$device.tsv" >"$work/frames.err" || fail "$(cat "$work/frames.err")"
done

if [ "$failures" -eq 0 ]; then
  echo "launcher end to end: all passed"
else
  echo "launcher end to end: $failures failed"
  exit 1
fi
