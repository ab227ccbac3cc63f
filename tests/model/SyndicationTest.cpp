/*
 * Checks the rules a syndication must meet, what counts in a deal's equality and hash, and how the
 * structure is written to and read from a deal's JSON. The validation and failing-read checks are
 * tables: each row changes a fresh valid structure, or its JSON tree, through a function pointer
 * and gives the exact message expected back. The JSON checks start from one fixed deal and compare
 * what is read back with it. Rows that break two rules at once pin down which is reported first,
 * so the order of the checks is tested as well as their limits.
 */
#include "model/Syndication.h"

#include "model/DealJsonObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

using namespace glimmox;
using nlohmann::ordered_json;

namespace {

// Two IRR tiers with ascending hurdles; the GP capital mode and the investors stay at their
// defaults. The JSON texts expected further down spell out these numbers, so a change here must be
// made there too.
Syndication twoTiers()
{
    return Syndication{
        .lpEquityShare = 90,
        .acquisitionFeeRate = 2,
        .assetManagementFeeRate = 1.5,
        .tiers = {{.hurdle = 8, .lpShare = 90}, {.hurdle = 13.25, .lpShare = 80}},
        .residualLpShare = 70,
    };
}

// The id and both times are fixed rather than generated, so two calls give equal deals. Tests rely
// on this when they compare a deal read back with a second call.
Deal syndicatedDeal()
{
    return Deal{
        .id = QUuid::fromString(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")),
        .name = QStringLiteral("Elm Court"),
        .purchasePrice = 300000,
        .downPayment = 60000,
        .loanAmount = 240000,
        .interestRate = 6,
        .monthlyRent = 2500,
        .expenses = 6000,
        .createdDate = QDateTime(QDate(2024, 12, 25), QTime(10, 0, 0), Qt::UTC),
        .modifiedDate = QDateTime(QDate(2024, 12, 26), QTime(11, 30, 15), Qt::UTC),
        .filePath = QStringLiteral("/deals/elm.json"),
        .syndication = twoTiers(),
    };
}

} // namespace

// Rows start from the standard structure: 90% LP equity, no fees, one tier with hurdle 8 and LP
// share 90, residual 70. Unless a row replaces the LP equity, the GP's equity share is therefore
// 10%, which the catch-up rows count on.
TEST(Syndication, ValidationMessagesInFieldOrder)
{
    const struct
    {
        const char* what;
        // A lambda that captures nothing converts to this plain function pointer, so the rows can
        // sit in a constant array. A capturing lambda would not compile here.
        void (*change)(Syndication&);
        const char* message; // nullptr: valid
    } cases[] = {
        {"the standard structure", [](Syndication&) {}, nullptr},
        {"all LP, no tiers",
         [](Syndication& s) { s = {.lpEquityShare = 100, .residualLpShare = 100}; }, nullptr},
        {"edges that are allowed",
         [](Syndication& s) {
             // 10 is the highest fee allowed and 0 the lowest; both ends are included.
             s.acquisitionFeeRate = 10;
             s.assetManagementFeeRate = 0;
             // -98.5 passes where -99 fails in a later row: the lower bound is excluded, while a
             // hurdle of exactly 100 is accepted.
             s.tiers = {{.hurdle = -98.5, .lpShare = 100}, {.hurdle = 100, .lpShare = 0.5}};
             // The residual share may be 0, though an IRR tier's share of 0 is rejected below.
             s.residualLpShare = 0;
         },
         nullptr},
        {"five tiers",
         [](Syndication& s) {
             // The two positional values are the hurdle and the LP share. Five tiers is the limit
             // itself, with hurdles that ascend so that no other rule interferes.
             s.tiers = {{1, 90}, {2, 90}, {3, 90}, {4, 90}, {5, 90}};
         },
         nullptr},
        {"no LP equity", [](Syndication& s) { s.lpEquityShare = 0; },
         "LP equity share must be above 0% and at most 100%"},
        {"LP equity above 100", [](Syndication& s) { s.lpEquityShare = 100.01; },
         "LP equity share must be above 0% and at most 100%"},
        {"NaN LP equity", [](Syndication& s) { s.lpEquityShare = std::nan(""); },
         "LP equity share must be above 0% and at most 100%"},
        {"negative acquisition fee", [](Syndication& s) { s.acquisitionFeeRate = -0.1; },
         "Acquisition fee must be between 0% and 10%"},
        {"acquisition fee above 10", [](Syndication& s) { s.acquisitionFeeRate = 10.5; },
         "Acquisition fee must be between 0% and 10%"},
        {"asset management fee above 10", [](Syndication& s) { s.assetManagementFeeRate = 11; },
         "Asset management fee must be between 0% and 10%"},
        {"six tiers",
         [](Syndication& s) {
             // Each tier is valid by itself and the hurdles ascend, so the count is the one rule
             // broken.
             s.tiers = {{1, 90}, {2, 90}, {3, 90}, {4, 90}, {5, 90}, {6, 90}};
         },
         "A syndication has at most 5 tiers"},
        {"hurdle at -99",
         [](Syndication& s) {
             // The lower bound itself is refused.
             s.tiers = {{-99, 90}};
         },
         "Tier hurdles must ascend between -99% and 100%"},
        {"hurdle above 100",
         [](Syndication& s) {
             // Just past the upper bound, which is allowed when met exactly.
             s.tiers = {{100.5, 90}};
         },
         "Tier hurdles must ascend between -99% and 100%"},
        {"equal hurdles",
         [](Syndication& s) {
             // Ascending is strict: a second hurdle of 8 does not exceed the first.
             s.tiers = {{8, 90}, {8, 80}};
         },
         "Tier hurdles must ascend between -99% and 100%"},
        {"descending hurdles",
         [](Syndication& s) {
             s.tiers = {{13, 90}, {8, 80}};
         },
         "Tier hurdles must ascend between -99% and 100%"},
        {"zero tier share",
         [](Syndication& s) {
             s.tiers = {{8, 0}};
         },
         "Tier LP share must be above 0% and at most 100%"},
        {"tier share above 100",
         [](Syndication& s) {
             s.tiers = {{8, 101}};
         },
         "Tier LP share must be above 0% and at most 100%"},
        {"residual below 0", [](Syndication& s) { s.residualLpShare = -1; },
         "Residual LP share must be between 0% and 100%"},
        {"residual NaN", [](Syndication& s) { s.residualLpShare = std::nan(""); },
         "Residual LP share must be between 0% and 100%"},
        {"the first broken rule wins",
         [](Syndication& s) {
             // A fee of 50 and a residual of 500 both break their limits. Only the fee is
             // reported, because validation stops at the first failure and the fees come before
             // the residual.
             s.assetManagementFeeRate = 50;
             s.residualLpShare = 500;
         },
         "Asset management fee must be between 0% and 10%"},
        {"a tier's hurdle before its share",
         [](Syndication& s) {
             // The second tier is wrong twice: 7 does not exceed 8, and its share is 0. The hurdle
             // is checked first.
             s.tiers = {{8, 90}, {7, 0}};
         },
         "Tier hurdles must ascend between -99% and 100%"},
        {"tiers of every kind at their edges",
         [](Syndication& s) {
             // A catch-up tier may have an LP share of 0, unlike the other kinds. Its target is
             // near the highest this structure allows: the GP share of 100 less the GP's 10% of
             // equity leaves 90, which exceeds 89.9. The last hurdle, 8.5, is compared with the 8
             // of the first tier, across the three tiers between them.
             s.tiers = {{.hurdle = 8, .lpShare = 90},
                        {.lpShare = 100, .kind = TierKind::pref, .rate = 100},
                        {.lpShare = 0.5, .kind = TierKind::multiple, .multiple = 10},
                        {.lpShare = 0, .kind = TierKind::catchUp, .gpShare = 100, .target = 89.9},
                        {.hurdle = 8.5, .lpShare = 80}};
         },
         nullptr},
        {"hurdles ascend among the IRR tiers only",
         [](Syndication& s) {
             // The pref tier in between does not restart the order: 7 is still compared with the
             // earlier 8 and fails.
             s.tiers = {{.hurdle = 8, .lpShare = 90},
                        {.lpShare = 90, .kind = TierKind::pref, .rate = 9},
                        {.hurdle = 7, .lpShare = 80}};
         },
         "Tier hurdles must ascend between -99% and 100%"},
        {"no pref rate", [](Syndication& s) { s.tiers = {{.kind = TierKind::pref}}; },
         "Preferred return rate must be above 0% and at most 100%"},
        {"pref rate above 100",
         [](Syndication& s) { s.tiers = {{.kind = TierKind::pref, .rate = 100.5}}; },
         "Preferred return rate must be above 0% and at most 100%"},
        {"a pref's share",
         [](Syndication& s) { s.tiers = {{.lpShare = 0, .kind = TierKind::pref, .rate = 8}}; },
         "Tier LP share must be above 0% and at most 100%"},
        {"a multiple of 1",
         [](Syndication& s) { s.tiers = {{.kind = TierKind::multiple, .multiple = 1}}; },
         "Equity multiple hurdle must be above 1 and at most 10"},
        {"a multiple above 10",
         [](Syndication& s) { s.tiers = {{.kind = TierKind::multiple, .multiple = 10.01}}; },
         "Equity multiple hurdle must be above 1 and at most 10"},
        {"a catch-up without a GP share",
         [](Syndication& s) { s.tiers = {{.kind = TierKind::catchUp, .target = 20}}; },
         "Catch-up GP share must be above 0% and at most 100%"},
        {"a catch-up target of 100",
         [](Syndication& s) {
             // With a GP share of 100 the target must still stay below 100; the bound is excluded.
             s.tiers = {{.kind = TierKind::catchUp, .gpShare = 100, .target = 100}};
         },
         "Catch-up target must be above 0% and below 100%"},
        {"a catch-up target of 0",
         [](Syndication& s) { s.tiers = {{.kind = TierKind::catchUp, .gpShare = 100}}; },
         "Catch-up target must be above 0% and below 100%"},
        {"a catch-up that only keeps pace with its target (30 − 10 = 20)",
         [](Syndication& s) {
             // The GP's equity share of 10 is taken off the catch-up share of 30, which leaves
             // exactly the target of 20. Equality is not enough, as the GP would stay level with
             // the target and never get there.
             s.tiers = {{.kind = TierKind::catchUp, .gpShare = 30, .target = 20}};
         },
         "Catch-up GP share must exceed the target plus the GP's equity share, or the catch-up "
         "never reaches its target"},
        {"the same catch-up reaches it with the GP's capital carved out (30 × 0.9 > 20)",
         [](Syndication& s) {
             // The numbers are those of the row before; only the treatment of the GP's capital
             // differs. Now the share is scaled by the LP equity, 30 × 0.9 = 27, which exceeds 20.
             s.tiers = {{.kind = TierKind::catchUp, .gpShare = 30, .target = 20}};
             s.gpCapital = GpCapital::carvedOut;
         },
         nullptr},
        {"carved out, a catch-up below the target ÷ the LP share (22 × 0.9 < 20)",
         [](Syndication& s) {
             // 22 is above the target of 20, but 22 × 0.9 = 19.8 is not, so comparing the raw
             // share would wrongly accept this row. The message differs from the one for capital
             // that is not carved out.
             s.tiers = {{.kind = TierKind::catchUp, .gpShare = 22, .target = 20}};
             s.gpCapital = GpCapital::carvedOut;
         },
         "Catch-up GP share times the LP equity share must exceed the target, or the catch-up "
         "never reaches its target"},
        {"investors at their edges",
         [](Syndication& s) {
             // 500 is the highest count allowed. The loop index serves as the name, which keeps
             // the names unique.
             for (int i = 0; i < 500; ++i) {
                 // The first commitment is barely above 0, which shows that there is no larger
                 // minimum; the others are large but add up to a finite sum.
                 s.investors.append({QString::number(i), i == 0 ? 1e-9 : 1e9});
             }
         },
         nullptr},
        {"501 investors",
         [](Syndication& s) {
             // Names and commitments are all valid, so one investor too many is the only fault.
             for (int i = 0; i < 501; ++i) {
                 s.investors.append({QString::number(i), 1000});
             }
         },
         "A syndication has at most 500 investors"},
        {"an investor without a name",
         [](Syndication& s) {
             // A name made of a space alone counts as empty.
             s.investors = {{QStringLiteral("Ada"), 10}, {QStringLiteral(" "), 10}};
         },
         "Investor names must not be empty"},
        {"two investors of one name",
         [](Syndication& s) {
             // The name alone decides: different commitments do not make these two investors
             // distinct.
             s.investors = {{QStringLiteral("Ada"), 10}, {QStringLiteral("Ada"), 20}};
         },
         "Investor names must be unique"},
        {"the last of 500 investors named as the first",
         [](Syndication& s) {
             // 499 investors here and one below make 500, which keeps the list within its limit so
             // that the name rule is the one reached.
             for (int i = 0; i < 499; ++i) {
                 s.investors.append({QStringLiteral("Investor %1").arg(i), 1000});
             }
             // The repeated name stands at the opposite end of the list from its twin, so a check
             // of neighbouring entries alone would miss it.
             s.investors.append({QStringLiteral("Investor 0"), 1000});
         },
         "Investor names must be unique"},
        {"a commitment of 0",
         [](Syndication& s) {
             // The bound is excluded: a commitment must be more than nothing.
             s.investors = {{QStringLiteral("Ada"), 0}};
         },
         "Investor commitments must be above $0"},
        {"an infinite commitment",
         [](Syndication& s) {
             // Infinity is above 0, yet it is refused with the same message, so the check needs a
             // test for finite values besides the comparison.
             s.investors = {{QStringLiteral("Ada"), std::numeric_limits<double>::infinity()}};
         },
         "Investor commitments must be above $0"},
        {"commitments whose sum no double holds",
         [](Syndication& s) {
             // Each amount is finite, but their sum of 2e308 exceeds the largest double, about
             // 1.8e308, and becomes infinity. Checking the amounts one by one would not catch
             // this.
             s.investors = {{QStringLiteral("Ada"), 1e308}, {QStringLiteral("Ben"), 1e308}};
         },
         "Investor commitments must add up to a finite amount"},
        {"the structure's own rules before the investors'",
         [](Syndication& s) {
             // The investor has neither a name nor a commitment, but the residual is checked
             // before the investors are looked at.
             s.residualLpShare = -1;
             s.investors = {{QString(), 0}};
         },
         "Residual LP share must be between 0% and 100%"},
    };
    for (const auto& c : cases) {
        // A new structure for each row keeps one row's change from reaching the next.
        Syndication syndication = Syndication::standard();
        c.change(syndication);
        const auto valid = validateSyndication(syndication);
        if (!c.message) {
            // The text after << is evaluated only when the check fails, so error() is not called
            // on a valid result.
            EXPECT_TRUE(valid.has_value())
                << c.what << ": " << valid.error().message().toStdString();
            continue;
        }
        // The lines below read the error, which exists only when validation failed. ASSERT leaves
        // the whole test, so later rows do not run after such a failure.
        ASSERT_FALSE(valid.has_value()) << c.what;
        EXPECT_EQ(valid.error().kind(), FinancialCalculationError::Kind::invalidInput) << c.what;
        EXPECT_EQ(valid.error().message(), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(Syndication, StandardStructureAndEquality)
{
    const Syndication standard = Syndication::standard();
    EXPECT_EQ(standard.lpEquityShare, 90);
    EXPECT_EQ(standard.acquisitionFeeRate, 0);
    EXPECT_EQ(standard.assetManagementFeeRate, 0);
    ASSERT_EQ(standard.tiers.size(), 1);
    // Comparing whole tiers also checks that the members not named here have their default values.
    EXPECT_EQ(standard.tiers[0], (SyndicationTier{.hurdle = 8, .lpShare = 90}));
    EXPECT_EQ(standard.residualLpShare, 70);

    // A deal's equality and hash see the whole structure, down to one tier's share.
    const Deal base = syndicatedDeal();
    // The set holds the base deal alone, so a lookup succeeds only for a deal with the same hash
    // that also compares equal.
    std::unordered_set<Deal> seen{base};
    // Every change touches one part of the structure. The target is set on a tier of the IRR kind,
    // so equality also counts numbers the tier's kind does not use.
    const std::vector<void (*)(Deal&)> changes = {
        [](Deal& d) { d.syndication.reset(); },
        [](Deal& d) { d.syndication->lpEquityShare = 80; },
        [](Deal& d) { d.syndication->tiers[1].lpShare = 75; },
        [](Deal& d) { d.syndication->tiers.removeLast(); },
        [](Deal& d) { d.syndication->residualLpShare = 60; },
        [](Deal& d) { d.syndication->tiers[1].kind = TierKind::pref; },
        [](Deal& d) { d.syndication->tiers[1].target = 20; },
        [](Deal& d) { d.syndication->gpCapital = GpCapital::carvedOut; },
        [](Deal& d) {
            d.syndication->investors = {{QStringLiteral("Ada"), 10}};
        },
    };
    // The index appears in the failure message, since these changes have no names of their own.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Deal changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "change #" << i;
        EXPECT_FALSE(seen.contains(changed)) << "change #" << i;
    }
    Deal negativeZero = base;
    // These are the values the structure already has, so the deal stays equal to base and the set
    // must find it.
    negativeZero.syndication->acquisitionFeeRate = 2;
    negativeZero.syndication->assetManagementFeeRate = 1.5;
    EXPECT_TRUE(seen.contains(negativeZero));
}

TEST(SyndicationJson, WrittenLastAndReadBack)
{
    const Deal deal = syndicatedDeal();
    const auto bytes = encodeDealFile(deal);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
    // ordered_json keeps the keys in the order of the file; the library's default json type sorts
    // them, and the two position checks below would mean nothing.
    const ordered_json object = ordered_json::parse(bytes->toStdString());
    EXPECT_EQ(object.items().begin().key(), "id");
    EXPECT_EQ(std::prev(object.end()).key(), "syndication") << "after every other key";
    // The comparison is of exact text, so key order counts, and whole numbers show as 90.0 because
    // they are stored as doubles.
    EXPECT_EQ(object["syndication"].dump(),
              R"({"lpEquityShare":90.0,"acquisitionFeeRate":2.0,"assetManagementFeeRate":1.5,)"
              R"("tiers":[{"hurdle":8.0,"lpShare":90.0},{"hurdle":13.25,"lpShare":80.0}],)"
              R"("residualLpShare":70.0})");

    const auto back = decodeDealFile(*bytes);
    ASSERT_TRUE(back.has_value()) << back.error().toStdString();
    EXPECT_EQ(*back, deal);

    // No structure: not a byte of it in the file, and the file reads back without one.
    Deal plain = deal;
    plain.syndication.reset();
    const auto plainBytes = encodeDealFile(plain);
    ASSERT_TRUE(plainBytes.has_value());
    EXPECT_FALSE(plainBytes->contains("syndication"));
    EXPECT_FALSE(decodeDealFile(*plainBytes)->syndication.has_value());

    // An empty tier list is a structure of its own, not an absent one.
    Deal noTiers = deal;
    // Clearing the list leaves the optional filled, so the deal must come back with a structure
    // that has no tiers.
    noTiers.syndication->tiers.clear();
    EXPECT_EQ(*decodeDealFile(*encodeDealFile(noTiers)), noTiers);
}

TEST(SyndicationJson, ReadInAnyKeyOrderAndNullIsAbsent)
{
    ordered_json object = *dealToJson(syndicatedDeal());
    ordered_json reordered = ordered_json::object();
    // Set before the other keys are copied, so it comes first in the object, the reverse of how it
    // is written. The tier keys are swapped too, the numbers are integers, and the unknown "note"
    // must not cause a failure.
    reordered["syndication"] = ordered_json::parse(
        R"({"residualLpShare": 70, "tiers": [{"lpShare": 90, "hurdle": 8}, {"lpShare": 80, "hurdle": 13.25}],)"
        R"( "assetManagementFeeRate": 1.5, "acquisitionFeeRate": 2, "lpEquityShare": 90, "note": "ignored"})");
    for (const auto& item : object.items()) {
        // Copying this key as well would replace the reordered structure with the original one.
        if (item.key() != "syndication") {
            reordered[item.key()] = item.value();
        }
    }
    const auto deal = dealFromJson(reordered);
    ASSERT_TRUE(deal.has_value()) << deal.error().toStdString();
    EXPECT_EQ(*deal, syndicatedDeal());

    // The key is present here but holds null, which must read the same as a missing key.
    object["syndication"] = nullptr;
    EXPECT_FALSE(dealFromJson(object)->syndication.has_value());
}

TEST(SyndicationJson, FailingReadsNameTheKeyPath)
{
    const struct
    {
        const char* what;
        // Receives the syndication object inside the deal's JSON. Changing the tree instead of
        // text lets a row store an infinity, which JSON text cannot express.
        void (*change)(ordered_json&);
        const char* message;
    } cases[] = {
        {"not an object", [](ordered_json& s) { s = "90/10"; },
         "Key \"syndication\": expected an object, found a string"},
        {"missing share", [](ordered_json& s) { s.erase("lpEquityShare"); },
         "Missing key \"syndication.lpEquityShare\""},
        {"fee as text", [](ordered_json& s) { s["acquisitionFeeRate"] = "2%"; },
         "Key \"syndication.acquisitionFeeRate\": expected a number, found a string"},
        {"tiers not a list", [](ordered_json& s) { s["tiers"] = ordered_json::object(); },
         "Key \"syndication.tiers\": expected an array, found an object"},
        {"tier not an object", [](ordered_json& s) { s["tiers"][1] = 13; },
         "Key \"syndication.tiers[1]\": expected an object, found a number"},
        {"second tier's hurdle as text", [](ordered_json& s) { s["tiers"][1]["hurdle"] = "13"; },
         "Key \"syndication.tiers[1].hurdle\": expected a number, found a string"},
        {"first tier without share", [](ordered_json& s) { s["tiers"][0].erase("lpShare"); },
         "Missing key \"syndication.tiers[0].lpShare\""},
        {"residual too large to keep",
         [](ordered_json& s) { s["residualLpShare"] = std::numeric_limits<double>::infinity(); },
         "Key \"syndication.residualLpShare\": the number is too large"},
        {"first failure in key order",
         [](ordered_json& s) {
             // Two faults at once: the tiers are read before the residual share, so the hurdle of
             // the wrong type is reported rather than the missing key.
             s.erase("residualLpShare");
             s["tiers"][0]["hurdle"] = true;
         },
         "Key \"syndication.tiers[0].hurdle\": expected a number, found a boolean"},
    };
    for (const auto& c : cases) {
        ordered_json object = *dealToJson(syndicatedDeal());
        // operator[] returns a reference, so the change is made inside the deal's own tree.
        c.change(object["syndication"]);
        const auto result = dealFromJson(object);
        ASSERT_FALSE(result.has_value()) << c.what;
        EXPECT_EQ(result.error(), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(SyndicationJson, WritingANonFiniteNumberNamesItsPath)
{
    Deal deal = syndicatedDeal();
    // JSON has no form for infinity, and the library would write null in its place, so encoding
    // must fail instead of losing the number.
    deal.syndication->tiers[1].hurdle = std::numeric_limits<double>::infinity();
    const auto result = encodeDealFile(deal);
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().contains(
        QStringLiteral("\"syndication.tiers[1].hurdle\" is not a finite number")))
        << result.error().toStdString();
}

TEST(SyndicationJson, TiersOfEveryKindGpCapitalAndInvestorsRoundTrip)
{
    Deal deal = syndicatedDeal();
    // One tier of each kind. The catch-up sets no LP share, and the text expected below has none
    // for it.
    deal.syndication->tiers = {
        {.hurdle = 6, .lpShare = 100},
        {.lpShare = 95, .kind = TierKind::pref, .rate = 8.5},
        {.lpShare = 80, .kind = TierKind::multiple, .multiple = 1.75},
        {.kind = TierKind::catchUp, .gpShare = 100, .target = 20},
    };
    deal.syndication->gpCapital = GpCapital::carvedOut;
    // The Ö checks that names survive as UTF-8, and 0.5 that commitments keep their fractions.
    deal.syndication->investors = {{QStringLiteral("Ada Ö"), 250000}, {QStringLiteral("Ben"), 0.5}};
    const auto bytes = encodeDealFile(deal);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
    const ordered_json object = ordered_json::parse(bytes->toStdString());
    // Each tier writes its kind's numbers only, an IRR tier no kind; the new keys after
    // today's.
    EXPECT_EQ(object["syndication"].dump(),
              R"({"lpEquityShare":90.0,"acquisitionFeeRate":2.0,"assetManagementFeeRate":1.5,)"
              R"("tiers":[{"hurdle":6.0,"lpShare":100.0},)"
              R"({"kind":"pref","rate":8.5,"lpShare":95.0},)"
              R"({"kind":"multiple","multiple":1.75,"lpShare":80.0},)"
              R"({"kind":"catchUp","gpShare":100.0,"target":20.0}],)"
              R"("residualLpShare":70.0,"gpCapital":"carvedOut",)"
              R"("investors":[{"name":"Ada Ö","commitment":250000.0},)"
              R"({"name":"Ben","commitment":0.5}]})");
    const auto back = decodeDealFile(*bytes);
    ASSERT_TRUE(back.has_value()) << back.error().toStdString();
    EXPECT_EQ(*back, deal);

    // The defaults spelled out read as today's structure, which writes today's bytes.
    ordered_json spelled = *dealToJson(syndicatedDeal());
    // Adds the kind, the GP capital mode and an empty investor list with their default values,
    // which the writer leaves out.
    spelled["syndication"]["tiers"][0]["kind"] = "irr";
    spelled["syndication"]["gpCapital"] = "pariPassu";
    spelled["syndication"]["investors"] = ordered_json::array();
    const auto read = dealFromJson(spelled);
    ASSERT_TRUE(read.has_value()) << read.error().toStdString();
    EXPECT_EQ(*read, syndicatedDeal());
    // Equal bytes show that the spelled-out defaults are dropped again on writing.
    EXPECT_EQ(*encodeDealFile(*read), *encodeDealFile(syndicatedDeal()));

    // Read in any key order.
    ordered_json reordered = *dealToJson(deal);
    // In these tiers "kind" comes after the numbers it governs, so the reader cannot depend on
    // meeting it first.
    reordered["syndication"] = ordered_json::parse(
        R"({"investors": [{"commitment": 250000, "name": "Ada Ö"}, {"commitment": 0.5, "name": "Ben"}],)"
        R"( "gpCapital": "carvedOut", "residualLpShare": 70, "tiers": [{"lpShare": 100, "hurdle": 6},)"
        R"( {"lpShare": 95, "rate": 8.5, "kind": "pref"}, {"multiple": 1.75, "lpShare": 80, "kind": "multiple"},)"
        R"( {"target": 20, "gpShare": 100, "kind": "catchUp"}], "assetManagementFeeRate": 1.5,)"
        R"( "acquisitionFeeRate": 2, "lpEquityShare": 90})");
    const auto any = dealFromJson(reordered);
    ASSERT_TRUE(any.has_value()) << any.error().toStdString();
    EXPECT_EQ(*any, deal);
}

TEST(SyndicationJson, NewKeysFailNamingTheKeyPath)
{
    const struct
    {
        const char* what;
        void (*change)(ordered_json&);
        const char* message;
    } cases[] = {
        {"an unknown kind", [](ordered_json& s) { s["tiers"][1]["kind"] = "hurdle"; },
         "Key \"syndication.tiers[1].kind\": expected \"irr\", \"pref\", \"multiple\" or "
         "\"catchUp\", found \"hurdle\""},
        {"a kind that is not text", [](ordered_json& s) { s["tiers"][0]["kind"] = 2; },
         "Key \"syndication.tiers[0].kind\": expected a string, found a number"},
        {"a pref without its rate", [](ordered_json& s) { s["tiers"][0]["kind"] = "pref"; },
         "Missing key \"syndication.tiers[0].rate\""},
        {"a catch-up without its target",
         [](ordered_json& s) {
             // Pairs that begin with a string make a JSON object. The GP share is given, so the
             // target is the first key found missing.
             s["tiers"][1] = {{"kind", "catchUp"}, {"gpShare", 100}};
         },
         "Missing key \"syndication.tiers[1].target\""},
        {"an unknown way of paying the GP", [](ordered_json& s) { s["gpCapital"] = "first"; },
         "Key \"syndication.gpCapital\": expected \"pariPassu\" or \"carvedOut\", found "
         "\"first\""},
        {"investors not a list", [](ordered_json& s) { s["investors"] = "Ada"; },
         "Key \"syndication.investors\": expected an array, found a string"},
        {"an investor not an object", [](ordered_json& s) { s["investors"] = {7}; },
         "Key \"syndication.investors[0]\": expected an object, found a number"},
        {"an investor without a commitment",
         [](ordered_json& s) {
             // array() makes the outer braces a list; the inner pair becomes an investor object
             // holding only a name.
             s["investors"] = ordered_json::array({{{"name", "Ada"}}});
         },
         "Missing key \"syndication.investors[0].commitment\""},
    };
    for (const auto& c : cases) {
        // Built anew for each row, as the change edits the tree in place.
        ordered_json object = *dealToJson(syndicatedDeal());
        c.change(object["syndication"]);
        const auto result = dealFromJson(object);
        ASSERT_FALSE(result.has_value()) << c.what;
        EXPECT_EQ(result.error(), QString::fromUtf8(c.message)) << c.what;
    }
}
