/*
 * Checks what makes two deals equal and which of their values move the calculation hash. Equality
 * and qHash are tested by changing one member of a fixed deal at a time, plain fields through
 * small lambdas and the optional assumptions through the member pointers in dealAssumptions. The
 * calculation hash is tested through the JSON form: a fully populated deal is written with
 * dealToJson, a single value is altered, and dealFromJson turns the result back into a deal whose
 * hash is compared with the original's. Each test builds its own deals, so their order does not
 * matter.
 */
#include "model/Deal.h"

#include "model/DealJsonObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_set>

using glimmox::Deal;
using glimmox::DealAssumption;
using glimmox::dealAssumptions;

TEST(Deal, DefaultsAndFreshIdentity)
{
    const Deal a;
    const Deal b;
    // A null and an empty QString compare equal, so either passes.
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
    // The two zeros are equal as numbers although their bits differ. A hash over the raw bytes
    // would tell them apart and break the rule that equal keys hash alike, on which
    // std::unordered_set depends.
    b.purchasePrice = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b)) << "0.0 and -0.0 must hash alike";

    // NaN is unequal to itself, so an exact copy and even the same object come out unequal. A
    // comparison that took a shortcut on the object's address, or compared bytes, would fail here.
    Deal withNaN = a;
    withNaN.vacancy = std::numeric_limits<double>::quiet_NaN();
    const Deal copy = withNaN;
    EXPECT_NE(withNaN, copy);
    EXPECT_FALSE(withNaN == withNaN);
}

TEST(Deal, EveryFieldTakesPartInEquality)
{
    const Deal base{.name = QStringLiteral("Oak"), .filePath = QStringLiteral("/tmp/a.json")};
    // Captureless lambdas convert to plain function pointers. Each has to leave a value that base
    // does not hold, such as a loanTerm of 31 against the default 30. Some differ by as little as
    // the case of a letter, and closingCosts set to 0 must still differ from a deal that has none.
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
    // A lookup needs the hash and equality together. Should a changed deal happen to share base's
    // hash, equality still keeps it out, so no distinct hashes are demanded here.
    std::unordered_set<Deal> set{base};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Deal changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "change #" << i;
        EXPECT_FALSE(set.contains(changed)) << "change #" << i;
    }
    // The lookup uses a copy, id included, so it succeeds through equal values and not through the
    // same object.
    EXPECT_TRUE(set.contains(Deal(base)));

    // Each assumption on its own: set against absent, and one value against another.
    for (const DealAssumption& assumption : dealAssumptions) {
        SCOPED_TRACE(assumption.key);
        Deal set1 = base;
        // The table's member pointer picks the field, so an assumption added to dealAssumptions is
        // covered without a new line here.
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

namespace {

// A deal with every optional part set: each assumption, each input of the pro forma, a
// syndication with two tiers, every offer target and a file path.
Deal everythingSet()
{
    // Members left out keep their defaults, among them the id, which is new for each deal. Two
    // calls therefore give unequal deals, and a test has to compare against one stored result.
    Deal deal{.name = QStringLiteral("Oak"),
              .purchasePrice = 250000,
              .downPayment = 50000,
              .loanAmount = 200000,
              .interestRate = 6.5,
              .monthlyRent = 2400,
              .expenses = 6000,
              .filePath = QStringLiteral("/tmp/oak.json"),
              .syndication = glimmox::Syndication::standard()};
    deal.syndication->tiers.append({.hurdle = 12, .lpShare = 80});
    // Counting up from 1 gives each assumption a different value.
    double value = 1;
    for (const DealAssumption& assumption : dealAssumptions) {
        deal.*assumption.field = value++;
    }
    deal.units = 24;
    deal.exitCapRate = 6.5;
    deal.interestOnlyYears = 2;
    // The two items differ, so that swapping them or dropping the last one, as the hash test does,
    // really changes the deal.
    deal.capex = {{.year = 1, .amount = 20000}, {.year = 3, .amount = 5000}};
    deal.refinance = glimmox::Refinance{.year = 3,
                                        .loanToValue = 70,
                                        .interestRate = 5.5,
                                        .loanTerm = 25,
                                        .interestOnlyYears = 1,
                                        .costRate = 1.5};
    deal.offerTargets = {.cashOnCash = 8,
                         .irr = 12,
                         .debtCoverageRatio = 1.2,
                         .monthlyCashFlow = 200,
                         .glimmoxScore = 70};
    return deal;
}

// The deal-file keys whose values no calculation reads.
const std::set<std::string> notCalculationInputs = {
    "id", "name", "createdDate", "modifiedDate", "filePath", "offerTargets",
};

} // namespace

// Every value of the deal's JSON form, changed one at a time and read back: the inputs' hash
// moves with every key but the identity, bookkeeping and offer-target ones. Walking the
// written form, not a list of fields, keeps a key added to the deal file from slipping past.
TEST(Deal, CalculationInputsHashFollowsEveryInputAndNothingElse)
{
    const Deal base = everythingSet();
    const nlohmann::ordered_json written = dealToJson(base).value();
    const std::size_t baseHash = qHashCalculationInputs(base);

    int checked = 0;
    // A lambda cannot name itself, so it is handed itself as self. The pointer at leads to the
    // current value, while topKey stays the first step of that path, so a nested value is judged
    // by the top-level key it lies under. The void return type is spelled out because the
    // recursion needs a known type and the ASSERT macros need a void function.
    const auto visit = [&](const auto& self, const nlohmann::ordered_json::json_pointer& at,
                           const std::string& topKey) -> void {
        const nlohmann::ordered_json& value = written.at(at);
        // Objects and arrays are only descended into; the changes are made to the single values at
        // the ends.
        if (value.is_structured()) {
            for (auto item = value.begin(); item != value.end(); ++item) {
                // An array index becomes text, so the second item of a list adds the step "1" to
                // the path.
                const std::string step =
                    value.is_object() ? item.key() : std::to_string(item - value.begin());
                self(self, at / step, topKey.empty() ? step : topKey);
            }
            return;
        }
        // A fresh copy for each value keeps the earlier changes out, so exactly one value differs
        // from the base.
        nlohmann::ordered_json changed = written;
        nlohmann::ordered_json& leaf = changed.at(at);
        // Integers are tested first because is_number also holds for them. A whole 24 becomes 25
        // and stays an integer, while 6.5 becomes 7.0.
        if (leaf.is_number_integer()) {
            leaf = leaf.get<std::int64_t>() + 1;
        } else if (leaf.is_number()) {
            leaf = leaf.get<double>() + 0.5;
        } else if (topKey == "id") {
            // Ids and dates are replaced by another valid value, since an appended letter would
            // leave neither a UUID nor a date.
            leaf = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
        } else if (topKey == "createdDate" || topKey == "modifiedDate") {
            leaf = "2020-01-02T03:04:05Z";
        } else {
            leaf = leaf.get<std::string>() + "x";
        }
        const auto read = glimmox::dealFromJson(changed);
        // A failed ASSERT returns from this one call of the lambda only, so the walk goes on with
        // the next value.
        ASSERT_TRUE(read.has_value()) << at.to_string() << ": " << read.error().toStdString();
        // Shows that the reader took the change in. Otherwise an ignored key would pass the
        // unchanged-hash check below for the wrong reason.
        ASSERT_NE(*read, base) << at.to_string();
        if (notCalculationInputs.contains(topKey)) {
            EXPECT_EQ(qHashCalculationInputs(*read), baseHash) << at.to_string();
        } else {
            EXPECT_NE(qHashCalculationInputs(*read), baseHash) << at.to_string();
        }
        ++checked;
    };
    // The empty pointer addresses the whole document, and the empty topKey says that no step has
    // been taken yet.
    visit(visit, nlohmann::ordered_json::json_pointer(), std::string());
    EXPECT_GT(checked, 30) << "the walk reached the deal's values";

    // Set against absent, for the parts a deal may leave out.
    Deal noSyndication = base;
    noSyndication.syndication.reset();
    EXPECT_NE(qHashCalculationInputs(noSyndication), baseHash);
    for (const DealAssumption& assumption : dealAssumptions) {
        Deal unset = base;
        (unset.*assumption.field).reset();
        EXPECT_NE(qHashCalculationInputs(unset), baseHash) << assumption.key;
    }
    // The list of capex items is emptied, shortened and reordered: the hash has to follow the
    // order of the items as well as their values.
    const std::vector<void (*)(Deal&)> unsetProForma = {
        [](Deal& d) { d.units.reset(); },
        [](Deal& d) { d.exitCapRate.reset(); },
        [](Deal& d) { d.interestOnlyYears.reset(); },
        [](Deal& d) { d.capex.clear(); },
        [](Deal& d) { d.capex.removeLast(); },
        [](Deal& d) { d.capex.swapItemsAt(0, 1); },
        [](Deal& d) { d.refinance.reset(); },
    };
    for (std::size_t i = 0; i < unsetProForma.size(); ++i) {
        Deal unset = base;
        unsetProForma[i](unset);
        EXPECT_NE(unset, base) << "pro forma change #" << i;
        EXPECT_NE(qHashCalculationInputs(unset), baseHash) << "pro forma change #" << i;
    }
    Deal negativeZero = base;
    negativeZero.downPayment = -0.0;
    Deal zero = base;
    zero.downPayment = 0.0;
    EXPECT_EQ(qHashCalculationInputs(negativeZero), qHashCalculationInputs(zero));
}
