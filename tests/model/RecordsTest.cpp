/*
 * Checks the small value types that carry calculation output and errors, along with the text form
 * of whole-dollar amounts. The objects are built directly and read back through their accessors,
 * without running a calculation.
 */
#include "model/CalculationResult.h"
#include "model/CashFlow.h"
#include "model/FinancialCalculationError.h"
#include "model/Money.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace glimmox;

TEST(FinancialCalculationError, DescriptionIsPrefixThenMessage)
{
    using Kind = FinancialCalculationError::Kind;
    // The description is a fixed prefix chosen by the kind, followed by the message as it stands.
    // With an empty message the prefix remains, including its trailing space.
    const struct
    {
        Kind kind;
        QString message;
        QString description;
    } cases[] = {
        {Kind::invalidInput, QStringLiteral("Deal name cannot be empty"),
         QStringLiteral("Invalid input: Deal name cannot be empty")},
        {Kind::convergenceFailure, QStringLiteral("x"),
         QStringLiteral("Calculation did not converge: x")},
        {Kind::divisionByZero, QStringLiteral("Payment calculation division by zero"),
         QStringLiteral("Division by zero: Payment calculation division by zero")},
        {Kind::numericalOverflow, QString(), QStringLiteral("Numerical overflow: ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FinancialCalculationError(c.kind, c.message).errorDescription(), c.description);
    }
    // The named factory has to set the same kind as passing it to the constructor does.
    EXPECT_EQ(FinancialCalculationError::divisionByZero(QStringLiteral("m")).kind(),
              Kind::divisionByZero);
}

TEST(CalculationResult, ThreeStates)
{
    const CalculationResult& loading = CalculationResult::loading();
    EXPECT_TRUE(loading.isCalculating());
    EXPECT_FALSE(loading.error().has_value());
    // The numbers read as zero while loading, so callers can ask for them in this state too.
    EXPECT_EQ(loading.cashOnCash() + loading.irr() + loading.npv() + loading.capRate() +
                  loading.debtCoverageRatio(),
              0);
    EXPECT_EQ(loading.glimmoxScore(), 0);

    const CalculationResult failed = CalculationResult::error(QStringLiteral("x"));
    // A success may consist of zeros alone. It is told from loading by isCalculating and from a
    // failure by error, not by its numbers.
    const CalculationResult zero = CalculationResult::success(0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(failed.isCalculating());
    EXPECT_FALSE(zero.isCalculating());
    EXPECT_EQ(failed.error(), QStringLiteral("x"));
    EXPECT_FALSE(zero.error().has_value());

    // Six different values in a row, so two arguments mixed up on the way to their accessors would
    // show.
    const CalculationResult ok = CalculationResult::success(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(ok.cashOnCash(), 1);
    EXPECT_EQ(ok.irr(), 2);
    EXPECT_EQ(ok.npv(), 3);
    EXPECT_EQ(ok.capRate(), 4);
    EXPECT_EQ(ok.debtCoverageRatio(), 5);
    EXPECT_EQ(ok.glimmoxScore(), 6);
}

TEST(CashFlow, RowsWithEqualNumbersHaveDistinctIds)
{
    // With equal numbers in both rows, the id given to each new row is all that tells them apart.
    const CashFlow a(1, 100.5, 200.25);
    const CashFlow b(1, 100.5, 200.25);
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.year(), 1);
    EXPECT_EQ(a.cashFlow(), 100.5);
    EXPECT_EQ(a.cumulativeCashFlow(), 200.25);
}

TEST(WholeDollarText, TruncatesGroupsAndRefusesWhatDoesNotFit)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const double inf = std::numeric_limits<double>::infinity();
    // The fraction is cut towards zero, not rounded: 99.99 gives $99 and -1234.9 gives $-1,234.
    // For -0.5 the result is a plain zero without a minus sign.
    const struct
    {
        // The amount has to fit a signed 64-bit integer. 2^63 is one too many and gives the dash,
        // as NaN and the infinities do, while -2^63 is the lowest value that fits.
        double amount;
        QLocale locale;
        QString text;
    } cases[] = {
        {250000.75, us, QStringLiteral("$250,000")},
        {99.99, us, QStringLiteral("$99")},
        {-1234.9, us, QStringLiteral("$-1,234")},
        {-0.5, us, QStringLiteral("$0")},
        {1234567.0, de, QStringLiteral("$1.234.567")},
        {std::nan(""), us, QStringLiteral("$\u2014")},
        {inf, us, QStringLiteral("$\u2014")},
        {-inf, us, QStringLiteral("$\u2014")},
        {9223372036854775808.0, us, QStringLiteral("$\u2014")},
        {-9223372036854775808.0, us, QStringLiteral("$-9,223,372,036,854,775,808")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeDollarText(c.amount, c.locale), c.text) << c.amount;
    }
}
