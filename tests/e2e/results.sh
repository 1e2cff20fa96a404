#!/usr/bin/env bash
# End to end: the results screen through the development harness (`--dev test-layer`: a play
# of Level01 with 9999 points that earned every badge of the level), on the three devices,
# headless and offscreen. On a fresh profile the play raises the rank and the new-rank pop-up
# opens after the last star; on a profile that holds the level's badges already and enough
# experience, the rank stays, the earned badges show and the walking frog crosses.
#   results.sh BSK_EXECUTABLE [KEEP_FOLDER]
# With KEEP_FOLDER the dumps and screenshots are left there for a look.
set -u
bsk=$1
if [ $# -ge 2 ]; then
  work=$2
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
. "$(dirname "$0")/common.sh"

# Frames: the count-up runs about 50 frames from the screen's first, the stars follow 0.43 s
# apart (the last near frame 130), the pop-up opens 0.3 s later and has grown by frame 190.
early=30
late=200

# steady_profile FOLDER: the level's badges earned (in the play, as the harness says), 40 experience (rank 2 of 10; three stars
# add 27 and stay below the next rank at 90).
steady_profile() {
  write_profile "$1" <<'PLIST'
      <key>FirstLaunch</key><false/>
      <key>RankStatus</key><real>40</real>
      <key>Badges</key>
      <dict>
        <key>level01_trick</key><true/>
        <key>level01_highscore</key><true/>
        <key>level01_total</key><true/>
      </dict>
PLIST
}

run() {  # run NAME DATA_FOLDER ARGS...
  local name=$1 data=$2
  shift 2
  local shots=()
  case " $* " in
    *" --offscreen "*) shots=(--screenshot $early:"$work/$name-early.png" --screenshot $late:"$work/$name-late.png") ;;
  esac
  "$bsk" --data-dir "$data" --dev test-layer --frames $((late + 2)) --dump $early:"$work/$name-early.json" \
    --dump $late:"$work/$name-late.json" "${shots[@]}" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk $* exited $?: $(cat "$work/$name.err")"
}

has() { grep -q -- "$2" "$1" 2>/dev/null; }

# visible_class DUMP CLASS: a node of CLASS that shows.
visible_class() {
  python3 - "$1" "$2" <<'PY'
import json, sys
def walk(n, shown):
    shown = shown and n.get("visible", True)
    if shown and n.get("class") == sys.argv[2]:
        return True
    return any(walk(c, shown) for c in n.get("children", []))
tree = json.load(open(sys.argv[1]))
roots = tree if isinstance(tree, list) else [tree]
sys.exit(0 if any(walk(r, True) for r in roots) else 1)
PY
}

for device in "phone 480 320" "phone-tall 568 320" "tablet 1024 768"; do
  set -- $device
  for mode in headless offscreen; do
    for kind in rankup steady; do
      name="$1-$mode-$kind"
      data="$work/data-$name"
      [ "$kind" = steady ] && steady_profile "$data"
      run "$name" "$data" --"$mode" --device "$1"
      has "$work/$name-early.json" '"class": "TestLayer"' || fail "$name: the results screen does not show"
      has "$work/$name-early.json" '"text": "Level complete!"' || fail "$name: no title"
      profile="$data/UserDefaults.plist"
      grep -A1 "<key>BestScore</key>" "$profile" 2>/dev/null | grep -q "<integer>9999</integer>" ||
        fail "$name: the best score is not stored"
      grep -A1 "<key>Stars</key>" "$profile" 2>/dev/null | grep -q "<integer>3</integer>" ||
        fail "$name: the stars are not stored"
      if [ "$kind" = rankup ]; then
        visible_class "$work/$name-late.json" NewRankSprite || fail "$name: no new-rank pop-up"
      else
        visible_class "$work/$name-late.json" NewRankSprite && fail "$name: a new-rank pop-up without a new rank"
        # Every badge is listed as earned in this play: hidden at first, revealed from the last star on.
        has "$work/$name-early.json" '"frame": "badge_level01_total.png"' && fail "$name: a badge shows before its reveal"
        has "$work/$name-late.json" '"frame": "badge_level01_total.png"' || fail "$name: the first badge is not revealed"
      fi
    done
  done
  for kind in rankup steady; do
    for shot in early late; do
      file="$work/$1-offscreen-$kind-$shot.png"
      if [ -f "$file" ]; then
        [ "$(png_size "$file")" = "$2 $3" ] || fail "$1 $kind $shot screenshot is $(png_size "$file"), expected $2 $3"
      else
        fail "no $kind $shot screenshot for $1"
      fi
    done
  done
done

if [ "$failures" -eq 0 ]; then
  echo "results end to end: all passed"
else
  echo "results end to end: $failures failed"
  exit 1
fi
