#pragma once

#include "model/FinancialCalculationError.h"

#include <cstdint>
#include <expected>
#include <QList>
#include <QString>

namespace glimmox {

// What the investors (LP) and the sponsor (GP) receive from one tier of the waterfall in one
// year, or from what flows above the last tier.
struct TierSplit
{
    double lp = 0;
    double gp = 0;

    friend bool operator==(const TierSplit&, const TierSplit&) = default;
};

// One year of the syndication waterfall, in dollars. Year 0 is the closing: the equity comes
// in and the acquisition fee goes to the sponsor; nothing is distributed.
struct SyndicationYear
{
    std::int64_t year = 0;
    // The deal's cash flow less the asset management fee; negative in a year of a capital
    // call, 0 in year 0.
    double distributable = 0;
    // The acquisition fee in year 0, the asset management fee after.
    double fees = 0;
    double lpContribution = 0;
    double gpContribution = 0;
    double lpDistribution = 0;
    double gpDistribution = 0;
    // With the GP's capital carved out: its pro-rata share of the distributable cash, paid to it
    // before the tiers; part of gpDistribution, of no tier. 0 when paid pari passu.
    double gpCarvedOut = 0;
    // −contributions + distributions; the GP's also + fees.
    double lpCashFlow = 0;
    double gpCashFlow = 0;
    // One split per tier in order, then the one above the last tier.
    QList<TierSplit> tiers;
};

// One investor's account of the LP side, which is split among the investors by their
// commitments: every amount is the investor's share of the LPs'. Money in dollars. Its yearly
// cash flows are SyndicationResult::cashFlowsOf(account), made when asked for rather than kept:
// 500 investors over a 50-year hold would hold 25,500 numbers that only a statement reads.
struct InvestorResult
{
    using Figure = std::expected<double, FinancialCalculationError>;

    QString name;
    double commitment = 0;
    double share = 0; // commitment ÷ the sum of the commitments, a plain fraction
    double contributions = 0;
    double distributions = 0;
    double profit = 0;     // the sum of its cash flows: distributions − contributions
    Figure irr;            // percent
    Figure equityMultiple; // distributions ÷ contributions
};

// The syndication waterfall of a deal: the years 0 to the hold period and each side's returns.
// A figure that cannot be computed holds the reason instead of a number.
struct SyndicationResult
{
    using Figure = std::expected<double, FinancialCalculationError>;

    QList<SyndicationYear> years;
    // Percent.
    Figure lpIrr;
    // LP distributions ÷ LP contributions.
    Figure lpEquityMultiple;
    // The sum of the LP cash flows.
    double lpTotalProfit = 0;
    // Percent; has no value when the GP's cash flows do not change sign.
    Figure gpIrr;
    // Percent; the GP's IRR on its contributions and distributions alone, without the fees:
    // what the sponsor's own capital earns beside the investors'.
    Figure gpIrrExcludingFees;
    // The sum of the GP cash flows, fees included.
    double gpTotalProfit = 0;
    // GP distributions beyond its pro-rata share (1 − lpEquityShare ÷ 100) of all distributions.
    double promote = 0;
    // One account per investor of the structure, in its order; none without investors.
    QList<InvestorResult> investors;

    // An investor's cash flows, year 0 to the hold period: its share of each year's LP cash
    // flow (−contributions + distributions). A share of exactly 1 gives the LPs' to the bit.
    QList<double> cashFlowsOf(const InvestorResult& investor) const
    {
        QList<double> flows;
        flows.reserve(years.size());
        for (const SyndicationYear& year : years) {
            flows.append(investor.share * year.lpCashFlow);
        }
        return flows;
    }
};

} // namespace glimmox
