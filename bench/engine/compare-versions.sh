#!/usr/bin/env bash
# Holds two builds of glimmox to the same bytes on varied deals: the deals get bit-identical
# results from one version to the next, so any difference is a fault of the newer build.
#
#   bench/engine/compare-versions.sh OLD NEW [COUNT] [WORKDIR]
#
# Writes COUNT deals (30000 unless given) with make-varied-deals.js, then runs both builds on
# them: `analyze --json` over every file, `analyze --jsonl` over all of them as one stream,
# and per file `cashflows --json`, `amortization --json`, `waterfall --json`, `max-offer
# --json` (the deal's own targets, or targets chosen by its number) and `sensitivity --json`
# (inputs and metric chosen by its number), keeping standard output, standard error and the
# exit status of every run. Prints the number of runs compared and every difference (exit 1);
# a JSON line whose numbers differ only in digits that read back as the same double is the same.
# With WORKDIR the deals and outputs stay there, and OLD's outputs are reused while OLD and
# COUNT are unchanged. Build both in Release; a full run takes some minutes on six cores.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
old="${1:?usage: compare-versions.sh OLD NEW [COUNT] [WORKDIR]}"
new="${2:?usage: compare-versions.sh OLD NEW [COUNT] [WORKDIR]}"
count="${3:-30000}"
work="${4:-}"
jobs="${JOBS:-6}"
command -v node >/dev/null || { echo "node is needed" >&2; exit 2; }
old="$(realpath "$old")"
new="$(realpath "$new")"
if [[ -z "$work" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
cd "$work"

if [[ "$(cat deals.count 2>/dev/null)" != "$count" ]]; then
  rm -rf deals old new old.stamp
  node "$here/make-varied-deals.js" deals "$count"
  node -e '
    const fs = require("fs");
    const files = fs.readdirSync("deals").sort();
    const lines = files.map((f) => JSON.stringify(JSON.parse(fs.readFileSync("deals/" + f, "utf8"))));
    fs.writeFileSync("deals.jsonl", lines.join("\n") + "\n");'
  echo "$count" > deals.count
fi

# Every per-file command on the files named, one output file per command and deal.
perFile() {
  local glimmox="$1" out="$2"
  shift 2
  local inputs=(price rent rate down vacancy expenses appreciation hold)
  local metrics=(irr coc npv cap dscr cashflow score)
  for file in "$@"; do
    local base number targets
    base="$(basename "$file" .json)"
    number=$((10#${base#v-}))
    for command in cashflows amortization waterfall; do
      { "$glimmox" "$command" --json "$file"; echo "exit $?"; } > "$out/$command/$base" 2>&1 || true
    done
    targets=()
    if ! grep -q '"offerTargets"' "$file"; then
      case $((number % 3)) in
        0) targets=(--irr 12 --dscr 1.2) ;;
        1) targets=(--coc 8 --score 50) ;;
        *) targets=(--cash-flow 100 --irr 2000) ;;
      esac
    fi
    { "$glimmox" max-offer --json "${targets[@]}" "$file"; echo "exit $?"; } > "$out/max-offer/$base" 2>&1 || true
    local rows="${inputs[$((number % 8))]}" cols="${inputs[$(((number / 8 + 3) % 8))]}"
    local metric="${metrics[$((number % 7))]}"
    { "$glimmox" sensitivity --json --metric "$metric" --rows "$rows" --cols "$cols" "$file"; echo "exit $?"; } \
      > "$out/sensitivity/$base" 2>&1 || true
  done
}
export -f perFile

runAll() {
  local glimmox="$1" out="$2"
  rm -rf "$out"
  mkdir -p "$out"/{cashflows,amortization,waterfall,max-offer,sensitivity}
  { find deals -name '*.json' | sort | xargs "$glimmox" analyze --json; echo "exit $?"; } > "$out/analyze.json" 2>&1 || true
  { "$glimmox" analyze --jsonl deals.jsonl; echo "exit $?"; } > "$out/analyze.jsonl" 2>&1 || true
  find deals -name '*.json' | sort | xargs -P "$jobs" -n 100 bash -c 'perFile "$0" "$1" "${@:2}"' "$glimmox" "$out"
}

stamp="$(sha256sum "$old" | cut -d' ' -f1) $count"
if [[ "$(cat old.stamp 2>/dev/null)" != "$stamp" ]]; then
  runAll "$old" old
  echo "$stamp" > old.stamp
fi
runAll "$new" new

runs=$(find new -type f | wc -l)
lines=$(find new -type f -exec cat {} + | wc -l)
if diff -r old new > differences.txt; then
  echo "$count deals: $runs runs, $lines output lines, byte for byte the same"
  exit 0
fi
# Numbers are written with the fewest digits that read back as the same double, which an older
# build may not have done: a JSON line that differs only in a number's digits, every number
# reading back as the same double, is the same result. Anything else is a difference.
node -e '
  const fs = require("fs");
  const numbers = /-?\d+(\.\d+)?([eE][-+]?\d+)?/g;
  let digitsOnly = 0;
  const different = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync("new/" + folder, { withFileTypes: true })) {
      const name = folder ? folder + "/" + entry.name : entry.name;
      if (entry.isDirectory()) { walk(name); continue; }
      const a = fs.existsSync("old/" + name) ? fs.readFileSync("old/" + name, "utf8") : null;
      const b = fs.readFileSync("new/" + name, "utf8");
      if (a === b) continue;
      const oldLines = a === null ? [] : a.split("\n");
      const newLines = b.split("\n");
      if (oldLines.length !== newLines.length) { different.push(name + ": another number of lines"); continue; }
      for (let i = 0; i < newLines.length; ++i) {
        const x = oldLines[i], y = newLines[i];
        if (x === y) continue;
        let same = false;
        try {
          same = x.replace(numbers, "#") === y.replace(numbers, "#") &&
            JSON.stringify(JSON.parse(x)) === JSON.stringify(JSON.parse(y));
        } catch (error) {}
        if (same) { ++digitsOnly; } else { different.push(name + ":" + (i + 1) + "\n< " + x + "\n> " + y); }
      }
    }
  };
  walk("");
  fs.writeFileSync("differences.txt", different.join("\n") + "\n");
  console.log(`${digitsOnly} lines differ only in the digits of numbers that read back identical`);
  process.exit(different.length ? 1 : 0);
' && { echo "$count deals: $runs runs, $lines output lines, the same results"; exit 0; }
echo "$count deals: DIFFERENCES ($(grep -c '^<' differences.txt) lines in $work/differences.txt)"
head -n 40 differences.txt
exit 1
