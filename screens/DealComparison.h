#pragma once

#include "model/CalculationResult.h"
#include "model/Deal.h"
#include "model/SyndicationResult.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

namespace glimmox {

// One deal of a comparison with what is known of its figures: nothing yet while its
// calculations run, the all-metrics result (an error result included) once they are done,
// and the syndication waterfall when the deal has a structure and it could be calculated.
struct ComparedDeal
{
    Deal deal;
    bool calculating = true;
    std::optional<CalculationResult> result;
    std::optional<SyndicationResult> syndication;
    // Why the waterfall of a deal with a structure has no figures.
    std::optional<QString> syndicationError;
};

// One row of the comparison: an input or a figure of every deal, shown and compared alike.
struct ComparisonRow
{
    // Which value of a row is the best: the highest, the lowest, or none (inputs, and
    // figures that are neither good nor bad when large, such as the loan left at the sale).
    enum class Better
    {
        none,
        higher,
        lower,
    };
    enum class Format
    {
        money,
        percent1,
        percent2,
        ratio,
        whole,
        years,
    };

    // Where the value comes from: the deal itself, or one of its two calculations (so a deal
    // still calculating has no value yet, and a failed calculation explains a missing one).
    enum class Source
    {
        deal,
        metrics,
        syndication,
    };

    QString title;
    Better better = Better::none;
    Format format = Format::money;
    Source source = Source::deal;
    std::function<std::optional<double>(const ComparedDeal&)> value;
    // What the engine uses where the deal gives no value (an assumption left unset); absent
    // for a row whose missing value has no stand-in.
    std::function<std::optional<double>(const ComparedDeal&)> defaultValue;

    bool calculated() const { return source != Source::deal; }
};

// The rows of a comparison of these deals, in their one order: the inputs, the optional
// assumptions, the pro forma's inputs, the syndication structure (its tiers up to the most any
// deal has), the metrics, the underwriting figures, the pro forma's figures and the syndication
// figures. A group of optional rows appears when at least one of the deals sets it.
QList<ComparisonRow> comparisonRows(const QList<ComparedDeal>& deals);

// The columns (indexes into deals) whose value is the best of the row: every deal holding
// the best value, ties included. None for a row without a better side, when fewer than two
// deals have a value, and when every value is the same (nothing stands out).
QList<int> bestColumns(const ComparisonRow& row, const QList<ComparedDeal>& deals);

// The text of a cell: the formatted value, "…" while the deal is calculating, the default the
// engine uses and "(default)" for an assumption the deal leaves unset ("6.0% (default)"),
// "—" when the deal has no value.
QString comparisonCellText(const ComparisonRow& row, const ComparedDeal& deal);
// Whether the cell shows the default of an assumption the deal leaves unset.
bool comparisonCellIsDefault(const ComparisonRow& row, const ComparedDeal& deal);

// The comparison as CSV: a header line ("Figure" and the deals' titles), then one line per
// row with its title and each deal's value as a plain number (empty where there is none);
// UTF-8, each line ended by a line feed.
QByteArray comparisonCsv(const QList<ComparedDeal>& deals);

} // namespace glimmox
