#pragma once

#include "Deal.h"
#include "FinancialCalculationError.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <QString>

namespace glimmox {

// Lets GoogleTest print the engine's errors and texts in failure messages.
inline void PrintTo(const FinancialCalculationError& error, std::ostream* out)
{
    *out << error.errorDescription().toStdString();
}

} // namespace glimmox

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace enginetest {

// A value in whole cents, for comparing with figures that are given rounded to the cent.
inline std::int64_t cents(double value)
{
    return static_cast<std::int64_t>(std::llround(value * 100));
}

// The deal of the worked examples: 300 000 bought with 60 000 down and a 240 000 loan.
inline glimmox::Deal workedDeal(double interestRate)
{
    return glimmox::Deal{
        .name = QStringLiteral("Worked example"),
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

} // namespace enginetest
