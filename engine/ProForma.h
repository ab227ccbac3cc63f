#pragma once

// The sponsor's pro forma of a deal: the projection's years line by line (rent down to cash
// flow, the refinance and the sale), the sources and uses of the purchase, and the largest loan
// a lender's limits allow. Synchronous and cheap, computed on the calling thread; the numbers
// are the projection's own (calculateProjectedCashFlows), so every line adds up to the cash flow
// the other tabs show.

#include "model/Deal.h"
#include "model/FinancialCalculationError.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <QList>

namespace glimmox {

// One year of the pro forma, years 1 to the hold period. Money in dollars; a cost is a positive
// amount that the cash flow subtracts.
struct ProFormaYear
{
    std::int64_t year;
    double grossPotentialRent;   // the year's rent before vacancy
    double otherIncome;          // the year's other income before vacancy
    double vacancyLoss;          // vacancy on both
    double effectiveGrossIncome; // what is collected: rent + other income − vacancy loss
    double management;
    double maintenance;
    double reserves;
    double operatingExpenses; // the deal's annual expenses, grown
    double netOperatingIncome;
    double debtService;       // interest and principal paid in the year
    double capitalSpending;   // the capital plan's entries of the year
    double refinanceProceeds; // new loan − old balance − costs, in the refinance year; else 0
    // The sale, in the last year only: price, selling costs, the loan paid off, what remains.
    std::optional<double> salePrice;
    std::optional<double> sellingCosts;
    std::optional<double> loanPayoff;
    std::optional<double> saleProceeds;
    double cashFlow;                    // equal to the projection's cash flow of the year
    std::optional<double> debtCoverage; // NOI ÷ debt service; absent without debt service
    std::optional<double> noiPerUnit;   // NOI ÷ units; absent without units
};

// What buys the deal and what pays for it. Uses: price, closing costs, rehab and, with a
// syndication, the sponsor's acquisition fee. Sources: the loan and the equity (split into the
// LPs' and the GP's with a syndication). Money in dollars.
struct SourcesAndUses
{
    double purchasePrice;
    double closingCosts;
    double rehabCost;
    std::optional<double> acquisitionFee; // with a syndication
    double totalUses;
    double loan;
    std::optional<double> equity;   // without a syndication
    std::optional<double> lpEquity; // with a syndication
    std::optional<double> gpEquity; // with a syndication
    double totalSources;
    double difference; // total sources − total uses; 0 when they balance
};

// The lender's limits a loan is sized by; each absent when not asked.
struct LoanSizingLimits
{
    std::optional<double> loanToValue;  // percent of the after-repair value, else the price
    std::optional<double> debtCoverage; // year 1's NOI ÷ the amortizing payment, a ratio
    std::optional<double> debtYield;    // percent: year 1's NOI ÷ the loan
};

// The largest loan meeting every limit asked, with each limit's own loan.
struct LoanSizing
{
    std::optional<double> loanToValueLimit;
    std::optional<double> debtCoverageLimit;
    std::optional<double> debtYieldLimit;
    // The smallest limit asked, but no more than the purchase price: a loan above the price
    // leaves no deal to apply it to.
    double maximumLoan;
    // "loanToValue", "debtCoverage" or "debtYield": the limit that gives the maximum loan (the
    // first of these on a tie); "purchasePrice" when every limit asked allows more than it.
    const char* binding;
};

class ProForma
{
public:
    ProForma() = delete;

    // The deal's pro forma, year by year; fails as the projection does.
    static std::expected<QList<ProFormaYear>, FinancialCalculationError>
    calculate(const Deal& deal);

    // The deal's sources and uses; fails on a deal the validation refuses. The equity is the
    // cash of the purchase year (down payment, closing costs, rehab) and, with a syndication,
    // the acquisition fee, split by the LPs' share; so the difference is loan + down payment −
    // price.
    static std::expected<SourcesAndUses, FinancialCalculationError>
    sourcesAndUses(const Deal& deal);

    // The largest loan meeting every limit set, sized on year 1's NOI of the projection; each
    // limit's loan is at least 0. At least one limit must be set: a loan-to-value above 0 and
    // at most 100 %, a debt coverage above 0 and at most 10, a debt yield above 0 and at most
    // 100 %. Fails on a deal the validation refuses.
    static std::expected<LoanSizing, FinancialCalculationError>
    sizeLoan(const Deal& deal, const LoanSizingLimits& limits);
};

} // namespace glimmox
