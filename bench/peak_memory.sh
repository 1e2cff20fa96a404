#!/usr/bin/env bash
# Peak resident memory of the game on the tablet through the main screen, the level select and
# a mini-game, as /usr/bin/time -v reports it ("Maximum resident set size").
#
# usage: bench/peak_memory.sh [--runs N] [--levels "01 05 ..."] LABEL=BUILD [LABEL=BUILD ...]
#   BUILD is a build folder (game/bsk and resources/ in it); several are run side by side, taking
#   turns, so that a busy machine weighs on each alike. Prints the median over N runs (5) per
#   build and mini-game, in megabytes.
#
# A road: a profile past its first launch with 36 stars (every mini-game up to the 25th item
# open) and the level select at the mini-game's item; the rank frog is tapped on frame 150, the
# level select's box on frame 300, and the mini-game plays until frame 660. Offscreen, with the
# frame times logged, so that each frame's GL work is done before the next (unfinished GL work
# would pile up and measure something else).
set -euo pipefail

runs=5
levels="01 05 09 13 16"
builds=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    *=*) builds+=("$1"); shift ;;
    *) echo "usage: $0 [--runs N] [--levels \"01 05\"] LABEL=BUILD..." >&2; exit 2 ;;
  esac
done
[ ${#builds[@]} -gt 0 ] || { echo "usage: $0 [--runs N] [--levels \"01 05\"] LABEL=BUILD..." >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "$0: needs /usr/bin/time (Debian package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The level select's item of each mini-game (the game data's sequence).
item_of() {
  case $1 in
    01) echo 0 ;; 06) echo 1 ;; 02) echo 2 ;; 03) echo 4 ;; 07) echo 5 ;; 08) echo 6 ;; 12) echo 7 ;;
    05) echo 8 ;; 04) echo 10 ;; 09) echo 11 ;; 17) echo 12 ;; 13) echo 13 ;; 15) echo 15 ;; 11) echo 16 ;;
    14) echo 17 ;; 19) echo 18 ;; 20) echo 19 ;; 16) echo 20 ;; 23) echo 21 ;; 22) echo 24 ;; 24) echo 25 ;;
    *) echo "$0: no single-player item for Level$1" >&2; exit 2 ;;
  esac
}

write_profile() {  # FOLDER ITEM
  mkdir -p "$1"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<plist version="1.0"><dict><key>ManagerProfile</key><dict><key>Default</key><dict>'
    echo "<key>FirstLaunch</key><false/><key>SelectedLevelNumber</key><integer>$2</integer><key>Levels</key><dict>"
    for level in 01 02 03 04 05 06 07 08 10 11 13 14; do
      echo "<key>Level$level</key><dict><key>Stars</key><integer>3</integer><key>BestScore</key><integer>100</integer></dict>"
    done
    echo '</dict></dict></dict></dict></plist>'
  } >"$1/UserDefaults.plist"
}

# The rank frog stands at (0.5, 0.55) of the 1024 x 768 screen, the selected box at its centre
# (script points from the top-left).
printf '150 down 1 512 345\n153 up 1 512 345\n300 down 1 512 384\n304 up 1 512 384\n' >"$work/road.script"

peak_kb() {  # BUILD ITEM
  rm -rf "$work/data"
  write_profile "$work/data" "$2"
  /usr/bin/time -v "$1/game/bsk" --offscreen --device tablet --data-dir "$work/data" --resources "$1/resources" \
    --frames 660 --script "$work/road.script" --frame-times "$work/frames.tsv" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ {print $2}'
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

printf '%-8s' "level"
for b in "${builds[@]}"; do printf ' %12s' "${b%%=*}"; done
echo "   (peak resident MB, median of $runs)"
for level in $levels; do
  item=$(item_of "$level")
  for ((run = 0; run < runs; ++run)); do
    for b in "${builds[@]}"; do
      kb=$(peak_kb "${b#*=}" "$item")
      [ -n "$kb" ] || { echo "$0: ${b%%=*} did not run Level$level" >&2; exit 1; }
      echo "$kb" >>"$work/${b%%=*}-$level"
    done
  done
  printf '%-8s' "Level$level"
  for b in "${builds[@]}"; do
    printf ' %12.1f' "$(median <"$work/${b%%=*}-$level" | awk '{print $1 / 1024}')"
  done
  echo
done
