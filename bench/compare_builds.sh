# Shared by the benchmark scripts that compare builds: `source` it with the script's arguments.
#   SCRIPT BUILD [OTHER_BUILD] [ROUNDS]
# sets `builds` (one or two build folders), `rounds` (default 3) and `work` (a temporary folder
# removed on exit), and defines `median` (of the numbers on standard input, one a line).

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD [OTHER_BUILD] [ROUNDS]" >&2
  exit 2
fi
builds=("$1")
rounds=3
if [ $# -ge 2 ]; then
  if [[ "$2" =~ ^[0-9]+$ ]]; then rounds=$2; else builds+=("$2"); fi
fi
if [ $# -ge 3 ]; then rounds=$3; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
