/*
 * Checks how a syndication's cash is split between the LPs and the GP. Small deals with literal
 * flows go straight into calculateWaterfall and are compared with hand-worked figures, while whole
 * deals go through FinancialCalculator::calculateSyndication and are tested against rules such as
 * both sides adding up to the deal's own flows. Rates of return are mostly checked by discounting
 * the flows at the reported rate with a local present value, which should come to zero. The last
 * test runs the same calculation on a thread pool and expects the same flows as the direct call.
 * Rates and shares are percentages throughout, so they are divided by 100 before any arithmetic.
 */
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "engine/SyndicationWaterfall.h"
#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace glimmox;
using enginetest::workedDeal;

namespace {

// Net LP flows in year order, with the closing at index 0. That position matters, because
// presentValue takes the index as the number of years to discount.
std::vector<double> lpFlows(const SyndicationResult& result)
{
    std::vector<double> flows;
    for (const SyndicationYear& year : result.years) {
        flows.push_back(year.lpCashFlow);
    }
    return flows;
}

// The GP's net flows include the fees it receives as well as its capital. In the first worked case
// year 0 is −110 of equity plus a fee of 100, so −10.
std::vector<double> gpFlows(const SyndicationResult& result)
{
    std::vector<double> flows;
    for (const SyndicationYear& year : result.years) {
        flows.push_back(year.gpCashFlow);
    }
    return flows;
}

// Σ flowᵢ ÷ (1 + rate)^i, written out here rather than taken from the engine.
double presentValue(const std::vector<double>& flows, double rate)
{
    double sum = 0;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        // The rate is a fraction, not a percentage, and must stay above −1 so that the divisor is
        // positive. The flow at index 0 is not discounted: −100 and 110 at 0.1 give −100 + 110 ÷
        // 1.1 = 0.
        sum += flows[i] / std::pow(1 + rate, static_cast<double>(i));
    }
    return sum;
}

// Hand-worked results of one case. lp, gp and tiers each need one entry per cash flow, since
// expectWorked indexes them by year without checking their length.
struct Expected
{
    std::vector<double> lp;
    std::vector<double> gp;
    // Indexed by year, then by tier. Each row has one entry more than the structure has tiers; the
    // last one is the residual split of the cash left above them.
    std::vector<std::vector<TierSplit>> tiers;
    // LP distributions over LP contributions, calls included. With a call of 160 after 800 at
    // closing the divisor is 960.
    double lpMultiple;
    double lpProfit;
    // Fees count as GP profit. In the first case 204.37808 of distributions plus 103 of fees less
    // 110 of capital gives 197.37808.
    double gpProfit;
    // What the GP is distributed beyond its equity share of all distributions; fees stay out of
    // it. In the first case the GP gets 204.37808 of 1597 and 10 % of that is 159.7, so the
    // promote is 44.67808.
    double promote;
};

struct WorkedCase
{
    const char* what;
    std::vector<double> cashFlows;
    // Base of the yearly asset management fee, one entry per cash flow. It is not itself paid out:
    // only the fee computed from it reduces the year's cash.
    std::vector<double> income;
    // Base of the acquisition fee, which is added to the equity called at closing: 2 % of 5000
    // raises 1000 to 1100.
    double price;
    Syndication structure;
    Expected expected;
};

// Every year's flows and tier splits, and the totals, against the case's hand-worked figures.
void expectWorked(const WorkedCase& c)
{
    SCOPED_TRACE(c.what);
    const auto result = calculateWaterfall(c.cashFlows, c.income, c.price, c.structure);
    // A failed ASSERT returns from this function only, so the caller's loop still goes on to the
    // next case. The trace above names the case in each failure.
    ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
    // The lengths must agree before the loop indexes years by t. The cast is there because the Qt
    // container reports a signed size.
    ASSERT_EQ(result->years.size(), static_cast<qsizetype>(c.cashFlows.size()));
    for (std::size_t t = 0; t < c.cashFlows.size(); ++t) {
        const SyndicationYear& year = result->years[static_cast<qsizetype>(t)];
        EXPECT_EQ(year.year, static_cast<std::int64_t>(t));
        EXPECT_NEAR(year.lpCashFlow, c.expected.lp[t], 1e-9) << "year " << t;
        EXPECT_NEAR(year.gpCashFlow, c.expected.gp[t], 1e-9) << "year " << t;
        // The tier count is asserted for each year because the loop below indexes the expected row
        // by the result's own length.
        ASSERT_EQ(year.tiers.size(), static_cast<qsizetype>(c.expected.tiers[t].size()));
        for (qsizetype k = 0; k < year.tiers.size(); ++k) {
            EXPECT_NEAR(year.tiers[k].lp, c.expected.tiers[t][k].lp, 1e-9) << t << "/" << k;
            EXPECT_NEAR(year.tiers[k].gp, c.expected.tiers[t][k].gp, 1e-9) << t << "/" << k;
        }
    }
    ASSERT_TRUE(result->lpEquityMultiple.has_value());
    EXPECT_NEAR(*result->lpEquityMultiple, c.expected.lpMultiple, 1e-12);
    EXPECT_NEAR(result->lpTotalProfit, c.expected.lpProfit, 1e-9);
    EXPECT_NEAR(result->gpTotalProfit, c.expected.gpProfit, 1e-9);
    EXPECT_NEAR(result->promote, c.expected.promote, 1e-9);
    ASSERT_TRUE(result->lpIrr.has_value());
    // No case states an IRR. The reported one is accepted if it discounts the LP flows to zero, so
    // a new case must have LP flows of both signs or the assertion above stops it.
    EXPECT_NEAR(presentValue(lpFlows(*result), *result->lpIrr / 100), 0, 1e-3);
}

} // namespace

// Small deals worked by hand, year by year; every figure checked.
TEST(SyndicationWaterfall, HandWorkedStructures)
{
    // In the first case, year 1 pays a fee of 1 % of 100, leaving 50 − 1 = 49, split 44.1 and 4.9;
    // the GP's flow is 4.9 + 1 = 5.9. In year 3, 1499 is left after the fee. The tier owes the LPs
    // 1148.04864 at 90 % of its cash, so it absorbs 1148.04864 ÷ 0.9 = 1275.6096. The remaining
    // 223.3904 goes 70/30, giving 156.37328 and 67.01712.
    const WorkedCase cases[] = {
        {"fees, a preferred return that fills in the sale year, 70/30 above it",
         {-1000, 50, 50, 1500},
         {0, 100, 100, 100},
         5000,
         {.lpEquityShare = 90,
          .acquisitionFeeRate = 2,
          .assetManagementFeeRate = 1,
          .tiers = {{.hurdle = 8, .lpShare = 90}},
          .residualLpShare = 70},
         // Equity 1100 (fee 100): LP 990, GP 110. B = 990 × 1.08 − 44.1 … = 1148.04864 in year 3.
         {.lp = {-990, 44.1, 44.1, 1304.42192},
          .gp = {-10, 5.9, 5.9, 195.57808},
          .tiers = {{{0, 0}, {0, 0}},
                    {{44.1, 4.9}, {0, 0}},
                    {{44.1, 4.9}, {0, 0}},
                    {{1148.04864, 127.56096}, {156.37328, 67.01712}}},
          .lpMultiple = 1392.62192 / 990,
          .lpProfit = 402.62192,
          .gpProfit = 197.37808,
          .promote = 204.37808 - 0.1 * 1597}},
        {"a capital call grows the preferred balance; 50/50 above a 10 % hurdle",
         {-1000, -200, 100, 1500},
         {0, 0, 0, 0},
         1000,
         {.lpEquityShare = 80,
          .acquisitionFeeRate = 0,
          .assetManagementFeeRate = 0,
          .tiers = {{.hurdle = 10, .lpShare = 100}},
          .residualLpShare = 50},
         // B: 800 → 800 × 1.1 + 160 = 1040 → 1144 − 100 = 1044 → 1148.4.
         {.lp = {-800, -160, 100, 1324.2},
          .gp = {-200, -40, 0, 175.8},
          .tiers = {{{0, 0}, {0, 0}},
                    {{0, 0}, {0, 0}},
                    {{100, 0}, {0, 0}},
                    {{1148.4, 0}, {175.8, 175.8}}},
          .lpMultiple = 1424.2 / 960,
          .lpProfit = 464.2,
          .gpProfit = -64.2,
          .promote = 175.8 - 0.2 * 1600}},
        {"a call after the preferred return was met starts a new balance",
         {-1000, 1300, -100, 200},
         {0, 0, 0, 0},
         1000,
         {.lpEquityShare = 100,
          .acquisitionFeeRate = 0,
          .assetManagementFeeRate = 0,
          .tiers = {{.hurdle = 10, .lpShare = 100}},
          .residualLpShare = 50},
         // B: 1100 owed and overpaid in year 1 (floored at 0), then the call of 100 at 10 %.
         {.lp = {-1000, 1200, -100, 155},
          .gp = {0, 100, 0, 45},
          .tiers =
              {{{0, 0}, {0, 0}}, {{1100, 0}, {100, 100}}, {{0, 0}, {0, 0}}, {{110, 0}, {45, 45}}},
          .lpMultiple = 1355.0 / 1100,
          .lpProfit = 255,
          .gpProfit = 145,
          .promote = 145}},
        {"two tiers, the second fills in the same year as the first",
         {-1000, 0, 2000},
         {0, 0, 0},
         1000,
         {.lpEquityShare = 100,
          .acquisitionFeeRate = 0,
          .assetManagementFeeRate = 0,
          .tiers = {{.hurdle = 0, .lpShare = 100}, {.hurdle = 10, .lpShare = 50}},
          .residualLpShare = 0},
         // Year 2: tier 1 owes 1000, tier 2 owes 1210 − 1000 = 210 at half the cash (420),
         // 580 left for the GP alone.
         {.lp = {-1000, 0, 1210},
          .gp = {0, 0, 790},
          .tiers = {{{0, 0}, {0, 0}, {0, 0}},
                    {{0, 0}, {0, 0}, {0, 0}},
                    {{1000, 0}, {210, 210}, {0, 580}}},
          .lpMultiple = 1.21,
          .lpProfit = 210,
          .gpProfit = 790,
          .promote = 790}},
    };
    for (const WorkedCase& c : cases) {
        expectWorked(c);
    }
}

// A simple preferred return tier. lpShare is the LPs' percentage of the tier's cash, not of what
// they are owed: when pref(10, 80) pays the LPs 400, the tier has used 500.
SyndicationTier pref(double rate, double lpShare)
{
    return {.lpShare = lpShare, .kind = TierKind::pref, .rate = rate};
}

// A tier that pays until the LPs have received the given multiple of everything they contributed,
// counting what they got in earlier years and from earlier tiers.
SyndicationTier multipleOf(double multiple, double lpShare)
{
    return {.lpShare = lpShare, .kind = TierKind::multiple, .multiple = multiple};
}

// A tier that pays the GP gpShare percent of its cash until the promote is target percent of the
// profit. For catchUp(50, 20) after a preferred return of 80, the tier uses 160 ÷ 3 and gives the
// GP half: 80 ÷ 3 of promote over a profit of 80 + 160 ÷ 3 = 400 ÷ 3 is 20 %.
SyndicationTier catchUp(double gpShare, double target)
{
    return {.kind = TierKind::catchUp, .gpShare = gpShare, .target = target};
}

// The tiers beyond IRR hurdles and the carved-out GP capital, worked by hand year by year.
TEST(SyndicationWaterfall, HandWorkedTiersOfEveryKind)
{
    // Rows leave out the fee rates, and the year 0 flows expected here rely on an omitted
    // acquisition fee being zero. In the row with a multiple after a pref, the pref takes 1100 of
    // the 3000. The multiple then owes 2 × 1000 − 1100 = 900 at half the cash, which uses 1800,
    // and the last 100 goes 20/80 to give 20 and 80.
    const WorkedCase cases[] = {
        {"a simple preferred return: a call accrues from its year's start, the pref never "
         "compounds",
         {-1000, 50, -100, 1500},
         {0, 0, 0, 0},
         1000,
         {.lpEquityShare = 100, .tiers = {pref(8, 100)}, .residualLpShare = 50},
         // A 80 → 30 after year 1; the call makes U 1100, A 30 + 88 = 118, then 206 in year 3.
         {.lp = {-1000, 50, -100, 1403},
          .gp = {0, 0, 0, 97},
          .tiers = {{{0, 0}, {0, 0}}, {{50, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{1306, 0}, {97, 97}}},
          .lpMultiple = 1453.0 / 1100,
          .lpProfit = 353,
          .gpProfit = 97,
          .promote = 97}},
        {"a preferred return at 80 % of the tier's cash, the pref paid before the capital",
         {-1000, 500, 1000},
         {0, 0, 0},
         1000,
         {.lpEquityShare = 80, .tiers = {pref(10, 80)}, .residualLpShare = 60},
         // Year 1 pays the 80 of pref and 320 of the 800; year 2 owes 480 + 48.
         {.lp = {-800, 400, 732},
          .gp = {-200, 100, 268},
          .tiers = {{{0, 0}, {0, 0}}, {{400, 100}, {0, 0}}, {{528, 132}, {204, 136}}},
          .lpMultiple = 1132.0 / 800,
          .lpProfit = 332,
          .gpProfit = 168,
          .promote = 368 - 0.2 * 1500}},
        {"an equity multiple hurdle counts the calls",
         {-1000, 600, -200, 2000},
         {0, 0, 0, 0},
         1000,
         {.lpEquityShare = 100, .tiers = {multipleOf(1.5, 100)}, .residualLpShare = 20},
         // Year 3 owes 1.5 × 1200 − 600.
         {.lp = {-1000, 600, -200, 1360},
          .gp = {0, 0, 0, 640},
          .tiers =
              {{{0, 0}, {0, 0}}, {{600, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{1200, 0}, {160, 640}}},
          .lpMultiple = 1960.0 / 1200,
          .lpProfit = 760,
          .gpProfit = 640,
          .promote = 640}},
        {"a multiple after a pref owes less what the pref paid this year",
         {-1000, 3000},
         {0, 0},
         1000,
         {.lpEquityShare = 100, .tiers = {pref(10, 100), multipleOf(2, 50)}, .residualLpShare = 20},
         {.lp = {-1000, 2020},
          .gp = {0, 980},
          .tiers = {{{0, 0}, {0, 0}, {0, 0}}, {{1100, 0}, {900, 900}, {20, 80}}},
          .lpMultiple = 2.02,
          .lpProfit = 1020,
          .gpProfit = 980,
          .promote = 980}},
        {"a full catch-up in one year: the promote ends at 20 % of the profit",
         {-1000, 1500},
         {0, 0},
         1000,
         {.lpEquityShare = 90, .tiers = {pref(8, 90), catchUp(100, 20)}, .residualLpShare = 70},
         // After the pref: promote 0, profit 80; c* = 0.2 × 80 ÷ (1 − 0.1 − 0.2) = 160 ÷ 7.
         {.lp = {-900, 1250},
          .gp = {-100, 250},
          .tiers = {{{0, 0}, {0, 0}, {0, 0}},
                    {{972, 108}, {0, 160.0 / 7}, {0.7 * 2780 / 7, 0.3 * 2780 / 7}}},
          .lpMultiple = 1250.0 / 900,
          .lpProfit = 350,
          .gpProfit = 150,
          .promote = 100}},
        {"a catch-up at half the tier's cash",
         {-1000, 1500},
         {0, 0},
         1000,
         {.lpEquityShare = 100, .tiers = {pref(8, 100), catchUp(50, 20)}, .residualLpShare = 80},
         // c* = 0.2 × 80 ÷ (0.5 − 0.2) = 160 ÷ 3, half of it the LPs'.
         {.lp = {-1000, 1400},
          .gp = {0, 100},
          .tiers = {{{0, 0}, {0, 0}, {0, 0}},
                    {{1080, 0}, {80.0 / 3, 80.0 / 3}, {880.0 / 3, 220.0 / 3}}},
          .lpMultiple = 1.4,
          .lpProfit = 400,
          .gpProfit = 100,
          .promote = 100}},
        {"a partial catch-up over two years",
         {-1000, 1090, 500},
         {0, 0, 0},
         1000,
         {.lpEquityShare = 100, .tiers = {pref(8, 100), catchUp(100, 20)}, .residualLpShare = 80},
         // Year 1: the catch-up needs 20 and gets 10; year 2: (0.2 × 90 − 10) ÷ 0.8 = 10.
         {.lp = {-1000, 1080, 392},
          .gp = {0, 10, 108},
          .tiers = {{{0, 0}, {0, 0}, {0, 0}},
                    {{1080, 0}, {0, 10}, {0, 0}},
                    {{0, 0}, {0, 10}, {392, 98}}},
          .lpMultiple = 1.472,
          .lpProfit = 472,
          .gpProfit = 118,
          .promote = 118}},
        {"carved out: the GP's 20 % comes off the top, the promote out of the LPs' cash",
         {-1000, 1500},
         {0, 0},
         1000,
         {.lpEquityShare = 80,
          .tiers = {{.hurdle = 10, .lpShare = 100}},
          .residualLpShare = 50,
          .gpCapital = GpCapital::carvedOut},
         // 300 to the GP first; the LPs' 1200 pays their 880, then 160 each.
         {.lp = {-800, 1040},
          .gp = {-200, 460},
          .tiers = {{{0, 0}, {0, 0}}, {{880, 0}, {160, 160}}},
          .lpMultiple = 1.3,
          .lpProfit = 240,
          .gpProfit = 260,
          .promote = 160}},
        {"carved out with a catch-up: the carve counts beside each dollar of the tiers",
         {-1000, 1500},
         {0, 0},
         1000,
         {.lpEquityShare = 90,
          .tiers = {pref(8, 100), catchUp(100, 20)},
          .residualLpShare = 80,
          .gpCapital = GpCapital::carvedOut},
         // After the pref's 972 the carve so far is 108: promote 0, profit 80; each dollar of
         // the catch-up adds 1 ÷ 0.9 of profit: c* = 16 ÷ (1 − 0.2 ÷ 0.9) = 144 ÷ 7.
         {.lp = {-900, 972 + 0.8 * 2502 / 7},
          .gp = {-100, 150 + 144.0 / 7 + 0.2 * 2502 / 7},
          .tiers = {{{0, 0}, {0, 0}, {0, 0}},
                    {{972, 0}, {0, 144.0 / 7}, {0.8 * 2502 / 7, 0.2 * 2502 / 7}}},
          .lpMultiple = (972 + 0.8 * 2502 / 7) / 900,
          .lpProfit = 72 + 0.8 * 2502 / 7,
          .gpProfit = 50 + 144.0 / 7 + 0.2 * 2502 / 7,
          .promote = 144.0 / 7 + 0.2 * 2502 / 7}},
    };
    for (const WorkedCase& c : cases) {
        expectWorked(c);
    }

    // The carve is the GP's, in its distributions and in no tier; pari passu there is none.
    const auto carved =
        calculateWaterfall(cases[7].cashFlows, cases[7].income, 1000, cases[7].structure);
    // The two calls around here pick rows by position: 7 is the plain carved-out deal and 4 the
    // full catch-up with pari passu capital. Adding or moving rows ahead of them changes which
    // deals are checked.
    ASSERT_TRUE(carved.has_value());
    // 20 % of the 1500 distributed, taken before the tiers see the remaining 1200.
    EXPECT_EQ(carved->years[1].gpCarvedOut, 300);
    // At closing nothing is distributed, so there is nothing to carve from.
    EXPECT_EQ(carved->years[0].gpCarvedOut, 0);
    const auto together =
        calculateWaterfall(cases[4].cashFlows, cases[4].income, 1000, cases[4].structure);
    ASSERT_TRUE(together.has_value());
    EXPECT_EQ(together->years[1].gpCarvedOut, 0);
}

// Each investor takes its commitment's share of every LP amount; one investor is the LPs.
TEST(SyndicationWaterfall, InvestorsSplitTheLpSide)
{
    // Commitments act as weights only. They total 400000 while the deal raises 1000, and still
    // give shares of 0.75 and 0.25.
    Syndication structure{
        .lpEquityShare = 90,
        .tiers = {pref(8, 90), catchUp(100, 20)},
        .residualLpShare = 70,
        .investors = {{QStringLiteral("Ada"), 300000}, {QStringLiteral("Ben"), 100000}}};
    const auto result = calculateWaterfall(std::vector<double>{-1000, 1500},
                                           std::vector<double>{0, 0}, 1000, structure);
    ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
    ASSERT_EQ(result->investors.size(), 2);
    // The LPs put in 90 % of 1000 = 900 and receive 1250, as in the one-year full catch-up above.
    // Three quarters of those are 675 and 937.5, one quarter 225 and 312.5.
    const struct
    {
        double share;
        double contributions;
        double distributions;
    } expected[] = {{0.75, 675, 937.5}, {0.25, 225, 312.5}};
    for (qsizetype i = 0; i < 2; ++i) {
        const InvestorResult& investor = result->investors[i];
        SCOPED_TRACE(investor.name.toStdString());
        EXPECT_EQ(investor.name, structure.investors[i].name);
        EXPECT_EQ(investor.commitment, structure.investors[i].commitment);
        // Exact comparison works because 0.75 and 0.25 have exact binary forms. Commitments in
        // other ratios, such as thirds, would need a tolerance.
        EXPECT_EQ(investor.share, expected[i].share);
        EXPECT_NEAR(investor.contributions, expected[i].contributions, 1e-9);
        EXPECT_NEAR(investor.distributions, expected[i].distributions, 1e-9);
        EXPECT_NEAR(investor.profit, expected[i].distributions - expected[i].contributions, 1e-9);
        // An investor's yearly flows are asked of the result rather than read from the investor.
        // Closing comes first, so the contribution shows up as a negative number at index 0.
        const QList<double> cashFlows = result->cashFlowsOf(investor);
        ASSERT_EQ(cashFlows.size(), 2);
        EXPECT_NEAR(cashFlows[0], -expected[i].contributions, 1e-9);
        EXPECT_NEAR(cashFlows[1], expected[i].distributions, 1e-9);
        ASSERT_TRUE(investor.irr.has_value());
        // With one year between the flows the rate is simply 1250 ÷ 900 − 1, about 38.89 %.
        // Scaling all flows by a share does not move the rate, so both investors have the LPs'
        // figure.
        EXPECT_NEAR(*investor.irr, 1250.0 / 900 * 100 - 100, 1e-6) << "the LPs' rate";
        ASSERT_TRUE(investor.equityMultiple.has_value());
        EXPECT_NEAR(*investor.equityMultiple, 1250.0 / 900, 1e-12);
    }

    // No investors: no accounts, and the LPs' figures as before.
    Syndication none = structure;
    // Only the investor list differs from the first run. The comparisons below are exact because
    // investors divide the LP side after the fact and must not influence the waterfall.
    none.investors.clear();
    const auto plain =
        calculateWaterfall(std::vector<double>{-1000, 1500}, std::vector<double>{0, 0}, 1000, none);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->investors.isEmpty());
    EXPECT_EQ(lpFlows(*plain), lpFlows(*result));
    EXPECT_EQ(*plain->lpIrr, *result->lpIrr);
}

// The acquisition fee pays the GP back almost all it brought: with the fee its flows are
// −10, 0, 133.1 (√13.31 − 1 = 264.8 % a year); its own 110 of capital earns 10 %, as the LPs'
// does, for the split is pro rata. Without fees the two rates are the same number.
TEST(SyndicationWaterfall, TheGpIrrWithoutFeesIsWhatItsCapitalEarns)
{
    // Each row gives the GP's rate on all its flows and the rate on its capital flows alone. Only
    // the first may react to the fee.
    const struct
    {
        const char* what;
        double acquisitionFeeRate;
        double gpIrr;
        double gpIrrExcludingFees;
    } cases[] = {
        {"a 2 % fee on a price of 5 000", 2, (std::sqrt(13.31) - 1) * 100, 10},
        {"no fee", 0, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Equity 1 100 with the fee (LP 990, GP 110); 1 331 at the sale, 10 % of it the GP's.
        const double sale = c.acquisitionFeeRate > 0 ? 1331 : 1210;
        // Both sale amounts are the equity grown for two years at 10 %: 1100 × 1.21 = 1331 and
        // 1000 × 1.21 = 1210. With no tiers all cash takes the residual split. Its 90 has to equal
        // the equity share, or the GP's capital would no longer earn the LPs' rate.
        const auto result = calculateWaterfall(std::vector<double>{-1000, 0, sale},
                                               std::vector<double>{0, 0, 0}, 5000,
                                               {.lpEquityShare = 90,
                                                .acquisitionFeeRate = c.acquisitionFeeRate,
                                                .assetManagementFeeRate = 0,
                                                .tiers = {},
                                                .residualLpShare = 90});
        ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
        ASSERT_TRUE(result->gpIrr.has_value());
        ASSERT_TRUE(result->gpIrrExcludingFees.has_value());
        ASSERT_TRUE(result->lpIrr.has_value());
        EXPECT_NEAR(*result->gpIrr, c.gpIrr, 0.0001);
        EXPECT_NEAR(*result->gpIrrExcludingFees, c.gpIrrExcludingFees, 0.0001);
        EXPECT_NEAR(*result->gpIrrExcludingFees, *result->lpIrr, 0.0001);
        if (c.acquisitionFeeRate == 0) {
            // Without fees the two sets of GP flows are the same numbers, so the rates must match
            // exactly and not just within a tolerance.
            EXPECT_EQ(*result->gpIrrExcludingFees, *result->gpIrr);
        }
    }

    // Fees every year on the worked deal: the rate with them is above the one without.
    Deal deal = workedDeal(6);
    // Both fee rates are set on top of the standard structure, so the strict comparison below does
    // not depend on the fees that structure carries.
    deal.syndication = Syndication::standard();
    deal.syndication->acquisitionFeeRate = 2;
    deal.syndication->assetManagementFeeRate = 1;
    const auto worked = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(worked.has_value());
    ASSERT_TRUE(worked->gpIrr.has_value());
    ASSERT_TRUE(worked->gpIrrExcludingFees.has_value());
    EXPECT_GT(*worked->gpIrr, *worked->gpIrrExcludingFees);
    std::vector<double> capital;
    for (const SyndicationYear& year : worked->years) {
        // Rebuilds the GP's flows from capital alone. gpCashFlow cannot be used here because it
        // contains the fees, and the rate under test is a root only of the flows without them.
        capital.push_back(-year.gpContribution + year.gpDistribution);
    }
    EXPECT_NEAR(presentValue(capital, *worked->gpIrrExcludingFees / 100), 0, 1e-3);
}

// Looks at the intermediate figures of the closing and of the first operating year, which the
// worked cases only see combined into net flows. The inputs are those of the first worked case;
// the tier is written by position, hurdle first and then the LP share.
TEST(SyndicationWaterfall, YearZeroAndFees)
{
    const auto result = calculateWaterfall(std::vector<double>{-1000, 50, 50, 1500},
                                           std::vector<double>{0, 100, 100, 100}, 5000,
                                           {.lpEquityShare = 90,
                                            .acquisitionFeeRate = 2,
                                            .assetManagementFeeRate = 1,
                                            .tiers = {{8, 90}},
                                            .residualLpShare = 70});
    ASSERT_TRUE(result.has_value());
    const SyndicationYear& closing = result->years[0];
    EXPECT_EQ(closing.fees, 100);
    // At closing the distributable cash is reported as zero, not as a negative amount. The 1000 of
    // equity and the fee of 100 appear as contributions, 990 and 110.
    EXPECT_EQ(closing.distributable, 0);
    EXPECT_NEAR(closing.lpContribution, 990, 1e-9);
    EXPECT_NEAR(closing.gpContribution, 110, 1e-9);
    EXPECT_EQ(closing.lpDistribution + closing.gpDistribution, 0);
    const SyndicationYear& first = result->years[1];
    EXPECT_EQ(first.fees, 1);
    // The fee comes off before anything is split: 50 − 1 % of 100 = 49, and the 8 % tier gives the
    // LPs 90 % of it, 44.1. The tier does not fill, so the residual split gets nothing.
    EXPECT_EQ(first.distributable, 49);
    EXPECT_NEAR(first.lpDistribution, 44.1, 1e-12);
    EXPECT_NEAR(first.gpDistribution, 4.9, 1e-12);
    EXPECT_EQ(first.lpContribution + first.gpContribution, 0);
}

// A capital call year: fees are still paid, the shortfall is called pro rata, nothing flows.
TEST(SyndicationWaterfall, CapitalCallYear)
{
    const auto result = calculateWaterfall(std::vector<double>{-1000, 10, 500},
                                           std::vector<double>{0, 1000, 1000}, 1000,
                                           {.lpEquityShare = 75,
                                            .acquisitionFeeRate = 0,
                                            .assetManagementFeeRate = 5,
                                            .tiers = {{8, 90}},
                                            .residualLpShare = 70});
    ASSERT_TRUE(result.has_value());
    const SyndicationYear& call = result->years[1];
    EXPECT_EQ(call.fees, 50);
    // Unlike at closing, a shortfall in an operating year keeps its sign: 10 of cash less a fee of
    // 5 % of 1000 leaves −40. It is called 75/25, hence 30 and 10.
    EXPECT_EQ(call.distributable, -40);
    EXPECT_EQ(call.lpContribution, 30);
    EXPECT_EQ(call.gpContribution, 10);
    EXPECT_EQ(call.lpDistribution, 0);
    EXPECT_EQ(call.gpDistribution, 0);
    for (const TierSplit& split : call.tiers) {
        // Compared with a default split, so both amounts must be exactly zero in the residual row
        // as well as in the tier.
        EXPECT_EQ(split, TierSplit{});
    }
    EXPECT_EQ(call.lpCashFlow, -30);
    // The GP's flow is positive in a call year: it contributes 10 but receives the fee of 50.
    EXPECT_EQ(call.gpCashFlow, 40);
    // The call joins the preferred balance: 750 × 1.08 + 30 = 840 → 907.2 owed in year 2,
    // more than the 90 % of 450 on offer.
    EXPECT_NEAR(result->years[2].tiers[0].lp, 405, 1e-9);
}

// All to the LPs: their flows are the deal's to the bit, so is their IRR; the GP has none.
TEST(SyndicationWaterfall, AllLpStructureEqualsTheDeal)
{
    const Syndication allLp{.lpEquityShare = 100,
                            .acquisitionFeeRate = 0,
                            .assetManagementFeeRate = 0,
                            .tiers = {},
                            .residualLpShare = 100};
    Deal losing = workedDeal(6);
    losing.expenses = 40000; // every operating year is a capital call
    // The list hands out copies, so setting the structure on deal leaves worked examples and
    // losing untouched. Losing deals belong here because calls, too, must reach the LPs unchanged.
    for (Deal deal : {workedDeal(6), workedDeal(0), losing}) {
        deal.syndication = allLp;
        const auto series = FinancialCalculator::calculateProjectionSeries(deal);
        ASSERT_TRUE(series.has_value());
        const auto result = FinancialCalculator::calculateSyndication(deal);
        ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
        // Exact equality is intended. With a 100 % share and no fees, any rounding the split adds
        // to a flow would show up here.
        EXPECT_EQ(lpFlows(*result), series->cashFlows);
        EXPECT_EQ(gpFlows(*result), std::vector<double>(series->cashFlows.size(), 0.0));
        EXPECT_EQ(result->promote, 0);
        EXPECT_FALSE(result->gpIrr.has_value());
        // The GP's flows are all zero, so no rate exists. The result carries the IRR's own error
        // for that figure while the rest of the calculation succeeds.
        EXPECT_EQ(result->gpIrr.error().message(),
                  QStringLiteral("IRR requires both positive and negative cash flows"));
        const auto dealIrr = FinancialCalculator::calculateIRR(series->cashFlows);
        // A deal may have no IRR of its own. The two must then both lack one, and the values are
        // compared only when there is something to compare.
        ASSERT_EQ(result->lpIrr.has_value(), dealIrr.has_value());
        if (dealIrr) {
            EXPECT_EQ(*result->lpIrr, *dealIrr);
        }
    }
    Deal worked = workedDeal(6);
    worked.syndication = allLp;
    EXPECT_NEAR(*FinancialCalculator::calculateSyndication(worked)->lpIrr, 20.31, 0.005);
}

// The worked deal with an 8 % preferred return at 100 % to the LPs and 70/30 above it.
TEST(SyndicationWaterfall, PreferredReturnOnTheWorkedDeal)
{
    Deal deal = workedDeal(6);
    // The GP contributes nothing and earns no fees under this structure, so any GP flow can only
    // come from the 30 % of cash above the hurdle.
    deal.syndication = Syndication{.lpEquityShare = 100,
                                   .acquisitionFeeRate = 0,
                                   .assetManagementFeeRate = 0,
                                   .tiers = {{8, 100}},
                                   .residualLpShare = 70};
    const auto result = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->lpIrr.has_value());
    EXPECT_GT(*result->lpIrr, 8);
    // 20.31 is what the LPs earn when they receive everything. Giving up 30 % above the hurdle
    // must leave them below it.
    EXPECT_LT(*result->lpIrr, 20.31);
    // The GP receives nothing until the LPs reach 8 %, which they do only with the sale.
    const std::vector<double> lp = lpFlows(*result);
    // Stops one short of the last year, the sale, which is the only year in which the GP may be
    // paid.
    for (qsizetype t = 0; t + 1 < result->years.size(); ++t) {
        EXPECT_EQ(result->years[t].gpCashFlow, 0) << "year " << t;
    }
    EXPECT_GT(result->years.last().gpCashFlow, 0);
    std::vector<double> throughPreferred = lp;
    // Drops the LPs' 70 % of the residual cash from the sale year and keeps only what the first
    // tier paid. With that amount as the final flow the LPs earn exactly the hurdle, so the
    // present value at 8 % is zero.
    throughPreferred.back() = result->years.last().tiers[0].lp;
    EXPECT_NEAR(presentValue(throughPreferred, 0.08), 0, 1e-6);
}

// Any structure on real deals: the two sides' flows add up to the deal's every year, each
// year's tiers add up to its distributions, contributions follow the equity share, and in the
// year a tier fills the LPs' flows up to that tier have exactly the tier's hurdle as IRR.
TEST(SyndicationWaterfall, StructuresKeepTheirInvariants)
{
    // 50 years is the longest hold that validation accepts, which gives rounding errors the most
    // years to build up in the balances.
    Deal longHold = workedDeal(6);
    longHold.holdPeriod = 50;
    longHold.loanTerm = 30;
    longHold.appreciation = 4;
    Deal lean = workedDeal(6);
    // Higher expenses bring capital calls, so balances are tested as they grow through
    // contributions and not only through accrual.
    lean.expenses = 25000;
    lean.holdPeriod = 12;
    // The tiers here must all be IRR hurdles, since the check below reads each tier's hurdle as a
    // rate. The rows range from a single standard structure to five tiers. The last one has a
    // negative hurdle, which is filled before the LPs have their full capital back, and leaves
    // them nothing above the tiers.
    const Syndication structures[] = {
        Syndication::standard(),
        {.lpEquityShare = 90,
         .acquisitionFeeRate = 2,
         .assetManagementFeeRate = 1,
         .tiers = {{8, 90}, {13, 80}},
         .residualLpShare = 70},
        {.lpEquityShare = 65,
         .acquisitionFeeRate = 3,
         .assetManagementFeeRate = 2,
         .tiers = {{5, 100}, {8, 90}, {11, 80}, {14, 70}, {18, 60}},
         .residualLpShare = 50},
        {.lpEquityShare = 95,
         .acquisitionFeeRate = 0,
         .assetManagementFeeRate = 0,
         .tiers = {{-5, 95}, {6, 85}},
         .residualLpShare = 0},
    };
    // Counts how often the hurdle check really ran. It sits behind two conditions, so without this
    // count the test could pass without checking a single hurdle.
    int filledTiers = 0;
    for (const Deal& base : {workedDeal(6), longHold, lean}) {
        for (const Syndication& structure : structures) {
            Deal deal = base;
            deal.syndication = structure;
            SCOPED_TRACE(testing::Message() << "hold " << deal.holdPeriod << ", "
                                            << structure.tiers.size() << " tiers");
            const auto series = FinancialCalculator::calculateProjectionSeries(deal);
            const auto result = FinancialCalculator::calculateSyndication(deal);
            ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
            const double lp = structure.lpEquityShare / 100;
            double lpDistributions = 0;
            double allDistributions = 0;
            std::vector<double> lpSoFar;
            for (qsizetype t = 0; t < result->years.size(); ++t) {
                const SyndicationYear& year = result->years[t];
                const double cf = series->cashFlows[static_cast<std::size_t>(t)];
                // Fees cancel out in this sum, because what the two sides fund the GP receives:
                // −990 and −10 make −1000 in the first worked case. The tolerance is relative for
                // large flows, with an absolute part for flows near zero.
                EXPECT_NEAR(year.lpCashFlow + year.gpCashFlow, cf, 1e-6 * std::abs(cf) + 1e-6);
                const double contributed = year.lpContribution + year.gpContribution;
                EXPECT_NEAR(year.lpContribution, lp * contributed, 1e-6);
                double tierLp = 0;
                double tierAll = 0;
                for (const TierSplit& split : year.tiers) {
                    EXPECT_GE(split.lp, 0);
                    EXPECT_GE(split.gp, -1e-9);
                    tierLp += split.lp;
                    tierAll += split.lp + split.gp;
                }
                EXPECT_NEAR(tierLp, year.lpDistribution, 1e-6);
                EXPECT_NEAR(tierAll, year.lpDistribution + year.gpDistribution, 1e-6);
                lpDistributions += year.lpDistribution;
                allDistributions += year.lpDistribution + year.gpDistribution;

                // A tier filled this year when cash went on past it.
                double upToTier = 0;
                // Covers the structure's own tiers only. The residual row has no hurdle, but the
                // inner loop does include it, because cash there also proves that tier k is full.
                for (qsizetype k = 0; k < structure.tiers.size(); ++k) {
                    upToTier += year.tiers[k].lp;
                    double beyond = 0;
                    for (qsizetype j = k + 1; j < year.tiers.size(); ++j) {
                        beyond += year.tiers[j].lp + year.tiers[j].gp;
                    }
                    if (beyond <= 1e-6) {
                        // Once nothing lies beyond tier k, nothing lies beyond a later tier
                        // either, so the remaining tiers cannot have filled.
                        break;
                    }
                    std::vector<double> flows = lpSoFar;
                    // This year's LP flow as if distributions had ended with tier k, joined to the
                    // actual flows of the earlier years.
                    flows.push_back(-year.lpContribution + upToTier);
                    const double hurdle = structure.tiers[k].hurdle / 100;
                    // The LPs' equity at closing. Dividing by it makes the tolerance relative to
                    // the size of the deal.
                    const double scale = std::abs(flows.front());
                    // Discounts the earlier years alone. If that is already zero or more, the LPs
                    // reached this hurdle in an earlier year, and their flows up to now need not
                    // discount to zero.
                    if (presentValue(std::vector<double>(flows.begin(), flows.end() - 1), hurdle) <
                        0) {
                        // Not yet at the hurdle before this year: this year filled the tier.
                        EXPECT_NEAR(presentValue(flows, hurdle) / scale, 0, 1e-9)
                            << "year " << t << ", tier " << k;
                        ++filledTiers;
                    }
                }
                // Added after the tier checks, so that during them lpSoFar holds earlier years
                // only.
                lpSoFar.push_back(year.lpCashFlow);
            }
            EXPECT_NEAR(result->promote,
                        (allDistributions - lpDistributions) - (1 - lp) * allDistributions, 1e-6);
        }
    }
    EXPECT_GT(filledTiers, 5) << "the table must exercise tiers that fill";
}

// Tiers of every kind, either way of paying the GP's capital, on real deals: each year's LP
// and GP distributions are its distributable cash, the tiers and the carve add up to them, the
// investors' amounts add up to the LPs', and a single investor's figures are the LPs' to the bit.
TEST(SyndicationWaterfall, StructuresOfEveryKindKeepTheirInvariants)
{
    Deal longHold = workedDeal(6);
    longHold.holdPeriod = 50;
    longHold.loanTerm = 30;
    longHold.appreciation = 4;
    Deal lean = workedDeal(6);
    lean.expenses = 25000; // capital calls
    lean.holdPeriod = 12;
    // The commitments are deliberately uneven: the smallest is 1 in 375001.5, so its share is tiny
    // and does not divide evenly. That puts strain on the sums of shares and flows below.
    const QList<Investor> three = {
        {QStringLiteral("A"), 250000}, {QStringLiteral("B"), 125000.5}, {QStringLiteral("C"), 1}};
    // Each row mixes kinds of tier, so every kind has to take account of what the tiers before it
    // paid. The lone investor's commitment of 42 has no bearing on the amounts, as its share is 1
    // whatever it commits.
    const Syndication structures[] = {
        {.lpEquityShare = 90,
         .acquisitionFeeRate = 2,
         .assetManagementFeeRate = 1,
         .tiers = {pref(8, 90), catchUp(100, 20), {.hurdle = 15, .lpShare = 70}},
         .residualLpShare = 60,
         .investors = three},
        {.lpEquityShare = 80,
         .tiers = {pref(6, 100), multipleOf(1.8, 80), catchUp(60, 25)},
         .residualLpShare = 75,
         .gpCapital = GpCapital::carvedOut,
         .investors = {{QStringLiteral("Only"), 42}}},
        {.lpEquityShare = 95,
         .assetManagementFeeRate = 2,
         .tiers = {{.hurdle = 7, .lpShare = 100}, multipleOf(2.5, 85), pref(12, 90)},
         .residualLpShare = 50,
         .gpCapital = GpCapital::carvedOut,
         .investors = three},
    };
    for (const Deal& base : {workedDeal(6), longHold, lean}) {
        for (const Syndication& structure : structures) {
            Deal deal = base;
            deal.syndication = structure;
            SCOPED_TRACE(testing::Message()
                         << "hold " << deal.holdPeriod << ", " << structure.tiers.size()
                         << " tiers, " << structure.investors.size() << " investors");
            const auto result = FinancialCalculator::calculateSyndication(deal);
            ASSERT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
            for (const SyndicationYear& year : result->years) {
                const double distributed = year.lpDistribution + year.gpDistribution;
                // In a call year distributable is negative and both sides of the comparison must
                // be zero. The tolerance is then zero as well, so the check becomes exact.
                EXPECT_NEAR(distributed, std::max(year.distributable, 0.0),
                            1e-12 * std::abs(distributed))
                    << year.year;
                // The sum starts from the carve because that cash appears in no tier. With pari
                // passu capital it is zero and the tiers alone must add up.
                double tiers = year.gpCarvedOut;
                for (const TierSplit& split : year.tiers) {
                    EXPECT_GE(split.lp, -1e-9);
                    EXPECT_GE(split.gp, -1e-9);
                    tiers += split.lp + split.gp;
                }
                EXPECT_NEAR(tiers, distributed, 1e-6 * std::abs(distributed) + 1e-9) << year.year;
            }
            ASSERT_EQ(result->investors.size(), structure.investors.size());
            if (structure.investors.size() == 1) {
                const InvestorResult& only = result->investors[0];
                EXPECT_EQ(only.share, 1);
                const std::vector<double> lp = lpFlows(*result);
                // The LP flows are copied into a QList only so that both sides have the same type;
                // the values are compared exactly.
                EXPECT_EQ(result->cashFlowsOf(only), QList<double>(lp.begin(), lp.end()));
                EXPECT_EQ(only.profit, result->lpTotalProfit);
                // Compares the whole outcome, so a rate that could not be computed on one side
                // would have to be missing on the other too.
                EXPECT_EQ(only.irr, result->lpIrr);
                EXPECT_EQ(only.equityMultiple, result->lpEquityMultiple);
                // A single investor has just been matched exactly, which is stricter than the
                // summed checks below.
                continue;
            }
            for (qsizetype t = 0; t < result->years.size(); ++t) {
                double flows = 0;
                for (const InvestorResult& investor : result->investors) {
                    flows += result->cashFlowsOf(investor)[t];
                }
                const double lp = result->years[t].lpCashFlow;
                EXPECT_NEAR(flows, lp, 1e-9 * std::abs(lp) + 1e-9) << "year " << t;
            }
            double contributions = 0;
            double distributions = 0;
            double shares = 0;
            for (const InvestorResult& investor : result->investors) {
                contributions += investor.contributions;
                distributions += investor.distributions;
                shares += investor.share;
                ASSERT_TRUE(investor.irr.has_value());
                const QList<double> cashFlows = result->cashFlowsOf(investor);
                const std::vector<double> flows(cashFlows.begin(), cashFlows.end());
                // Dividing by the investor's own contributions lets one tolerance serve both a
                // commitment of 250000 and one of 1.
                EXPECT_NEAR(presentValue(flows, *investor.irr / 100) / investor.contributions, 0,
                            1e-8)
                    << "a root of the investor's own flows";
            }
            EXPECT_NEAR(shares, 1, 1e-15);
            // Every investor has the same multiple, so the summed amounts must give it as well. It
            // also ties the investors' totals back to the LP side.
            EXPECT_NEAR(distributions / contributions, *result->lpEquityMultiple, 1e-12);
        }
    }
}

// The fee's base is each year's rent after vacancy. The deal's price, its net cash flow and the
// sale proceeds must not enter it.
TEST(SyndicationWaterfall, ManagementFeeIsChargedOnCollectedIncome)
{
    Deal deal = workedDeal(6);
    deal.syndication = Syndication::standard();
    deal.syndication->assetManagementFeeRate = 1;
    const auto result = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(result.has_value());
    // 2 500 a month at 5 % vacancy is 28 500 a year, growing with the 3 % appreciation.
    EXPECT_NEAR(result->years[1].fees, 285, 1e-9);
    // Growth starts after year 1, so year n carries n − 1 steps: year 3 is 285 × 1.03² = 302.3565.
    EXPECT_NEAR(result->years[3].fees, 285 * 1.03 * 1.03, 1e-9);
    EXPECT_NEAR(result->years[5].fees, 285 * std::pow(1.03, 4), 1e-9) << "the sale year too";
}

// Separates two kinds of failure. A single figure may be impossible while the waterfall itself
// succeeds, whereas unusable input or an invalid structure fails the whole call.
TEST(SyndicationWaterfall, FiguresThatCannotBeComputedKeepTheirReason)
{
    // No equity at closing and no calls: the LPs put nothing in.
    const auto free =
        calculateWaterfall(std::vector<double>{0, 100, 100}, std::vector<double>{0, 0, 0}, 1000,
                           Syndication::standard());
    // The split still succeeds when the LPs invest nothing. This relies on the standard structure
    // charging no acquisition fee, as a fee on the price of 1000 would have to be contributed at
    // closing.
    ASSERT_TRUE(free.has_value());
    EXPECT_FALSE(free->lpEquityMultiple.has_value());
    EXPECT_EQ(free->lpEquityMultiple.error().kind(),
              FinancialCalculationError::Kind::divisionByZero);
    // Without a contribution there is no negative flow, so no rate can be found either.
    EXPECT_FALSE(free->lpIrr.has_value());

    // The first two rows cover one year only and lists of unequal length, which share a message.
    // The last row has sound flows, so only the structure's own validation can reject it.
    const struct
    {
        std::vector<double> cashFlows;
        std::vector<double> income;
        Syndication structure;
        const char* message;
    } failures[] = {
        {{-1000},
         {0},
         Syndication::standard(),
         "The waterfall needs one cash flow and one income per year, at least 2 years"},
        {{-1000, 10},
         {0},
         Syndication::standard(),
         "The waterfall needs one cash flow and one income per year, at least 2 years"},
        {{-1000, std::nan("")}, {0, 0}, Syndication::standard(), "All cash flows must be finite"},
        {{-1000, 1100},
         {0, 0},
         {.lpEquityShare = 0},
         "LP equity share must be above 0% and at most 100%"},
    };
    for (const auto& f : failures) {
        const auto result = calculateWaterfall(f.cashFlows, f.income, 1000, f.structure);
        ASSERT_FALSE(result.has_value()) << f.message;
        // Compares the bare message. errorDescription(), used in the pool test below, puts the
        // "Invalid input: " prefix in front.
        EXPECT_EQ(result.error().message(), QString::fromUtf8(f.message));
    }
}

// Runs each deal through the asynchronous entry point and checks that outcomes, errors included,
// come back through the future. It also fixes the order of validation: the deal first, then its
// structure.
TEST(CalculateSyndication, ValidatesTheDealThenItsStructureOnThePool)
{
    Deal valid = workedDeal(6);
    valid.syndication = Syndication::standard();
    Deal bare = workedDeal(6);
    Deal badStructure = valid;
    // The second hurdle is below the first, which breaks the ascending order that tiers must keep.
    badStructure.syndication->tiers = {{8, 90}, {7, 80}};
    Deal badBoth = badStructure;
    // Both the deal and its structure are now invalid. The expected message names the hold period,
    // which shows that the deal is validated first.
    badBoth.holdPeriod = 0;
    const struct
    {
        Deal deal;
        const char* error; // nullptr: a result
    } cases[] = {
        {valid, nullptr},
        {bare, "Invalid input: The deal has no syndication structure"},
        {badStructure, "Invalid input: Tier hurdles must ascend between -99% and 100%"},
        {badBoth, "Invalid input: Hold period must be between 1 and 50 years"},
    };
    // Declared before the loop so that it outlives every future started on it.
    QThreadPool pool;
    for (const auto& c : cases) {
        QFuture<FinancialCalculator::SyndicationOutcome> future =
            async::calculateSyndication(c.deal, &pool);
        future.waitForFinished();
        const FinancialCalculator::SyndicationOutcome outcome = future.result();
        if (!c.error) {
            ASSERT_TRUE(outcome.has_value());
            // Six entries are the closing plus five operating years, the last of which is the sale
            // year.
            EXPECT_EQ(outcome->years.size(), 6);
            // Exact comparison with a direct call on the same deal: running on another thread must
            // not change a single bit.
            EXPECT_EQ(lpFlows(*outcome),
                      lpFlows(*FinancialCalculator::calculateSyndication(c.deal)));
            continue;
        }
        ASSERT_FALSE(outcome.has_value()) << c.error;
        EXPECT_EQ(outcome.error().errorDescription(), QString::fromUtf8(c.error));
    }
}
