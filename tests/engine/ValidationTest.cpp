/*
 * Exercises the input checks of FinancialCalculator through tables of small edits to a known good
 * deal. Each table row pairs an edit with the message it should cause, or with none when the deal
 * should still pass, and checkRules replays a table row by row against fresh deals. Since
 * validation reports one error at a time, rows that break several rules at once pin down the order
 * of the checks, while the other rows probe the edges of each range. The last two tests leave the
 * tables to look at a default-made deal and at the projection, which must refuse bad input with
 * the same error.
 */
#include "engine/FinancialCalculator.h"
#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <span>

using namespace glimmox;
using enginetest::workedDeal;

namespace {

// Every ordered comparison with NaN is false, so a check that only asks whether a value is too low
// or too high would let it through. The NaN rows hold each tested rule to refusing it.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// Unlike NaN, infinity compares normally and lies above every finite upper bound.
constexpr double inf = std::numeric_limits<double>::infinity();

// One row of a table: an edit to a valid deal and the outcome expected from validating the result.
struct RuleCase
{
    // Shown with a failure through SCOPED_TRACE, as all rows of a table share the same assertions.
    const char* label;
    // Gets a deal of its own, so it may overwrite a single field or replace the whole deal, as the
    // row that breaks every rule does.
    std::function<void(Deal&)> change;
    // Holds the rule's text alone; checkRules puts "Invalid input: " in front before comparing.
    const char* message; // nullptr: the deal passes
};

// The rows lean on the worked deal's price of 300000: 300000.01 down or a loan of 300001 is just
// over it. Where an upper bound is exclusive, as for price and rent, std::nextafter supplies the
// largest double below it, which must pass while the bound itself fails. Rates, terms and hold
// periods include their bounds, so there the bound passes and a value just beyond it fails.
const RuleCase ruleCases[] = {
    {"name of one blank", [](Deal& d) { d.name = QStringLiteral(" "); }, nullptr},
    {"empty name", [](Deal& d) { d.name.clear(); }, "Deal name cannot be empty"},
    {"price 0", [](Deal& d) { d.purchasePrice = 0; }, "Purchase price must be between $1 and $1B"},
    {"price 0.01",
     [](Deal& d) {
         // Down payment and loan are both capped by the price, so they go to zero along with it.
         // Amounts left above one cent would get the deal refused for a reason this row is not
         // about.
         d.purchasePrice = 0.01;
         d.downPayment = 0;
         d.loanAmount = 0;
     },
     nullptr},
    {"price just below 1B", [](Deal& d) { d.purchasePrice = std::nextafter(1e9, 0.0); }, nullptr},
    {"price 1B", [](Deal& d) { d.purchasePrice = 1e9; },
     "Purchase price must be between $1 and $1B"},
    {"price NaN", [](Deal& d) { d.purchasePrice = notANumber; },
     "Purchase price must be between $1 and $1B"},
    {"price infinite", [](Deal& d) { d.purchasePrice = inf; },
     "Purchase price must be between $1 and $1B"},
    {"down payment equal to price", [](Deal& d) { d.downPayment = d.purchasePrice; }, nullptr},
    {"down payment above price", [](Deal& d) { d.downPayment = 300000.01; },
     "Down payment must be between $0 and purchase price"},
    {"down payment negative", [](Deal& d) { d.downPayment = -0.01; },
     "Down payment must be between $0 and purchase price"},
    {"down payment NaN", [](Deal& d) { d.downPayment = notANumber; },
     "Down payment must be between $0 and purchase price"},
    {"loan equal to price with a down payment", [](Deal& d) { d.loanAmount = d.purchasePrice; },
     nullptr},
    {"loan above price", [](Deal& d) { d.loanAmount = 300001; },
     "Loan amount must be between $0 and purchase price"},
    {"loan negative", [](Deal& d) { d.loanAmount = -1; },
     "Loan amount must be between $0 and purchase price"},
    {"rate 0", [](Deal& d) { d.interestRate = 0; }, nullptr},
    {"rate 50", [](Deal& d) { d.interestRate = 50; }, nullptr},
    {"rate 50.000001", [](Deal& d) { d.interestRate = 50.000001; },
     "Interest rate must be between 0% and 50%"},
    {"rate negative", [](Deal& d) { d.interestRate = -0.1; },
     "Interest rate must be between 0% and 50%"},
    {"rate NaN", [](Deal& d) { d.interestRate = notANumber; },
     "Interest rate must be between 0% and 50%"},
    {"term 1", [](Deal& d) { d.loanTerm = 1; }, nullptr},
    {"term 50", [](Deal& d) { d.loanTerm = 50; }, nullptr},
    {"term 0", [](Deal& d) { d.loanTerm = 0; }, "Loan term must be between 1 and 50 years"},
    {"term 51", [](Deal& d) { d.loanTerm = 51; }, "Loan term must be between 1 and 50 years"},
    {"rent just below 1M", [](Deal& d) { d.monthlyRent = std::nextafter(1e6, 0.0); }, nullptr},
    {"rent 1M", [](Deal& d) { d.monthlyRent = 1e6; }, "Monthly rent must be between $0 and $1M"},
    {"rent negative", [](Deal& d) { d.monthlyRent = -1; },
     "Monthly rent must be between $0 and $1M"},
    {"rent NaN", [](Deal& d) { d.monthlyRent = notANumber; },
     "Monthly rent must be between $0 and $1M"},
    {"vacancy 100", [](Deal& d) { d.vacancy = 100; }, nullptr},
    {"vacancy above 100", [](Deal& d) { d.vacancy = 100.001; },
     "Vacancy rate must be between 0% and 100%"},
    {"vacancy negative", [](Deal& d) { d.vacancy = -0.001; },
     "Vacancy rate must be between 0% and 100%"},
    {"expenses just below 10M", [](Deal& d) { d.expenses = 9999999.99; }, nullptr},
    {"expenses 10M", [](Deal& d) { d.expenses = 1e7; },
     "Annual expenses must be between $0 and $10M"},
    {"expenses infinite", [](Deal& d) { d.expenses = inf; },
     "Annual expenses must be between $0 and $10M"},
    {"appreciation -50", [](Deal& d) { d.appreciation = -50; }, nullptr},
    {"appreciation 50", [](Deal& d) { d.appreciation = 50; }, nullptr},
    {"appreciation below -50", [](Deal& d) { d.appreciation = -50.01; },
     "Appreciation rate must be between -50% and 50%"},
    {"appreciation above 50", [](Deal& d) { d.appreciation = 50.01; },
     "Appreciation rate must be between -50% and 50%"},
    {"hold 1", [](Deal& d) { d.holdPeriod = 1; }, nullptr},
    {"hold 50", [](Deal& d) { d.holdPeriod = 50; }, nullptr},
    {"hold 0", [](Deal& d) { d.holdPeriod = 0; }, "Hold period must be between 1 and 50 years"},
    {"hold 51", [](Deal& d) { d.holdPeriod = 51; }, "Hold period must be between 1 and 50 years"},
    {"down payment and loan each within the price, sum above it",
     [](Deal& d) {
         // 200000 + 250000 = 450000 exceeds the price of 300000, yet the deal passes: each amount
         // is compared with the price by itself and no rule looks at the sum.
         d.downPayment = 200000;
         d.loanAmount = 250000;
     },
     nullptr},
    {"rules 3 and 7 broken: only the first is reported",
     [](Deal& d) {
         // Counting name, price, down payment, loan, rate, term and rent, the down payment is rule
         // 3 and the rent rule 7. Both values are out of range, so a change in the order of the
         // checks would show up here as the rent message.
         d.downPayment = -5;
         d.monthlyRent = 2e6;
     },
     "Down payment must be between $0 and purchase price"},
    {"every rule broken: the name is reported",
     [](Deal& d) { d = Deal{.purchasePrice = -1, .loanTerm = 0, .vacancy = 200, .holdPeriod = 0}; },
     "Deal name cannot be empty"},
};

// The underwriting assumptions: checked only when set, after the deal's own fields, in the
// order of dealAssumptions.
const RuleCase assumptionCases[] = {
    {"closing costs equal to price", [](Deal& d) { d.closingCosts = 300000; }, nullptr},
    {"closing costs above price", [](Deal& d) { d.closingCosts = 300000.01; },
     "Closing costs must be between $0 and purchase price"},
    {"closing costs negative", [](Deal& d) { d.closingCosts = -1; },
     "Closing costs must be between $0 and purchase price"},
    {"rehab 0", [](Deal& d) { d.rehabCost = 0; }, nullptr},
    {"rehab 1B", [](Deal& d) { d.rehabCost = 1e9; }, "Rehab cost must be between $0 and $1B"},
    {"rehab NaN", [](Deal& d) { d.rehabCost = notANumber; },
     "Rehab cost must be between $0 and $1B"},
    {"after-repair value 0", [](Deal& d) { d.afterRepairValue = 0; },
     "After-repair value must be between $1 and $1B"},
    {"after-repair value just below 1B",
     [](Deal& d) { d.afterRepairValue = std::nextafter(1e9, 0.0); }, nullptr},
    {"other income 1M", [](Deal& d) { d.otherMonthlyIncome = 1e6; },
     "Other income must be between $0 and $1M"},
    {"other income negative", [](Deal& d) { d.otherMonthlyIncome = -0.01; },
     "Other income must be between $0 and $1M"},
    {"management 100", [](Deal& d) { d.managementRate = 100; }, nullptr},
    {"management above 100", [](Deal& d) { d.managementRate = 100.5; },
     "Management rate must be between 0% and 100%"},
    {"maintenance negative", [](Deal& d) { d.maintenanceRate = -1; },
     "Maintenance rate must be between 0% and 100%"},
    {"reserves infinite", [](Deal& d) { d.capitalReserveRate = inf; },
     "Capital reserve rate must be between 0% and 100%"},
    {"three rates summing to exactly 100",
     [](Deal& d) {
         // 50 + 30 + 20 = 100, and the limit on the sum is inclusive. Whole numbers keep the sum
         // exact in floating point.
         d.managementRate = 50;
         d.maintenanceRate = 30;
         d.capitalReserveRate = 20;
     },
     nullptr},
    {"three rates summing above 100",
     [](Deal& d) {
         // Each rate is within 0 to 100 by itself; only the total, 50 + 30 + 20.5 = 100.5, breaks
         // a rule.
         d.managementRate = 50;
         d.maintenanceRate = 30;
         d.capitalReserveRate = 20.5;
     },
     "Management, maintenance and reserves cannot exceed 100% of income"},
    {"a bad rate is named before the sum",
     [](Deal& d) {
         // 101 is out of range for a single rate and also takes the sum to 191, so two rules are
         // broken. The message about the single rate must win, which requires the range checks to
         // run before the sum.
         d.managementRate = 90;
         d.capitalReserveRate = 101;
     },
     "Capital reserve rate must be between 0% and 100%"},
    {"rent growth -50", [](Deal& d) { d.rentGrowth = -50; }, nullptr},
    {"rent growth above 50", [](Deal& d) { d.rentGrowth = 50.01; },
     "Rent growth must be between -50% and 50%"},
    {"expense growth below -50", [](Deal& d) { d.expenseGrowth = -51; },
     "Expense growth must be between -50% and 50%"},
    {"selling costs 100", [](Deal& d) { d.sellingCostRate = 100; }, nullptr},
    {"selling costs negative", [](Deal& d) { d.sellingCostRate = -0.5; },
     "Selling costs must be between 0% and 100%"},
    {"discount rate 0", [](Deal& d) { d.discountRate = 0; }, nullptr},
    {"discount rate above 100", [](Deal& d) { d.discountRate = 101; },
     "Discount rate must be between 0% and 100%"},
    {"the deal's own rules come first",
     [](Deal& d) {
         // One broken rule from the deal's own fields and one from the assumptions; hold period is
         // the last of the first group, so this row fixes the boundary between the two.
         d.holdPeriod = 0;
         d.closingCosts = -1;
     },
     "Hold period must be between 1 and 50 years"},
    {"closing costs come before the discount rate",
     [](Deal& d) {
         // Assigned in the reverse of the expected order, to show that the order of the checks
         // decides the message and not the order in which fields were set.
         d.discountRate = -1;
         d.closingCosts = -1;
     },
     "Closing costs must be between $0 and purchase price"},
};

// Builds a refinance whose loan-to-value, rate and term are all inside their ranges, so that a row
// fails only for the year it passes or the field it changes afterwards. The fields not named here
// keep the defaults of Refinance.
Refinance refinanceInYear(std::int64_t year)
{
    return Refinance{.year = year, .loanToValue = 70, .interestRate = 5.5, .loanTerm = 25};
}

// Builds a plan of the given length in which each entry is valid, so that only the number of
// entries can break a rule. A count of 0 gives an empty list.
QList<CapexEntry> capexEntries(qsizetype count)
{
    QList<CapexEntry> entries;
    for (qsizetype i = 0; i < count; ++i) {
        // Years run from 1 to 6 and start over: i = 5 gives year 6 and i = 6 gives year 1 again.
        // Fifty such entries pass, so several entries may share a year.
        entries.append({.year = 1 + i % 6, .amount = 1000});
    }
    return entries;
}

// The pro forma's inputs (on a deal held 5 years): checked only when set, after the
// underwriting assumptions, in the order units, exit cap rate, interest-only years, capital
// plan, refinance.
const RuleCase proFormaCases[] = {
    {"units 1 and 100,000", [](Deal& d) { d.units = 100'000; }, nullptr},
    {"units 0", [](Deal& d) { d.units = 0; }, "Units must be a whole number between 1 and 100,000"},
    {"units 100,001", [](Deal& d) { d.units = 100'001; },
     "Units must be a whole number between 1 and 100,000"},
    {"exit cap rate 25", [](Deal& d) { d.exitCapRate = 25; }, nullptr},
    {"exit cap rate 0", [](Deal& d) { d.exitCapRate = 0; },
     "Exit cap rate must be above 0% and at most 25%"},
    {"exit cap rate above 25", [](Deal& d) { d.exitCapRate = 25.01; },
     "Exit cap rate must be above 0% and at most 25%"},
    {"exit cap rate NaN", [](Deal& d) { d.exitCapRate = notANumber; },
     "Exit cap rate must be above 0% and at most 25%"},
    {"interest-only 0 and 10", [](Deal& d) { d.interestOnlyYears = 10; }, nullptr},
    {"interest-only negative", [](Deal& d) { d.interestOnlyYears = -1; },
     "Interest-only years must be a whole number between 0 and 10"},
    {"interest-only 11", [](Deal& d) { d.interestOnlyYears = 11; },
     "Interest-only years must be a whole number between 0 and 10"},
    {"capital plan of 50 entries, years 1 and 50",
     [](Deal& d) {
         // Fifty entries is the longest plan accepted; the 51 of the next row are refused.
         d.capex = capexEntries(50);
         // The first entry already has year 1, so changing the last one to year 50 covers both
         // ends of the year range in one deal. Year 50 is far beyond the 5-year hold and still
         // passes: plan years are checked against fixed bounds, not against the hold period.
         d.capex.back() = {.year = 50, .amount = std::nextafter(1e9, 0.0)};
     },
     nullptr},
    {"capital plan of 51 entries", [](Deal& d) { d.capex = capexEntries(51); },
     "Capital plan may have at most 50 entries"},
    {"capital plan year 0", [](Deal& d) { d.capex = {{.year = 0, .amount = 1}}; },
     "Capital plan years must be between 1 and 50"},
    {"capital plan year 51", [](Deal& d) { d.capex = {{.year = 51, .amount = 1}}; },
     "Capital plan years must be between 1 and 50"},
    {"capital plan amount 1B", [](Deal& d) { d.capex = {{.year = 2, .amount = 1e9}}; },
     "Capital plan amounts must be between $0 and $1B"},
    {"capital plan amount negative", [](Deal& d) { d.capex = {{.year = 2, .amount = -1}}; },
     "Capital plan amounts must be between $0 and $1B"},
    {"capital plan amount NaN", [](Deal& d) { d.capex = {{.year = 2, .amount = notANumber}}; },
     "Capital plan amounts must be between $0 and $1B"},
    {"refinance in the year before the sale", [](Deal& d) { d.refinance = refinanceInYear(4); },
     nullptr},
    {"refinance in the sale year", [](Deal& d) { d.refinance = refinanceInYear(5); },
     "Refinance year must be after the purchase and before the sale"},
    {"refinance in year 0", [](Deal& d) { d.refinance = refinanceInYear(0); },
     "Refinance year must be after the purchase and before the sale"},
    {"refinance on a one-year hold",
     [](Deal& d) {
         // The refinance year must be at least 1 and below the hold period, so a hold of 1 leaves
         // no year that would be accepted.
         d.holdPeriod = 1;
         d.refinance = refinanceInYear(1);
     },
     "Refinance year must be after the purchase and before the sale"},
    {"refinance loan-to-value 90 and cost 10",
     [](Deal& d) {
         // The refinance has to be assigned before its fields are reached through the arrow, here
         // and in the rows below.
         d.refinance = refinanceInYear(3);
         // Loan-to-value, cost rate and interest-only years all sit on their inclusive upper
         // bounds.
         d.refinance->loanToValue = 90;
         d.refinance->costRate = 10;
         d.refinance->interestOnlyYears = 10;
     },
     nullptr},
    {"refinance loan-to-value 0",
     [](Deal& d) {
         d.refinance = refinanceInYear(3);
         // The lower bound is exclusive, so zero is refused although 90 at the other end is
         // allowed.
         d.refinance->loanToValue = 0;
     },
     "Refinance loan-to-value must be above 0% and at most 90%"},
    {"refinance loan-to-value above 90",
     [](Deal& d) {
         d.refinance = refinanceInYear(3);
         d.refinance->loanToValue = 90.5;
     },
     "Refinance loan-to-value must be above 0% and at most 90%"},
    {"refinance rate above 50",
     [](Deal& d) {
         d.refinance = refinanceInYear(3);
         // The refinance rate has the same 0 to 50 range as the deal's own interest rate but its
         // own message, which tells the user which of the two loans is meant.
         d.refinance->interestRate = 50.5;
     },
     "Refinance interest rate must be between 0% and 50%"},
    {"refinance rate NaN",
     [](Deal& d) {
         d.refinance = refinanceInYear(3);
         d.refinance->interestRate = notANumber;
     },
     "Refinance interest rate must be between 0% and 50%"},
    {"refinance term 0",
     [](Deal& d) {
         d.refinance = refinanceInYear(3);
         d.refinance->loanTerm = 0;
     },
     "Refinance loan term must be between 1 and 50 years"},
    {"refinance interest-only 11",
     [](Deal& d) {
         d.refinance = refinanceInYear(3);
         d.refinance->interestOnlyYears = 11;
     },
     "Refinance interest-only years must be a whole number between 0 and 10"},
    {"refinance cost rate negative",
     [](Deal& d) {
         d.refinance = refinanceInYear(3);
         d.refinance->costRate = -0.5;
     },
     "Refinance cost rate must be between 0% and 10%"},
    {"the underwriting assumptions come first",
     [](Deal& d) {
         // Units head the pro forma's checks, so seeing the discount rate message instead proves
         // that the assumptions were finished first.
         d.units = 0;
         d.discountRate = -1;
     },
     "Discount rate must be between 0% and 100%"},
    {"units come before the refinance",
     [](Deal& d) {
         // Year 9 lies past the 5-year hold and would be refused if units were valid.
         d.refinance = refinanceInYear(9);
         d.units = 0;
     },
     "Units must be a whole number between 1 and 100,000"},
    {"the capital plan comes before the refinance",
     [](Deal& d) {
         d.refinance = refinanceInYear(9);
         d.capex = {{.year = 0, .amount = 1}};
         // Interest-only years are checked before the capital plan, but 3 is a valid value, so the
         // check moves on to the plan's year 0.
         d.interestOnlyYears = 3;
     },
     "Capital plan years must be between 1 and 50"},
};

// Runs a table through validateInputs. A row that should pass reports a failure and the loop goes
// on, but a row that should fail and does not ends the table at once, because ASSERT returns from
// this function.
void checkRules(std::span<const RuleCase> cases)
{
    for (const RuleCase& rule : cases) {
        SCOPED_TRACE(rule.label);
        // Made anew for each row, so no edit carries over into the next one.
        Deal deal = workedDeal(6);
        rule.change(deal);
        const auto result = FinancialCalculator::validateInputs(deal);
        if (!rule.message) {
            // The streamed text is evaluated only when the expectation fails, which is the only
            // time there is an error to read.
            EXPECT_TRUE(result.has_value()) << result.error().errorDescription().toStdString();
            continue;
        }
        // Must be an ASSERT: the lines below read the error, which exists only if validation
        // failed.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind(), FinancialCalculationError::Kind::invalidInput);
        // For the message of a hold of 0, the full text expected is "Invalid input: Hold period
        // must be between 1 and 50 years".
        EXPECT_EQ(result.error().errorDescription(),
                  QStringLiteral("Invalid input: ") + QString::fromUtf8(rule.message));
    }
}

} // namespace

// Each table has its own test, so a table cut short by a failed ASSERT does not keep the others
// from running.
TEST(Validation, RulesInOrderWithTheirBounds)
{
    checkRules(ruleCases);
}

TEST(Validation, AssumptionRulesInOrderWithTheirBounds)
{
    checkRules(assumptionCases);
}

TEST(Validation, ProFormaRulesInOrderWithTheirBounds)
{
    checkRules(proFormaCases);
}

// A deal as constructed has neither a name nor an acceptable price; filling in the name uncovers
// the next error in the order.
TEST(Validation, DefaultDealFailsOnNameThenOnPrice)
{
    Deal deal;
    // Reads message(), the bare rule text, where checkRules compares errorDescription(), which
    // carries the "Invalid input: " prefix.
    EXPECT_EQ(FinancialCalculator::validateInputs(deal).error().message(),
              QStringLiteral("Deal name cannot be empty"));
    deal.name = QStringLiteral("Oak");
    EXPECT_EQ(FinancialCalculator::validateInputs(deal).error().message(),
              QStringLiteral("Purchase price must be between $1 and $1B"));
}

// The projection must validate for itself instead of relying on its caller to have done so.
TEST(Validation, ProjectionRefusesAnInvalidDealWithTheSameError)
{
    Deal deal = workedDeal(6);
    // One year past the inclusive upper bound of 50.
    deal.holdPeriod = 51;
    const auto rows = FinancialCalculator::calculateProjectedCashFlows(deal);
    ASSERT_FALSE(rows.has_value());
    // Compares the whole error with one built by the invalidInput factory, not just its text.
    EXPECT_EQ(rows.error(), FinancialCalculationError::invalidInput(
                                QStringLiteral("Hold period must be between 1 and 50 years")));
}
