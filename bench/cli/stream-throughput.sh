#!/usr/bin/env bash
# JSON Lines throughput of `glimmox analyze --jsonl`: deals per second and peak memory at
# 1 million and 10 million deals, pinned to one core and on every core, then the same stream
# through GNU parallel (`parallel --pipe --block 10M -k`) against the single process, whose
# output must be byte for byte the same. Limits: at least 400,000 deals per second on one
# core, and less than 100 MB resident at 10 million deals.
#
#   bench/cli/stream-throughput.sh [PATH/TO/glimmox] [COUNTS] [CPU]
#
# COUNTS is a list of deal counts ("1000000 10000000" unless given); the 10 million line
# stream takes about 3.3 GB in a temporary folder (TMPDIR). Build glimmox in Release first.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
glimmox="${1:-$root/build/cli/glimmox}"
counts="${2:-1000000 10000000}"
cpu="${3:-0}"
[[ -x "$glimmox" ]] || { echo "no glimmox at $glimmox; build it in Release and pass its path" >&2; exit 2; }
glimmox="$(realpath "$glimmox")"
command -v node >/dev/null || { echo "node is needed" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is needed (Debian's time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# 10,000 varied deals as JSON lines, repeated up to each count.
"$here/make-stream.sh" base.jsonl

# Seconds and peak resident kilobytes of one run, from GNU time's -f.
measure() {
  local output="$1"
  shift
  /usr/bin/time -f "%e %M %U %S" -o time.txt "$@" > "$output" 2> /dev/null || true
  tail -n 1 time.txt
}

# Per CPU second too: on a shared machine the wall clock counts others' work as well.
printf '%10s %9s %11s %11s %8s %9s %11s %11s %8s\n' deals "1c s" "1c deals/s" "per CPU s" "1c MB" \
  "all s" "all deals/s" "CPU s" "all MB"
for count in $counts; do
  rm -f stream.jsonl
  for ((i = 0; i < count / 10000; ++i)); do cat base.jsonl; done > stream.jsonl
  read -r s1 m1 u1 k1 < <(measure /dev/null taskset -c "$cpu" "$glimmox" analyze --jsonl stream.jsonl)
  read -r sa ma ua ka < <(measure /dev/null "$glimmox" analyze --jsonl stream.jsonl)
  awk -v c="$count" -v s1="$s1" -v m1="$m1" -v u1="$u1" -v k1="$k1" \
      -v sa="$sa" -v ma="$ma" -v ua="$ua" -v ka="$ka" 'BEGIN {
    printf "%10d %9.2f %11.0f %11.0f %8.1f %9.2f %11.0f %11.2f %8.1f\n", c, s1, c / s1, c / (u1 + k1),
      m1 / 1024, sa, c / sa, ua + ka, ma / 1024
  }'
done
echo "limits: at least 400000 deals/s on one core; under 100 MB at 10 million deals"

if command -v parallel >/dev/null; then
  count=$(echo "$counts" | awk '{ print $1 }')
  rm -f stream.jsonl
  for ((i = 0; i < count / 10000; ++i)); do cat base.jsonl; done > stream.jsonl
  read -r single _ _ _ < <(measure single.out "$glimmox" analyze --jsonl - < stream.jsonl)
  start=$(date +%s.%N)
  # Exit 1 for the deals that fail validation, in both runs.
  parallel --will-cite --pipe --block 10M -k "$glimmox" analyze --jsonl - < stream.jsonl > parallel.out || true
  end=$(date +%s.%N)
  same=$(cmp -s single.out parallel.out && echo "byte-identical" || echo "DIFFERENT")
  awk -v c="$count" -v s="$single" -v a="$start" -v b="$end" -v same="$same" 'BEGIN {
    printf "GNU parallel --pipe --block 10M -k, %d deals: %.2f s against %.2f s for one process (%s)\n", c, b - a, s, same
  }'
else
  echo "GNU parallel is not installed: no parallel run"
fi
