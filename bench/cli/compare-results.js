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
let compared = 0, errors = 0, differing = 0, missing = 0;
const report = (text) => { if (differing < 5) console.log(text); ++differing; };
for (const [file, row] of ours) {
  const other = theirs.get(file);
  if (!other) {
    ++missing;
    continue;
  }
  ++compared;
  if (row.error !== null || other.error !== null) {
    // An error row is the same error on both sides, and every figure null.
    ++errors;
    if (row.error !== other.error) report(`${file}: error ${row.error} against ${other.error}`);
    continue;
  }
  for (const key of ['cashOnCash', 'irr', 'npv', 'capRate', 'debtCoverageRatio']) {
    const scale = Math.max(1, Math.abs(row[key]));
    if (!(Math.abs(row[key] - other[key]) <= 1e-6 * scale)) {
      report(`${file}: ${key} ${row[key]} against ${other[key]}`);
    }
  }
  if (row.glimmoxScore !== other.glimmoxScore) {
    report(`${file}: glimmoxScore ${row.glimmoxScore} against ${other.glimmoxScore}`);
  }
}
missing += [...theirs.keys()].filter((file) => !ours.has(file)).length;
console.log(`compared ${compared} deals (${errors} error rows), ${differing} differing figures, ${missing} missing`);
process.exit(differing === 0 && missing === 0 ? 0 : 1);
