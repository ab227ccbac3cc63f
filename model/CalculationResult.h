#pragma once

#include <cstdint>
#include <optional>
#include <QList>
#include <QString>

namespace glimmox {

// The further figures of the all-metrics calculation, beside the six of the Analysis tab's
// cards. A figure is absent (shown as "—", null in JSON) when its denominator is 0 (or so
// near 0 that the quotient is not a finite number), and in a loading or error result. Money in
// dollars, breakEvenOccupancy and mirr in percent, the multiplier and the multiple plain ratios.
struct UnderwritingMetrics
{
    std::optional<double> totalCashInvested;   // down payment + closing costs + rehab
    std::optional<double> netOperatingIncome;  // of year 1
    std::optional<double> monthlyCashFlow;     // year 1's cash flow ÷ 12
    std::optional<double> grossRentMultiplier; // price ÷ yearly rent and other income
    std::optional<double> breakEvenOccupancy;  // (expenses + debt) ÷ income after reserves
    std::optional<double> equityMultiple;      // cash of years 1..H with the sale ÷ invested
    std::optional<double> totalProfit;         // cumulative cash flow of the sale year
    std::optional<double> saleProceeds;        // sale price less selling costs and loan
    std::optional<double> loanBalanceAtSale;   // what the sale repays
    // Modified IRR: outflows financed at the loan's rate, inflows reinvested at the discount
    // rate; absent when the flows lack an inflow or an outflow.
    std::optional<double> mirr;
    // The pro forma's figures: per unit (absent without units; rent monthly), the refinance's
    // cash (new loan − old balance − costs; absent without a refinance) and the sale price.
    std::optional<double> pricePerUnit;
    std::optional<double> noiPerUnit;
    std::optional<double> rentPerUnit;
    std::optional<double> refinanceProceeds;
    std::optional<double> exitValue;

    friend bool operator==(const UnderwritingMetrics&, const UnderwritingMetrics&) = default;
};

// The outcome of the all-metrics calculation as the Analysis tab shows it: loading,
// an error message, or the six metrics. Tell the states apart by isCalculating() first,
// then by error(); the numbers of a loading or error value are zeros.
class CalculationResult
{
public:
    CalculationResult(double cashOnCash, double irr, double npv, double capRate,
                      double debtCoverageRatio, std::int64_t glimmoxScore, bool isCalculating,
                      std::optional<QString> error);

    static const CalculationResult& loading();
    static CalculationResult error(QString message);
    static CalculationResult success(double cashOnCash, double irr, double npv, double capRate,
                                     double debtCoverageRatio, std::int64_t glimmoxScore,
                                     UnderwritingMetrics underwriting = {},
                                     QList<double> otherIrrs = {});

    double cashOnCash() const { return m_cashOnCash; }
    double irr() const { return m_irr; }
    // The further rates, besides irr(), at which the NPV is 0 when the cash flows change sign
    // more than once; percent, ascending. Usually empty.
    const QList<double>& otherIrrs() const { return m_otherIrrs; }
    double npv() const { return m_npv; }
    double capRate() const { return m_capRate; }
    double debtCoverageRatio() const { return m_debtCoverageRatio; }
    std::int64_t glimmoxScore() const { return m_glimmoxScore; }
    bool isCalculating() const { return m_isCalculating; }
    const std::optional<QString>& error() const { return m_error; }

    const UnderwritingMetrics& underwriting() const { return m_underwriting; }
    std::optional<double> totalCashInvested() const { return m_underwriting.totalCashInvested; }
    std::optional<double> netOperatingIncome() const { return m_underwriting.netOperatingIncome; }
    std::optional<double> monthlyCashFlow() const { return m_underwriting.monthlyCashFlow; }
    std::optional<double> grossRentMultiplier() const { return m_underwriting.grossRentMultiplier; }
    std::optional<double> breakEvenOccupancy() const { return m_underwriting.breakEvenOccupancy; }
    std::optional<double> equityMultiple() const { return m_underwriting.equityMultiple; }
    std::optional<double> totalProfit() const { return m_underwriting.totalProfit; }
    std::optional<double> saleProceeds() const { return m_underwriting.saleProceeds; }
    std::optional<double> loanBalanceAtSale() const { return m_underwriting.loanBalanceAtSale; }
    std::optional<double> mirr() const { return m_underwriting.mirr; }
    std::optional<double> pricePerUnit() const { return m_underwriting.pricePerUnit; }
    std::optional<double> noiPerUnit() const { return m_underwriting.noiPerUnit; }
    std::optional<double> rentPerUnit() const { return m_underwriting.rentPerUnit; }
    std::optional<double> refinanceProceeds() const { return m_underwriting.refinanceProceeds; }
    std::optional<double> exitValue() const { return m_underwriting.exitValue; }

private:
    double m_cashOnCash;
    double m_irr;
    double m_npv;
    double m_capRate;
    double m_debtCoverageRatio;
    std::int64_t m_glimmoxScore;
    bool m_isCalculating;
    std::optional<QString> m_error;
    UnderwritingMetrics m_underwriting;
    QList<double> m_otherIrrs;
};

} // namespace glimmox
