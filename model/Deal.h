#pragma once

#include "Syndication.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace glimmox {

// One property purchase scenario: financing, income, costs and horizon.
// A plain value record; every field accepts any value, ranges are checked by the
// engine's validation and by the input forms. Build one with designated initializers
// (`Deal{.name = u"Oak"_s, .purchasePrice = 250000}`); fields left out keep their
// defaults. Money is in dollars; interestRate, vacancy and appreciation in percent.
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
    // Two separate readings of the clock, in UTC.
    QDateTime createdDate = QDateTime::currentDateTimeUtc();
    QDateTime modifiedDate = QDateTime::currentDateTimeUtc();
    // Path of the deal file the deal was read from; absent for deals made in the program.
    std::optional<QString> filePath;
    // How the equity and the cash are split between investors and sponsor; absent for a
    // deal analysed as one investor's.
    std::optional<Syndication> syndication;

    // Field by field in declared order; doubles compare numerically, so 0.0 equals -0.0
    // and a deal holding a NaN is unequal even to itself.
    friend bool operator==(const Deal& a, const Deal& b);
};

// Agrees with operator==: 0.0 and -0.0 hash alike.
std::size_t qHash(const Deal& deal, std::size_t seed = 0) noexcept;

} // namespace glimmox

template <>
struct std::hash<glimmox::Deal>
{
    std::size_t operator()(const glimmox::Deal& deal) const noexcept { return glimmox::qHash(deal); }
};
