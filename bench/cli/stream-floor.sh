#!/usr/bin/env bash
# JSON Lines streams against their floor: `glimmox analyze --jsonl` and `glimmox screen --jsonl`
# over COUNT deals, pinned to one core, against engine_alone, which times the all-metrics
# calculation alone over the same deals on the same core. The runs take turns, ROUNDS times; the
# ratio is of the medians of deals per second of processor time (user and system, which the
# other work of a shared machine does not count). Limit: at least 0.5 of the engine alone.
#
#   bench/cli/stream-floor.sh GLIMMOX ENGINE_ALONE [COUNT] [CPU] [ROUNDS]
#
# COUNT is 200000 unless given: 10,000 varied deals from make-deals.js, repeated.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
glimmox="$(realpath "${1:?usage: stream-floor.sh GLIMMOX ENGINE_ALONE [COUNT] [CPU] [ROUNDS]}")"
engine="$(realpath "${2:?usage: stream-floor.sh GLIMMOX ENGINE_ALONE [COUNT] [CPU] [ROUNDS]}")"
count="${3:-200000}"
cpu="${4:-0}"
rounds="${5:-7}"
command -v node >/dev/null || { echo "node is needed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$here/make-stream.sh" base.jsonl
for ((i = 0; i < count / 10000; ++i)); do cat base.jsonl; done > stream.jsonl

# Deals per second of processor time of one glimmox run.
rate() {
  local TIMEFORMAT='%3U %3S'
  { time taskset -c "$cpu" "$glimmox" "$@" stream.jsonl > /dev/null 2> /dev/null || true; } 2> time.txt
  awk -v n="$count" '{ print n / ($1 + $2) }' time.txt
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > engine.txt
: > analyze.txt
: > screen.txt
for ((round = 0; round < rounds; ++round)); do
  # The engine's calculation over the base deals, as many times as the stream holds them.
  taskset -c "$cpu" "$engine" base.jsonl $((count / 10000)) | cut -d' ' -f1 >> engine.txt
  rate analyze --jsonl >> analyze.txt
  rate screen --jsonl --where "score >= 50 and dscr >= 1" >> screen.txt
done
engineRate=$(median < engine.txt)
analyzeRate=$(median < analyze.txt)
screenRate=$(median < screen.txt)
awk -v n="$count" -v r="$rounds" -v e="$engineRate" -v a="$analyzeRate" -v s="$screenRate" 'BEGIN {
  printf "%d deals of JSON Lines, pinned to one core, medians of %d rounds (deals per processor second):\n", n, r
  printf "  engine alone        %9.0f\n", e
  printf "  analyze --jsonl     %9.0f  stream ratio %.2f of the engine alone (limit 0.5)\n", a, a / e
  printf "  screen --jsonl      %9.0f  stream ratio %.2f of the engine alone (limit 0.5)\n", s, s / e
}'
