#pragma once

#include "model/Deal.h"

namespace glimmox::examples {

// The deal of the engine's worked examples: 300 000 bought with 60 000 down and a 240 000 loan
// over 30 years, 2 500 rent a month at 5 % vacancy, 6 000 expenses, 3 % appreciation, sold
// after 5 years. At 6 % interest its IRR is about 20.31 % and its score 74; at 0 %, where the
// sale repays the 200 000 still owed, 36.64 % and 95.
inline Deal workedDeal(double interestRate)
{
    return Deal{
        .name = QStringLiteral("Worked Example"),
        .purchasePrice = 300000,
        .downPayment = 60000,
        .loanAmount = 240000,
        .interestRate = interestRate,
        .loanTerm = 30,
        .monthlyRent = 2500,
        .vacancy = 5,
        .expenses = 6000,
        .appreciation = 3,
        .holdPeriod = 5,
    };
}

// High rent that stays flat while the value halves every year: the sale repays less than the
// loan, so the flows −50 000, 461 000, −216 000 change sign twice and the NPV is 0 at about
// −50.5 % and 772.5 %.
inline Deal severalRatesDeal()
{
    Deal deal{
        .name = QStringLiteral("Several rates"),
        .purchasePrice = 1000000,
        .downPayment = 50000,
        .loanAmount = 950000,
        .interestRate = 0,
        .loanTerm = 50,
        .monthlyRent = 40000,
        .vacancy = 0,
        .expenses = 0,
        .appreciation = -50,
        .holdPeriod = 2,
    };
    deal.rentGrowth = 0;
    return deal;
}

} // namespace glimmox::examples
