#pragma once

#include "engine/FinancialCalculator.h"
#include "engine/ProForma.h"
#include "engine/Risk.h"
#include "engine/Sensitivity.h"
#include "model/CalculationResult.h"
#include "model/CashFlow.h"
#include "model/Deal.h"
#include "model/SyndicationResult.h"

#include <expected>
#include <optional>
#include <QList>
#include <QString>

namespace glimmox {

// Every figure the investor report shows for one deal, computed up front so the pages only
// lay out text and shapes. A page whose figures are absent is left out of the report.
struct DealReportData
{
    Deal deal;
    // The all-metrics result: the six cards, or the error shown in their place.
    CalculationResult metrics = CalculationResult::loading();
    // The monthly loan payment, or the engine's message.
    std::expected<double, QString> monthlyPayment = std::unexpected(QString());
    // The yearly projection; absent when the calculation failed.
    std::optional<QList<CashFlow>> cashFlows;
    // IRR over purchase price × monthly rent; absent when the calculation failed.
    std::optional<SensitivityGrid> sensitivity;
    // The loan and the equity year by year; absent when the calculation failed.
    std::optional<QList<AmortizationYear>> amortization;
    // When the deal has a syndication structure: its waterfall, or the message of why there
    // is none (the deal's own failure, or a structure the engine refuses).
    std::optional<std::expected<SyndicationResult, QString>> syndication;
    // What buys the deal and what pays for it; absent when the calculation failed.
    std::optional<SourcesAndUses> sourcesAndUses;
    // The pro forma year by year, only for a deal that sets a pro forma input (units, exit cap
    // rate, interest-only years, a capital plan, a refinance); absent when it failed.
    std::optional<QList<ProFormaYear>> proForma;
    // The Monte Carlo run with the deal's own ranges, paths and seed, only for a deal that
    // stores its risk inputs: the summary, or why the run failed.
    std::optional<std::expected<RiskSummary, QString>> risk;

    bool calculationFailed() const { return metrics.error().has_value(); }
};

// The report's sensitivity grid: IRR with the purchase price (rows) and the monthly rent
// (columns) each changed by −10 % to +10 % in five steps of 2 % each way.
SensitivityAxis reportPriceAxis();
SensitivityAxis reportRentAxis();

// Runs every calculation the report needs on the calling thread; call it off the
// user-interface thread. Never fails: a failing deal gives the error in `metrics`.
DealReportData collectDealReportData(const Deal& deal);

} // namespace glimmox
