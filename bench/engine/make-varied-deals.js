// Writes COUNT deal files into FOLDER (v-000000.json, ...) that reach every corner of the
// engine, reproducibly: round and arbitrary values across the valid ranges and a little
// beyond, loans without interest, loan terms shorter than the hold period, flows on which
// Newton's iteration gives up (very high and very low returns, all-negative years), every
// underwriting assumption set or a random few, syndication structures of one to five tiers,
// offer targets. Used by compare-versions.sh to hold two builds of glimmox to the same bytes.
//
//   node make-varied-deals.js FOLDER COUNT [SEED]
'use strict';
const fs = require('fs');
const path = require('path');

const [folder, countText, seedText] = process.argv.slice(2);
const count = Number(countText);
if (!folder || !Number.isInteger(count) || count < 1) {
  console.error('usage: node make-varied-deals.js FOLDER COUNT [SEED]');
  process.exit(2);
}

// xorshift64*, fixed seed: every run writes the same files.
let state = BigInt(seedText || 20261231) | 1n;
const mask = (1n << 64n) - 1n;
function random() {
  state ^= state >> 12n;
  state ^= (state << 25n) & mask;
  state ^= state >> 27n;
  const value = (state * 2685821657736338717n) & mask;
  return Number(value >> 11n) / 2 ** 53;
}
function chance(p) {
  return random() < p;
}
function pick(list) {
  return list[Math.floor(random() * list.length)];
}
function uniform(low, high) {
  return low + random() * (high - low);
}
function integer(low, high) {
  return Math.floor(uniform(low, high + 1));
}
// A value as people type it most of the time (on a grid), sometimes any double in the range,
// sometimes one of the range's edges.
function value(low, high, step, edges) {
  const r = random();
  if (r < 0.6) return Math.min(high, Math.max(low, Math.round(uniform(low, high) / step) * step));
  if (r < 0.9 || !edges) return uniform(low, high);
  return pick(edges);
}

function hex(digits) {
  let text = '';
  for (let i = 0; i < digits; ++i) text += Math.floor(random() * 16).toString(16).toUpperCase();
  return text;
}

function baseDeal(i) {
  const scale = pick([1e4, 1e5, 3e5, 1e6, 1e7, 1e8]);
  const price = chance(0.02) ? pick([1, 999999999, 0.5]) : value(scale / 10, scale * 5, 1000, [1000, 50000]);
  const downShare = chance(0.05) ? pick([0, 1, 0.001]) : value(0.03, 0.6, 0.01);
  const down = chance(0.5) ? Math.round(price * downShare) : price * downShare;
  const loan = chance(0.9) ? price - down : value(0, price, 1, [0, price]);
  const hold = chance(0.1) ? pick([1, 2, 49, 50]) : integer(1, 30);
  // A term shorter than the hold period about one deal in five.
  const term = chance(0.2) ? integer(1, Math.max(1, hold - 1)) : pick([15, 30, integer(1, 50), 50, 10]);
  const rate = chance(0.1) ? 0 : value(0, 15, 0.125, [0, 0.001, 50, 49.999, 25]);
  const yieldShare = chance(0.1) ? uniform(0, 0.05) : value(0.002, 0.02, 0.0005);
  return {
    id: `${hex(8)}-${hex(4)}-4${hex(3)}-A${hex(3)}-${hex(12)}`,
    name: `Varied deal ${i}`,
    purchasePrice: price,
    downPayment: down,
    loanAmount: loan,
    interestRate: rate,
    loanTerm: term,
    monthlyRent: Math.min(999999, chance(0.5) ? Math.round(price * yieldShare) : price * yieldShare),
    vacancy: value(0, 30, 0.5, [0, 100, 99, 50]),
    expenses: Math.min(9999999, price * value(0, 0.06, 0.001, [0, 0.2, 0.5])),
    appreciation: value(-5, 10, 0.25, [-50, 50, 0, -20, 25]),
    holdPeriod: hold,
    createdDate: '2024-12-25T10:00:00Z',
    modifiedDate: '2024-12-26T11:30:15Z',
  };
}

const assumptions = {
  closingCosts: (d) => value(0, d.purchasePrice * 0.05, 100, [0, d.purchasePrice]),
  rehabCost: (d) => value(0, d.purchasePrice * 0.5, 1000, [0, 1e6]),
  afterRepairValue: (d) => value(d.purchasePrice * 0.8, d.purchasePrice * 2, 1000, [1, 999999999]),
  otherMonthlyIncome: (d) => value(0, d.monthlyRent * 0.3 + 1, 10, [0, 999999]),
  managementRate: () => value(0, 12, 0.5, [0, 100, 40]),
  maintenanceRate: () => value(0, 10, 0.5, [0, 30]),
  capitalReserveRate: () => value(0, 8, 0.5, [0, 30]),
  rentGrowth: () => value(-5, 8, 0.25, [-50, 50, 0, 3]),
  expenseGrowth: () => value(0, 6, 0.25, [-50, 50, 0, 3]),
  sellingCostRate: () => value(0, 10, 0.5, [0, 100, 6]),
  discountRate: () => value(0, 20, 0.5, [0, 100, 8, 10]),
};

function syndication() {
  const tiers = [];
  let hurdle = value(4, 10, 0.5);
  for (let n = integer(0, 5); n > 0; --n) {
    tiers.push({ hurdle, lpShare: value(40, 100, 5, [100, 0, 50]) });
    hurdle += value(0.5, 6, 0.5);
  }
  return {
    lpEquityShare: value(50, 100, 5, [100, 0, 99]),
    acquisitionFeeRate: value(0, 4, 0.5, [0, 10]),
    assetManagementFeeRate: value(0, 3, 0.25, [0, 5]),
    tiers,
    residualLpShare: value(30, 90, 5, [0, 100]),
  };
}

function offerTargets() {
  const targets = {};
  if (chance(0.6)) targets.cashOnCash = value(0, 15, 0.5);
  if (chance(0.6)) targets.irr = value(0, 25, 0.5, [2000, -50]);
  if (chance(0.5)) targets.debtCoverageRatio = value(0.8, 2, 0.05);
  if (chance(0.3)) targets.monthlyCashFlow = value(-500, 2000, 50);
  if (chance(0.3)) targets.glimmoxScore = integer(0, 100);
  return targets;
}

// Shapes that Newton's iteration from 10 % rarely survives: the fallback's territory.
function hardShape(d) {
  switch (integer(0, 4)) {
    case 0: // almost nothing down, strong rent: a return of hundreds of percent
      d.downPayment = d.purchasePrice * uniform(0.0005, 0.01);
      d.loanAmount = d.purchasePrice - d.downPayment;
      d.monthlyRent = Math.min(999999, d.purchasePrice * uniform(0.01, 0.05));
      break;
    case 1: // the value collapses: a return near −100 %
      d.appreciation = uniform(-50, -30);
      d.monthlyRent = d.purchasePrice * uniform(0, 0.002);
      d.holdPeriod = integer(5, 50);
      break;
    case 2: // negative yearly cash, a big sale: sign changes on both sides
      d.expenses = Math.min(9999999, d.purchasePrice * uniform(0.05, 0.2));
      d.appreciation = uniform(5, 30);
      d.holdPeriod = integer(10, 50);
      break;
    case 3: // a heavy loan paid off early, then a long tail
      d.interestRate = uniform(20, 50);
      d.loanTerm = integer(1, 5);
      d.holdPeriod = integer(6, 50);
      break;
    default: // a short hold with selling costs near the whole price
      d.holdPeriod = integer(1, 3);
      d.sellingCostRate = uniform(60, 100);
      break;
  }
}

fs.mkdirSync(folder, { recursive: true });
for (let i = 0; i < count; ++i) {
  const deal = baseDeal(i);
  const keys = Object.keys(assumptions);
  if (chance(0.2)) {
    for (const key of keys) deal[key] = assumptions[key](deal);
  } else if (chance(0.5)) {
    for (const key of keys) if (chance(0.25)) deal[key] = assumptions[key](deal);
  }
  // The three reserve rates may not exceed 100 % together.
  const reserved = (deal.managementRate || 0) + (deal.maintenanceRate || 0) + (deal.capitalReserveRate || 0);
  if (reserved > 100 && chance(0.8)) delete deal.managementRate;
  if (chance(0.15)) hardShape(deal);
  if (chance(0.3)) deal.syndication = syndication();
  if (chance(0.4)) deal.offerTargets = offerTargets();
  // A few deals break a rule: the error rows are compared too.
  if (chance(0.02)) deal[pick(['holdPeriod', 'interestRate', 'vacancy', 'loanTerm'])] = pick([0, 51, 60, -1, 101]);
  const name = path.join(folder, `v-${String(i).padStart(6, '0')}.json`);
  fs.writeFileSync(name, JSON.stringify(deal, null, 2) + '\n');
}
