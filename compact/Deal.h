#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <QDateTime>
#include <QString>
#include <QUuid>

namespace glimmox::compact {

// One property purchase scenario as the compact program keeps it: the shared deal record
// without a modification date or a file path, since this program saves nothing. Build one
// with designated initializers; fields left out keep their defaults. Money is in dollars;
// interestRate, vacancy and appreciation in percent.
struct Deal
{
    QUuid id = QUuid::createUuid();
    QString name;
    double purchasePrice = 0;
    double downPayment = 0;
    double loanAmount = 0;
    double interestRate = 0;
    std::int64_t loanTerm = 30;
    double monthlyRent = 0;
    double vacancy = 5.0;
    double expenses = 0;
    double appreciation = 3.0;
    std::int64_t holdPeriod = 5;
    QDateTime createdDate = QDateTime::currentDateTimeUtc();

    // Field by field in declared order; doubles compare numerically, so 0.0 equals -0.0
    // and a deal holding a NaN is unequal even to itself.
    friend bool operator==(const Deal& a, const Deal& b);
};

// Agrees with operator==: 0.0 and -0.0 hash alike.
std::size_t qHash(const Deal& deal, std::size_t seed = 0) noexcept;

} // namespace glimmox::compact

// Every member moves by a plain copy of its bytes, so a growing list of a million deals
// moves its memory instead of each deal.
Q_DECLARE_TYPEINFO(glimmox::compact::Deal, Q_RELOCATABLE_TYPE);

template <> struct std::hash<glimmox::compact::Deal>
{
    std::size_t operator()(const glimmox::compact::Deal& deal) const noexcept
    {
        return glimmox::compact::qHash(deal);
    }
};
