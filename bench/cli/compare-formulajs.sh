#!/usr/bin/env bash
# Times `glimmox analyze` over 10,000 deal files against a Node.js script that reads the
# same files and computes the same payment, NPV and IRR with formulajs, and prints both
# medians and their ratio next to the limit (glimmox at least 3 times faster).
#
#   bench/cli/compare-formulajs.sh [PATH/TO/glimmox] [COUNT]
#
# Build glimmox in Release first. formulajs is installed with npm into bench/.node/ (kept
# out of git); hyperfine is installed with apt-get when missing, and plain `date` timing is
# used when it cannot be.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
glimmox="${1:-$root/build-release/cli/glimmox}"
count="${2:-10000}"
runs=15
limit=3

[[ -x "$glimmox" ]] || { echo "no glimmox at $glimmox; build it in Release and pass its path" >&2; exit 2; }
glimmox="$(realpath "$glimmox")"
command -v node >/dev/null && command -v npm >/dev/null || { echo "node and npm are needed" >&2; exit 2; }

node_dir="$root/bench/.node"
if [[ ! -d "$node_dir/node_modules/@formulajs/formulajs" ]]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --silent "@formulajs/formulajs@4" >&2
fi
export NODE_PATH="$node_dir/node_modules"

if ! command -v hyperfine >/dev/null && command -v apt-get >/dev/null; then
  sudo_prefix=()
  [[ "$(id -u)" -eq 0 ]] || sudo_prefix=(sudo)
  "${sudo_prefix[@]}" apt-get install -y -qq hyperfine >/dev/null 2>&1 \
    || { "${sudo_prefix[@]}" apt-get update -qq >/dev/null 2>&1 \
         && "${sudo_prefix[@]}" apt-get install -y -qq hyperfine >/dev/null 2>&1; } \
    || echo "hyperfine could not be installed; timing with date" >&2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
node "$here/make-deals.js" "$work/deals" "$count"
cd "$work"

glimmox_command="'$glimmox' analyze --json deals/*.json"
node_command="node '$here/formulajs-analyze.js' deals/*.json"

# The two must agree before their times mean anything.
set +e
bash -c "$glimmox_command" > glimmox.out
status=$?
set -e
[[ $status -le 1 ]] || { echo "glimmox failed with status $status" >&2; exit 1; }
bash -c "$node_command" > formulajs.out
node "$here/compare-results.js" glimmox.out formulajs.out

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 2 --runs "$runs" --ignore-failure --export-json times.json \
    -n glimmox "$glimmox_command > /dev/null" -n formulajs "$node_command > /dev/null" >&2
  read -r ours theirs < <(node -e '
    const r = require("./times.json").results;
    console.log(r[0].median * 1000, r[1].median * 1000);')
else
  median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  time_runs() {
    for ((i = 0; i < runs; ++i)); do
      local start end
      start=$(date +%s%N)
      bash -c "$1 > /dev/null" || true
      end=$(date +%s%N)
      echo $(((end - start) / 1000))
    done | median | awk '{ print $1 / 1000 }'
  }
  ours=$(time_runs "$glimmox_command")
  theirs=$(time_runs "$node_command")
fi

awk -v ours="$ours" -v theirs="$theirs" -v count="$count" -v limit="$limit" -v cores="$(nproc)" 'BEGIN {
  ratio = theirs / ours
  printf "%d deal files, %d cores\n", count, cores
  printf "glimmox analyze    median %8.1f ms\n", ours
  printf "node + formulajs   median %8.1f ms\n", theirs
  printf "glimmox is %.2f times faster (limit: at least %d) %s\n", ratio, limit, ((ratio >= limit) ? "within" : "BELOW")
}'
