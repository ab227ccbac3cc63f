#include "model/DealFields.h"

#include "model/DealJsonObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

using glimmox::Deal;
using glimmox::DealField;
using glimmox::dealFields;
using glimmox::DealFieldUnit;

namespace {

// A value of the row's member that no other row's member holds.
double distinctValue(std::size_t row)
{
    return 11.0 + static_cast<double>(row);
}

} // namespace

// Each row names its member by the deal file's own key: a deal whose base inputs all differ
// writes each value under its row's key and reads each back into its row's member.
TEST(DealFields, KeysAreTheDealFileKeysOfTheirMembers)
{
    Deal deal{.name = QStringLiteral("Oak")};
    for (std::size_t i = 0; i < std::size(dealFields); ++i) {
        const DealField& field = dealFields[i];
        ASSERT_NE(field.number == nullptr, field.whole == nullptr) << field.key;
        if (field.number) {
            deal.*field.number = distinctValue(i);
        } else {
            deal.*field.whole = static_cast<std::int64_t>(distinctValue(i));
        }
    }
    const auto json = glimmox::dealToJson(deal);
    ASSERT_TRUE(json.has_value()) << json.error().toStdString();
    std::set<std::string> keys;
    for (std::size_t i = 0; i < std::size(dealFields); ++i) {
        const DealField& field = dealFields[i];
        EXPECT_TRUE(keys.insert(field.key).second) << "two rows share " << field.key;
        ASSERT_TRUE(json->contains(field.key)) << field.key;
        EXPECT_EQ(json->at(field.key).get<double>(), distinctValue(i)) << field.key;
        EXPECT_EQ(glimmox::dealFieldValue(deal, field), distinctValue(i)) << field.key;
    }
    const auto back = glimmox::dealFromJson(*json);
    ASSERT_TRUE(back.has_value()) << back.error().toStdString();
    for (std::size_t i = 0; i < std::size(dealFields); ++i) {
        EXPECT_EQ(glimmox::dealFieldValue(*back, dealFields[i]), distinctValue(i))
            << dealFields[i].key;
    }
}

// The whole-number inputs are the years; a percent shows its decimals, the others none.
TEST(DealFields, UnitsAgreeWithTheMembers)
{
    for (const DealField& field : dealFields) {
        EXPECT_EQ(field.whole != nullptr, field.unit == DealFieldUnit::years) << field.key;
        EXPECT_EQ(field.decimals > 0, field.unit == DealFieldUnit::percent) << field.key;
        EXPECT_NE(field.message, nullptr) << field.key;
    }
    EXPECT_EQ(&glimmox::dealField(&Deal::vacancy), &dealFields[6]);
    EXPECT_EQ(&glimmox::dealField(&Deal::holdPeriod), &dealFields[std::size(dealFields) - 1]);
}

// The ranges hold at their ends as written: included or not, a NaN never inside, and the down
// payment's upper end at the price it is given.
TEST(DealFields, RangesKeepTheirEnds)
{
    const DealField& price = glimmox::dealField(&Deal::purchasePrice);
    const DealField& down = glimmox::dealField(&Deal::downPayment);
    const DealField& appreciation = glimmox::dealField(&Deal::appreciation);
    const struct
    {
        const DealField& field;
        double value;
        double purchasePrice;
        bool inside;
    } cases[] = {
        {price, 0, 0, false},
        {price, 1e-9, 0, true},
        {price, 999'999'999.99, 0, true},
        {price, 1'000'000'000, 0, false},
        {price, std::nan(""), 0, false},
        {down, 0, 100, true},
        {down, 100, 100, true},
        {down, 100.01, 100, false},
        {down, -0.01, 100, false},
        {appreciation, -50, 0, true},
        {appreciation, 50, 0, true},
        {appreciation, 50.01, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glimmox::inDealFieldRange(c.field, c.value, c.purchasePrice), c.inside)
            << c.field.key << " " << c.value;
    }
}
