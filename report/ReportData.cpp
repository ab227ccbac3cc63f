/*
 * Gathers the figures for one deal's report by calling the engine on it. The all-metrics result
 * decides how far it goes: when that failed, the monthly payment and the syndication still get a
 * value or a message, and the function returns with the remaining fields empty. Past that point a
 * calculation that fails affects only its own field.
 */
#include "report/ReportData.h"

#include "engine/FinancialCalculator.h"
#include "engine/SyndicationWaterfall.h"

namespace glimmox {

SensitivityAxis reportPriceAxis()
{
    return {SensitivityInput::purchasePrice, 2, 5, SensitivityAxis::Step::relative};
}

SensitivityAxis reportRentAxis()
{
    return {SensitivityInput::monthlyRent, 2, 5, SensitivityAxis::Step::relative};
}

DealReportData collectDealReportData(const Deal& deal)
{
    DealReportData data{.deal = deal};
    data.metrics = FinancialCalculator::calculateAllMetrics(deal);
    // Calculated apart from the metrics, so a deal whose metrics fail can still show its payment.
    const auto payment = FinancialCalculator::calculateMonthlyPayment(
        deal.loanAmount, deal.interestRate, deal.loanTerm);
    if (payment) {
        data.monthlyPayment = *payment;
    } else {
        data.monthlyPayment = std::unexpected(payment.error().errorDescription());
    }
    // A failed deal passes its own message on and the waterfall is not run; the syndication page
    // prints the structure's terms above that message.
    if (deal.syndication) {
        if (data.calculationFailed()) {
            data.syndication = std::unexpected(*data.metrics.error());
        } else if (auto waterfall = FinancialCalculator::calculateSyndication(deal)) {
            data.syndication = std::move(*waterfall);
        } else {
            data.syndication = std::unexpected(waterfall.error().errorDescription());
        }
    }
    if (data.calculationFailed()) {
        return data;
    }
    if (auto rows = FinancialCalculator::calculateProjectedCashFlows(deal)) {
        data.cashFlows = std::move(*rows);
    }
    if (auto grid = Sensitivity::calculateGrid(deal, reportPriceAxis(), reportRentAxis(),
                                               SensitivityMetric::irr)) {
        data.sensitivity = std::move(*grid);
    }
    if (auto years = FinancialCalculator::calculateAmortization(deal)) {
        data.amortization = std::move(*years);
    }
    if (auto sources = ProForma::sourcesAndUses(deal)) {
        data.sourcesAndUses = *sources;
    }
    if (setsAnyProFormaInput(deal)) {
        if (auto years = ProForma::calculate(deal)) {
            data.proForma = std::move(*years);
        }
    }
    // Without risk inputs the field stays empty and the page is left out; a failed run is stored
    // as a message, which gets a page.
    if (deal.risk) {
        auto summary = MonteCarlo::run(deal);
        data.risk = summary ? std::expected<RiskSummary, QString>(std::move(*summary))
                            : std::unexpected(summary.error().errorDescription());
    }
    return data;
}

} // namespace glimmox
