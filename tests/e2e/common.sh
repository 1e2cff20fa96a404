# Shared by the end-to-end scripts: arguments and work folder, failure counting, dump and
# screenshot checks, the closing line. Source it.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Every launch a script makes is reproducible: $bsk becomes a small wrapper (seeded_bsk.sh)
# that adds "--seed 1" (or --seed $BSK_E2E_SEED), so the game's random generators deal the
# same every run. $bsk_unseeded stays the executable itself. Done by e2e_begin, and here for
# scripts that set bsk before they source this file.
e2e_seeded() {
  [ -n "${bsk:-}" ] || return 0
  [ "$bsk" = "$e2e_dir/seeded_bsk.sh" ] && return 0
  bsk_unseeded=$bsk
  export BSK_E2E_EXECUTABLE=$bsk
  bsk="$e2e_dir/seeded_bsk.sh"
}
e2e_seeded

# e2e_begin "$@": a script's arguments, BSK_EXECUTABLE [KEEP_FOLDER]. Sets bsk (seeded, see
# above) and work: with KEEP_FOLDER the dumps, screenshots and scripts stay there for a
# look, else a temporary folder holds them and goes on exit.
e2e_begin() {
  bsk=$1
  e2e_seeded
  if [ $# -ge 2 ]; then
    work=$2
    mkdir -p "$work"
  else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
  fi
}

# e2e_end TITLE: the closing line; a failed check fails the script.
e2e_end() {
  if [ "$failures" -eq 0 ]; then
    echo "$1 end to end: all passed"
  else
    echo "$1 end to end: $failures failed"
    exit 1
  fi
}

# intro_tap FRAME: the script lines of a tap that stops the intro movie. On a fresh
# profile's first launch the intro plays over the hidden main screen from the end of the
# splash (frame 90) for 3 s; a player taps it away, and nothing under the movie sees that tap.
intro_tap() { printf '%d down 9 4 4\n%d up 9 4 4\n' "$1" "$(($1 + 1))"; }

# Dumps are JSON, one key a line, so a line match finds a node's field.
has() { grep -q -- "$2" "$1" 2>/dev/null; }
count() { grep -c -- "$2" "$1" 2>/dev/null; }

# Classes in a dump (every node, depth first).
classes() { jq -r '.. | objects | select(has("class")) | .class' "$1" 2>/dev/null; }
has_class() { classes "$1" | grep -qx "$2"; }
# Whether the first node of a class is visible.
visible() { jq -r "[.. | objects | select(.class == \"$2\")][0].visible" "$1" 2>/dev/null; }
texts() { jq -r '.. | objects | select(has("text")) | .text' "$1" 2>/dev/null; }

png_size() {  # width and height from the IHDR chunk
  od -An -tu1 -j16 -N8 "$1" | awk '{printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

# expect_shots NAME WIDTH HEIGHT SHOT...: each $work/NAME-SHOT.png is there and WIDTH x HEIGHT.
expect_shots() {
  local name=$1 width=$2 height=$3 shot file
  shift 3
  for shot in "$@"; do
    file="$work/$name-$shot.png"
    if [ -f "$file" ]; then
      [ "$(png_size "$file")" = "$width $height" ] ||
        fail "$name $shot screenshot is $(png_size "$file"), expected $width $height"
    else
      fail "no $shot screenshot for $name"
    fi
  done
}

# write_profile DATA_FOLDER: a profile for the game to start from, its "Default" keys read from
# standard input (property-list XML, e.g. "<key>FirstLaunch</key><false/>").
write_profile() {
  mkdir -p "$1"
  {
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
      '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">' \
      '<plist version="1.0">' '<dict>' '  <key>ManagerProfile</key>' '  <dict>' '    <key>Default</key>' '    <dict>'
    cat
    printf '%s\n' '    </dict>' '  </dict>' '</dict>' '</plist>'
  } >"$1/UserDefaults.plist"
}
