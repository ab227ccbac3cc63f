// Writes COUNT deal files into FOLDER (deal-00000.json, ...), varied but reproducible:
// node make-deals.js FOLDER COUNT
'use strict';
const fs = require('fs');
const path = require('path');

const [folder, countText] = process.argv.slice(2);
const count = Number(countText);
if (!folder || !Number.isInteger(count) || count < 1) {
  console.error('usage: node make-deals.js FOLDER COUNT');
  process.exit(2);
}

// A small fixed-seed generator, so every run writes the same files.
let seed = 20241225;
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
function between(low, high, step) {
  return Math.round((low + random() * (high - low)) / step) * step;
}
function hex(digits) {
  let text = '';
  for (let i = 0; i < digits; ++i) text += Math.floor(random() * 16).toString(16).toUpperCase();
  return text;
}

fs.mkdirSync(folder, { recursive: true });
for (let i = 0; i < count; ++i) {
  const price = between(100000, 900000, 1000);
  const down = between(0.1, 0.4, 0.01) * price;
  const deal = {
    id: `${hex(8)}-${hex(4)}-4${hex(3)}-A${hex(3)}-${hex(12)}`,
    name: `Bench deal ${i}`,
    purchasePrice: price,
    downPayment: Math.round(down),
    loanAmount: price - Math.round(down),
    interestRate: between(3, 9, 0.125),
    loanTerm: random() < 0.5 ? 15 : 30,
    monthlyRent: Math.round(price * between(0.006, 0.011, 0.0005)),
    vacancy: between(3, 10, 0.5),
    expenses: Math.round(price * between(0.01, 0.03, 0.001)),
    appreciation: between(1, 5, 0.25),
    holdPeriod: between(3, 15, 1),
    createdDate: '2024-12-25T10:00:00Z',
    modifiedDate: '2024-12-26T11:30:15Z',
  };
  // Every 50th deal breaks a rule of the engine's validation, so the error rows are compared
  // too: a hold period beyond 50 years, or an interest rate above 50 %.
  if (i % 50 === 49) deal.holdPeriod = 60;
  if (i % 50 === 24) deal.interestRate = 55;
  const name = path.join(folder, `deal-${String(i).padStart(6, '0')}.json`);
  fs.writeFileSync(name, JSON.stringify(deal, null, 2) + '\n');
}
