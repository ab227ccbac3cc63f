/*
 * Covers the optional risk part of a deal file: where it is written, how it is read back and which
 * contents are refused. Deals travel as bytes through encodeDealFile and decodeDealFile, or as a
 * JSON object through dealToJson and dealFromJson. The cases start from the same fixed deal
 * without risk and then add or break something. Refused files are compared by their whole message,
 * which names the key at fault.
 */
#include "model/DealJsonObject.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace glimmox;
using nlohmann::ordered_json;

namespace {

// The id and both dates are fixed so that two calls give equal deals and the same bytes, which the
// tests compare.
Deal riskFreeDeal()
{
    return Deal{
        .id = QUuid::fromString(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")),
        .name = QStringLiteral("Risky"),
        .purchasePrice = 250000,
        .downPayment = 50000,
        .loanAmount = 200000,
        .interestRate = 6.5,
        .monthlyRent = 2000,
        .expenses = 6000,
        .createdDate = QDateTime(QDate(2024, 12, 25), QTime(10, 0, 0), Qt::UTC),
        .modifiedDate = QDateTime(QDate(2024, 12, 26), QTime(11, 30, 15), Qt::UTC),
    };
}

} // namespace

TEST(RiskJson, WrittenOnlyWhenSetBeforeTheOfferTargetsAndReadBack)
{
    Deal deal = riskFreeDeal();
    // Kept to show further down that a deal without risk still encodes to the same bytes after
    // others were written.
    const QByteArray plain = *encodeDealFile(deal);
    // Syndication and an offer target are set as well, so that risk has a neighbour on each side
    // and its place can be checked.
    deal.syndication = Syndication::standard();
    deal.offerTargets.irr = 15;
    deal.risk = RiskInputs{.vacancy = TriangularRange{2, 5, 12},
                           .capexOverrun = TriangularRange{0, 0, 30},
                           .paths = 2000,
                           .seed = 0};
    const auto bytes = encodeDealFile(deal);
    ASSERT_TRUE(bytes) << bytes.error().toStdString();
    const ordered_json object = ordered_json::parse(bytes->toStdString());
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    // The iterator arithmetic below needs at least three keys; the ASSERT stops the test before it
    // could reach back past the start.
    ASSERT_GE(keys.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"syndication", "risk", "offerTargets"}));
    // Compact text fixes the key order and the number types at once: range values are written as
    // decimals, paths and seed as integers. A seed of 0 is set and therefore written, while the
    // unset exitCapRate leaves no key behind.
    EXPECT_EQ(object["risk"].dump(),
              R"({"vacancy":{"low":2.0,"mode":5.0,"high":12.0},)"
              R"("capexOverrun":{"low":0.0,"mode":0.0,"high":30.0},"paths":2000,"seed":0})");
    EXPECT_EQ(decodeDealFile(*bytes).value(), deal);

    // An empty record round trips as an empty object; without it, today's bytes.
    Deal empty = riskFreeDeal();
    // A record with nothing in it is not the same as no record, and both equality and the hash
    // keep the two apart.
    empty.risk = RiskInputs{};
    EXPECT_EQ(decodeDealFile(*encodeDealFile(empty)).value(), empty);
    EXPECT_EQ(*encodeDealFile(riskFreeDeal()), plain);
    EXPECT_NE(qHash(empty), qHash(riskFreeDeal()));
}

TEST(RiskJson, ReadInAnyOrderAndRefusedWithAMessageNamingTheKey)
{
    // ordered_json keeps the order of insertion, so risk now comes before the keys that normally
    // precede it. Its own keys are shuffled too, and paths is given as 10.0, which still counts as
    // a whole number.
    ordered_json object = ordered_json::object();
    object["risk"] = ordered_json::parse(
        R"({"seed": 7, "exitCapRate": {"high": 7, "low": 5, "mode": 6}, "paths": 10.0})");
    const ordered_json today = *dealToJson(riskFreeDeal());
    for (const auto& item : today.items()) {
        object[item.key()] = item.value();
    }
    const auto read = dealFromJson(object);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_TRUE(read->risk);
    // The three bounds are matched by key, not by position: high came first in the text.
    EXPECT_EQ(read->risk->exitCapRate, (TriangularRange{5, 6, 7}));
    EXPECT_EQ(read->risk->paths, 10);
    EXPECT_EQ(read->risk->seed, 7);
    // An explicit null reads like an absent key.
    ordered_json null = *dealToJson(riskFreeDeal());
    null["risk"] = nullptr;
    EXPECT_FALSE(dealFromJson(null).value().risk);

    // Wrong types and missing keys are reported with the full path, such as risk.vacancy.high.
    // Values of the right type that break a rule are reported under risk with the rule in words.
    // So 2.5 paths fail as a non-integer, while 1000001 fails the range.
    const struct
    {
        const char* risk;
        const char* message;
    } bad[] = {
        {"[]", "Key \"risk\": expected an object, found an array"},
        {R"({"vacancy": 5})", "Key \"risk.vacancy\": expected an object, found a number"},
        {R"({"vacancy": {"low": 1, "mode": 2}})", "Missing key \"risk.vacancy.high\""},
        {R"({"vacancy": {"low": 3, "mode": 2, "high": 4}})",
         "Key \"risk\": Risk Vacancy must have low ≤ mode ≤ high"},
        {R"({"vacancy": {"low": 0, "mode": 2, "high": 101}})",
         "Key \"risk\": Risk Vacancy must be between 0% and 100%"},
        {R"({"exitCapRate": {"low": 0, "mode": 5, "high": 6}})",
         "Key \"risk\": Risk Exit Cap Rate must be above 0% and at most 25%"},
        {R"({"paths": 0})",
         "Key \"risk\": Risk paths must be a whole number between 1 and 1,000,000"},
        {R"({"paths": 1000001})",
         "Key \"risk\": Risk paths must be a whole number between 1 and 1,000,000"},
        {R"({"paths": 2.5})", "Key \"risk.paths\": expected an integer, found 2.5"},
        {R"({"seed": -1})", "Key \"risk\": Risk seed must be a whole number of 0 or more"},
        {R"({"seed": "1"})", "Key \"risk.seed\": expected an integer, found a string"},
    };
    for (const auto& c : bad) {
        ordered_json broken = *dealToJson(riskFreeDeal());
        broken["risk"] = ordered_json::parse(c.risk);
        // Going through text makes the case pass the parser as a real file would.
        const auto result = decodeDealFile(QByteArray::fromStdString(broken.dump(2)));
        ASSERT_FALSE(result) << c.risk;
        EXPECT_EQ(result.error().toStdString(), c.message) << c.risk;
    }

    // JSON has no NaN, and nlohmann's dump would write null in its place, so the encoder has to
    // refuse the deal and name the value. NaN is the second of the three bounds, hence mode in the
    // path.
    Deal nan = riskFreeDeal();
    nan.risk = RiskInputs{.rentGrowth = TriangularRange{0, std::nan(""), 1}};
    const auto refused = encodeDealFile(nan);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("risk.rentGrowth.mode")))
        << refused.error().toStdString();
}
