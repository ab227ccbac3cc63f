#!/usr/bin/env bash
# Writes the 10,000 varied deals of make-deals.js as one JSON Lines stream, one compact deal
# object per line in the files' order, to OUT:
#
#   bench/cli/make-stream.sh OUT
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:?usage: make-stream.sh OUT}"
command -v node >/dev/null || { echo "node is needed" >&2; exit 2; }
deals="$(mktemp -d)"
trap 'rm -rf "$deals"' EXIT
node "$here/make-deals.js" "$deals" 10000
node -e '
  const fs = require("fs");
  const [folder, out] = process.argv.slice(1);
  const files = fs.readdirSync(folder).sort();
  const lines = files.map((f) => JSON.stringify(JSON.parse(fs.readFileSync(folder + "/" + f, "utf8"))));
  fs.writeFileSync(out, lines.join("\n") + "\n");' "$deals" "$out"
