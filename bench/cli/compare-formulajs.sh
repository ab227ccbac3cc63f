#!/usr/bin/env bash
# Times `glimmox analyze --json` over 1,000, 10,000 and 100,000 deal files against a Node.js
# script that reads the same files and computes the same payment, NPV and IRR with formulajs,
# both pinned to one core and on every core, after checking that the two agree on every figure
# and every error row. Prints the medians, the ratios and the limits: pinned to one core
# glimmox at least 5 times faster, and glimmox on every core at least 10 times glimmox on one.
# A second table times the same with the names handed over by xargs from a list instead of
# the shell's glob, whose sorting of the names is the same for both programs and does not
# get faster with cores.
#
#   bench/cli/compare-formulajs.sh [PATH/TO/glimmox] [COUNTS] [CPU]
#
# COUNTS is a list ("1000 10000 100000" unless given), CPU the core to pin to (0). Build
# glimmox in Release first. formulajs is installed with npm into bench/.node/ (kept out of
# git); hyperfine is installed with apt-get when missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
glimmox="${1:-$root/build/cli/glimmox}"
counts="${2:-1000 10000 100000}"
cpu="${3:-0}"
per_core_limit=5
scaling_limit=10

[[ -x "$glimmox" ]] || { echo "no glimmox at $glimmox; build it in Release and pass its path" >&2; exit 2; }
glimmox="$(realpath "$glimmox")"
command -v node >/dev/null && command -v npm >/dev/null || { echo "node and npm are needed" >&2; exit 2; }

node_dir="$root/bench/.node"
if [[ ! -d "$node_dir/node_modules/@formulajs/formulajs" ]]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --silent "@formulajs/formulajs@4" >&2
fi
export NODE_PATH="$node_dir/node_modules"

if ! command -v hyperfine >/dev/null; then
  sudo_prefix=()
  [[ "$(id -u)" -eq 0 ]] || sudo_prefix=(sudo)
  "${sudo_prefix[@]}" apt-get install -y -qq hyperfine >/dev/null 2>&1 \
    || { "${sudo_prefix[@]}" apt-get update -qq >/dev/null 2>&1 \
         && "${sudo_prefix[@]}" apt-get install -y -qq hyperfine >/dev/null 2>&1; } \
    || { echo "hyperfine is needed" >&2; exit 2; }
fi

# 100,000 file names are more than the default limit of one command line.
ulimit -s 65536 2>/dev/null || true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

results=()
for count in $counts; do
  rm -rf deals
  node "$here/make-deals.js" deals "$count"
  runs=$((count >= 100000 ? 5 : count >= 10000 ? 10 : 15))
  ours="'$glimmox' analyze --json deals/*.json > /dev/null"
  theirs="node '$here/formulajs-analyze.js' deals/*.json > /dev/null"
  pin="taskset -c $cpu"
  # The same runs with the names handed over by xargs from a list made once, in one command
  # line: the shell's sorting of 100,000 names alone takes longer than glimmox on every core.
  printf '%s\n' deals/*.json > names.txt
  listed="xargs -a names.txt -d '\\n' -s $(($(getconf ARG_MAX) - 131072))"
  ours_listed="$listed '$glimmox' analyze --json > /dev/null"
  theirs_listed="$listed node '$here/formulajs-analyze.js' > /dev/null"

  # The two must agree before their times mean anything.
  set +e
  bash -c "'$glimmox' analyze --json deals/*.json" > glimmox.out
  status=$?
  set -e
  [[ $status -le 1 ]] || { echo "glimmox failed with status $status" >&2; exit 1; }
  bash -c "node '$here/formulajs-analyze.js' deals/*.json" > formulajs.out
  node "$here/compare-results.js" glimmox.out formulajs.out >&2

  hyperfine --warmup 1 --runs "$runs" --ignore-failure --export-json "times-$count.json" \
    -n "glimmox one core" "$pin $ours" -n "formulajs one core" "$pin $theirs" \
    -n "glimmox every core" "$ours" -n "formulajs every core" "$theirs" \
    -n "glimmox one core, listed" "$pin $ours_listed" \
    -n "formulajs one core, listed" "$pin $theirs_listed" \
    -n "glimmox every core, listed" "$ours_listed" >&2
  results+=("$(node -e '
    const r = require(process.argv[1]).results.map((x) => x.median * 1000);
    console.log(r.join(" "));' "$work/times-$count.json")")
done

echo
printf '%s\n' "glimmox analyze --json against node + formulajs, medians in ms ($(nproc) cores, pinned to core $cpu)"
printf '%8s %12s %12s %8s %12s %12s %8s %9s\n' files "glimmox 1c" "node 1c" ratio "glimmox all" "node all" ratio scaling
i=0
for count in $counts; do
  read -r g1 n1 ga na _ _ _ <<< "${results[$i]}"
  awk -v c="$count" -v g1="$g1" -v n1="$n1" -v ga="$ga" -v na="$na" 'BEGIN {
    printf "%8d %12.1f %12.1f %7.2fx %12.1f %12.1f %7.2fx %8.2fx\n", c, g1, n1, n1 / g1, ga, na, na / ga, g1 / ga
  }'
  i=$((i + 1))
done
echo
echo "the same with the names from a list through xargs instead of the shell's glob"
printf '%8s %12s %12s %8s %12s %9s\n' files "glimmox 1c" "node 1c" ratio "glimmox all" scaling
i=0
for count in $counts; do
  read -r _ _ _ _ g1 n1 ga <<< "${results[$i]}"
  awk -v c="$count" -v g1="$g1" -v n1="$n1" -v ga="$ga" 'BEGIN {
    printf "%8d %12.1f %12.1f %7.2fx %12.1f %8.2fx\n", c, g1, n1, n1 / g1, ga, g1 / ga
  }'
  i=$((i + 1))
done
echo "limits: one core at least ${per_core_limit}x node on one core; every core at least ${scaling_limit}x one core"
