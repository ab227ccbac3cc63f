// The Node.js side of the batch comparison: reads deal files and computes what
// `glimmox analyze --json` computes, with the payment, NPV and IRR of formulajs.
// node formulajs-analyze.js FILE...      (formulajs found through NODE_PATH)
'use strict';
const fs = require('fs');
const formulajs = require('@formulajs/formulajs');

function points(value, rows) {
  for (const [threshold, earned] of rows) {
    if (value >= threshold) return earned;
  }
  return 0;
}

function analyze(deal) {
  const P = deal.purchasePrice, D = deal.downPayment, L = deal.loanAmount, R = deal.interestRate;
  const T = deal.loanTerm, M = deal.monthlyRent, V = deal.vacancy, E = deal.expenses;
  const A = deal.appreciation, H = deal.holdPeriod;

  const pay = formulajs.PMT(R / 100 / 12, T * 12, -L);
  const debt = pay * 12;
  const annualRent = M * (V / -100 + 1) * 12;
  const flows = [-D];
  for (let y = 1; y <= H; ++y) {
    const debtService = y > T ? 0 : debt;
    flows.push((Math.pow(A / 100 + 1, y - 1) * annualRent - debtService) - Math.pow(1.03, y - 1) * E);
  }
  const price = P * Math.pow(A / 100 + 1, H);
  const m = R / 100 / 12;
  const n = T * 12 - H * 12;
  const balance = n > 0 ? (m > 0 ? Math.max(formulajs.PV(m, n, -pay), 0) : pay * n) : 0;
  flows[H] += (price - balance) + price * -0.06;

  const annualCashFlow = (annualRent - debt) - E;
  const income = (M * 12) * (V / -100 + 1) - E;
  const cashOnCash = annualCashFlow / D * 100;
  const capRate = P > 0 ? income / P * 100 : 0;
  const debtCoverageRatio = debt > 0 ? income / debt : 0;
  const irr = formulajs.IRR(flows) * 100;
  const npv = flows[0] + formulajs.NPV(0.08, ...flows.slice(1));
  const glimmoxScore = Math.min(100,
    points(cashOnCash, [[15, 30], [12, 25], [10, 20], [8, 15], [6, 10], [4, 5]])
    + points(irr, [[20, 25], [18, 20], [15, 15], [12, 10], [10, 5]])
    + points(capRate, [[8, 20], [7, 15], [6, 10], [5, 5]])
    + points(npv, [[50000, 15], [25000, 12], [10000, 8], [0, 4]])
    + points(debtCoverageRatio, [[1.5, 10], [1.25, 7], [1.1, 4], [1.0, 2]]));
  return { cashOnCash, irr, npv, capRate, debtCoverageRatio, glimmoxScore };
}

const lines = [];
for (const file of process.argv.slice(2)) {
  const deal = JSON.parse(fs.readFileSync(file, 'utf8'));
  lines.push(JSON.stringify({ file, name: deal.name, ...analyze(deal), error: null }));
}
process.stdout.write(lines.join('\n') + '\n');
