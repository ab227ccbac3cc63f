/*
 * Pins down how a Deal becomes JSON and comes back, including key order, number format and the
 * wording of errors. The tests build a sample deal or its JSON object, change what they are about,
 * and pass it either through dealToJson and dealFromJson or, as file bytes, through encodeDealFile
 * and decodeDealFile. The key order they hold the writer to is the basic keys, filePath, the
 * assumptions, the pro forma inputs, syndication and last offerTargets, while the reader must take
 * keys in any order. Optional inputs appear only when set. Each test makes its own data, so the
 * tests can run in any order.
 */
#include "model/DealJsonObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace glimmox;
using nlohmann::ordered_json;

namespace {

// The baseline the tests alter. It leaves filePath, the assumptions and the other optional inputs
// unset, and several tests rely on that to know which key comes last in the file. The name holds
// quotes and a non-ASCII letter so that escaping and UTF-8 are exercised, and the amounts mix
// whole and fractional values to show how each is written.
Deal sampleDeal()
{
    return Deal{
        .id = QUuid::fromString(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")),
        .name = QStringLiteral("Main St, \"Unit\" 4 \u00e9"),
        .purchasePrice = 250000,
        .downPayment = 50000.5,
        .loanAmount = 200000,
        .interestRate = 6.5,
        .loanTerm = 30,
        .monthlyRent = 2000,
        .vacancy = 5,
        .expenses = 6000,
        .appreciation = 3,
        .holdPeriod = 5,
        .createdDate = QDateTime(QDate(2024, 12, 25), QTime(10, 0, 0), Qt::UTC),
        .modifiedDate = QDateTime(QDate(2024, 12, 26), QTime(11, 30, 15), Qt::UTC),
    };
}

// Returns a fresh object by value, so a test can erase or overwrite keys without touching another
// test's input. The result is dereferenced unchecked, which needs sampleDeal to stay a deal that
// can be written.
ordered_json sampleObject()
{
    return *dealToJson(sampleDeal());
}

} // namespace

TEST(DealJson, WritesKeysInOrderWithCanonicalForms)
{
    Deal deal = sampleDeal();
    // Moves the time to 10:00:00.789. The expected text below still ends in 10:00:00Z, so the
    // fraction is cut off and not rounded up to the next second.
    deal.createdDate = deal.createdDate.addMSecs(789);
    const ordered_json object = *dealToJson(deal);

    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    // The -1 leaves out the last entry of dealCodingKeys, so this holds only while filePath stays
    // last in that array.
    EXPECT_EQ(keys,
              std::vector<std::string>(std::begin(dealCodingKeys), std::end(dealCodingKeys) - 1))
        << "no filePath key when the path is absent";
    // The id was built from lower-case text in braces; the written form is upper case without
    // braces.
    EXPECT_EQ(object["id"], "1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    EXPECT_EQ(object["createdDate"], "2024-12-25T10:00:00Z") << "whole seconds only";
    EXPECT_EQ(object["modifiedDate"], "2024-12-26T11:30:15Z");
    // Integer fields and floating-point fields must keep different JSON types even when the value
    // is whole: the term is written as 30, but the price as 250000.0.
    EXPECT_TRUE(object["loanTerm"].is_number_integer());
    EXPECT_TRUE(object["purchasePrice"].is_number_float());

    deal.filePath = QStringLiteral("/home/u/deal.json");
    EXPECT_EQ((*dealToJson(deal))["filePath"], "/home/u/deal.json");
}

TEST(DealJson, FileRoundTripKeepsEveryField)
{
    Deal deal = sampleDeal();
    // A path outside ASCII shows that the text survives the trip through the file's bytes.
    deal.filePath = QStringLiteral("/data/\u4e1c\u4eac.json");
    const auto bytes = encodeDealFile(deal);
    ASSERT_TRUE(bytes.has_value());
    // A line break and two spaces before a top-level key fix the indentation of the file.
    EXPECT_TRUE(bytes->contains("\n  \"name\""));
    const auto back = decodeDealFile(*bytes);
    ASSERT_TRUE(back.has_value()) << back.error().toStdString();
    // Full equality works here because the sample dates have whole seconds; the writer would drop
    // any milliseconds and the deals would then differ.
    EXPECT_EQ(*back, deal);
}

TEST(DealJson, AssumptionsAreWrittenOnlyWhenSetAfterTodaysKeys)
{
    Deal deal = sampleDeal();
    deal.filePath = QStringLiteral("/home/u/deal.json");
    const auto plain = encodeDealFile(deal);
    ASSERT_TRUE(plain.has_value());
    // This searches the whole text and not just the keys, so no value in the sample may contain
    // the name of an assumption.
    for (const DealAssumption& assumption : dealAssumptions) {
        EXPECT_FALSE(plain->contains(assumption.key)) << assumption.key;
    }

    // Set in reverse order; written in the one order, after filePath.
    double value = 1.5;
    // Each table entry pairs a key with a pointer to the Deal member that holds it, and
    // `deal.*it->field` reads as `deal.*(it->field)`. An assumption added to the table is
    // therefore covered here without a change to the test.
    for (auto it = std::rbegin(dealAssumptions); it != std::rend(dealAssumptions); ++it) {
        deal.*it->field = value;
        value += 1;
    }
    const ordered_json object = *dealToJson(deal);
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    // Unlike the first test, this takes the whole of dealCodingKeys, because filePath is set here.
    std::vector<std::string> expected(std::begin(dealCodingKeys), std::end(dealCodingKeys));
    for (const DealAssumption& assumption : dealAssumptions) {
        expected.push_back(assumption.key);
    }
    EXPECT_EQ(keys, expected);
}

TEST(DealJson, ADealThatSetsNoAssumptionWritesTheBytesOfEarlierDealFiles)
{
    // The very bytes deal files had before the assumptions existed: old readers and tools
    // that compare files see no change unless the user sets an assumption.
    Deal deal = sampleDeal();
    deal.filePath = QStringLiteral("/home/u/deal.json");
    // Numbers held as doubles end in .0 when whole, loanTerm and holdPeriod do not, the accented
    // letter stands as its two UTF-8 bytes and not as an escape, and the file ends with a newline.
    // Changing this literal to make the test pass means that existing files would no longer be
    // reproduced byte for byte.
    const QByteArray earlier = "{\n"
                               "  \"id\": \"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\",\n"
                               "  \"name\": \"Main St, \\\"Unit\\\" 4 \xC3\xA9\",\n"
                               "  \"purchasePrice\": 250000.0,\n"
                               "  \"downPayment\": 50000.5,\n"
                               "  \"loanAmount\": 200000.0,\n"
                               "  \"interestRate\": 6.5,\n"
                               "  \"loanTerm\": 30,\n"
                               "  \"monthlyRent\": 2000.0,\n"
                               "  \"vacancy\": 5.0,\n"
                               "  \"expenses\": 6000.0,\n"
                               "  \"appreciation\": 3.0,\n"
                               "  \"holdPeriod\": 5,\n"
                               "  \"createdDate\": \"2024-12-25T10:00:00Z\",\n"
                               "  \"modifiedDate\": \"2024-12-26T11:30:15Z\",\n"
                               "  \"filePath\": \"/home/u/deal.json\"\n"
                               "}\n";
    const auto bytes = encodeDealFile(deal);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
    EXPECT_EQ(bytes->toStdString(), earlier.toStdString());
    // Decodes the literal and not the bytes just written, so reading is checked on its own against
    // the older form. None of the assumptions may be filled in with a default on the way.
    const auto back = decodeDealFile(earlier);
    ASSERT_TRUE(back.has_value()) << back.error().toStdString();
    EXPECT_FALSE(setsAnyAssumption(*back));
}

TEST(DealJson, EachAssumptionRoundTripsAlone)
{
    // A default value is a set value: 3 % expense growth stays 3 %, written and read back.
    for (const DealAssumption& assumption : dealAssumptions) {
        // Pairs each value with its exact text. Zero is among them because a set 0.0 must be
        // written and must not be mistaken for an unset field.
        for (const auto& [value, written] :
             {std::pair{0.0, "0.0"}, std::pair{3.0, "3.0"}, std::pair{1234.5678, "1234.5678"}}) {
            SCOPED_TRACE(testing::Message() << assumption.key << " = " << value);
            Deal deal = sampleDeal();
            deal.*assumption.field = value;
            const auto bytes = encodeDealFile(deal);
            ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
            // The leading quote and comma close the modifiedDate string, the last key of the
            // sample because it has no filePath. The match therefore proves that the assumption
            // follows it directly and is the final key, with nothing else written in between.
            EXPECT_TRUE(bytes->endsWith("\",\n  \"" + QByteArray(assumption.key) +
                                        "\": " + written + "\n}\n"))
                << bytes->toStdString();
            const auto back = decodeDealFile(*bytes);
            ASSERT_TRUE(back.has_value()) << back.error().toStdString();
            EXPECT_EQ(*back, deal);
            // The field is optional, and an empty optional never equals a number, so this also
            // fails if the value was lost on the way.
            EXPECT_EQ(back.value().*assumption.field, value);
        }
    }
}

TEST(DealJson, AssumptionsReadInAnyOrderAndFailNamingTheKey)
{
    // ordered_json keeps the order of insertion, so two assumptions now stand before the id and a
    // third is added after all the basic keys. The integers 9 and 7 must be read into the
    // floating-point fields as 9.0 and 7.0.
    ordered_json object = ordered_json::object();
    object["discountRate"] = 9;
    object["rehabCost"] = 15000.25;
    const ordered_json today = sampleObject();
    for (const auto& item : today.items()) {
        object[item.key()] = item.value();
    }
    object["managementRate"] = 7;
    const auto deal = dealFromJson(object);
    ASSERT_TRUE(deal.has_value()) << deal.error().toStdString();
    EXPECT_EQ(deal->discountRate, 9.0);
    EXPECT_EQ(deal->rehabCost, 15000.25);
    EXPECT_EQ(deal->managementRate, 7.0);
    // Keys that are absent must leave their fields empty rather than set to some default.
    EXPECT_FALSE(deal->closingCosts.has_value());
    EXPECT_FALSE(deal->expenseGrowth.has_value());

    // Null is an error for an assumption, whereas a null filePath counts as no path. To leave an
    // assumption unset, the key has to be absent.
    const struct
    {
        const char* key;
        ordered_json value;
        const char* message;
    } bad[] = {
        {"closingCosts", "5000", "Key \"closingCosts\": expected a number, found a string"},
        {"rentGrowth", nullptr, "Key \"rentGrowth\": expected a number, found null"},
        {"sellingCostRate", true, "Key \"sellingCostRate\": expected a number, found a boolean"},
        {"afterRepairValue", ordered_json::array({1}),
         "Key \"afterRepairValue\": expected a number, found an array"},
    };
    for (const auto& c : bad) {
        ordered_json broken = sampleObject();
        broken[c.key] = c.value;
        const auto result = dealFromJson(broken);
        ASSERT_FALSE(result.has_value()) << c.key;
        EXPECT_EQ(result.error(), QString::fromUtf8(c.message));
    }

    // A number no deal file can carry back.
    ordered_json infinite = sampleObject();
    // The infinity is put straight into the object because JSON text has no way to write it. This
    // reaches the range check in dealFromJson without going through the parser.
    infinite["otherMonthlyIncome"] = std::numeric_limits<double>::infinity();
    const auto huge = dealFromJson(infinite);
    ASSERT_FALSE(huge.has_value());
    EXPECT_EQ(huge.error(), QStringLiteral("Key \"otherMonthlyIncome\": the number is too large"));
}

TEST(DealJson, WritingANonFiniteNumberFails)
{
    // NaN and infinity are both tried, first in a required field and then in an optional
    // assumption, since JSON can represent neither. The whole encode must fail and name the field,
    // so that no file is produced with the number lost.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        Deal deal = sampleDeal();
        deal.expenses = bad;
        const auto result = encodeDealFile(deal);
        ASSERT_FALSE(result.has_value());
        EXPECT_TRUE(result.error().contains(QStringLiteral("\"expenses\" is not a finite number")))
            << result.error().toStdString();

        Deal assumption = sampleDeal();
        assumption.maintenanceRate = bad;
        const auto refused = encodeDealFile(assumption);
        ASSERT_FALSE(refused.has_value());
        EXPECT_TRUE(
            refused.error().contains(QStringLiteral("\"maintenanceRate\" is not a finite number")))
            << refused.error().toStdString();
    }
}

TEST(DealJson, LenientReadsThatAreAccepted)
{
    // Each change below departs from what the writer produces and must still be read: a lower-case
    // id, a date with a zone offset and a fraction, a whole number written as 30.0, a null path
    // and an unknown key.
    ordered_json object = sampleObject();
    object["id"] = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
    object["createdDate"] = "2024-12-25T12:00:00.250+02:00";
    object["loanTerm"] = 30.0;
    object["filePath"] = nullptr;
    object["unknownKey"] = {1, 2, 3};
    const auto deal = dealFromJson(object);
    ASSERT_TRUE(deal.has_value()) << deal.error().toStdString();
    EXPECT_EQ(deal->id, sampleDeal().id);
    // 12:00:00.250 at +02:00 is 10:00:00.250 in UTC. The reader keeps the 250 milliseconds even
    // though the writer would not write them.
    EXPECT_EQ(deal->createdDate, QDateTime(QDate(2024, 12, 25), QTime(10, 0, 0, 250), Qt::UTC));
    EXPECT_EQ(deal->loanTerm, 30);
    EXPECT_FALSE(deal->filePath.has_value());
}

TEST(DealJson, FailingReadsNameTheKey)
{
    // Each case edits a good object through a captureless lambda, which converts to the plain
    // function pointer in the table. The message need only be part of the error. The huge term is
    // 2^64 - 1, above the signed 64-bit limit of 2^63 - 1, and must be reported as not fitting
    // rather than wrap to -1.
    const struct
    {
        const char* what;
        void (*change)(ordered_json&);
        const char* message;
    } cases[] = {
        {"missing modifiedDate", [](ordered_json& o) { o.erase("modifiedDate"); },
         "Missing key \"modifiedDate\""},
        {"missing id", [](ordered_json& o) { o.erase("id"); }, "Missing key \"id\""},
        {"null name", [](ordered_json& o) { o["name"] = nullptr; },
         "Key \"name\": expected a string, found null"},
        {"price as text", [](ordered_json& o) { o["purchasePrice"] = "250000"; },
         "Key \"purchasePrice\": expected a number, found a string"},
        {"fractional term", [](ordered_json& o) { o["loanTerm"] = 30.5; },
         "Key \"loanTerm\": expected an integer, found 30.5"},
        {"fractional hold", [](ordered_json& o) { o["holdPeriod"] = 5.25; },
         "Key \"holdPeriod\": expected an integer, found 5.25"},
        {"huge unsigned term", [](ordered_json& o) { o["loanTerm"] = 18446744073709551615ULL; },
         "Key \"loanTerm\": 18446744073709551615 does not fit a 64-bit integer"},
        {"boolean hold", [](ordered_json& o) { o["holdPeriod"] = true; },
         "Key \"holdPeriod\": expected an integer, found a boolean"},
        {"not a uuid", [](ordered_json& o) { o["id"] = "not-a-uuid"; },
         "Key \"id\": \"not-a-uuid\" is not a UUID"},
        {"braced uuid", [](ordered_json& o) { o["id"] = "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"; },
         "is not a UUID"},
        {"date without zone", [](ordered_json& o) { o["createdDate"] = "2024-12-25T10:00:00"; },
         "Key \"createdDate\": \"2024-12-25T10:00:00\" is not an ISO 8601 date and time"},
        {"date as number", [](ordered_json& o) { o["createdDate"] = 1735120800; },
         "Key \"createdDate\": expected a string, found a number"},
        {"impossible date", [](ordered_json& o) { o["modifiedDate"] = "2024-02-30T10:00:00Z"; },
         "Key \"modifiedDate\""},
        {"filePath as number", [](ordered_json& o) { o["filePath"] = 7; },
         "Key \"filePath\": expected a string, found a number"},
        {"first failure in key order wins",
         [](ordered_json& o) {
             // Two faults at once: holdPeriod is missing and vacancy has the wrong type. Since
             // vacancy comes before holdPeriod in dealCodingKeys, its error must be the one
             // reported, which keeps the message predictable for a file with several faults.
             o.erase("holdPeriod");
             o["vacancy"] = "x";
         },
         "Key \"vacancy\""},
    };
    for (const auto& c : cases) {
        // A new object for every case, so that one case's edit does not carry over to the next.
        ordered_json object = sampleObject();
        c.change(object);
        const auto result = dealFromJson(object);
        ASSERT_FALSE(result.has_value()) << c.what;
        EXPECT_TRUE(result.error().contains(QString::fromUtf8(c.message)))
            << c.what << ": " << result.error().toStdString();
    }
}

// Brackets count only outside strings; a document 64 levels deep is parsed (and then refused
// for what it holds, not for its depth).
TEST(DealJson, NestingUpToTheLimitIsParsed)
{
    // The first case is exactly 64 arrays deep. The second has 102 opening brackets but is only
    // one level deep, as all but the first sit in a string; the escaped quote must not end that
    // string. The third mixes kinds: one object, one array and 62 nested objects make 64. Being an
    // object, it gets past the type check and fails on the missing id instead.
    const struct
    {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {QByteArray(64, '[') + QByteArray(64, ']'), "expected a JSON object, found an array"},
        {"[\"" + QByteArray(100, '[') + "\\\"[\"]", "expected a JSON object, found an array"},
        {"{\"x\": [" + QByteArray(62, '{').replace("{", "{\"a\":") + "1" + QByteArray(62, '}') +
             "]}",
         "Missing key \"id\""},
    };
    for (const auto& c : cases) {
        const auto result = decodeDealFile(c.bytes);
        ASSERT_FALSE(result.has_value());
        EXPECT_TRUE(result.error().contains(QString::fromUtf8(c.message)))
            << c.bytes.left(80).toStdString() << ": " << result.error().toStdString();
    }
}

TEST(DealJson, FailingFileDecodes)
{
    // The order of checks shows in the messages. The oversized input is all spaces and must be
    // refused for its size, and the million opening braces are malformed from the second one on,
    // yet the depth is what must be reported. 65 levels is the first depth over the limit. The
    // byte 0xff can't occur in UTF-8, and 1e400 is beyond the largest double, about 1.8e308.
    const struct
    {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"", "The file is empty"},
        {"{\"id\": ", "The file is not valid JSON: "},
        {"[1, 2]", "expected a JSON object, found an array"},
        {"\"text\"", "expected a JSON object, found a string"},
        {"{\"name\": \"\xff\"}", "The file is not valid JSON: "},
        {"{\"purchasePrice\": 1e400}", "number overflow parsing '1e400'"},
        {QByteArray(maxDealFileSize + 1, ' '), "The file is too large to be a deal file"},
        {QByteArray(65, '[') + QByteArray(65, ']'), "more than 64 levels deep"},
        {QByteArray(1000000, '{'), "more than 64 levels deep"},
    };
    for (const auto& c : cases) {
        const auto result = decodeDealFile(c.bytes);
        ASSERT_FALSE(result.has_value()) << c.bytes.toStdString();
        EXPECT_TRUE(result.error().contains(QString::fromUtf8(c.message)))
            << result.error().toStdString();
    }
}

TEST(OfferTargetsJson, WrittenLastOnlyWhenSetAndReadBack)
{
    // No target: today's bytes, to the byte.
    Deal deal = sampleDeal();
    // Gives the deal one assumption, so the checks below have a known key to find just before the
    // syndication and the targets.
    deal.rehabCost = 12000;
    const auto plain = encodeDealFile(deal);
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->contains("offerTargets"));
    EXPECT_TRUE(plain->endsWith("\"rehabCost\": 12000.0\n}\n")) << plain->toStdString();

    // The written text is compared exactly. Only targets that are set appear, a score of 0 and a
    // negative cash flow count as set, and the score stays an integer while the others carry a
    // decimal part.
    const struct
    {
        const char* what;
        OfferTargets targets;
        const char* written;
    } cases[] = {
        {"one", {.irr = 15}, R"({"irr":15.0})"},
        {"the score alone, an integer", {.glimmoxScore = 70}, R"({"glimmoxScore":70})"},
        {"every target, set in any order, written in the one order",
         {.cashOnCash = 8.5,
          .irr = 12,
          .debtCoverageRatio = 1.25,
          .monthlyCashFlow = -50,
          .glimmoxScore = 0},
         R"({"cashOnCash":8.5,"irr":12.0,"debtCoverageRatio":1.25,"monthlyCashFlow":-50.0,)"
         R"("glimmoxScore":0})"},
        {"the LPs' IRR after today's targets",
         {.irr = 12, .glimmoxScore = 50, .lpIrr = 9.5},
         R"({"irr":12.0,"glimmoxScore":50,"lpIrr":9.5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deal targeted = deal;
        // A syndication is set as well, to prove that offerTargets comes after it and not merely
        // after the assumptions.
        targeted.syndication = Syndication::standard();
        targeted.offerTargets = c.targets;
        const auto bytes = encodeDealFile(targeted);
        ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
        // Parsing the written bytes into an ordered_json keeps the keys in file order, so the
        // checks cover the real text and not just the object in memory.
        const ordered_json object = ordered_json::parse(bytes->toStdString());
        std::vector<std::string> keys;
        for (const auto& item : object.items()) {
            keys.push_back(item.key());
        }
        // Stops the test when there are too few keys; size() is unsigned, so the subtraction below
        // would otherwise wrap to a huge index.
        ASSERT_GE(keys.size(), 3U);
        EXPECT_EQ(keys[keys.size() - 3], "rehabCost");
        EXPECT_EQ(keys[keys.size() - 2], "syndication");
        EXPECT_EQ(keys.back(), "offerTargets") << "after every other key";
        // dump() without an argument gives compact text, so the file's indentation plays no part
        // in the comparison.
        EXPECT_EQ(object["offerTargets"].dump(), c.written);
        const auto back = decodeDealFile(*bytes);
        ASSERT_TRUE(back.has_value()) << back.error().toStdString();
        EXPECT_EQ(*back, targeted);
    }
}

TEST(OfferTargetsJson, ReadInAnyOrderAndFailNamingTheKey)
{
    ordered_json object = ordered_json::object();
    // The targets are out of order, the score is 75.0 for an integer field, and "note" is an
    // unknown key. Inside the nested object the reader must be as lenient as it is at the top
    // level.
    object["offerTargets"] = ordered_json::parse(
        R"({"lpIrr": 11, "glimmoxScore": 75.0, "monthlyCashFlow": 100, "irr": 14.5, "note": "ignored"})");
    const ordered_json today = sampleObject();
    for (const auto& item : today.items()) {
        object[item.key()] = item.value();
    }
    const auto deal = dealFromJson(object);
    ASSERT_TRUE(deal.has_value()) << deal.error().toStdString();
    // Comparing the whole struct also proves that the targets not in the text, such as cashOnCash,
    // stayed unset.
    EXPECT_EQ(deal->offerTargets,
              (OfferTargets{.irr = 14.5, .monthlyCashFlow = 100, .glimmoxScore = 75, .lpIrr = 11}));

    ordered_json none = sampleObject();
    none["offerTargets"] = nullptr;
    EXPECT_FALSE(dealFromJson(none)->offerTargets.any()) << "null sets no target";

    // The double braces build a JSON object with a single pair. Errors inside the object use a
    // dotted path such as offerTargets.irr. Null is accepted for offerTargets as a whole, but not
    // for a single target within it.
    const struct
    {
        ordered_json targets;
        const char* message;
    } bad[] = {
        {"15%", "Key \"offerTargets\": expected an object, found a string"},
        {{{"irr", "15"}}, "Key \"offerTargets.irr\": expected a number, found a string"},
        {{{"cashOnCash", nullptr}},
         "Key \"offerTargets.cashOnCash\": expected a number, found null"},
        {{{"glimmoxScore", 70.5}},
         "Key \"offerTargets.glimmoxScore\": expected an integer, found 70.5"},
        {{{"debtCoverageRatio", std::numeric_limits<double>::infinity()}},
         "Key \"offerTargets.debtCoverageRatio\": the number is too large"},
    };
    for (const auto& c : bad) {
        ordered_json broken = sampleObject();
        broken["offerTargets"] = c.targets;
        const auto result = dealFromJson(broken);
        ASSERT_FALSE(result.has_value()) << c.message;
        EXPECT_EQ(result.error(), QString::fromUtf8(c.message));
    }

    Deal infinite = sampleDeal();
    infinite.offerTargets.monthlyCashFlow = std::numeric_limits<double>::quiet_NaN();
    const auto refused = encodeDealFile(infinite);
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().contains(
        QStringLiteral("\"offerTargets.monthlyCashFlow\" is not a finite number")))
        << refused.error().toStdString();
}

namespace {

// The deal above with every input of the pro forma set.
Deal proFormaDeal()
{
    // The capex years run 2, 2, 1 on purpose: a reader or writer that sorted the entries, merged
    // equal years or dropped the zero amount would break the round trip. The refinance uses 1 and
    // 1.5 for interestOnlyYears and costRate, which differ from the defaults of 0 and 1, so losing
    // either key would be noticed. Later tests index capex[1] and follow refinance, so both must
    // stay set.
    Deal deal = sampleDeal();
    deal.units = 12;
    deal.exitCapRate = 6.25;
    deal.interestOnlyYears = 2;
    deal.capex = {
        {.year = 2, .amount = 15000}, {.year = 2, .amount = 0.5}, {.year = 1, .amount = 0}};
    deal.refinance = Refinance{.year = 3,
                               .loanToValue = 70,
                               .interestRate = 5.5,
                               .loanTerm = 25,
                               .interestOnlyYears = 1,
                               .costRate = 1.5};
    return deal;
}

} // namespace

TEST(ProFormaJson, WrittenOnlyWhenSetBetweenTheAssumptionsAndTheSyndication)
{
    // Sets one assumption, a syndication and one target around the pro forma inputs, so that both
    // neighbours of the group are present when the order is checked.
    Deal deal = proFormaDeal();
    deal.discountRate = 9;
    deal.syndication = Syndication::standard();
    deal.offerTargets.irr = 15;
    const auto bytes = encodeDealFile(deal);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
    const ordered_json object = ordered_json::parse(bytes->toStdString());
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    const std::vector<std::string> tail = {"discountRate",      "units",       "exitCapRate",
                                           "interestOnlyYears", "capex",       "refinance",
                                           "syndication",       "offerTargets"};
    ASSERT_GE(keys.size(), tail.size());
    // Compares only the last eight keys; the size check before it keeps the iterator from moving
    // past the beginning. The cast matches the signed type that iterator arithmetic uses.
    EXPECT_EQ(
        std::vector<std::string>(keys.end() - static_cast<std::ptrdiff_t>(tail.size()), keys.end()),
        tail);
    EXPECT_EQ(object["units"].dump(), "12");
    EXPECT_EQ(object["interestOnlyYears"].dump(), "2");
    EXPECT_EQ(object["capex"].dump(),
              R"([{"year":2,"amount":15000.0},{"year":2,"amount":0.5},{"year":1,"amount":0.0}])");
    EXPECT_EQ(object["refinance"].dump(),
              R"({"year":3,"loanToValue":70.0,"interestRate":5.5,"loanTerm":25,)"
              R"("interestOnlyYears":1,"costRate":1.5})");
    const auto back = decodeDealFile(*bytes);
    ASSERT_TRUE(back.has_value()) << back.error().toStdString();
    EXPECT_EQ(*back, deal) << "the entries keep their order, a repeated year included";

    // Each one alone, its default values included, round trips and writes only itself.
    const std::vector<void (*)(Deal&)> alone = {
        [](Deal& d) { d.units = 1; },
        [](Deal& d) { d.exitCapRate = 5; },
        [](Deal& d) { d.interestOnlyYears = 0; },
        [](Deal& d) { d.capex = {{.year = 1, .amount = 0}}; },
        [](Deal& d) { d.refinance = Refinance{}; },
    };
    const QByteArray plain = *encodeDealFile(sampleDeal());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        Deal one = sampleDeal();
        alone[i](one);
        const auto written = encodeDealFile(one);
        ASSERT_TRUE(written.has_value());
        // chopped(3) removes the closing newline, brace and newline, leaving the text up to the
        // last value. The new file must begin with exactly that, so the added key can only come
        // after the existing ones, and the count below proves that just one was added.
        EXPECT_TRUE(written->startsWith(plain.chopped(3))) << i;
        EXPECT_EQ(ordered_json::parse(written->toStdString()).size(),
                  ordered_json::parse(plain.toStdString()).size() + 1)
            << i;
        EXPECT_EQ(decodeDealFile(*written).value(), one) << i;
    }
    Deal emptyPlan = sampleDeal();
    // A list has no separate unset state, so an empty one must not be written as an empty array;
    // the bytes have to equal those of the plain deal.
    emptyPlan.capex.clear();
    EXPECT_EQ(*encodeDealFile(emptyPlan), plain) << "an empty plan is no plan";
}

TEST(ProFormaJson, ReadInAnyOrderWithTheRefinanceDefaults)
{
    ordered_json object = ordered_json::object();
    // interestOnlyYears and costRate are left out and must come back as 0 and 1. The other four
    // refinance keys are given; the year is written as 2.0 and must still be read as the integer
    // 2.
    object["refinance"] = ordered_json::parse(
        R"({"loanTerm": 30, "interestRate": 6, "loanToValue": 75.5, "year": 2.0, "note": 1})");
    object["capex"] = ordered_json::parse(R"([{"amount": 2500, "year": 4}])");
    const ordered_json today = sampleObject();
    for (const auto& item : today.items()) {
        object[item.key()] = item.value();
    }
    object["units"] = 8.0;
    object["interestOnlyYears"] = 3;
    object["exitCapRate"] = 7;
    const auto deal = dealFromJson(object);
    ASSERT_TRUE(deal.has_value()) << deal.error().toStdString();
    EXPECT_EQ(deal->units, 8);
    EXPECT_EQ(deal->exitCapRate, 7.0);
    EXPECT_EQ(deal->interestOnlyYears, 3);
    EXPECT_EQ(deal->capex, (QList<CapexEntry>{{.year = 4, .amount = 2500}}));
    EXPECT_EQ(deal->refinance, (Refinance{.year = 2,
                                          .loanToValue = 75.5,
                                          .interestRate = 6,
                                          .loanTerm = 30,
                                          .interestOnlyYears = 0,
                                          .costRate = 1}));

    ordered_json nulls = sampleObject();
    // Null for the whole list or the whole refinance means the same as a missing key, unlike null
    // for units or for a single member such as costRate, which is refused.
    nulls["capex"] = nullptr;
    nulls["refinance"] = nullptr;
    const auto none = dealFromJson(nulls);
    ASSERT_TRUE(none.has_value()) << none.error().toStdString();
    EXPECT_FALSE(setsAnyProFormaInput(*none)) << "null is no plan and no refinance";
}

TEST(ProFormaJson, AWrongTypeIsRefusedNamingTheKey)
{
    // The path in a message counts array entries from zero, so a fault in the second entry is
    // capex[1], and a member adds its name, as in capex[0].amount. A refinance without costRate
    // takes the default, but one where it is null is an error.
    const struct
    {
        const char* key;
        ordered_json value;
        const char* message;
    } bad[] = {
        {"units", 12.5, "Key \"units\": expected an integer, found 12.5"},
        {"units", nullptr, "Key \"units\": expected an integer, found null"},
        {"exitCapRate", "6%", "Key \"exitCapRate\": expected a number, found a string"},
        {"exitCapRate", std::numeric_limits<double>::infinity(),
         "Key \"exitCapRate\": the number is too large"},
        {"interestOnlyYears", true,
         "Key \"interestOnlyYears\": expected an integer, found a boolean"},
        {"capex", ordered_json::object(), "Key \"capex\": expected an array, found an object"},
        {"capex", ordered_json::parse("[{\"year\": 1, \"amount\": 5}, 7]"),
         "Key \"capex[1]\": expected an object, found a number"},
        {"capex", ordered_json::parse("[{\"year\": 1}]"), "Missing key \"capex[0].amount\""},
        {"capex", ordered_json::parse("[{\"year\": 1.5, \"amount\": 5}]"),
         "Key \"capex[0].year\": expected an integer, found 1.5"},
        {"refinance", ordered_json::array(),
         "Key \"refinance\": expected an object, found an array"},
        {"refinance", ordered_json::parse(R"({"year": 2, "loanToValue": 70, "interestRate": 5})"),
         "Missing key \"refinance.loanTerm\""},
        {"refinance",
         ordered_json::parse(
             R"({"year": 2, "loanToValue": 70, "interestRate": 5, "loanTerm": 30, "costRate": null})"),
         "Key \"refinance.costRate\": expected a number, found null"},
    };
    for (const auto& c : bad) {
        ordered_json broken = sampleObject();
        broken[c.key] = c.value;
        const auto result = dealFromJson(broken);
        ASSERT_FALSE(result.has_value()) << c.message;
        EXPECT_EQ(result.error(), QString::fromUtf8(c.message));
        // The fast reader leaves every one of these to the full reader's message (a file
        // cannot hold the infinity: its text is null).
        if (c.value.is_number_float() && !std::isfinite(c.value.get<double>())) {
            continue;
        }
        // Sends the same broken object through the file path as text, so that decodeDealFile must
        // give word for word the message that dealFromJson gave.
        EXPECT_EQ(decodeDealFile(QByteArray::fromStdString(broken.dump(2))).error(),
                  QString::fromUtf8(c.message));
    }

    // Each lambda has its own type; the unary plus turns all three into the same function pointer
    // type, without which the braced list could not be formed. They cover a plain field, a list
    // entry and a member of the nested refinance.
    for (void (*poison)(Deal&, double) : {+[](Deal&d, double v) { d.exitCapRate = v; },
                                          +[](Deal&d, double v) { d.capex[1].amount = v; },
                                          +[](Deal&d, double v) { d.refinance->costRate = v; }}) {
        Deal deal = proFormaDeal();
        poison(deal, std::numeric_limits<double>::quiet_NaN());
        const auto refused = encodeDealFile(deal);
        ASSERT_FALSE(refused.has_value());
        EXPECT_TRUE(refused.error().contains(QStringLiteral("is not a finite number")))
            << refused.error().toStdString();
    }
    Deal path = proFormaDeal();
    // Poisons the second entry, so the message must carry the index 1 and can't pass by always
    // naming the first.
    path.capex[1].amount = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(encodeDealFile(path).error().contains(QStringLiteral("\"capex[1].amount\"")));
}
