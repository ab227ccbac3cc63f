#include "Deal.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unordered_set>

using glimmox::Deal;
using glimmox::DealAssumption;
using glimmox::dealAssumptions;

TEST(Deal, DefaultsAndFreshIdentity)
{
    const Deal a;
    const Deal b;
    EXPECT_EQ(a.name, QString());
    EXPECT_EQ(a.purchasePrice, 0);
    EXPECT_EQ(a.downPayment, 0);
    EXPECT_EQ(a.loanAmount, 0);
    EXPECT_EQ(a.interestRate, 0);
    EXPECT_EQ(a.loanTerm, 30);
    EXPECT_EQ(a.monthlyRent, 0);
    EXPECT_EQ(a.vacancy, 5.0);
    EXPECT_EQ(a.expenses, 0);
    EXPECT_EQ(a.appreciation, 3.0);
    EXPECT_EQ(a.holdPeriod, 5);
    EXPECT_FALSE(a.filePath.has_value());
    EXPECT_FALSE(a.id.isNull());
    EXPECT_EQ(a.createdDate.timeSpec(), Qt::UTC);
    EXPECT_NE(a, b) << "two default deals differ by id";
}

TEST(Deal, EqualityFollowsNumbersNotBits)
{
    Deal a{.name = QStringLiteral("Oak"), .purchasePrice = 0.0};
    Deal b = a;
    b.purchasePrice = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b)) << "0.0 and -0.0 must hash alike";

    Deal withNaN = a;
    withNaN.vacancy = std::numeric_limits<double>::quiet_NaN();
    const Deal copy = withNaN;
    EXPECT_NE(withNaN, copy);
    EXPECT_FALSE(withNaN == withNaN);
}

TEST(Deal, EveryFieldTakesPartInEquality)
{
    const Deal base{.name = QStringLiteral("Oak"), .filePath = QStringLiteral("/tmp/a.json")};
    const std::vector<void (*)(Deal&)> changes = {
        [](Deal& d) { d.id = QUuid::createUuid(); },
        [](Deal& d) { d.name = QStringLiteral("oak"); },
        [](Deal& d) { d.purchasePrice = 1; },
        [](Deal& d) { d.downPayment = 1; },
        [](Deal& d) { d.loanAmount = 1; },
        [](Deal& d) { d.interestRate = 1; },
        [](Deal& d) { d.loanTerm = 31; },
        [](Deal& d) { d.monthlyRent = 1; },
        [](Deal& d) { d.vacancy = 6; },
        [](Deal& d) { d.expenses = 1; },
        [](Deal& d) { d.appreciation = 4; },
        [](Deal& d) { d.holdPeriod = 6; },
        [](Deal& d) { d.createdDate = d.createdDate.addSecs(1); },
        [](Deal& d) { d.modifiedDate = d.modifiedDate.addSecs(1); },
        [](Deal& d) { d.filePath.reset(); },
        [](Deal& d) { d.filePath = QStringLiteral("/tmp/A.json"); },
        [](Deal& d) { d.closingCosts = 0; },
        [](Deal& d) { d.discountRate = 8; },
        [](Deal& d) { d.offerTargets.irr = 15; },
        [](Deal& d) { d.offerTargets.glimmoxScore = 0; },
    };
    std::unordered_set<Deal> set{base};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Deal changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "change #" << i;
        EXPECT_FALSE(set.contains(changed)) << "change #" << i;
    }
    EXPECT_TRUE(set.contains(Deal(base)));

    // Each assumption on its own: set against absent, and one value against another.
    for (const DealAssumption& assumption : dealAssumptions) {
        SCOPED_TRACE(assumption.key);
        Deal set1 = base;
        set1.*assumption.field = 1;
        Deal set2 = base;
        set2.*assumption.field = 2;
        EXPECT_NE(set1, base);
        EXPECT_NE(set1, set2);
        EXPECT_FALSE(set.contains(set1));
        Deal negativeZero = base;
        negativeZero.*assumption.field = -0.0;
        Deal zero = base;
        zero.*assumption.field = 0.0;
        EXPECT_EQ(negativeZero, zero);
        EXPECT_EQ(qHash(negativeZero), qHash(zero));
    }
}
