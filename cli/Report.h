#pragma once

#include "engine/FinancialCalculator.h"
#include "model/CalculationResult.h"
#include "model/CashFlow.h"
#include "model/Syndication.h"
#include "model/SyndicationResult.h"

#include <nlohmann/json_fwd.hpp>
#include <QByteArray>
#include <QList>
#include <QString>
#include <string>

namespace glimmox::cli {

// One analysed deal file, as `glimmox analyze` reports it.
struct AnalysisRow
{
    QString file;
    QString name;
    CalculationResult result;
};

// The JSON lines are byte for byte what nlohmann::ordered_json writes for them (compact, keys
// in the order shown), but for numbers, which have the fewest digits that read back as the same
// double (see appendJsonNumber); a figure that is not finite is null, -0 is written as 0.

// {"file": …, "name": …, "cashOnCash": …, …, "glimmoxScore": …, "error": null,
// "totalCashInvested": …, "netOperatingIncome": …, "monthlyCashFlow": …,
// "grossRentMultiplier": …, "breakEvenOccupancy": …, "equityMultiple": …, "totalProfit": …,
// "saleProceeds": …, "loanBalanceAtSale": …, "otherIrrs": […], "mirr": …, "pricePerUnit": …,
// "noiPerUnit": …, "rentPerUnit": …, "refinanceProceeds": …, "exitValue": …}, a figure whose
// denominator is 0 null, "otherIrrs" the further rates of CalculationResult::otherIrrs (percent,
// [] when there are none), the per-unit figures null without units (the rent monthly), the
// refinance's null without one; for an error result every figure null and "error" the message.
QByteArray analysisJsonLine(const AnalysisRow& row);
// The same figures as CSV for a spreadsheet: a header line of the JSON keys ("file", "name",
// then every figure, no "error"), and one line per row with numbers in the JSON's digits, an
// absent figure empty, the other IRRs in one cell apart by semicolons, and text quoted when it
// needs quotes; a name a spreadsheet would take
// for a formula (=, +, -, @ first) gets an apostrophe in front, as the CSV export does.
QByteArray analysisCsvHeader();
QByteArray analysisCsvLine(const AnalysisRow& row);
// The figures of a successful result as analysisJsonLine writes them, from "cashOnCash" to
// "exitValue" without "error", as one object.
nlohmann::ordered_json analysisFiguresJson(const CalculationResult& result);
// The rows as an aligned table with a header line; numbers as the Analysis tab shows them.
// `wide` adds a column for each underwriting figure after the score, then the MIRR, the other
// IRRs and the pro forma's figures ("—" where a figure is null or there are no other rates).
QByteArray analysisTable(const QList<AnalysisRow>& rows, bool wide = false);

// {"year": …, "interest": …, "principal": …, "balance": …, "propertyValue": …, "equity": …}
QByteArray amortizationJsonLine(const AmortizationYear& year);
// The amortization as an aligned table in whole dollars.
QByteArray amortizationTable(const QList<AmortizationYear>& years);

// {"year": …, "cashFlow": …, "cumulativeCashFlow": …}
QByteArray cashFlowJsonLine(const CashFlow& row);
// The projection as an aligned table in the Cash Flow tab's formats.
QByteArray cashFlowTable(const QList<CashFlow>& rows);

// One JSON object per year, {"year", "distributable", "fees", "lpContribution",
// "gpContribution", "lpDistribution", "gpDistribution", "lpCashFlow", "gpCashFlow",
// "tiers": [{"lp", "gp"} per tier, then the residual's]}, then one line {"summary": {"lpIrr",
// "lpEquityMultiple", "lpTotalProfit", "gpIrr", "gpTotalProfit", "promote",
// "gpIrrExcludingFees"}}: IRRs in percent, null where a figure cannot be computed. A tier other
// than an IRR hurdle carries its "kind" as the deal file names it; with the GP's capital carved
// out each year ends in "gpCarvedOut". After the summary one line {"investor": {"name",
// "commitment", "share", "contributions", "distributions", "profit", "irr", "equityMultiple",
// "cashFlows": [...]}} per investor of the structure.
QByteArray waterfallJsonLines(const SyndicationResult& result, const Syndication& structure);
// The yearly waterfall as an aligned table in whole dollars, its tiers titled with their kinds,
// then the summary, a figure that cannot be computed shown as "—" with its reason, then the
// investors' table when the structure has investors.
QByteArray waterfallTable(const SyndicationResult& result, const Syndication& structure);

// Text as it may reach a terminal or a spreadsheet: every control character (C0, DEL, C1)
// becomes a visible escape ("\n", "\t", "\r", "\x1B", "\x85"), and so does every
// bidirectional embedding, override or isolate (U+202A to U+202E, U+2066 to U+2069, as
// "\u202E"), so names and messages stay on one line, in their own order, and cannot drive the
// terminal. Text without them is returned as it is.
QString visibleText(const QString& text);
// The same characters in written JSON, as \u escapes ("\u009b", "\u202e"); the JSON writer
// escapes C0 itself but leaves DEL, C1 and the bidirectional controls as they are.
void escapeHiddenControls(std::string& json);

} // namespace glimmox::cli
