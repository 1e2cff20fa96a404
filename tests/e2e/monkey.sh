#!/usr/bin/env bash
# End to end: a short monkey run (bsk --monkey) on each device finds no failure and reaches the
# menus and a mini-game; the same seed gives the same run; a run opens no network connection and
# writes nothing outside its data folder; a data folder in use, or no resource folder, is
# refused. Under the sanitizer build this is the short run that CI keeps.
#   monkey.sh BSK_EXECUTABLE [KEEP_FOLDER] [EVENTS]
set -u
. "$(dirname "$0")/common.sh"
e2e_begin "$@"
events=${3:-2500}
# The monkey seeds the game's generators itself, from its own seed.
bsk=$bsk_unseeded

# monkey NAME ARGS...: a run in a new data folder; its report in $work/NAME.out, its log in .err.
monkey() {
  local name=$1
  shift
  "$bsk" --data-dir "$work/$name.data" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ "$status" -eq 0 ] || fail "$name: bsk exited $status: $(grep -h "FAILURE" "$work/$name.err" "$work/$name.out" | head -3)"
  grep -q "^bsk monkey: no failure$" "$work/$name.out" || fail "$name: the report has no 'no failure' line"
}
reached() { grep -h "^bsk monkey: $2 reached" "$work/$1.out"; }

# Seeds 1, 4 and 7: every box open (launched as from a notification), a first launch, every box open.
for run in "1 phone" "4 phone-tall" "7 tablet"; do
  set -- $run
  name="seed-$1-$2"
  monkey "$name" --device "$2" --monkey "$1" --events "$events"
  grep -q "^bsk monkey: seed $1: $events events in [0-9]* frames$" "$work/$name.out" ||
    fail "$name: did not run its $events events: $(head -1 "$work/$name.out")"
  for screen in ZandrelSplashScreen MainScreen; do
    reached "$name" screens | grep -q " $screen x" || fail "$name: $screen never came on stage"
  done
done
grep -q "^bsk monkey: profile: fresh" "$work/seed-4-phone-tall.out" || fail "seed 4 does not start from a fresh profile"
grep -q "^bsk monkey: profile: every box open" "$work/seed-7-tablet.out" || fail "seed 7 does not start with every box open"
cat "$work"/seed-*.out | grep "^bsk monkey: mini-games reached" | grep -q " Level[0-9]* x" ||
  fail "no run reached a mini-game"
cat "$work"/seed-*.out | grep "^bsk monkey: screens reached" | grep -q " SelectLevelScreen x" ||
  fail "no run reached the level select"

# The same seed, the same run: the whole report matches, digest included.
monkey again-1 --device phone --monkey 2 --events 1500
monkey again-2 --device phone --monkey 2 --events 1500
cmp -s "$work/again-1.out" "$work/again-2.out" ||
  fail "seed 2 gave two runs: $(diff "$work/again-1.out" "$work/again-2.out" | head -4)"
monkey other --device phone --monkey 3 --events 1500
[ "$(grep digest "$work/other.out")" != "$(grep digest "$work/again-1.out")" ] || fail "seeds 2 and 3 gave one run"

# Nothing outside the data folder, no network: every call that writes a path or reaches a socket.
if command -v strace >/dev/null; then
  data="$work/traced.data"
  # The leak checker stops the process under a tracer, which strace already is.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -qq -s 4096 -o "$work/traced.trace" \
    -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,truncate,connect,bind,sendto,sendmsg \
    "$bsk" --data-dir "$data" --device phone --monkey 5 --events 1500 >"$work/traced.out" 2>"$work/traced.err" ||
    fail "traced: bsk exited $?"
  grep -E "(connect|bind|sendto|sendmsg)\(" "$work/traced.trace" | head -3 | sed 's/^/  /' | grep . &&
    fail "the monkey reached for a socket"
  writes=$(grep -E "O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate)\(" \
    "$work/traced.trace" | grep -v "= -1 " | grep -v "^[0-9]* *open.*\"/dev/null\"")
  outside=$(echo "$writes" | grep . | grep -o '"[^"]*"' | grep -v "^\"$data[/\"]" | sort -u)
  [ -z "$outside" ] || fail "the monkey wrote outside its data folder: $(echo "$outside" | head -5 | paste -sd' ')"
  echo "$writes" | grep -q "$data/UserDefaults.plist" || fail "the traced run wrote no profile (is the trace empty?)"
else
  echo "monkey: strace missing, the network and folder check is skipped"
fi

# A folder with anything in it is refused and left as it was.
mkdir -p "$work/used"
echo keep >"$work/used/mine.txt"
"$bsk" --data-dir "$work/used" --monkey 1 --events 10 >"$work/used.out" 2>"$work/used.err"
[ $? -eq 2 ] || fail "a data folder in use was not refused"
[ "$(ls "$work/used")" = mine.txt ] && [ "$(cat "$work/used/mine.txt")" = keep ] || fail "the folder in use was changed"
# Without its resources the game would run on showing next to nothing: refused.
"$bsk" --data-dir "$work/bare.data" --resources "$work/no-such-folder" --monkey 1 --events 10 >"$work/bare.out" 2>"$work/bare.err"
[ $? -eq 2 ] || fail "a monkey run without a resource folder was not refused"
"$bsk" --help | grep -q -- "--monkey SEED" || fail "--help does not describe --monkey"

e2e_end "monkey"
