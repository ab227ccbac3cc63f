/*
 * Checks a property deal's metrics and year-by-year cash flows in two ways: against hand-worked
 * figures to two decimals, and against exact doubles. In the table-driven test each case changes a
 * fresh copy of an interest-free deal, and a figure's expected value is the case's own entry if it
 * has one, else the base entry. The enumeration, the list that drives the loop, the names and the
 * lookup describe the same set of figures and have to grow together. The remaining tests pin deals
 * that set no assumption bit for bit, ratios too large for a double, and results that carry no
 * underwriting metrics.
 */
#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace glimmox;
using enginetest::workedDeal;

namespace {

// Every figure the all-metrics calculation and the projection give for one deal.
enum class Figure
{
    year0,
    year1,
    year2,
    // The last row holds both the final year's cash flow and the sale proceeds: in the base deal
    // 17 323.95 + 126 915.29 = 144 239.24.
    saleYear,
    cashOnCash,
    capRate,
    debtCoverageRatio,
    npv,
    totalCashInvested,
    // Taken before debt service but after vacancy, expenses and the percentage rates: 28 500 - 6
    // 000 = 22 500 in the base deal.
    netOperatingIncome,
    monthlyCashFlow,
    grossRentMultiplier,
    // Debt service plus fixed expenses, over the full rent less the percentage rates. Vacancy
    // stays out of the divisor, since occupancy is what is being solved for.
    breakEvenOccupancy,
    // All the cash that comes back over the cash put in, so it equals 1 + total profit / cash
    // invested. Below 1 the deal loses money.
    equityMultiple,
    totalProfit,
    saleProceeds,
    loanBalanceAtSale,
};

// Drives the inner loop of the table test. A figure left out here is not checked at all, while one
// listed here but missing from the base figures is expected to be absent and fails as soon as the
// engine gives a value.
constexpr Figure allFigures[] = {
    Figure::year0,
    Figure::year1,
    Figure::year2,
    Figure::saleYear,
    Figure::cashOnCash,
    Figure::capRate,
    Figure::debtCoverageRatio,
    Figure::npv,
    Figure::totalCashInvested,
    Figure::netOperatingIncome,
    Figure::monthlyCashFlow,
    Figure::grossRentMultiplier,
    Figure::breakEvenOccupancy,
    Figure::equityMultiple,
    Figure::totalProfit,
    Figure::saleProceeds,
    Figure::loanBalanceAtSale,
};

// Gives the label shown in the trace when a figure fails.
const char* nameOf(Figure figure)
{
    // Indexed by the enumerator's numeric value, so the order must match the enumeration exactly.
    // A new figure without a name here would shift the later labels or read past the end of the
    // array.
    constexpr const char* names[] = {
        "year 0",
        "year 1",
        "year 2",
        "sale year",
        "cash-on-cash",
        "cap rate",
        "DCR",
        "NPV",
        "total cash invested",
        "NOI",
        "monthly cash flow",
        "gross rent multiplier",
        "break-even",
        "equity multiple",
        "total profit",
        "sale proceeds",
        "loan balance",
    };
    return names[static_cast<int>(figure)];
}

// Reads one figure from wherever it lives: the four yearly ones from the projection, the others
// from the metrics. The optional return type lets a ratio that has no value be compared as absent
// instead of as some number.
std::optional<double> figureOf(Figure figure, const CalculationResult& result,
                               const QList<CashFlow>& rows)
{
    // Row 0 is the purchase, so row n is year n. The fixed indexes need a projection of at least
    // three rows, which the five-year worked deal provides with six. There is no default case, so
    // a compiler that checks enum switches can point out a figure without one.
    switch (figure) {
    case Figure::year0:
        return rows.at(0).cashFlow();
    case Figure::year1:
        return rows.at(1).cashFlow();
    case Figure::year2:
        return rows.at(2).cashFlow();
    case Figure::saleYear:
        return rows.last().cashFlow();
    case Figure::cashOnCash:
        return result.cashOnCash();
    case Figure::capRate:
        return result.capRate();
    case Figure::debtCoverageRatio:
        return result.debtCoverageRatio();
    case Figure::npv:
        return result.npv();
    case Figure::totalCashInvested:
        return result.totalCashInvested();
    case Figure::netOperatingIncome:
        return result.netOperatingIncome();
    case Figure::monthlyCashFlow:
        return result.monthlyCashFlow();
    case Figure::grossRentMultiplier:
        return result.grossRentMultiplier();
    case Figure::breakEvenOccupancy:
        return result.breakEvenOccupancy();
    case Figure::equityMultiple:
        return result.equityMultiple();
    case Figure::totalProfit:
        return result.totalProfit();
    case Figure::saleProceeds:
        return result.saleProceeds();
    case Figure::loanBalanceAtSale:
        return result.loanBalanceAtSale();
    }
    return std::nullopt;
}

using Figures = std::vector<std::pair<Figure, std::optional<double>>>;

// The interest-free worked example: 240 000 at 0 % is 8 000 a year; rent 2 375 a month after
// vacancy; sold after 5 years for 347 782.22 less 6 % and the 200 000 still owed.
const Figures baseFigures{
    {Figure::year0, -60000},
    {Figure::year1, 14500},
    {Figure::year2, 15175},
    {Figure::saleYear, 144239.24},
    {Figure::cashOnCash, 24.17},
    {Figure::capRate, 7.5},
    {Figure::debtCoverageRatio, 2.81},
    {Figure::npv, 89392.63},
    {Figure::totalCashInvested, 60000},
    {Figure::netOperatingIncome, 22500},
    {Figure::monthlyCashFlow, 1208.33},  // 14 500 / 12
    {Figure::grossRentMultiplier, 10},   // 300 000 / 30 000
    {Figure::breakEvenOccupancy, 46.67}, // 14 000 / 30 000
    {Figure::equityMultiple, 3.44},      // 206 370.84 / 60 000
    {Figure::totalProfit, 146370.84},
    {Figure::saleProceeds, 126915.29},
    {Figure::loanBalanceAtSale, 200000},
};

// One row of the table: a label for the trace, an edit applied to a fresh worked deal, and the
// figures that edit moves.
struct UnderwritingCase
{
    const char* label;
    // Edits the deal in place. Each case starts from a new deal, so edits do not add up across
    // cases.
    std::function<void(Deal&)> change;
    Figures changed; // every other figure is the base's
};

// Because unlisted figures must still match the base, each row also proves what an input does not
// touch. Closing costs of 9 000 lower the NPV by exactly 9 000, as year 0 is not discounted, yet
// leave the cap rate alone. Setting the selling cost rate to 0 is not the same as leaving it
// unset: unset means 6 %, and 0 raises the proceeds to 347 782.22 - 200 000. An entry of nullopt
// means the figure must be absent.
const UnderwritingCase underwritingCases[] = {
    {"no assumption", [](Deal&) {}, {}},
    {"9 000 closing costs are invested",
     [](Deal& d) { d.closingCosts = 9000; },
     {{Figure::year0, -69000},
      {Figure::cashOnCash, 21.01},
      {Figure::npv, 80392.63},
      {Figure::totalCashInvested, 69000},
      {Figure::equityMultiple, 2.99},
      {Figure::totalProfit, 137370.84}}},
    {"21 000 of rehab is invested",
     [](Deal& d) { d.rehabCost = 21000; },
     {{Figure::year0, -81000},
      {Figure::cashOnCash, 17.90},
      {Figure::npv, 68392.63},
      {Figure::totalCashInvested, 81000},
      {Figure::equityMultiple, 2.55},
      {Figure::totalProfit, 125370.84}}},
    {"an after-repair value of 350 000 is sold, the cap rate stays on the price",
     [](Deal& d) { d.afterRepairValue = 350000; },
     {{Figure::saleYear, 198725.12},
      {Figure::npv, 126474.80},
      {Figure::equityMultiple, 4.35},
      {Figure::totalProfit, 200856.73},
      {Figure::saleProceeds, 181401.17}}}, // 405 745.93 x 0.94 - 200 000
    {"100 a month of other income, less vacancy",
     [](Deal& d) { d.otherMonthlyIncome = 100; },
     {{Figure::year1, 15640},
      {Figure::year2, 16349.20},
      {Figure::saleYear, 145522.32},
      {Figure::cashOnCash, 26.07},
      {Figure::capRate, 7.88},
      {Figure::debtCoverageRatio, 2.96},
      {Figure::npv, 94203.83},
      {Figure::netOperatingIncome, 23640},
      {Figure::monthlyCashFlow, 1303.33},
      {Figure::grossRentMultiplier, 9.62},
      {Figure::breakEvenOccupancy, 44.87},
      {Figure::equityMultiple, 3.54},
      {Figure::totalProfit, 152423.26}}},
    {"8 % management of the income collected",
     [](Deal& d) { d.managementRate = 8; },
     {{Figure::year1, 12220}, // 28 500 x 0.92 - 8 000 - 6 000
      {Figure::year2, 12826.60},
      {Figure::saleYear, 141673.08},
      {Figure::cashOnCash, 20.37},
      {Figure::capRate, 6.74},
      {Figure::debtCoverageRatio, 2.53},
      {Figure::npv, 79770.23},
      {Figure::netOperatingIncome, 20220},
      {Figure::monthlyCashFlow, 1018.33},
      {Figure::breakEvenOccupancy, 50.72}, // 14 000 / 27 600
      {Figure::equityMultiple, 3.24},
      {Figure::totalProfit, 134266.02}}},
    {"5 % maintenance and 5 % reserves",
     [](Deal& d) {
         // Both rates come off the income collected: 28 500 x 0.90 = 25 650, less 8 000 and 6 000
         // gives 11 650. Reserves therefore lower the net operating income too, to 19 650, and
         // break-even becomes 14 000 / 27 000.
         d.maintenanceRate = 5;
         d.capitalReserveRate = 5;
     },
     {{Figure::year1, 11650},
      {Figure::year2, 12239.50},
      {Figure::saleYear, 141031.54},
      {Figure::cashOnCash, 19.42},
      {Figure::capRate, 6.55},
      {Figure::debtCoverageRatio, 2.46},
      {Figure::npv, 77364.63},
      {Figure::netOperatingIncome, 19650},
      {Figure::monthlyCashFlow, 970.83},
      {Figure::breakEvenOccupancy, 51.85},
      {Figure::equityMultiple, 3.19},
      {Figure::totalProfit, 131239.81}}},
    {"rent grows 5 %, the sale price still by appreciation",
     [](Deal& d) { d.rentGrowth = 5; },
     {{Figure::year2, 15745}, // 29 925 - 8 000 - 6 180
      {Figure::saleYear, 146804.16},
      {Figure::npv, 93927.63},
      {Figure::equityMultiple, 3.54},
      {Figure::totalProfit, 152540.96}}},
    {"expenses grow 10 %",
     [](Deal& d) { d.expenseGrowth = 10; },
     {{Figure::year2, 14755}, // 29 355 - 8 000 - 6 600
      {Figure::saleYear, 142207.69},
      {Figure::npv, 85888.92},
      {Figure::equityMultiple, 3.36},
      {Figure::totalProfit, 141595.06}}},
    {"no selling costs",
     [](Deal& d) { d.sellingCostRate = 0; },
     {{Figure::saleYear, 165106.17},
      {Figure::npv, 103594.31},
      {Figure::equityMultiple, 3.79},
      {Figure::totalProfit, 167237.78},
      {Figure::saleProceeds, 147782.22}}},
    {"NPV at 10 %", [](Deal& d) { d.discountRate = 10; }, {{Figure::npv, 78536.62}}},
    {"no income: no multiplier, no break-even, and no error",
     [](Deal& d) {
         // With both incomes at zero the multiplier and the break-even would divide by zero, so
         // they must be absent. The other ratios divide by the price, the debt service or the cash
         // invested and stay defined, though some turn negative: -6 000 / 8 000 = -0.75.
         d.monthlyRent = 0;
         d.otherMonthlyIncome = 0;
     },
     {{Figure::year1, -14000},
      {Figure::year2, -14180},
      {Figure::saleYear, 112162.24},
      {Figure::cashOnCash, -23.33},
      {Figure::capRate, -2},
      {Figure::debtCoverageRatio, -0.75},
      {Figure::npv, -30887.37},
      {Figure::netOperatingIncome, -6000},
      {Figure::monthlyCashFlow, -1166.67},
      {Figure::grossRentMultiplier, std::nullopt},
      {Figure::breakEvenOccupancy, std::nullopt},
      {Figure::equityMultiple, 0.92},
      {Figure::totalProfit, -4939.53}}},
    {"all income reserved: no break-even",
     [](Deal& d) {
         // The three rates add up to 100 %, which leaves nothing of the income and a zero divisor
         // for break-even. The rent itself is still 30 000 a year, so the gross rent multiplier
         // keeps its base value of 10, unlike in the case without income.
         d.managementRate = 50;
         d.maintenanceRate = 30;
         d.capitalReserveRate = 20;
     },
     {{Figure::year1, -14000},
      {Figure::year2, -14180},
      {Figure::saleYear, 112162.24},
      {Figure::cashOnCash, -23.33},
      {Figure::capRate, -2},
      {Figure::debtCoverageRatio, -0.75},
      {Figure::npv, -30887.37},
      {Figure::netOperatingIncome, -6000},
      {Figure::monthlyCashFlow, -1166.67},
      {Figure::breakEvenOccupancy, std::nullopt},
      {Figure::equityMultiple, 0.92},
      {Figure::totalProfit, -4939.53}}},
};

} // namespace

// Runs every case through the asynchronous calculation, compares all listed figures with the
// table, and requires the direct call to give the same underwriting metrics.
TEST(Underwriting, EachAssumptionAgainstHandCheckedFigures)
{
    for (const UnderwritingCase& c : underwritingCases) {
        SCOPED_TRACE(c.label);
        Deal deal = workedDeal(0);
        c.change(deal);
        const CalculationResult result = async::calculateAllMetrics(deal).result();
        // Fatal, because the figures below mean nothing for a failed calculation. It ends the
        // whole test, so later cases do not run.
        ASSERT_FALSE(result.error().has_value()) << result.error()->toStdString();
        EXPECT_EQ(FinancialCalculator::calculateAllMetrics(deal).underwriting(),
                  result.underwriting());
        const auto rows = FinancialCalculator::calculateProjectedCashFlows(deal);
        ASSERT_TRUE(rows.has_value());
        for (const Figure figure : allFigures) {
            SCOPED_TRACE(nameOf(figure));
            std::optional<double> expected;
            // The base list comes first and the case's list second, so a later match overwrites an
            // earlier one. The order matters: swapped, the base would hide every change. An
            // overriding nullopt also replaces a base number.
            for (const Figures* list : {&baseFigures, &c.changed}) {
                for (const auto& [which, value] : *list) {
                    if (which == figure) {
                        expected = value;
                    }
                }
            }
            const std::optional<double> actual = figureOf(figure, result, *rows);
            // Presence is compared first, so that both optionals can be dereferenced below once
            // the expected one is known to hold a value.
            ASSERT_EQ(actual.has_value(), expected.has_value());
            if (expected) {
                // Half a unit of the second decimal, which is how far a rounded table entry may
                // lie from the true value: 14 500 / 60 000 is 24.1667 % against 24.17.
                EXPECT_NEAR(*actual, *expected, 0.005);
            }
        }
    }
}

// Compares with EXPECT_EQ instead of a tolerance, so even a reordered sum or product that changes
// the last bit fails. The expected values are hexadecimal literals because these state a double
// exactly; -0x1.d4cp+15 is -60 000. One cap rate is a single bit below 7.25, which shows how tight
// the check is.
TEST(Underwriting, DealsThatSetNoAssumptionKeepEveryBit)
{
    // The figures of the engine before the assumptions existed, to the last bit.
    struct Case
    {
        const char* label;
        Deal deal;
        double cashOnCash, irr, npv, capRate, debtCoverageRatio;
        std::int64_t score;
        // One entry per projected row, starting with the purchase, so a hold of n years needs n +
        // 1 values.
        std::vector<double> cashFlows;
    };
    // The loan ends after year 3 of 7, so debt service stops while the deal is still held: the
    // flows are negative through year 3 and about 24 586 in year 4.
    Deal shortLoan = workedDeal(6);
    shortLoan.loanTerm = 3;
    shortLoan.holdPeriod = 7;
    // With no rent growth set, rent follows appreciation, here downwards, while expenses still
    // rise 3 %. Year 2 is thus 596.25 below year 1: 416.25 less rent (1.5 % of 27 750) and 180
    // more expenses. The flow turns negative in year 5.
    Deal longHold = workedDeal(7.25);
    longHold.holdPeriod = 12;
    longHold.vacancy = 7.5;
    longHold.appreciation = -1.5;
    const Case cases[] = {
        {"at 6 %",
         workedDeal(6),
         0x1.171724050404fp+3,
         0x1.4504864cc45eap+4,
         0x1.1d434b559ef16p+15,
         0x1.ep+2,
         0x1.4d954e7b4c3c3p+0,
         74,
         {-0x1.d4cp+15, 0x1.470f1e35e0b5cp+12, 0x1.713f1e35e0b5cp+12, 0x1.9cb31e35e0b5ap+12,
          0x1.c974d687cc3adp+12, 0x1.b419b9c60fd58p+16}},
        {"at 0 %",
         workedDeal(0),
         0x1.82aaaaaaaaaabp+4,
         0x1.25206dacdd568p+5,
         0x1.5d30a0b33981ep+16,
         0x1.ep+2,
         0x1.68p+1,
         95,
         {-0x1.d4cp+15, 0x1.c52p+13, 0x1.da38p+13, 0x1.eff1fffffffffp+13, 0x1.03296e147ae14p+14,
          0x1.19b79e5bd5e9bp+17}},
        {"a loan repaid before the sale",
         shortLoan,
         -0x1.b219e82ea779ep+6,
         0x1.7781b9aee4307p+3,
         0x1.54fe2fb5d075p+15,
         0x1.ep+2,
         0x1.06f7d75caf6fp-2,
         32,
         {-0x1.d4cp+15, -0x1.fcb65c16ac42ep+15, -0x1.f7705c16ac42ep+15, -0x1.f201dc16ac42fp+15,
          0x1.80296e147ae14p+14, 0x1.8bafcafb7e911p+14, 0x1.978eaaabffcdbp+14,
          0x1.6ceea6d48751ep+18}},
        {"twelve years of falling value",
         longHold,
         0x1.c0b57cc93dce8p+1,
         -0x1.d4be9bc1a55c4p+2,
         -0x1.8415f2ff1d1e8p+15,
         0x1.cffffffffffffp+2,
         0x1.1b681df854891p+0,
         19,
         {-0x1.d4cp+15, 0x1.06ea571dea37p+11, 0x1.78c4ae3bd46ep+10, 0x1.c7d55c77a8ddp+9,
          0x1.3cd9463f30f1p+8, -0x1.15a3f4411875p+8, -0x1.b4081c889108p+9, -0x1.6eabf0d0f413p+10,
          -0x1.01b8fa3f2dc8ap+11, -0x1.4c33d6844f8fp+11, -0x1.96cf7a91b3cfep+11,
          -0x1.e194f8c864522p+11, 0x1.062bd6ebb6642p+15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Guards the premise of the test: if the worked deal ever began to set an assumption,
        // these figures would no longer stand for the plain calculation.
        ASSERT_FALSE(setsAnyAssumption(c.deal));
        const CalculationResult result = async::calculateAllMetrics(c.deal).result();
        ASSERT_FALSE(result.error().has_value()) << result.error()->toStdString();
        EXPECT_EQ(result.cashOnCash(), c.cashOnCash);
        EXPECT_EQ(result.irr(), c.irr);
        EXPECT_EQ(result.npv(), c.npv);
        EXPECT_EQ(result.capRate(), c.capRate);
        EXPECT_EQ(result.debtCoverageRatio(), c.debtCoverageRatio);
        EXPECT_EQ(result.glimmoxScore(), c.score);
        const auto rows = FinancialCalculator::calculateProjectedCashFlows(c.deal);
        ASSERT_TRUE(rows.has_value());
        std::vector<double> flows;
        for (const CashFlow& row : *rows) {
            flows.push_back(row.cashFlow());
        }
        EXPECT_EQ(flows, c.cashFlows);
    }
}

TEST(Underwriting, ARatioBeyondEveryDoubleIsAbsentAndLeavesTheMetricsAsTheyWere)
{
    // A rent of a few hundred times the smallest double passes validation; 300 000 divided
    // by a year of it, or the expenses by it, is infinite. Such a deal sets no assumption,
    // so it keeps the metrics the engine gave it before these ratios existed, to the last
    // bit, and only the two ratios are absent.
    Deal deal = workedDeal(6);
    // A year of this rent is 1.2e-309, and 300 000 divided by it is about 2.5e314, beyond the
    // largest double of about 1.8e308. Added to expenses of 6 000 the rent vanishes in rounding,
    // which is why the cap rate below is exactly -2.
    deal.monthlyRent = 1e-310;
    // Both entry points have to pass the same checks, so neither may let an infinite ratio
    // through.
    for (const CalculationResult& result : {FinancialCalculator::calculateAllMetrics(deal),
                                            async::calculateAllMetrics(deal).result()}) {
        ASSERT_FALSE(result.error().has_value()) << result.error()->toStdString();
        EXPECT_EQ(result.cashOnCash(), -0x1.363a36febefecp+5);
        EXPECT_EQ(result.capRate(), -2.0);
        EXPECT_EQ(result.debtCoverageRatio(), -0x1.63d275d8d9d9cp-2);
        EXPECT_EQ(result.npv(), -0x1.47365a64b056ap+16);
        EXPECT_EQ(result.glimmoxScore(), 0);
        EXPECT_FALSE(result.grossRentMultiplier().has_value());
        EXPECT_FALSE(result.breakEvenOccupancy().has_value());
        // Its divisor is the cash invested, not the rent, so it stays finite and must be present.
        EXPECT_TRUE(result.equityMultiple().has_value());
    }
}

// Compares whole metric sets with a default-constructed one, so a single figure left filled in
// would fail.
TEST(Underwriting, ErrorAndLoadingResultsCarryNoFigures)
{
    Deal deal = workedDeal(6);
    // Nothing is put down, and the metrics must come back empty instead of partly computed.
    deal.downPayment = 0;
    EXPECT_EQ(FinancialCalculator::calculateAllMetrics(deal).underwriting(), UnderwritingMetrics{});
    EXPECT_EQ(CalculationResult::loading().underwriting(), UnderwritingMetrics{});
}
