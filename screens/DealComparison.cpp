#include "DealComparison.h"

#include "DealExports.h"
#include "DealListModel.h"
#include "Money.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace glimmox {

namespace {

using Better = ComparisonRow::Better;
using Format = ComparisonRow::Format;
using Source = ComparisonRow::Source;

QString tr(const char* text)
{
    return QCoreApplication::translate("DealComparison", text);
}

// The figures of a successful all-metrics calculation; none for an error or a pending one.
const CalculationResult* successOf(const ComparedDeal& compared)
{
    if (compared.calculating || !compared.result || compared.result->isCalculating() ||
        compared.result->error()) {
        return nullptr;
    }
    return &*compared.result;
}

ComparisonRow inputRow(const char* title, Format format, double Deal::*field)
{
    return {tr(title), Better::none, format, Source::deal,
            [field](const ComparedDeal& c) -> std::optional<double> { return c.deal.*field; }};
}

ComparisonRow wholeInputRow(const char* title, Format format, std::int64_t Deal::*field)
{
    return {tr(title), Better::none, format, Source::deal,
            [field](const ComparedDeal& c) -> std::optional<double> {
                return static_cast<double>(c.deal.*field);
            }};
}

ComparisonRow assumptionRow(const char* title, Format format, std::optional<double> Deal::*field)
{
    return {tr(title), Better::none, format, Source::deal,
            [field](const ComparedDeal& c) { return c.deal.*field; }};
}

ComparisonRow structureRow(const QString& title, Format format,
                           std::function<std::optional<double>(const Syndication&)> value)
{
    return {title, Better::none, format, Source::deal,
            [value = std::move(value)](const ComparedDeal& c) -> std::optional<double> {
                if (!c.deal.syndication) {
                    return std::nullopt;
                }
                return value(*c.deal.syndication);
            }};
}

ComparisonRow metricRow(const char* title, Better better, Format format,
                        double (CalculationResult::*figure)() const)
{
    return {tr(title), better, format, Source::metrics,
            [figure](const ComparedDeal& c) -> std::optional<double> {
                if (const CalculationResult* result = successOf(c)) {
                    return (result->*figure)();
                }
                return std::nullopt;
            }};
}

ComparisonRow underwritingRow(const char* title, Better better, Format format,
                              std::optional<double> UnderwritingMetrics::*figure)
{
    return {tr(title), better, format, Source::metrics,
            [figure](const ComparedDeal& c) -> std::optional<double> {
                if (const CalculationResult* result = successOf(c)) {
                    return result->underwriting().*figure;
                }
                return std::nullopt;
            }};
}

ComparisonRow syndicationRow(const char* title, Better better, Format format,
                             std::function<std::optional<double>(const SyndicationResult&)> value)
{
    return {tr(title), better, format, Source::syndication,
            [value = std::move(value)](const ComparedDeal& c) -> std::optional<double> {
                if (c.calculating || !c.syndication) {
                    return std::nullopt;
                }
                return value(*c.syndication);
            }};
}

std::optional<double> figureOf(const SyndicationResult::Figure& figure)
{
    return figure ? std::optional<double>(*figure) : std::nullopt;
}

} // namespace

QList<ComparisonRow> comparisonRows(const QList<ComparedDeal>& deals)
{
    QList<ComparisonRow> rows{
        inputRow("Purchase Price", Format::money, &Deal::purchasePrice),
        inputRow("Down Payment", Format::money, &Deal::downPayment),
        inputRow("Loan Amount", Format::money, &Deal::loanAmount),
        inputRow("Interest Rate", Format::percent2, &Deal::interestRate),
        wholeInputRow("Loan Term", Format::years, &Deal::loanTerm),
        inputRow("Monthly Rent", Format::money, &Deal::monthlyRent),
        inputRow("Vacancy Rate", Format::percent1, &Deal::vacancy),
        inputRow("Annual Expenses", Format::money, &Deal::expenses),
        inputRow("Appreciation Rate", Format::percent1, &Deal::appreciation),
        wholeInputRow("Hold Period", Format::years, &Deal::holdPeriod),
    };

    if (std::ranges::any_of(deals,
                            [](const ComparedDeal& c) { return setsAnyAssumption(c.deal); })) {
        rows += {
            assumptionRow("Closing Costs", Format::money, &Deal::closingCosts),
            assumptionRow("Rehab Cost", Format::money, &Deal::rehabCost),
            assumptionRow("After-Repair Value", Format::money, &Deal::afterRepairValue),
            assumptionRow("Other Monthly Income", Format::money, &Deal::otherMonthlyIncome),
            assumptionRow("Management Rate", Format::percent1, &Deal::managementRate),
            assumptionRow("Maintenance Rate", Format::percent1, &Deal::maintenanceRate),
            assumptionRow("Capital Reserve Rate", Format::percent1, &Deal::capitalReserveRate),
            assumptionRow("Rent Growth", Format::percent1, &Deal::rentGrowth),
            assumptionRow("Expense Growth", Format::percent1, &Deal::expenseGrowth),
            assumptionRow("Selling Cost Rate", Format::percent1, &Deal::sellingCostRate),
            assumptionRow("Discount Rate", Format::percent1, &Deal::discountRate),
        };
    }

    qsizetype tierCount = 0;
    bool anyStructure = false;
    for (const ComparedDeal& c : deals) {
        if (c.deal.syndication) {
            anyStructure = true;
            tierCount = std::max(tierCount, c.deal.syndication->tiers.size());
        }
    }
    if (anyStructure) {
        rows.append(structureRow(tr("LP Equity Share"), Format::percent1,
                                 [](const Syndication& s) { return s.lpEquityShare; }));
        rows.append(structureRow(tr("Acquisition Fee"), Format::percent2,
                                 [](const Syndication& s) { return s.acquisitionFeeRate; }));
        rows.append(structureRow(tr("Asset Management Fee"), Format::percent2,
                                 [](const Syndication& s) { return s.assetManagementFeeRate; }));
        for (qsizetype tier = 0; tier < tierCount; ++tier) {
            const auto tierValue = [tier](double SyndicationTier::*field) {
                return [tier, field](const Syndication& s) -> std::optional<double> {
                    if (tier >= s.tiers.size()) {
                        return std::nullopt;
                    }
                    return s.tiers.at(tier).*field;
                };
            };
            rows.append(structureRow(tr("Tier %1 Hurdle").arg(tier + 1), Format::percent1,
                                     tierValue(&SyndicationTier::hurdle)));
            rows.append(structureRow(tr("Tier %1 LP Share").arg(tier + 1), Format::percent1,
                                     tierValue(&SyndicationTier::lpShare)));
        }
        rows.append(structureRow(tr("LP Share Above Last Hurdle"), Format::percent1,
                                 [](const Syndication& s) { return s.residualLpShare; }));
    }

    rows += {
        metricRow("Cash-on-Cash Return", Better::higher, Format::percent1,
                  &CalculationResult::cashOnCash),
        metricRow("IRR", Better::higher, Format::percent1, &CalculationResult::irr),
        metricRow("NPV", Better::higher, Format::money, &CalculationResult::npv),
        metricRow("Cap Rate", Better::higher, Format::percent1, &CalculationResult::capRate),
        metricRow("Debt Coverage Ratio", Better::higher, Format::ratio,
                  &CalculationResult::debtCoverageRatio),
        {tr("Glimmox Score"), Better::higher, Format::whole, Source::metrics,
         [](const ComparedDeal& c) -> std::optional<double> {
             if (const CalculationResult* result = successOf(c)) {
                 return static_cast<double>(result->glimmoxScore());
             }
             return std::nullopt;
         }},
        underwritingRow("Total Cash Invested", Better::lower, Format::money,
                        &UnderwritingMetrics::totalCashInvested),
        underwritingRow("Net Operating Income", Better::higher, Format::money,
                        &UnderwritingMetrics::netOperatingIncome),
        underwritingRow("Monthly Cash Flow", Better::higher, Format::money,
                        &UnderwritingMetrics::monthlyCashFlow),
        underwritingRow("Gross Rent Multiplier", Better::lower, Format::ratio,
                        &UnderwritingMetrics::grossRentMultiplier),
        underwritingRow("Break-Even Occupancy", Better::lower, Format::percent1,
                        &UnderwritingMetrics::breakEvenOccupancy),
        underwritingRow("Equity Multiple", Better::higher, Format::ratio,
                        &UnderwritingMetrics::equityMultiple),
        underwritingRow("Total Profit", Better::higher, Format::money,
                        &UnderwritingMetrics::totalProfit),
        underwritingRow("Sale Proceeds", Better::higher, Format::money,
                        &UnderwritingMetrics::saleProceeds),
        underwritingRow("Loan Balance at Sale", Better::none, Format::money,
                        &UnderwritingMetrics::loanBalanceAtSale),
    };

    if (anyStructure) {
        rows += {
            syndicationRow("LP IRR", Better::higher, Format::percent1,
                           [](const SyndicationResult& r) { return figureOf(r.lpIrr); }),
            syndicationRow("LP Equity Multiple", Better::higher, Format::ratio,
                           [](const SyndicationResult& r) { return figureOf(r.lpEquityMultiple); }),
            syndicationRow(
                "LP Total Profit", Better::higher, Format::money,
                [](const SyndicationResult& r) { return std::optional(r.lpTotalProfit); }),
            syndicationRow("GP IRR", Better::higher, Format::percent1,
                           [](const SyndicationResult& r) { return figureOf(r.gpIrr); }),
            syndicationRow(
                "GP Total Profit", Better::higher, Format::money,
                [](const SyndicationResult& r) { return std::optional(r.gpTotalProfit); }),
            // A larger promote is the sponsor's gain and the investors' loss: neither side's best.
            syndicationRow("Promote", Better::none, Format::money,
                           [](const SyndicationResult& r) { return std::optional(r.promote); }),
        };
    }
    return rows;
}

QList<int> bestColumns(const ComparisonRow& row, const QList<ComparedDeal>& deals)
{
    if (row.better == Better::none) {
        return {};
    }
    QList<std::pair<int, double>> values;
    for (int column = 0; column < deals.size(); ++column) {
        if (const std::optional<double> value = row.value(deals.at(column));
            value && std::isfinite(*value)) {
            values.append({column, *value});
        }
    }
    if (values.size() < 2) {
        return {};
    }
    const auto [lowest, highest] = std::ranges::minmax(values, {}, &std::pair<int, double>::second);
    if (lowest.second == highest.second) {
        return {};
    }
    const double best = row.better == Better::higher ? highest.second : lowest.second;
    QList<int> columns;
    for (const auto& [column, value] : values) {
        if (value == best) {
            columns.append(column);
        }
    }
    return columns;
}

QString comparisonCellText(const ComparisonRow& row, const ComparedDeal& deal)
{
    if (row.calculated() && deal.calculating) {
        return QStringLiteral("\u2026");
    }
    const std::optional<double> value = row.value(deal);
    if (!value || !std::isfinite(*value)) {
        return QStringLiteral("\u2014");
    }
    switch (row.format) {
    case Format::money:
        return wholeDollarText(*value);
    case Format::percent1:
        return percentText(*value, 1);
    case Format::percent2:
        return percentText(*value, 2);
    case Format::ratio:
        return fixedText(*value, 2);
    case Format::whole:
        return QString::number(static_cast<qint64>(*value));
    case Format::years:
        break;
    }
    return tr("%1 years").arg(static_cast<qint64>(*value));
}

QByteArray comparisonCsv(const QList<ComparedDeal>& deals)
{
    QByteArray out = csvTextField(tr("Figure"));
    for (const ComparedDeal& c : deals) {
        out.append(',');
        out.append(csvTextField(DealListModel::titleFor(c.deal.name)));
    }
    out.append('\n');
    for (const ComparisonRow& row : comparisonRows(deals)) {
        out.append(csvTextField(row.title));
        for (const ComparedDeal& c : deals) {
            out.append(',');
            const std::optional<double> value =
                row.calculated() && c.calculating ? std::nullopt : row.value(c);
            if (!value || !std::isfinite(*value)) {
                continue;
            }
            if (row.format == Format::whole || row.format == Format::years) {
                out.append(QByteArray::number(static_cast<qint64>(*value)));
            } else {
                out.append(csvNumberText(*value));
            }
        }
        out.append('\n');
    }
    return out;
}

} // namespace glimmox
