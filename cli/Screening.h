#pragma once

#include "model/CalculationResult.h"
#include "model/Deal.h"

#include <array>
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace glimmox::cli {

// The figures of an analysis row that a screen compares and sorts by, in the order of the
// JSON keys of `glimmox analyze --json`.
enum class Figure : std::size_t
{
    cashOnCash,
    irr,
    npv,
    capRate,
    debtCoverageRatio,
    glimmoxScore,
    totalCashInvested,
    netOperatingIncome,
    monthlyCashFlow,
    grossRentMultiplier,
    breakEvenOccupancy,
    equityMultiple,
    totalProfit,
    saleProceeds,
    loanBalanceAtSale,
    // The investors' figures of the deal's syndication waterfall (lpFiguresOf); absent for a
    // deal without one.
    lpIrr,
    lpEquityMultiple,
};
inline constexpr std::size_t figureCount = 17;

// One row's figures; absent where the row has null (a denominator of 0).
using Figures = std::array<std::optional<double>, figureCount>;
// The figures of the all-metrics result; the LP figures absent.
Figures figuresOf(const CalculationResult& result);
// Sets the LP figures from the deal's syndication waterfall; they stay absent when the deal
// has no structure or the waterfall cannot give them.
void addLpFigures(const Deal& deal, Figures& figures);

// A figure by its JSON key ("glimmoxScore") or its short name: coc, irr, npv, cap, dscr,
// score, cashflow (the monthly cash flow), lpirr, lpmultiple.
std::optional<Figure> figureNamed(QStringView name);
const char* figureKey(Figure figure);
// Every name figureNamed takes: the JSON keys in the order of Figure, then the short names.
QStringList figureNamesForSorting();

// A parsed --where expression: comparisons of figures and numbers (<, <=, >, >=, ==, !=),
// joined by "and" (binding closer) and "or", grouped with parentheses. A comparison with an
// absent figure is false.
class Condition
{
public:
    // Fails with a message that names the offending token and its column (from 1), also when
    // the text is longer than 64 KiB, its parentheses nest deeper than 64 or a number is too
    // large for a double (one too small for a double reads as 0).
    static std::expected<Condition, QString> parse(const QString& text);
    bool holds(const Figures& figures) const;
    // Whether the expression compares the figure.
    bool uses(Figure figure) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};

// --sort FIELD[:desc] (":asc" is the default).
struct SortOrder
{
    Figure figure = Figure::glimmoxScore;
    bool descending = false;

    static std::expected<SortOrder, QString> parse(const QString& text);
    // Whether a row goes before b row; an absent figure goes last either way, and equal rows
    // keep their input order (the sequence numbers).
    bool before(const std::optional<double>& a, std::size_t aSequence,
                const std::optional<double>& b, std::size_t bSequence) const;
};

} // namespace glimmox::cli
