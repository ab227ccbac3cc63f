#!/usr/bin/env bash
# Per-file cost of `glimmox analyze --json` against its floor: bare_read_loop makes the same
# system calls over the same files (stat, open, one read, close) and nothing else. Both run
# pinned to one core, taking turns, ROUNDS times; the medians of their processor time (user and
# system, which the other work of a shared machine does not count) and of the clock give the
# ratio. Limit: at most 1.5 times the bare loop on one core. Then glimmox on every core, and
# OLD (another build of glimmox, if given) the same way, for today's speed.
#
#   bench/cli/per-file-floor.sh GLIMMOX BARE_READ_LOOP [COUNT] [CPU] [ROUNDS] [OLD]
#
# COUNT deal files (10000 unless given) are made with make-deals.js in a temporary folder.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
glimmox="$(realpath "${1:?usage: per-file-floor.sh GLIMMOX BARE_READ_LOOP [COUNT] [CPU] [ROUNDS] [OLD]}")"
bare="$(realpath "${2:?usage: per-file-floor.sh GLIMMOX BARE_READ_LOOP [COUNT] [CPU] [ROUNDS] [OLD]}")"
count="${3:-10000}"
cpu="${4:-0}"
rounds="${5:-7}"
old="${6:-}"
[[ -n "$old" ]] && old="$(realpath "$old")"
command -v node >/dev/null || { echo "node is needed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
node "$here/make-deals.js" deals "$count"
files=(deals/*.json)

# Seconds of the clock and of the processor (user + system) of one run, to the millisecond.
measure() {
  local TIMEFORMAT='%3R %3U %3S'
  { time "$@" > /dev/null 2> /dev/null || true; } 2> time.txt
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' time.txt
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Once untimed, so that every file is in the page cache.
"$bare" "${files[@]}" > /dev/null
"$glimmox" analyze --json "${files[@]}" > /dev/null || true

: > bare.txt
: > one.txt
: > all.txt
: > old.txt
for ((round = 0; round < rounds; ++round)); do
  measure taskset -c "$cpu" "$bare" "${files[@]}" >> bare.txt
  measure taskset -c "$cpu" "$glimmox" analyze --json "${files[@]}" >> one.txt
  measure "$glimmox" analyze --json "${files[@]}" >> all.txt
  if [[ -n "$old" ]]; then
    measure "$old" analyze --json "${files[@]}" >> old.txt
  fi
done

bareWall=$(cut -d' ' -f1 bare.txt | median)
bareCpu=$(cut -d' ' -f2 bare.txt | median)
oneWall=$(cut -d' ' -f1 one.txt | median)
oneCpu=$(cut -d' ' -f2 one.txt | median)
allWall=$(cut -d' ' -f1 all.txt | median)
awk -v n="$count" -v bw="$bareWall" -v bc="$bareCpu" -v ow="$oneWall" -v oc="$oneCpu" -v aw="$allWall" 'BEGIN {
  printf "%d deal files, medians of %s rounds, pinned to one core:\n", n, '"$rounds"'
  printf "  bare loop        %7.3f s (%7.3f s processor)  %6.2f us a file\n", bw, bc, bw * 1e6 / n
  printf "  analyze --json   %7.3f s (%7.3f s processor)  %6.2f us a file\n", ow, oc, ow * 1e6 / n
  printf "  per-file ratio   %.2f of the clock, %.2f of the processor (limit 1.5)\n", ow / bw, (bc > 0 ? oc / bc : 0)
  printf "every core: analyze --json %.3f s\n", aw
}'
if [[ -n "$old" ]]; then
  oldWall=$(cut -d' ' -f1 old.txt | median)
  awk -v aw="$allWall" -v ow="$oldWall" 'BEGIN {
    printf "every core: the other build %.3f s, this one %.2f times its time\n", ow, aw / ow }'
fi
