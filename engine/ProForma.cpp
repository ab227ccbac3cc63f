/*
 * Works out a deal's yearly statement, its purchase funding and its largest loan. The statement
 * and the loan sizing both read the numbers of the shared projection, while the funding table is
 * built from the deal's own fields after a validation of its own. The three calculations keep no
 * state and do not call one another. Each returns at the first failure, with the error in place of
 * a partial result.
 */
#include "engine/ProForma.h"

#include "engine/FinancialCalculator.h"
#include "engine/ProjectionDetail.h"

#include <algorithm>
#include <cmath>

namespace glimmox {

namespace {

// Rates and shares are held in percent, so products with them are divided by this: a rate of 8 on
// 20,000 gives 1,600.
constexpr double percent = 100;
constexpr double monthsPerYear = 12;

std::unexpected<FinancialCalculationError> invalid(const char* message)
{
    return std::unexpected(FinancialCalculationError::invalidInput(QString::fromUtf8(message)));
}

// A share of the year's collected income, for a rate the deal may leave unset.
double shareOf(double income, const std::optional<double>& rate)
{
    return rate ? income * *rate / percent : 0;
}

} // namespace

std::expected<QList<ProFormaYear>, FinancialCalculationError> ProForma::calculate(const Deal& deal)
{
    // The projection validates the deal, so the loop below reads its fields without checks of its
    // own.
    const auto detail = detail::projectionDetail(deal);
    if (!detail) {
        return std::unexpected(detail.error());
    }
    const double annualRent = deal.monthlyRent * monthsPerYear;
    const double annualOtherIncome = deal.otherMonthlyIncome.value_or(0) * monthsPerYear;
    QList<ProFormaYear> years;
    years.reserve(static_cast<qsizetype>(detail->years.size()));
    for (const detail::ProjectedYear& projected : detail->years) {
        // One growth factor serves both kinds of income, applied to the deal's starting annual
        // amounts rather than to the year before.
        const double rent = projected.rentGrowth * annualRent;
        const double otherIncome = projected.rentGrowth * annualOtherIncome;
        const double collected = projected.collectedIncome;
        const double noi = projected.netOperatingIncome;
        ProFormaYear year{
            .year = projected.year,
            .grossPotentialRent = rent,
            .otherIncome = otherIncome,
            .vacancyLoss = (rent + otherIncome) - collected,
            .effectiveGrossIncome = collected,
            .management = shareOf(collected, deal.managementRate),
            .maintenance = shareOf(collected, deal.maintenanceRate),
            .reserves = shareOf(collected, deal.capitalReserveRate),
            .operatingExpenses = projected.expenseFactor * deal.expenses,
            .netOperatingIncome = noi,
            .debtService = projected.debtService,
            .capitalSpending = projected.capitalSpending,
            .refinanceProceeds = projected.refinanceProceeds,
            .salePrice = std::nullopt,
            .sellingCosts = std::nullopt,
            .loanPayoff = std::nullopt,
            .saleProceeds = std::nullopt,
            .cashFlow = projected.cashFlow,
            .debtCoverage = std::nullopt,
            .noiPerUnit = std::nullopt,
        };
        // The projection's cash flow for this year already contains the sale, so these four lines
        // explain part of it and must not be added to it again.
        if (projected.year == deal.holdPeriod) {
            year.salePrice = detail->salePrice;
            year.sellingCosts = detail->sellingCosts;
            year.loanPayoff = detail->loanPayoff;
            year.saleProceeds = detail->saleProceeds;
        }
        // A year without debt service has no ratio; leaving it absent avoids a division by zero.
        if (projected.debtService > 0) {
            year.debtCoverage = noi / projected.debtService;
        }
        if (deal.units) {
            year.noiPerUnit = noi / static_cast<double>(*deal.units);
        }
        years.append(year);
    }
    return years;
}

std::expected<SourcesAndUses, FinancialCalculationError> ProForma::sourcesAndUses(const Deal& deal)
{
    // No projection is run here, so the deal has to be validated explicitly.
    if (const auto valid = FinancialCalculator::validateInputs(deal); !valid) {
        return std::unexpected(valid.error());
    }
    SourcesAndUses result{
        .purchasePrice = deal.purchasePrice,
        .closingCosts = deal.closingCosts.value_or(0),
        .rehabCost = deal.rehabCost.value_or(0),
        .acquisitionFee = std::nullopt,
        .totalUses = 0,
        .loan = deal.loanAmount,
        .equity = std::nullopt,
        .lpEquity = std::nullopt,
        .gpEquity = std::nullopt,
        .totalSources = 0,
        .difference = 0,
    };
    // The investors' cash at closing: the down payment, closing costs and rehab, as year 0 of
    // the projection, and with a syndication the sponsor's acquisition fee on top, split as the
    // waterfall splits it.
    const double cash = (deal.downPayment + result.closingCosts) + result.rehabCost;
    result.totalUses = (deal.purchasePrice + result.closingCosts) + result.rehabCost;
    if (const std::optional<Syndication>& syndication = deal.syndication) {
        // At a price of 1,000,000, a fee rate of 2 gives 20,000. With cash of 300,000 the equity
        // is 320,000, and an LP share of 90 splits it into 288,000 and 32,000. The fee enters both
        // uses and sources, so it does not move the difference.
        const double fee = deal.purchasePrice * syndication->acquisitionFeeRate / percent;
        const double equity = cash + fee;
        result.acquisitionFee = fee;
        result.totalUses = result.totalUses + fee;
        result.lpEquity = syndication->lpEquityShare / percent * equity;
        result.gpEquity = (percent - syndication->lpEquityShare) / percent * equity;
        result.totalSources = deal.loanAmount + equity;
    } else {
        result.equity = cash;
        result.totalSources = deal.loanAmount + cash;
    }
    // Negative when loan and equity fall short of the uses, positive when they exceed them.
    result.difference = result.totalSources - result.totalUses;
    return result;
}

std::expected<LoanSizing, FinancialCalculationError>
ProForma::sizeLoan(const Deal& deal, const LoanSizingLimits& limits)
{
    // The limits are checked before the projection runs, so a request that cannot be sized costs
    // no calculation.
    if (!limits.loanToValue && !limits.debtCoverage && !limits.debtYield) {
        return invalid("Give at least one limit: loan-to-value, debt coverage or debt yield");
    }
    const auto outside = [](const std::optional<double>& limit, double highest) {
        // Written as a negated range test so that a NaN, which fails both comparisons, counts as
        // outside. An absent limit is never outside.
        return limit && !(*limit > 0 && *limit <= highest);
    };
    if (outside(limits.loanToValue, 100)) {
        return invalid("Loan-to-value limit must be above 0% and at most 100%");
    }
    if (outside(limits.debtCoverage, 10)) {
        return invalid("Debt coverage limit must be above 0 and at most 10");
    }
    if (outside(limits.debtYield, 100)) {
        return invalid("Debt yield limit must be above 0% and at most 100%");
    }
    const auto detail = detail::projectionDetail(deal);
    if (!detail) {
        return std::unexpected(detail.error());
    }
    // Needs a projection of at least one year.
    const double income = detail->years.front().netOperatingIncome;
    // A limit that allows no loan at all (an NOI below nothing) allows 0.
    const auto atLeastNothing = [](double loan) { return std::max(loan, 0.0); };

    LoanSizing sizing{.loanToValueLimit = std::nullopt,
                      .debtCoverageLimit = std::nullopt,
                      .debtYieldLimit = std::nullopt,
                      .maximumLoan = deal.purchasePrice,
                      .binding = "purchasePrice"};
    if (limits.loanToValue) {
        // An after-repair value of 400,000 and a limit of 75 allow 300,000.
        sizing.loanToValueLimit = atLeastNothing(
            deal.afterRepairValue.value_or(deal.purchasePrice) * *limits.loanToValue / percent);
    }
    if (limits.debtCoverage) {
        // Lenders size on the amortizing payment, interest-only years or not.
        const auto perDollar =
            FinancialCalculator::calculateMonthlyPayment(1, deal.interestRate, deal.loanTerm);
        if (!perDollar) {
            return std::unexpected(perDollar.error());
        }
        // The payment is proportional to the loan, so the payment on one dollar is enough to solve
        // for the loan. At 0.006 a month, a dollar costs 0.072 a year; with a coverage limit of
        // 1.25, each dollar needs 0.09 of income, and an income of 27,000 carries 300,000.
        sizing.debtCoverageLimit =
            atLeastNothing(income / (*limits.debtCoverage * (*perDollar * monthsPerYear)));
    }
    if (limits.debtYield) {
        // An income of 27,000 at a debt yield of 10 allows 270,000.
        sizing.debtYieldLimit = atLeastNothing(income / (*limits.debtYield / percent));
    }
    // The smallest limit binds, the first in this order on a tie; the price caps them all, as a
    // loan above it leaves no deal to apply it to.
    const std::pair<const std::optional<double>*, const char*> candidates[] = {
        {&sizing.loanToValueLimit, "loanToValue"},
        {&sizing.debtCoverageLimit, "debtCoverage"},
        {&sizing.debtYieldLimit, "debtYield"},
    };
    // The first limit asked replaces the starting price whatever its size. A limit exactly equal
    // to the price is therefore named as the binding one, where a plain comparison with the price
    // would leave "purchasePrice".
    bool first = true;
    for (const auto& [limit, name] : candidates) {
        if (*limit && (first || **limit < sizing.maximumLoan)) {
            sizing.maximumLoan = **limit;
            sizing.binding = name;
            first = false;
        }
    }
    if (sizing.maximumLoan > deal.purchasePrice) {
        sizing.maximumLoan = deal.purchasePrice;
        sizing.binding = "purchasePrice";
    }
    // An infinite limit has been cut to the price by now. A NaN taken as the first limit passes
    // through every comparison above unchanged and is turned into an error here.
    if (!std::isfinite(sizing.maximumLoan)) {
        return std::unexpected(FinancialCalculationError::numericalOverflow(
            QStringLiteral("Loan sizing calculation overflow")));
    }
    return sizing;
}

} // namespace glimmox
