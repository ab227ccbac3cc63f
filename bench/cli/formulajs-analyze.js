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

// The engine's validation of the fields these deals use, with its messages.
function invalid(deal) {
  const rules = [
    [deal.name !== '', 'Deal name cannot be empty'],
    [deal.purchasePrice > 0 && deal.purchasePrice < 1e9, 'Purchase price must be between $1 and $1B'],
    [deal.downPayment >= 0 && deal.downPayment <= deal.purchasePrice, 'Down payment must be between $0 and purchase price'],
    [deal.loanAmount >= 0 && deal.loanAmount <= deal.purchasePrice, 'Loan amount must be between $0 and purchase price'],
    [deal.interestRate >= 0 && deal.interestRate <= 50, 'Interest rate must be between 0% and 50%'],
    [deal.loanTerm >= 1 && deal.loanTerm <= 50, 'Loan term must be between 1 and 50 years'],
    [deal.monthlyRent >= 0 && deal.monthlyRent < 1e6, 'Monthly rent must be between $0 and $1M'],
    [deal.vacancy >= 0 && deal.vacancy <= 100, 'Vacancy rate must be between 0% and 100%'],
    [deal.expenses >= 0 && deal.expenses < 1e7, 'Annual expenses must be between $0 and $10M'],
    [deal.appreciation >= -50 && deal.appreciation <= 50, 'Appreciation rate must be between -50% and 50%'],
    [deal.holdPeriod >= 1 && deal.holdPeriod <= 50, 'Hold period must be between 1 and 50 years'],
  ];
  for (const [passes, message] of rules) {
    if (!passes) return 'Invalid input: ' + message;
  }
  return null;
}

const figures = ['cashOnCash', 'irr', 'npv', 'capRate', 'debtCoverageRatio', 'glimmoxScore'];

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
  const error = invalid(deal);
  if (error !== null) {
    const row = { file, name: deal.name };
    for (const key of figures) row[key] = null;
    lines.push(JSON.stringify({ ...row, error }));
  } else {
    lines.push(JSON.stringify({ file, name: deal.name, ...analyze(deal), error: null }));
  }
}
process.stdout.write(lines.join('\n') + '\n');
