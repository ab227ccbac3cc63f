/*
 * Describes a comparison as a list of rows, each with a title, a format, a sense of what is better
 * and a function that reads its value from one deal. The helpers build such rows for inputs,
 * structure terms and calculated figures, and comparisonRows() decides which of them the given
 * deals call for. The other functions evaluate a row against a deal to give the cell text, the
 * best columns or the CSV. A missing value travels as nullopt throughout, and it is left to the
 * output to show a default, a dash or an empty field. Nothing is stored between calls, so the
 * table and the export agree as long as they are given the same deals.
 */
#include "screens/DealComparison.h"

#include "model/DealFields.h"
#include "model/Money.h"
#include "screens/AssumptionFields.h"
#include "screens/DealListModel.h"
#include "screens/ProFormaLabels.h"
#include "store/DealExports.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace glimmox {

namespace {

using Better = ComparisonRow::Better;
using Format = ComparisonRow::Format;
using Source = ComparisonRow::Source;

// The row titles are marked with QT_TRANSLATE_NOOP in this context where they are written.
QString tr(const char* text)
{
    // The text arrives as a variable, which the translation tools cannot collect, so a title that
    // is not marked where it is written would stay untranslated.
    return QCoreApplication::translate("DealComparison", text);
}

// The figures of a successful all-metrics calculation; none for an error or a pending one.
const CalculationResult* successOf(const ComparedDeal& compared)
{
    // The calculating flag is tested first because the metrics can be in place while the
    // syndication is still pending; until both are done the deal gives no figures.
    if (compared.calculating || !compared.result || compared.result->isCalculating() ||
        compared.result->error()) {
        return nullptr;
    }
    // Points into the given ComparedDeal, so it must not be kept longer than that object. The row
    // functions use it within one call.
    return &*compared.result;
}

// A base input's row, titled by the deal's field table and shown in the field's unit.
ComparisonRow inputRow(const DealField& field)
{
    // Money is the starting value and the other units replace it. A percent field with 1 decimal
    // gets percent1; any other number of decimals gets percent2.
    Format format = Format::money;
    switch (field.unit) {
    case DealFieldUnit::money:
        break;
    case DealFieldUnit::percent:
        format = field.decimals == 1 ? Format::percent1 : Format::percent2;
        break;
    case DealFieldUnit::years:
        format = Format::years;
        break;
    }
    // The function keeps a reference to the field, so the DealField must outlive the row.
    // comparisonRows() passes elements of the dealFields table, not temporaries.
    return {dealFieldLabel(field), Better::none, format, Source::deal,
            [&field](const ComparedDeal& c) -> std::optional<double> {
                return dealFieldValue(c.deal, field);
            }};
}

// What the engine uses for an assumption the deal leaves unset, as Deal.h names it.
double assumptionDefault(const Deal& deal, std::optional<double> Deal::*field)
{
    // The field is recognised by comparing member pointers. Some defaults follow the deal itself:
    // with a purchase price of 200000 and no after-repair value the result is 200000, and with an
    // appreciation of 4 an unset rent growth gives 4.
    if (field == &Deal::afterRepairValue) {
        return deal.purchasePrice;
    }
    if (field == &Deal::rentGrowth) {
        return deal.appreciation;
    }
    if (field == &Deal::expenseGrowth) {
        // This and the constants below are what the table prints as the default, so they have to
        // agree with the values the engine calculates with.
        return 3;
    }
    if (field == &Deal::sellingCostRate) {
        return 6;
    }
    if (field == &Deal::discountRate) {
        return 8;
    }
    // An assumption not named above has a default of zero, and so does one added later unless it
    // gets a case here.
    return 0;
}

// An assumption's row, titled as the form and the Details tab title it.
ComparisonRow assumptionRow(const AssumptionField& assumption)
{
    // Copied out so that the functions below hold the member pointer itself and no reference to
    // the assumption.
    const auto field = assumption.field;
    ComparisonRow row{assumption.labelText(), Better::none,
                      assumption.kind == AssumptionField::Kind::money ? Format::money
                                                                      : Format::percent1,
                      Source::deal, [field](const ComparedDeal& c) { return c.deal.*field; }};
    // Kept apart from the value, which stays nullopt for an unset assumption. That lets the cell
    // be marked as a default while the CSV leaves it empty.
    row.defaultValue = [field](const ComparedDeal& c) -> std::optional<double> {
        return assumptionDefault(c.deal, field);
    };
    return row;
}

QString formattedValue(Format format, double value)
{
    // Callers must pass a finite value, since converting NaN or infinity to an integer is
    // undefined. comparisonCellText() checks this for values and for defaults.
    switch (format) {
    case Format::money:
        return wholeDollarText(value);
    case Format::percent1:
        return percentText(value, 1);
    case Format::percent2:
        return percentText(value, 2);
    case Format::ratio:
        return fixedText(value, 2);
    case Format::whole:
        // The conversion drops the fraction instead of rounding, so 7.9 is shown as 7. The same
        // holds for years below.
        return QString::number(static_cast<qint64>(value));
    case Format::years:
        break;
    }
    return QCoreApplication::translate("DealComparison", "%1 years")
        .arg(static_cast<qint64>(value));
}

// A pro forma input's row: its value in the deal, or none while the deal does not set it.
ComparisonRow proFormaRow(const QString& title, Format format,
                          std::function<std::optional<double>(const Deal&)> value)
{
    // The row owns the reader, moved into its function, so it stays usable after the caller's
    // lambda is gone.
    return {title, Better::none, format, Source::deal,
            [value = std::move(value)](const ComparedDeal& c) { return value(c.deal); }};
}

// A refinance term's row.
template <typename Term>
ComparisonRow refinanceRow(const QString& title, Format format, Term Refinance::*term)
{
    return proFormaRow(title, format, [term](const Deal& deal) -> std::optional<double> {
        if (!deal.refinance) {
            return std::nullopt;
        }
        // The terms differ in type, so each is converted to the double that a row's value uses.
        return static_cast<double>((*deal.refinance).*term);
    });
}

std::optional<double> wholeValue(const std::optional<std::int64_t>& value)
{
    // Keeps an unset count apart from zero: nullopt becomes a dash, while 0 is shown as 0.
    return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
}

ComparisonRow structureRow(const QString& title, Format format,
                           std::function<std::optional<double>(const Syndication&)> value)
{
    return {title, Better::none, format, Source::deal,
            [value = std::move(value)](const ComparedDeal& c) -> std::optional<double> {
                if (!c.deal.syndication) {
                    // A deal without a syndication has no term to show, so the reader is called
                    // with an existing structure and need not check for one.
                    return std::nullopt;
                }
                return value(*c.deal.syndication);
            }};
}

ComparisonRow metricRow(const char* title, Better better, Format format,
                        double (CalculationResult::*figure)() const)
{
    // The title is translated here, so callers pass the marked source text. The member function
    // pointer selects the figure, which is read when a cell is evaluated and not when the row is
    // built.
    return {tr(title), better, format, Source::metrics,
            [figure](const ComparedDeal& c) -> std::optional<double> {
                if (const CalculationResult* result = successOf(c)) {
                    return (result->*figure)();
                }
                return std::nullopt;
            }};
}

ComparisonRow underwritingRow(const QString& title, Better better, Format format,
                              std::optional<double> UnderwritingMetrics::*figure)
{
    return {title, better, format, Source::metrics,
            [figure](const ComparedDeal& c) -> std::optional<double> {
                if (const CalculationResult* result = successOf(c)) {
                    // The figure can itself be empty in a successful calculation; that nullopt is
                    // passed on as a missing value.
                    return result->underwriting().*figure;
                }
                return std::nullopt;
            }};
}

ComparisonRow underwritingRow(const char* title, Better better, Format format,
                              std::optional<double> UnderwritingMetrics::*figure)
{
    // For titles given as marked source text. The overload above takes a QString that is already
    // translated, such as the pro forma labels, and would not look the text up.
    return underwritingRow(tr(title), better, format, figure);
}

ComparisonRow syndicationRow(const char* title, Better better, Format format,
                             std::function<std::optional<double>(const SyndicationResult&)> value)
{
    return {tr(title), better, format, Source::syndication,
            [value = std::move(value)](const ComparedDeal& c) -> std::optional<double> {
                // The flag holds back a waterfall that arrived before the metrics, so these rows
                // fill at the same time as the metric rows.
                if (c.calculating || !c.syndication) {
                    return std::nullopt;
                }
                return value(*c.syndication);
            }};
}

std::optional<double> figureOf(const SyndicationResult::Figure& figure)
{
    // An empty figure becomes a missing value, which the table shows as a dash even though the
    // waterfall as a whole succeeded.
    return figure ? std::optional<double>(*figure) : std::nullopt;
}

} // namespace

// The rows depend on all the deals together: an optional row appears in every column as soon as
// one deal calls for it. Inputs come first, then calculated figures, and the optional groups sit
// beside their kind. An empty list still gives the base inputs and the main figures.
QList<ComparisonRow> comparisonRows(const QList<ComparedDeal>& deals)
{
    QList<ComparisonRow> rows;
    for (const DealField& field : dealFields) {
        rows.append(inputRow(field));
    }

    // The assumptions come as a whole group. Once one deal sets one of them, all are listed, and
    // the deals that leave them unset show the defaults they are calculated with.
    if (std::ranges::any_of(deals,
                            [](const ComparedDeal& c) { return setsAnyAssumption(c.deal); })) {
        for (const AssumptionField& assumption : assumptionFields) {
            rows.append(assumptionRow(assumption));
        }
    }

    // The pro forma's inputs, each where some deal sets it.
    const auto anySets = [&deals](auto sets) { return std::ranges::any_of(deals, sets); };
    if (anySets([](const ComparedDeal& c) { return c.deal.units.has_value(); })) {
        rows.append(proFormaRow(proFormaLabels::units(), Format::whole,
                                [](const Deal& deal) { return wholeValue(deal.units); }));
    }
    if (anySets([](const ComparedDeal& c) { return c.deal.interestOnlyYears.has_value(); })) {
        rows.append(
            proFormaRow(proFormaLabels::interestOnlyYears(), Format::years,
                        [](const Deal& deal) { return wholeValue(deal.interestOnlyYears); }));
    }
    if (anySets([](const ComparedDeal& c) { return c.deal.exitCapRate.has_value(); })) {
        rows.append(proFormaRow(proFormaLabels::exitCapRate(), Format::percent2,
                                [](const Deal& deal) { return deal.exitCapRate; }));
    }
    if (anySets([](const ComparedDeal& c) { return !c.deal.capex.isEmpty(); })) {
        rows.append(proFormaRow(proFormaLabels::capitalTotal(), Format::money,
                                [](const Deal& deal) -> std::optional<double> {
                                    // No entries at all is a missing value, not a total of 0.
                                    // Entries of 12000 and 8000 give 20000 in that deal's column,
                                    // while a deal without entries shows a dash in the same row.
                                    if (deal.capex.isEmpty()) {
                                        return std::nullopt;
                                    }
                                    double total = 0;
                                    for (const CapexEntry& entry : deal.capex) {
                                        total += entry.amount;
                                    }
                                    return total;
                                }));
    }
    // Kept in a variable because the refinance proceeds further down depend on the same condition.
    const bool anyRefinance =
        anySets([](const ComparedDeal& c) { return c.deal.refinance.has_value(); });
    if (anyRefinance) {
        rows += {
            refinanceRow(proFormaLabels::refinanceYear(), Format::whole, &Refinance::year),
            refinanceRow(proFormaLabels::refinanceLoanToValue(), Format::percent1,
                         &Refinance::loanToValue),
            refinanceRow(proFormaLabels::refinanceInterestRate(), Format::percent2,
                         &Refinance::interestRate),
            refinanceRow(proFormaLabels::refinanceLoanTerm(), Format::years, &Refinance::loanTerm),
            refinanceRow(proFormaLabels::refinanceInterestOnlyYears(), Format::years,
                         &Refinance::interestOnlyYears),
            refinanceRow(proFormaLabels::refinanceCostRate(), Format::percent2,
                         &Refinance::costRate),
        };
    }

    // The largest number of tiers among the deals sets how many are listed. With structures of 2
    // and 3 tiers the count is 3, and the deal with 2 shows dashes in the rows of the third.
    qsizetype tierCount = 0;
    bool anyStructure = false;
    for (const ComparedDeal& c : deals) {
        if (c.deal.syndication) {
            anyStructure = true;
            tierCount = std::max(tierCount, c.deal.syndication->tiers.size());
        }
    }
    if (anyStructure) {
        rows.append(structureRow(QCoreApplication::translate("DealComparison", "LP Equity Share"),
                                 Format::percent1,
                                 [](const Syndication& s) { return s.lpEquityShare; }));
        rows.append(structureRow(QCoreApplication::translate("DealComparison", "Acquisition Fee"),
                                 Format::percent2,
                                 [](const Syndication& s) { return s.acquisitionFeeRate; }));
        rows.append(structureRow(
            QCoreApplication::translate("DealComparison", "Asset Management Fee"), Format::percent2,
            [](const Syndication& s) { return s.assetManagementFeeRate; }));
        // Each tier by the numbers of its kind, a row for each number some compared deal's tier
        // has; a deal whose tier is of another kind shows none in it.
        struct ComparedNumber
        {
            const char* title;
            double SyndicationTier::*field;
            Format format;
        };
        // The order here is the order of the rows within a tier. An entry ties a title to the
        // field that holds the number, and tierHas() decides whether a tier's kind uses that
        // field.
        static constexpr ComparedNumber tierRows[] = {
            {QT_TRANSLATE_NOOP("DealComparison", "Tier %1 Hurdle"), &SyndicationTier::hurdle,
             Format::percent1},
            {QT_TRANSLATE_NOOP("DealComparison", "Tier %1 Preferred Return"),
             &SyndicationTier::rate, Format::percent1},
            {QT_TRANSLATE_NOOP("DealComparison", "Tier %1 Equity Multiple"),
             &SyndicationTier::multiple, Format::ratio},
            {QT_TRANSLATE_NOOP("DealComparison", "Tier %1 Catch-Up GP Share"),
             &SyndicationTier::gpShare, Format::percent1},
            {QT_TRANSLATE_NOOP("DealComparison", "Tier %1 Catch-Up Target"),
             &SyndicationTier::target, Format::percent1},
            {QT_TRANSLATE_NOOP("DealComparison", "Tier %1 LP Share"), &SyndicationTier::lpShare,
             Format::percent1},
        };
        for (qsizetype tier = 0; tier < tierCount; ++tier) {
            for (const ComparedNumber& number : tierRows) {
                // The row needs one deal whose tier at this position uses the number. If tier 1
                // has a hurdle in one deal and a preferred return in another, both rows appear and
                // each has a dash in the other deal's column. The size is checked before at(), as
                // the deals can have different numbers of tiers.
                const bool anyHas = std::ranges::any_of(deals, [&](const ComparedDeal& c) {
                    return c.deal.syndication && tier < c.deal.syndication->tiers.size() &&
                           tierHas(c.deal.syndication->tiers.at(tier).kind, number.field);
                });
                if (!anyHas) {
                    continue;
                }
                // Titles count from 1 while the index starts at 0, hence tier + 1. The function
                // captures tier and number by value because it runs long after this loop has
                // ended.
                rows.append(
                    structureRow(tr(number.title).arg(tier + 1), number.format,
                                 [tier, number](const Syndication& s) -> std::optional<double> {
                                     // The test is repeated for the deal being shown: anyHas says
                                     // that some deal has the number, not that this one does.
                                     // Without it, at() could run past the end of a shorter list,
                                     // or a field the tier's kind does not use would be shown.
                                     if (tier >= s.tiers.size() ||
                                         !tierHas(s.tiers.at(tier).kind, number.field)) {
                                         return std::nullopt;
                                     }
                                     return s.tiers.at(tier).*number.field;
                                 }));
            }
        }
        rows.append(structureRow(QCoreApplication::translate("DealComparison", "Residual LP Share"),
                                 Format::percent1,
                                 [](const Syndication& s) { return s.residualLpShare; }));
    }

    // These rows are present for any choice of deals. Better::lower marks costs and thresholds,
    // where the smallest number wins, and Better::none keeps a row out of the marking altogether.
    rows += {
        metricRow(QT_TRANSLATE_NOOP("DealComparison", "Cash-on-Cash Return"), Better::higher,
                  Format::percent1, &CalculationResult::cashOnCash),
        metricRow(QT_TRANSLATE_NOOP("DealComparison", "IRR"), Better::higher, Format::percent1,
                  &CalculationResult::irr),
        metricRow(QT_TRANSLATE_NOOP("DealComparison", "NPV"), Better::higher, Format::money,
                  &CalculationResult::npv),
        metricRow(QT_TRANSLATE_NOOP("DealComparison", "Cap Rate"), Better::higher, Format::percent1,
                  &CalculationResult::capRate),
        metricRow(QT_TRANSLATE_NOOP("DealComparison", "Debt Coverage Ratio"), Better::higher,
                  Format::ratio, &CalculationResult::debtCoverageRatio),
        {QCoreApplication::translate("DealComparison", "Glimmox Score"), Better::higher,
         Format::whole, Source::metrics,
         [](const ComparedDeal& c) -> std::optional<double> {
             // Built by hand because metricRow() takes member functions that return double, and
             // the score needs a conversion.
             if (const CalculationResult* result = successOf(c)) {
                 return static_cast<double>(result->glimmoxScore());
             }
             return std::nullopt;
         }},
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Total Cash Invested"), Better::lower,
                        Format::money, &UnderwritingMetrics::totalCashInvested),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Net Operating Income"), Better::higher,
                        Format::money, &UnderwritingMetrics::netOperatingIncome),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Monthly Cash Flow"), Better::higher,
                        Format::money, &UnderwritingMetrics::monthlyCashFlow),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Gross Rent Multiplier"), Better::lower,
                        Format::ratio, &UnderwritingMetrics::grossRentMultiplier),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Break-Even Occupancy"), Better::lower,
                        Format::percent1, &UnderwritingMetrics::breakEvenOccupancy),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Equity Multiple"), Better::higher,
                        Format::ratio, &UnderwritingMetrics::equityMultiple),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Total Profit"), Better::higher,
                        Format::money, &UnderwritingMetrics::totalProfit),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Sale Proceeds"), Better::higher,
                        Format::money, &UnderwritingMetrics::saleProceeds),
        underwritingRow(QT_TRANSLATE_NOOP("DealComparison", "Loan Balance at Sale"), Better::none,
                        Format::money, &UnderwritingMetrics::loanBalanceAtSale),
    };

    // The pro forma's figures: per unit where some deal has units, the refinance's cash where
    // some deal refinances, and the sale price where some deal sets any pro forma input.
    if (anySets([](const ComparedDeal& c) { return c.deal.units.has_value(); })) {
        // A lower price per unit is better, but higher income and rent per unit are. A deal
        // without units can still leave cells in these rows empty.
        rows += {
            underwritingRow(proFormaLabels::pricePerUnit(), Better::lower, Format::money,
                            &UnderwritingMetrics::pricePerUnit),
            underwritingRow(proFormaLabels::noiPerUnit(), Better::higher, Format::money,
                            &UnderwritingMetrics::noiPerUnit),
            underwritingRow(proFormaLabels::rentPerUnit(), Better::higher, Format::money,
                            &UnderwritingMetrics::rentPerUnit),
        };
    }
    if (anyRefinance) {
        rows.append(underwritingRow(proFormaLabels::refinanceProceeds(), Better::higher,
                                    Format::money, &UnderwritingMetrics::refinanceProceeds));
    }
    // A wider condition than the two above, so the exit value can appear when neither the per-unit
    // rows nor the refinance proceeds do.
    if (anySets([](const ComparedDeal& c) { return setsAnyProFormaInput(c.deal); })) {
        rows.append(underwritingRow(proFormaLabels::exitValue(), Better::higher, Format::money,
                                    &UnderwritingMetrics::exitValue));
    }

    // The figures follow the same condition as the structure's terms above, so a comparison has
    // both groups or neither.
    if (anyStructure) {
        rows += {
            syndicationRow(QT_TRANSLATE_NOOP("DealComparison", "LP IRR"), Better::higher,
                           Format::percent1,
                           [](const SyndicationResult& r) { return figureOf(r.lpIrr); }),
            syndicationRow(QT_TRANSLATE_NOOP("DealComparison", "LP Equity Multiple"),
                           Better::higher, Format::ratio,
                           [](const SyndicationResult& r) { return figureOf(r.lpEquityMultiple); }),
            syndicationRow(
                QT_TRANSLATE_NOOP("DealComparison", "LP Total Profit"), Better::higher,
                Format::money,
                [](const SyndicationResult& r) { return std::optional(r.lpTotalProfit); }),
            syndicationRow(QT_TRANSLATE_NOOP("DealComparison", "GP IRR"), Better::higher,
                           Format::percent1,
                           [](const SyndicationResult& r) { return figureOf(r.gpIrr); }),
            syndicationRow(
                QT_TRANSLATE_NOOP("DealComparison", "GP Total Profit"), Better::higher,
                Format::money,
                [](const SyndicationResult& r) { return std::optional(r.gpTotalProfit); }),
            // A larger promote is the sponsor's gain and the investors' loss: neither side's best.
            syndicationRow(QT_TRANSLATE_NOOP("DealComparison", "Promote"), Better::none,
                           Format::money,
                           [](const SyndicationResult& r) { return std::optional(r.promote); }),
        };
    }
    return rows;
}

// Returns positions in the given list, so it must be the list the columns were built from. For a
// row where lower is better and values 10.5, none, 9 and 9, the lowest is 9 and the highest 10.5,
// and the result is columns 2 and 3.
QList<int> bestColumns(const ComparisonRow& row, const QList<ComparedDeal>& deals)
{
    if (row.better == Better::none) {
        return {};
    }
    QList<std::pair<int, double>> values;
    for (int column = 0; column < deals.size(); ++column) {
        // Missing values take no part. NaN is left out because it has no place in an ordering, and
        // infinity because it would win or lose without being a figure the table shows.
        if (const std::optional<double> value = row.value(deals.at(column));
            value && std::isfinite(*value)) {
            values.append({column, *value});
        }
    }
    // A single value has nothing to be better than, so it is not marked.
    if (values.size() < 2) {
        return {};
    }
    const auto [lowest, highest] = std::ranges::minmax(values, {}, &std::pair<int, double>::second);
    // If all the values are equal, marking every column would say nothing, so none is marked.
    if (lowest.second == highest.second) {
        return {};
    }
    const double best = row.better == Better::higher ? highest.second : lowest.second;
    QList<int> columns;
    for (const auto& [column, value] : values) {
        // An exact comparison is enough, since best was copied from one of these values, and ties
        // are all marked. The values are unrounded, so of two cells that show the same text just
        // one may carry the mark.
        if (value == best) {
            columns.append(column);
        }
    }
    return columns;
}

QString comparisonCellText(const ComparisonRow& row, const ComparedDeal& deal)
{
    // Comes before the value is read, so a figure on its way is not mistaken for one that is
    // missing. Input rows skip this, as their values are known from the deal at once.
    if (row.calculated() && deal.calculating) {
        return QStringLiteral("\u2026");
    }
    const std::optional<double> value = row.value(deal);
    // The check confirms that the default function exists and returns a finite number, which is
    // what allows the dereference below. An unset selling cost rate, for example, is shown as its
    // default of 6 with the suffix.
    if (!value && comparisonCellIsDefault(row, deal)) {
        return QCoreApplication::translate("DealComparison", "%1 (default)")
            .arg(formattedValue(row.format, *row.defaultValue(deal)));
    }
    // Missing and non-finite values end as the same dash, and nothing but a finite number goes on
    // to formattedValue().
    if (!value || !std::isfinite(*value)) {
        return QStringLiteral("\u2014");
    }
    return formattedValue(row.format, *value);
}

bool comparisonCellIsDefault(const ComparisonRow& row, const ComparedDeal& deal)
{
    // An empty function means that the row has no defaults. A value the deal sets is never treated
    // as a default, even if it equals one: a selling cost rate entered as 6 is shown without the
    // suffix.
    if (!row.defaultValue || row.value(deal)) {
        return false;
    }
    // A default can be taken from the deal's own fields, so it is tested for being finite just
    // like a value.
    const std::optional<double> stand = row.defaultValue(deal);
    return stand && std::isfinite(*stand);
}

// Writes one header line, then one line per row, with a field for the title and one per deal. The
// rows come from the same comparisonRows() as the table, but there are no best marks, and an unset
// assumption leaves an empty field instead of its default.
QByteArray comparisonCsv(const QList<ComparedDeal>& deals)
{
    QByteArray out = csvTextField(QCoreApplication::translate("DealComparison", "Figure"));
    for (const ComparedDeal& c : deals) {
        out.append(',');
        out.append(csvTextField(DealListModel::titleFor(c.deal.name)));
    }
    out.append('\n');
    for (const ComparisonRow& row : comparisonRows(deals)) {
        out.append(csvTextField(row.title));
        for (const ComparedDeal& c : deals) {
            // The separator is written before the value is examined, so a missing value leaves an
            // empty field and the later deals stay in their columns.
            out.append(',');
            // A figure of a deal still being calculated counts as missing, where the table would
            // show an ellipsis.
            const std::optional<double> value =
                row.calculated() && c.calculating ? std::nullopt : row.value(c);
            if (!value || !std::isfinite(*value)) {
                continue;
            }
            // Counts and years are written as bare integers, without the word for years, so that
            // the field stays a number. The fraction is dropped as in the table.
            if (row.format == Format::whole || row.format == Format::years) {
                out.append(QByteArray::number(static_cast<qint64>(*value)));
            } else {
                // Takes the unrounded value and not the table's formatted text, so the number of
                // decimals in the row's format does not apply here.
                out.append(csvNumberText(*value));
            }
        }
        out.append('\n');
    }
    return out;
}

} // namespace glimmox
