#!/usr/bin/env bash
# End to end: damaged and hostile files in the data folder never crash or hang the launch.
# Each run starts headless on a data folder prepared with one kind of bad file and must reach
# its first screen: a binary profile that aborted libplist, one nested 200,000 levels, FIFOs
# and wrong-typed values in place of the service files and the device identifier, and a
# profile claiming two billion stars, opened on the level select.
#   hostile_files.sh BSK_EXECUTABLE [KEEP_FOLDER]
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"

# run NAME SCREEN ARGS...: 100 frames on $work/NAME, dumped at frame 100; SCREEN must show.
run() {
  local name=$1 screen=$2
  shift 2
  timeout 120 "$bsk" --headless --device phone --data-dir "$work/$name" --frames 110 \
    --dump 100:"$work/$name.json" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: bsk exited $?: $(tail -3 "$work/$name.err")"
  has "$work/$name.json" "\"class\": \"$screen\"" || fail "$name: $screen does not show"
}

# A profile that cannot be read is set aside and the game starts afresh.
expect_set_aside() {
  ls "$work/$1"/UserDefaults.plist.corrupt-* >/dev/null 2>&1 || fail "$1: the damaged profile is not set aside"
  has "$work/$1/UserDefaults.plist" "<key>ManagerProfile</key>" || fail "$1: no fresh profile"
}

# A dictionary whose one key, a UTF-16 string, holds a NUL: libplist asserted on it.
mkdir -p "$work/nul-key"
printf 'bplist00\xd1\x01\x02c\x00\xe9\x00\x00\x00a\x10\x01\x08\x0b\x12\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x14' \
  >"$work/nul-key/UserDefaults.plist"
run nul-key MainScreen
expect_set_aside nul-key

mkdir -p "$work/deep"
{
  printf '<?xml version="1.0"?><plist version="1.0">'
  printf '<array>%.0s' $(seq 200000)
  printf '</array>%.0s' $(seq 200000)
  printf '</plist>'
} >"$work/deep/UserDefaults.plist"
run deep MainScreen
expect_set_aside deep

# FIFOs used to block the start for good; a wrong-typed value threw at every start.
mkdir -p "$work/services"
mkfifo "$work/services/game_center.json" "$work/services/DeviceIdentifier" "$work/services/analytics.jsonl"
printf '{"appId": 5, "valid": "yes"}' >"$work/services/social_session.json"
# A report host that refuses at once, so that the app-open report reads the identifier.
cat >"$work/services/Settings.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>AdNetworkHost</key><string>http://127.0.0.1:9</string></dict></plist>
PLIST
run services MainScreen
[ -f "$work/services/DeviceIdentifier" ] || fail "services: the FIFO identifier was not replaced"
ls "$work/services"/social_session.json.corrupt-* >/dev/null 2>&1 && fail "services: a readable session was set aside"
ls "$work/services"/game_center.json.corrupt-* >/dev/null 2>&1 || fail "services: the FIFO state file is not set aside"

# Two billion stars: the level select drew one sprite per star until memory ran out.
mkdir -p "$work/stars"
cat >"$work/stars/UserDefaults.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>ManagerProfile</key><dict><key>Default</key><dict>
<key>FirstLaunch</key><false/><key>RankStatus</key><real>nan</real>
<key>Levels</key><dict><key>Level01</key><dict><key>Stars</key><integer>2147483647</integer>
<key>BestScore</key><integer>-5</integer><key>ScoreCounter</key><integer>2147483647</integer></dict></dict>
</dict></dict></dict></plist>
PLIST
run stars SelectLevelScreen --launch-level 0
# The star picture also marks what each lock needs: a few dozen in all, never millions.
stars=$(count "$work/stars.json" '"frame": "star_counter_icon.png"')
[ "${stars:-0}" -lt 100 ] || fail "stars: $stars star pictures on the level select"

e2e_end "Hostile files"
