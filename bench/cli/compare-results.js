// Checks that the two sides computed the same numbers: node compare-results.js GLIMMOX_OUT NODE_OUT
'use strict';
const fs = require('fs');

function read(file) {
  const byFile = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line) {
      const row = JSON.parse(line);
      byFile.set(row.file, row);
    }
  }
  return byFile;
}

const [ours, theirs] = process.argv.slice(2).map(read);
let compared = 0, differing = 0, skipped = 0;
for (const [file, row] of ours) {
  const other = theirs.get(file);
  if (!other || row.error !== null) {
    ++skipped;
    continue;
  }
  ++compared;
  for (const key of ['cashOnCash', 'irr', 'npv', 'capRate', 'debtCoverageRatio']) {
    const scale = Math.max(1, Math.abs(row[key]));
    if (!(Math.abs(row[key] - other[key]) <= 1e-6 * scale)) {
      if (differing < 5) console.log(`${file}: ${key} ${row[key]} against ${other[key]}`);
      ++differing;
    }
  }
}
console.log(`compared ${compared} deals, ${differing} differing figures, ${skipped} skipped`);
