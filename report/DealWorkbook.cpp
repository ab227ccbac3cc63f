/*
 * Builds a deal's spreadsheet as formulas over named input cells, each formula paired with the
 * figure the engine computed for it. workbookContent runs the engine and fills plain sheets and
 * cells. writeContent hands these to libxlsxwriter, whose temporary file dealWorkbook reads back
 * as bytes, while dealWorkbookFormulas only lists the formulas. Defined names tie the sheets
 * together: Inputs names its cells, Cash Flows adds the refinance's new loan, and formulas refer
 * to both by spelling. The waterfall and the sensitivity grid are constants, so they do not follow
 * an input changed in the workbook.
 */
#include "report/DealWorkbook.h"

#include "engine/FinancialCalculator.h"
#include "engine/ProForma.h"
#include "engine/Sensitivity.h"
#include "model/DealFields.h"
#include "report/DealReport.h"
#include "report/ProFormaLines.h"
#include "store/DealFileManager.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <string>
#include <type_traits>
#include <vector>
#include <xlsxwriter.h>

namespace glimmox {

namespace {

// The deal and the engine hold rates in percent, the cells hold fractions under a percent format:
// 6.5 is divided by this, stored as 0.065 and shown as 6.50%. Formulas can then multiply by a rate
// directly.
constexpr double percent = 100;

// How a cell's number is shown.
enum class Shown
{
    // The one kind written as a string; cells of the other kinds are written as numbers or
    // formulas.
    text,
    money,
    rate,
    ratio,
    whole,
    // A plain number that its format shows as "Year 3", so that formulas can still read the 3 from
    // a column's header.
    year,
};

// One cell, whose content is chosen by two members: with `shown` as text it is `text`, otherwise
// it is `formula` when that is not empty and `value` when it is.
struct Cell
{
    // Row and column count from 0, as libxlsxwriter does; cellName turns them into the
    // spreadsheet's own counting from 1.
    int row = 0;
    int column = 0;
    Shown shown = Shown::text;
    QString text;     // of a text cell
    double value = 0; // of a number, or the figure of a formula
    QString formula;  // empty for a constant
    bool header = false;
};

// A worksheet in memory, before any library is involved. Cells may be added in any order, since
// each carries its own position, and the frozen rows and columns stay in view while the rest
// scrolls.
struct Sheet
{
    QString name;
    std::vector<Cell> cells;
    int frozenRows = 1;
    int frozenColumns = 0;

    void text(int row, int column, const QString& text, bool header = false)
    {
        // The braces fill Cell in the order of its members, here and in the two methods below, so
        // a new member of Cell must be added at its end or in all three.
        cells.push_back({row, column, Shown::text, text, 0, {}, header});
    }
    void number(int row, int column, Shown shown, double value)
    {
        cells.push_back({row, column, shown, {}, value, {}, false});
    }
    // `formula` starts with "=" and must not be empty, as an empty one marks a constant. `figure`
    // is the engine's result for the same cell, stored as the formula's cached value.
    void formula(int row, int column, Shown shown, const QString& formula, double figure)
    {
        cells.push_back({row, column, shown, {}, figure, formula, false});
    }
};

// What a workbook will hold, complete before writing starts. Names are kept apart from the sheets
// because they belong to the whole workbook: a formula on one sheet can use a name that refers to
// another.
struct Content
{
    std::vector<Sheet> sheets;
    // The names of the input cells, each with what it refers to ("=Inputs!$B$2").
    std::vector<std::pair<QByteArray, QByteArray>> names;
};

QString columnName(int column)
{
    QString name;
    // Letters count from 1 and have no zero, hence the c - 1 in each step. Column 25 starts as 26
    // and gives "Z"; column 26 starts as 27, gives "A", leaves 1 and gives another "A", so "AA".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) {
        name.prepend(QChar(u'A' + (c - 1) % 26));
    }
    return name;
}

QString cellName(int row, int column)
{
    // Row 0 and column 0 give "A1". The reference is relative, without dollar signs.
    return columnName(column) + QString::number(row + 1);
}

// The Inputs sheet: one input a row under its label, each cell named by its key.
class InputsSheet
{
public:
    InputsSheet(Sheet& sheet, Content& content)
        : m_sheet(sheet)
        , m_content(content)
    {
        // The headings take row 0, which is why the inputs start at row 1.
        m_sheet.text(0, 0, QStringLiteral("Input"), true);
        m_sheet.text(0, 1, QStringLiteral("Value"), true);
    }

    void add(const char* key, const QString& label, Shown shown, double value)
    {
        m_sheet.text(m_row, 0, label);
        m_sheet.number(m_row, 1, shown, value);
        // Naming comes last, because name() also moves on to the next row.
        name(key);
    }
    void addFormula(const char* key, const QString& label, Shown shown, const QString& formula,
                    double figure)
    {
        m_sheet.text(m_row, 0, label);
        m_sheet.formula(m_row, 1, shown, formula, figure);
        name(key);
    }
    // A text row gets no name, as no formula reads it, so the method has to move to the next row
    // itself.
    void addText(const QString& label, const QString& text)
    {
        m_sheet.text(m_row, 0, label);
        m_sheet.text(m_row, 1, text);
        ++m_row;
    }

private:
    void name(const char* key)
    {
        // The reference is built before the row advances: the first input is in row 1 counted from
        // 0, so its name refers to "=Inputs!$B$2". The sheet name written here must be the one
        // workbookContent gives the first sheet.
        m_content.names.emplace_back(QByteArray(key),
                                     QByteArray("=Inputs!$B$") + QByteArray::number(m_row + 1));
        ++m_row;
    }

    Sheet& m_sheet;
    Content& m_content;
    // The next free row. add, addFormula and addText each use up one.
    int m_row = 1;
};

// Chooses the format from the field's unit. The result also decides scaling in addInputs, where a
// value shown as a rate is divided by 100.
Shown shownOf(const DealField& field)
{
    switch (field.unit) {
    case DealFieldUnit::money:
        return Shown::money;
    case DealFieldUnit::percent:
        return Shown::rate;
    case DealFieldUnit::years:
        return Shown::whole;
    }
    // A unit that the switch does not name is shown as a plain number with two decimals.
    return Shown::ratio;
}

// What the engine uses for an assumption the deal leaves unset.
struct AssumptionDefault
{
    // A pointer to the member, compared with an assumption's own to find its default.
    std::optional<double> Deal::*field;
    double value;        // in the field's own unit (percent for a rate)
    const char* formula; // a formula of other inputs instead of a value, or nullptr
};

// These have to agree with the defaults in the engine; otherwise a recalculated workbook would
// drift from the figures stored in it. The first two follow another input, so changing the
// purchase price also changes the after-repair value.
constexpr AssumptionDefault assumptionDefaults[] = {
    {&Deal::afterRepairValue, 0, "=purchasePrice"},
    {&Deal::rentGrowth, 0, "=appreciation"},
    {&Deal::expenseGrowth, 3, nullptr},
    {&Deal::sellingCostRate, 6, nullptr},
    {&Deal::discountRate, 8, nullptr},
};

void addInputs(Sheet& sheet, Content& content, const Deal& deal)
{
    InputsSheet inputs(sheet, content);
    inputs.addText(QStringLiteral("Name"), deal.name);
    // The key becomes the cell's defined name. Formulas further down spell such names out, so a
    // key and its use in a formula have to change together.
    for (const DealField& field : dealFields) {
        const Shown shown = shownOf(field);
        const double value = dealFieldValue(deal, field);
        inputs.add(field.key, QString::fromLatin1(field.label), shown,
                   shown == Shown::rate ? value / percent : value);
    }
    for (const DealAssumption& assumption : dealAssumptions) {
        const bool money = assumption.money;
        const Shown shown = money ? Shown::money : Shown::rate;
        const double scale = money ? 1 : percent;
        const QString label = QString::fromLatin1(assumption.label);
        // A value the deal sets is written as a constant. Only an unset assumption goes on to the
        // table of defaults.
        if (const std::optional<double>& value = deal.*assumption.field) {
            inputs.add(assumption.key, label, shown, *value / scale);
            continue;
        }
        const auto fallback =
            std::find_if(std::begin(assumptionDefaults), std::end(assumptionDefaults),
                         [&](const AssumptionDefault& d) { return d.field == assumption.field; });
        if (fallback == std::end(assumptionDefaults)) {
            // An assumption without an entry in the table is shown as 0.
            inputs.add(assumption.key, label, shown, 0);
        } else if (fallback->formula) {
            // The cached figure of a default formula, worked out here because the table holds only
            // the formula. It tells just the two existing formulas apart, so a further one would
            // need its own figure.
            const double figure = assumption.field == &Deal::afterRepairValue
                                      ? deal.purchasePrice
                                      : deal.appreciation / percent;
            inputs.addFormula(assumption.key, label, shown, QLatin1StringView(fallback->formula),
                              figure);
        } else {
            // The table's 3 for the expense growth, in percent, is written as 0.03.
            inputs.add(assumption.key, label, shown, fallback->value / scale);
        }
    }
    // The pro forma's inputs: the interest-only years always (0 is an ordinary loan), the
    // others where the deal sets them; the capital plan as a table of years and amounts beside.
    if (deal.units) {
        inputs.add("units", QStringLiteral("Units"), Shown::whole,
                   static_cast<double>(*deal.units));
    }
    if (deal.exitCapRate) {
        inputs.add("exitCapRate", QStringLiteral("Exit Cap Rate"), Shown::rate,
                   *deal.exitCapRate / percent);
    }
    // The deal's loan formulas refer to this name even when the deal sets no such years, so it has
    // to exist in every workbook.
    inputs.add("interestOnlyYears", QStringLiteral("Interest-Only Years"), Shown::whole,
               static_cast<double>(deal.interestOnlyYears.value_or(0)));
    // These names exist only with a refinance, so formulas may use them only after the same test
    // of deal.refinance.
    if (const std::optional<Refinance>& refinance = deal.refinance) {
        inputs.add("refinanceYear", QStringLiteral("Refinance Year"), Shown::whole,
                   static_cast<double>(refinance->year));
        inputs.add("refinanceLoanToValue", QStringLiteral("Refinance Loan-to-Value"), Shown::rate,
                   refinance->loanToValue / percent);
        inputs.add("refinanceInterestRate", QStringLiteral("Refinance Interest Rate"), Shown::rate,
                   refinance->interestRate / percent);
        inputs.add("refinanceLoanTerm", QStringLiteral("Refinance Loan Term"), Shown::whole,
                   static_cast<double>(refinance->loanTerm));
        inputs.add("refinanceInterestOnlyYears", QStringLiteral("Refinance Interest-Only Years"),
                   Shown::whole, static_cast<double>(refinance->interestOnlyYears));
        inputs.add("refinanceCostRate", QStringLiteral("Refinance Cost Rate"), Shown::rate,
                   refinance->costRate / percent);
    }
    // The plan goes into columns D and E, straight through the sheet, because InputsSheet fills
    // only A and B.
    if (!deal.capex.isEmpty()) {
        sheet.text(0, 3, QStringLiteral("Capital Plan Year"), true);
        sheet.text(0, 4, QStringLiteral("Capital Plan Amount"), true);
        int row = 1;
        for (const CapexEntry& entry : deal.capex) {
            sheet.number(row, 3, Shown::whole, static_cast<double>(entry.year));
            sheet.number(row, 4, Shown::money, entry.amount);
            ++row;
        }
        // After the loop `row`, counted from 0, equals the last entry's row counted from 1. Three
        // entries fill rows 1 to 3 and leave 4, so the years are in "$D$2:$D$4".
        const QByteArray last = QByteArray::number(row);
        content.names.emplace_back(QByteArray("capexYears"), "=Inputs!$D$2:$D$" + last);
        content.names.emplace_back(QByteArray("capexAmounts"), "=Inputs!$E$2:$E$" + last);
    }
    // The names of the syndication are labels for a reader: no formula in this workbook uses them,
    // and the Waterfall sheet keeps the engine's numbers when they change.
    if (deal.syndication) {
        const Syndication& syndication = *deal.syndication;
        inputs.add("lpEquityShare", QStringLiteral("LP Equity Share"), Shown::rate,
                   syndication.lpEquityShare / percent);
        inputs.add("acquisitionFee", QStringLiteral("Acquisition Fee"), Shown::rate,
                   syndication.acquisitionFeeRate / percent);
        inputs.add("assetManagementFee", QStringLiteral("Asset Management Fee"), Shown::rate,
                   syndication.assetManagementFeeRate / percent);
        // Each tier with the numbers of its kind; an IRR hurdle as it has always been, the
        // other kinds named first.
        for (qsizetype i = 0; i < syndication.tiers.size(); ++i) {
            const SyndicationTier& tier = syndication.tiers[i];
            // Tiers are numbered from 1, and a key joins the number and the figure's name: the
            // hurdle of the first tier is "tier1Hurdle", and 8 percent is stored as 0.08.
            const QByteArray key = "tier" + QByteArray::number(i + 1);
            const QString label = QStringLiteral("Tier %1 ").arg(i + 1);
            const auto add = [&](const char* name, const char* title, Shown shown, double value) {
                // The joined key is a temporary that lasts until the call ends; InputsSheet copies
                // it into the list of names before that.
                inputs.add((key + name).constData(), label + QLatin1StringView(title), shown,
                           shown == Shown::rate ? value / percent : value);
            };
            switch (tier.kind) {
            case TierKind::irr:
                add("Hurdle", "Hurdle", Shown::rate, tier.hurdle);
                break;
            case TierKind::pref:
                inputs.addText(label + QStringLiteral("Kind"), QStringLiteral("Preferred Return"));
                add("Rate", "Rate", Shown::rate, tier.rate);
                break;
            case TierKind::multiple:
                inputs.addText(label + QStringLiteral("Kind"), QStringLiteral("Equity Multiple"));
                // A multiple is no percentage, so it is shown as a ratio and stays undivided: 1.5
                // remains 1.5.
                add("Multiple", "Multiple", Shown::ratio, tier.multiple);
                break;
            case TierKind::catchUp:
                inputs.addText(label + QStringLiteral("Kind"), QStringLiteral("Catch-Up"));
                add("GpShare", "GP Share", Shown::rate, tier.gpShare);
                add("Target", "Target", Shown::rate, tier.target);
                break;
            }
            // A catch-up tier is described by the GP's share and the target above, so it gets no
            // row for an LP share.
            if (tier.kind != TierKind::catchUp) {
                add("LpShare", "LP Share", Shown::rate, tier.lpShare);
            }
        }
        inputs.add("residualLpShare", QStringLiteral("Residual LP Share"), Shown::rate,
                   syndication.residualLpShare / percent);
        // Only the carved-out arrangement gets a row; with the other one the sheet says nothing of
        // GP capital.
        if (syndication.gpCapital == GpCapital::carvedOut) {
            inputs.addText(QStringLiteral("GP Capital"), QStringLiteral("Carved Out"));
        }
        for (qsizetype i = 0; i < syndication.investors.size(); ++i) {
            const Investor& investor = syndication.investors[i];
            // The number keeps the keys apart when two investors share a name. The name is put
            // into the label last, so a "%1" inside it is left as it is.
            inputs.add(("investor" + QByteArray::number(i + 1) + "Commitment").constData(),
                       QStringLiteral("Investor %1: %2").arg(i + 1).arg(investor.name),
                       Shown::money, investor.commitment);
        }
    }
}

// A loan as the formulas name it: the cells of its principal, rate, term and interest-only
// years. The deal's loan is paid interest only for its first years, then by level payments
// over its term; a refinance's new loan the same way.
struct LoanNames
{
    QString principal;
    QString rate;
    QString term;
    QString interestOnly;
};

LoanNames dealLoan()
{
    // These are defined names from the Inputs sheet, spelled exactly as the keys there.
    return {QStringLiteral("loanAmount"), QStringLiteral("interestRate"),
            QStringLiteral("loanTerm"), QStringLiteral("interestOnlyYears")};
}

LoanNames refinanceLoan()
{
    // The principal is the one name here that is no input: addCashFlows defines it on the Cash
    // Flows sheet, where the new loan is computed from the property's value.
    return {QStringLiteral("refinanceLoan"), QStringLiteral("refinanceInterestRate"),
            QStringLiteral("refinanceLoanTerm"), QStringLiteral("refinanceInterestOnlyYears")};
}

// The loan's level monthly payment as a positive formula.
QString paymentFormula(const LoanNames& loan)
{
    // PMT gives a negative payment for a positive principal, hence the minus in front. Rate and
    // term are yearly, so they become a monthly rate and a number of months.
    return QStringLiteral("-PMT(%1/12,%2*12,%3)").arg(loan.rate, loan.term, loan.principal);
}

// What the loan costs in its year `k` (a formula; 1 is its first year): interest alone in the
// interest-only years, then twelve payments, nothing once the term is over.
QString annualDebtService(const LoanNames& loan, const QString& k)
{
    // The term starts after the interest-only years. With 2 of those and a term of 30, years 1 and
    // 2 cost the principal times the rate, years 3 to 32 cost twelve payments each, and year 33
    // costs nothing. `k` is inserted bare, so a compound expression must bring its own
    // parentheses.
    return QStringLiteral("IF(%1<=%2,%3*%4,IF(%1>%2+%5,0,(%6)*12))")
        .arg(k, loan.interestOnly, loan.principal, loan.rate, loan.term, paymentFormula(loan));
}

// What is still owed at the end of the loan's year `k` (a formula), as a positive amount.
QString balanceAfter(const LoanNames& loan, const QString& k)
{
    // The months still to pay. With a term of 30, 2 interest-only years and k of 5 this is
    // (30-(5-2))*12, or 324.
    const QString remaining =
        QStringLiteral("(%1-(%2-%3))*12").arg(loan.term, k, loan.interestOnly);
    // The balance is the present value of the remaining payments. PV answers with the opposite
    // sign of its payment, so the payment goes in negative and the balance comes out positive; MAX
    // keeps rounding from taking it below zero.
    return QStringLiteral("IF(%1<=%2,%3,IF(%4>0,MAX(0,PV(%5/12,%4,-(%6))),0))")
        .arg(k, loan.interestOnly, loan.principal, remaining, loan.rate, paymentFormula(loan));
}

// The interest paid in the loan's year `k`, given the cell of the principal repaid in it: the
// payments made less that principal, and none at all on a loan without interest (where the
// difference would be the rounding of the payments).
QString yearInterest(const LoanNames& loan, const QString& k, const QString& principal)
{
    // MIN and MAX limit the count of payments made in the year to between 0 and 12. With 2
    // interest-only years and a term of 30, year 32 has 384-372, or 12 payments, and year 33 has
    // 0. The principal is a cell reference, so the two columns of a row add up to the payments.
    return QStringLiteral("IF(%4=0,0,IF(%1<=%2,%3*%4,(%5)*MAX(0,MIN(12,(%6+%2)*12-(%1-1)*12))-%7))")
        .arg(k, loan.interestOnly, loan.principal, loan.rate, paymentFormula(loan), loan.term,
             principal);
}

// `formula` of the loan that runs in year `year` (a formula): the deal's loan up to the
// refinance's year, the new loan's year counted from it after.
QString activeLoan(const Deal& deal, const QString& year,
                   const std::function<QString(const LoanNames&, const QString&)>& formula)
{
    // Without a refinance its names are not defined, so the formula must not mention them.
    if (!deal.refinance) {
        return formula(dealLoan(), year);
    }
    // The year of the refinance still belongs to the old loan. With a refinance in year 5, year 7
    // is year 2 of the new loan. The parentheses around the difference are needed because the loan
    // formulas subtract from it and compare it as one value.
    return QStringLiteral("IF(%1<=refinanceYear,%2,%3)")
        .arg(year, formula(dealLoan(), year),
             formula(refinanceLoan(), QStringLiteral("(%1-refinanceYear)").arg(year)));
}

// The property's value at the end of year `year` (a formula): with an exit cap rate, the next
// year's NOI at that rate (no less than nothing), else the base grown by the appreciation.
QString propertyValue(const Deal& deal, const QString& year)
{
    // The income of year n grows with the power n-1 in the pro forma, so the power n used here
    // gives the NOI of the year after. Both places marked %1 receive the same year.
    if (deal.exitCapRate) {
        return QStringLiteral(
                   "MAX(((monthlyRent+otherMonthlyIncome)*(1-vacancy)*12*(1+rentGrowth)^(%1)"
                   "*(1-(managementRate+maintenanceRate+capitalReserveRate))"
                   "-expenses*(1+expenseGrowth)^(%1))/exitCapRate,0)")
            .arg(year);
    }
    // The base is the after-repair value, grown once for each year up to the one asked for.
    return QStringLiteral("afterRepairValue*(1+appreciation)^(%1)").arg(year);
}

// The figures of the engine a workbook shows, computed once.
struct Figures
{
    CalculationResult metrics;
    QList<ProFormaYear> proForma;
    QList<CashFlow> cashFlows;
    QList<AmortizationYear> amortization;
};

// Titles of the two lines that this sheet adds to those of the pro forma. They also serve as keys
// for finding rows.
constexpr char purchaseLine[] = "Purchase";
constexpr char cumulativeLine[] = "Cumulative Cash Flow";

bool titled(const char* title, const char* wanted)
{
    // Compares the characters, since equal titles need not share an address.
    return std::strcmp(title, wanted) == 0;
}

// The Cash Flows sheet: the pro forma's lines, a column per year, each a formula of the
// Inputs sheet with the engine's figure; the purchase in year 0, the cumulative cash flow
// below the cash flow; then the returns of the cash flow and, with a refinance, its new loan.
void addCashFlows(Sheet& sheet, Content& content, const Deal& deal, const Figures& figures)
{
    const std::int64_t hold = deal.holdPeriod;
    std::vector<const ProFormaLine*> lines;
    // These two stay alive until the sheet is filled, because `lines` holds pointers to them and
    // figureOf recognises them by address.
    const ProFormaLine purchase{purchaseLine, ProFormaLine::Kind::money, true, false, nullptr};
    const ProFormaLine cumulative{cumulativeLine, ProFormaLine::Kind::money, false, false, nullptr};
    for (const ProFormaLine& line : shownProFormaLines(figures.proForma)) {
        // The purchase goes directly above the cash flow and the running total directly below it;
        // other lines keep their order.
        if (titled(line.title, "Cash Flow")) {
            lines.push_back(&purchase);
            lines.push_back(&line);
            lines.push_back(&cumulative);
        } else {
            lines.push_back(&line);
        }
    }
    // Rows are looked up by title, so titles must be unique. All of them are placed before the
    // first formula is made, because formulas also refer to lines further down.
    std::map<std::string, int> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rows[lines[i]->title] = 1 + static_cast<int>(i);
    }
    const auto at = [&](const char* title, std::int64_t year) {
        // Year 0 is in column B. A title that is not among the lines makes rows.at throw, so a
        // formula can name only lines this sheet shows.
        return cellName(rows.at(title), 1 + static_cast<int>(year));
    };
    // The year of a column, from its header, so that the growth powers follow it.
    const auto yearOf = [&](std::int64_t year) {
        // The row is fixed and the column is not: year 1 is in column C and gives "C$1".
        return columnName(1 + static_cast<int>(year)) + QStringLiteral("$1");
    };
    // Turns a monthly amount into that of a year. In year 1 the power is 0, so growth starts with
    // year 2.
    const QString grown = QStringLiteral("*12*(1+rentGrowth)^(%1-1)");

    // A line's formula in a year; nothing where the line has no figure, an empty formula where
    // the deal leaves the line at 0 whatever its inputs (no capital plan, no refinance).
    const auto formulaOf = [&](const char* title, std::int64_t year) -> std::optional<QString> {
        const QString y = yearOf(year);
        // The lines that have a figure in year 0 come first, ahead of the general return for that
        // year.
        if (titled(title, purchaseLine)) {
            return year == 0
                       ? std::optional(QStringLiteral("=-(downPayment+closingCosts+rehabCost)"))
                       : std::nullopt;
        }
        if (titled(title, "Cash Flow")) {
            if (year == 0) {
                return QStringLiteral("=") + at(purchaseLine, 0);
            }
            // Costs are negative on this sheet, so the cash flow is a plain sum. The sale is added
            // only in the last year of the hold, the other years having an empty cell there.
            QString formula =
                QStringLiteral("=%1+%2+%3+%4")
                    .arg(at("Net Operating Income", year), at("Debt Service", year),
                         at("Capital Spending", year), at("Refinance Proceeds", year));
            if (year == hold) {
                formula += QStringLiteral("+") + at("Sale Proceeds", year);
            }
            return formula;
        }
        if (titled(title, cumulativeLine)) {
            // Each year adds its cash flow to the total in the column before; year 0 has none
            // before it and starts the sum.
            return year == 0 ? QStringLiteral("=") + at("Cash Flow", 0)
                             : QStringLiteral("=%1+%2").arg(at(cumulativeLine, year - 1),
                                                            at("Cash Flow", year));
        }
        // This return must stay ahead of the next lookup, whose index for year 0 would be -1.
        if (year == 0) {
            return std::nullopt;
        }
        const ProFormaYear& figure = figures.proForma[static_cast<qsizetype>(year - 1)];
        // Management, maintenance and reserves are shares of the income left after vacancy,
        // entered as costs with a minus.
        const auto rate = [&](const char* name) {
            return QStringLiteral("=-%1*%2").arg(at("Effective Gross Income", year),
                                                 QLatin1StringView(name));
        };
        if (titled(title, "Gross Potential Rent")) {
            return QStringLiteral("=monthlyRent") + grown.arg(y);
        }
        if (titled(title, "Other Income")) {
            return QStringLiteral("=otherMonthlyIncome") + grown.arg(y);
        }
        if (titled(title, "Vacancy Loss")) {
            // The loss is the difference between full and collected income. With 24,000 of rent,
            // 1,200 of other income and 5 percent vacancy, 23,940 is collected and the line shows
            // -1,260.
            return QStringLiteral("=-(%1+%2-%3)")
                .arg(at("Gross Potential Rent", year), at("Other Income", year),
                     at("Effective Gross Income", year));
        }
        if (titled(title, "Effective Gross Income")) {
            return QStringLiteral("=(monthlyRent+otherMonthlyIncome)*(1-vacancy)") + grown.arg(y);
        }
        if (titled(title, "Management")) {
            return rate("managementRate");
        }
        if (titled(title, "Maintenance")) {
            return rate("maintenanceRate");
        }
        if (titled(title, "Reserves")) {
            return rate("capitalReserveRate");
        }
        if (titled(title, "Operating Expenses")) {
            return QStringLiteral("=-expenses*(1+expenseGrowth)^(%1-1)").arg(y);
        }
        if (titled(title, "Net Operating Income")) {
            return QStringLiteral("=%1+%2+%3+%4+%5")
                .arg(at("Effective Gross Income", year), at("Management", year),
                     at("Maintenance", year), at("Reserves", year), at("Operating Expenses", year));
        }
        if (titled(title, "Debt Service")) {
            // The loan formulas give positive amounts, so the minus makes them a cost; the payoff
            // below does the same.
            return QStringLiteral("=-") + activeLoan(deal, y, annualDebtService);
        }
        if (titled(title, "Capital Spending")) {
            // SUMIF adds up the entries whose year equals the column's, so two entries for one
            // year both count. Without a plan the name capexYears does not exist, and the empty
            // formula leads to a constant.
            return deal.capex.isEmpty()
                       ? QString()
                       : QStringLiteral("=-SUMIF(capexYears,%1,capexAmounts)").arg(y);
        }
        if (titled(title, "Refinance Proceeds")) {
            if (!deal.refinance) {
                return QString();
            }
            // What is left after the old loan is repaid and the costs are paid. A new loan of
            // 700,000 with 500,000 still owed and costs of 2 percent yields
            // 700,000-500,000-14,000, or 186,000. In other years the formula gives 0.
            return QStringLiteral("=IF(%1=refinanceYear,refinanceLoan-%2-refinanceLoan*"
                                  "refinanceCostRate,0)")
                .arg(y, balanceAfter(dealLoan(), QStringLiteral("refinanceYear")));
        }
        // The four lines of the sale stay empty in a year for which the engine gives no sale
        // price.
        if (!figure.salePrice && (titled(title, "Sale Price") || titled(title, "Selling Costs") ||
                                  titled(title, "Loan Payoff") || titled(title, "Sale Proceeds"))) {
            return std::nullopt;
        }
        if (titled(title, "Sale Price")) {
            return QStringLiteral("=") + propertyValue(deal, y);
        }
        if (titled(title, "Selling Costs")) {
            return QStringLiteral("=-%1*sellingCostRate").arg(at("Sale Price", year));
        }
        if (titled(title, "Loan Payoff")) {
            return QStringLiteral("=-") + activeLoan(deal, y, balanceAfter);
        }
        if (titled(title, "Sale Proceeds")) {
            return QStringLiteral("=%1+%2+%3")
                .arg(at("Sale Price", year), at("Selling Costs", year), at("Loan Payoff", year));
        }
        if (titled(title, "Debt Coverage")) {
            // Leaving the cell empty where the engine has no coverage also keeps the formula from
            // dividing by a debt service of 0.
            if (!figure.debtCoverage) {
                return std::nullopt;
            }
            return QStringLiteral("=%1/-%2").arg(at("Net Operating Income", year),
                                                 at("Debt Service", year));
        }
        if (titled(title, "NOI per Unit")) {
            return QStringLiteral("=%1/units").arg(at("Net Operating Income", year));
        }
        // A line without a formula of its own shows the engine's figure.
        return QString();
    };
    const auto figureOf = [&](const ProFormaLine& line,
                              std::int64_t year) -> std::optional<double> {
        // The purchase line gives this figure for any year; formulaOf is what limits it to year 0.
        if (&line == &purchase) {
            return figures.cashFlows[0].cashFlow();
        }
        if (&line == &cumulative) {
            return figures.cashFlows[static_cast<qsizetype>(year)].cumulativeCashFlow();
        }
        if (titled(line.title, "Cash Flow")) {
            return figures.cashFlows[static_cast<qsizetype>(year)].cashFlow();
        }
        if (year == 0) {
            return std::nullopt;
        }
        return shownValue(line, figures.proForma[static_cast<qsizetype>(year - 1)]);
    };

    sheet.frozenColumns = 1;
    sheet.text(0, 0, QStringLiteral("Line"), true);
    for (std::int64_t year = 0; year <= hold; ++year) {
        // A number, not a text such as "Year 1", because the growth powers and loan formulas read
        // the year from this cell.
        sheet.number(0, 1 + static_cast<int>(year), Shown::year, static_cast<double>(year));
    }
    for (const ProFormaLine* line : lines) {
        const int row = rows.at(line->title);
        const Shown shown = line->kind == ProFormaLine::Kind::ratio ? Shown::ratio : Shown::money;
        sheet.text(row, 0, QString::fromLatin1(line->title));
        for (std::int64_t year = 0; year <= hold; ++year) {
            const std::optional<QString> formula = formulaOf(line->title, year);
            const std::optional<double> figure = figureOf(*line, year);
            // A cell is written only when both sides know it: the formula decides whether the line
            // applies to the year, the figure whether the engine has a value.
            if (!formula || !figure) {
                continue;
            }
            const int column = 1 + static_cast<int>(year);
            // An empty formula is not the same as none: it stands for a line that is shown as a
            // constant.
            if (formula->isEmpty()) {
                sheet.number(row, column, shown, *figure);
            } else {
                sheet.formula(row, column, shown, *formula, *figure);
            }
        }
    }

    // The returns of the cash-flow line, below the lines.
    const int cashFlowRow = rows.at("Cash Flow");
    // With a hold of 5 years the cash flows run from column B to G, and the later ones from C to
    // G.
    const QString allFlows = QStringLiteral("%1:%2").arg(
        cellName(cashFlowRow, 1), cellName(cashFlowRow, 1 + static_cast<int>(hold)));
    const QString laterFlows = QStringLiteral("%1:%2").arg(
        cellName(cashFlowRow, 2), cellName(cashFlowRow, 1 + static_cast<int>(hold)));
    const CalculationResult& metrics = figures.metrics;
    const QString noi = at("Net Operating Income", 1);
    const QString debtService = at("Debt Service", 1);
    // Measures of a single year use the first year's NOI and debt service. The debt service and
    // the purchase are negative on this sheet, so they are added, or negated as divisors, to come
    // out positive.
    const struct
    {
        const char* label;
        Shown shown;
        QString formula;
        double figure;
    } returns[] = {
        {"IRR", Shown::rate, QStringLiteral("=IRR(%1)").arg(allFlows), metrics.irr() / percent},
        {"NPV", Shown::money,
         QStringLiteral("=%1+NPV(discountRate,%2)").arg(cellName(cashFlowRow, 1), laterFlows),
         metrics.npv()},
        {"Cash-on-Cash Return", Shown::rate,
         QStringLiteral("=(%1+%2)/-%3").arg(noi, debtService, at(purchaseLine, 0)),
         metrics.cashOnCash() / percent},
        {"Cap Rate", Shown::rate, QStringLiteral("=%1/purchasePrice").arg(noi),
         metrics.capRate() / percent},
        {"Debt Coverage Ratio", Shown::ratio,
         QStringLiteral("=IF(%1=0,0,%2/-%1)").arg(debtService, noi), metrics.debtCoverageRatio()},
    };
    // The lines end in the row equal to their number, so adding 2 leaves one row empty: ten lines
    // fill rows 1 to 10, and the returns start in row 12, counted from 0.
    int row = static_cast<int>(lines.size()) + 2;
    for (const auto& figure : returns) {
        sheet.text(row, 0, QString::fromLatin1(figure.label));
        sheet.formula(row, 1, figure.shown, figure.formula, figure.figure);
        ++row;
    }
    // The refinance's new loan, on the value at the end of its year; the Amortization sheet
    // shows it as that year's balance.
    if (deal.refinance) {
        // One more empty row sets the loan apart from the returns.
        ++row;
        sheet.text(row, 0, QStringLiteral("Refinance Loan"));
        sheet.formula(
            row, 1, Shown::money,
            QStringLiteral("=%1*refinanceLoanToValue")
                .arg(propertyValue(deal, QStringLiteral("refinanceYear"))),
            figures.amortization[static_cast<qsizetype>(deal.refinance->year - 1)].balance);
        // Gives the new loan the name that the debt formulas on this and the Amortization sheet
        // use. The sheet's name contains a space and therefore needs the quotes; it must match the
        // one set in workbookContent.
        content.names.emplace_back(QByteArray("refinanceLoan"),
                                   QByteArray("='Cash Flows'!$B$") + QByteArray::number(row + 1));
    }
}

// Writes one row per year from the engine's schedule, with formulas that recompute it. Balances
// chain downwards: the principal of a year is the balance in the row above less what is owed after
// the year. The interest is then derived from that principal, which stands to its right.
void addAmortization(Sheet& sheet, const Deal& deal, const Figures& figures)
{
    const char* headers[] = {"Year",    "Interest",       "Principal",
                             "Balance", "Property Value", "Equity"};
    for (int column = 0; column < 6; ++column) {
        sheet.text(0, column, QString::fromLatin1(headers[column]), true);
    }
    int row = 1;
    for (const AmortizationYear& year : figures.amortization) {
        const QString yearCell = cellName(row, 0);
        const QString principal = cellName(row, 2);
        const QString balance = cellName(row, 3);
        // The balance at the start of the year. The first year has no row above and starts from
        // the loan amount.
        const QString before = row == 1 ? QStringLiteral("loanAmount") : cellName(row - 1, 3);
        sheet.number(row, 0, Shown::whole, static_cast<double>(year.year));
        sheet.formula(row, 1, Shown::money,
                      QStringLiteral("=") +
                          activeLoan(deal, yearCell,
                                     [&](const LoanNames& loan, const QString& k) {
                                         return yearInterest(loan, k, principal);
                                     }),
                      year.interest);
        // Uses the running loan's own balance, before any replacement. With a refinance in year 5,
        // that year's principal is still what was repaid on the old loan, and year 6 starts from
        // the new loan in the row above.
        sheet.formula(
            row, 2, Shown::money,
            QStringLiteral("=%1-%2").arg(before, activeLoan(deal, yearCell, balanceAfter)),
            year.principal);
        // The refinance replaces the loan at the end of its year: the new loan is owed then.
        const QString owed = deal.refinance
                                 ? QStringLiteral("IF(%1=refinanceYear,refinanceLoan,%2)")
                                       .arg(yearCell, activeLoan(deal, yearCell, balanceAfter))
                                 : activeLoan(deal, yearCell, balanceAfter);
        sheet.formula(row, 3, Shown::money, QStringLiteral("=") + owed, year.balance);
        sheet.formula(row, 4, Shown::money, QStringLiteral("=") + propertyValue(deal, yearCell),
                      year.propertyValue);
        // Equity is taken from the value and balance cells of the same row, so in the refinance's
        // year it already counts the new loan.
        sheet.formula(row, 5, Shown::money, QStringLiteral("=%1-%2").arg(cellName(row, 4), balance),
                      year.equity);
        ++row;
    }
}

// Writes the engine's results as constants, first a row for each year, then the totals below an
// empty row. The order of `values` has to match that of the headers after "Year".
void addWaterfall(Sheet& sheet, const SyndicationResult& result)
{
    const char* headers[] = {"Year",
                             "Distributable",
                             "Fees",
                             "LP Contribution",
                             "GP Contribution",
                             "LP Distribution",
                             "GP Distribution",
                             "LP Cash Flow",
                             "GP Cash Flow"};
    for (int column = 0; column < 9; ++column) {
        sheet.text(0, column, QString::fromLatin1(headers[column]), true);
    }
    int row = 1;
    for (const SyndicationYear& year : result.years) {
        sheet.number(row, 0, Shown::whole, static_cast<double>(year.year));
        const double values[] = {year.distributable,  year.fees,           year.lpContribution,
                                 year.gpContribution, year.lpDistribution, year.gpDistribution,
                                 year.lpCashFlow,     year.gpCashFlow};
        for (int column = 0; column < 8; ++column) {
            sheet.number(row, 1 + column, Shown::money, values[column]);
        }
        ++row;
    }
    ++row;
    // A return that the engine could not compute shows its reason in the cell, and the other
    // figures are written all the same. `scale` is 100 for rates and 1 for multiples.
    const auto figure = [&](const char* label, const SyndicationResult::Figure& value, Shown shown,
                            double scale) {
        sheet.text(row, 0, QString::fromLatin1(label));
        if (value) {
            sheet.number(row, 1, shown, *value / scale);
        } else {
            sheet.text(row, 1, value.error().errorDescription());
        }
        ++row;
    };
    figure("LP IRR", result.lpIrr, Shown::rate, percent);
    figure("LP Equity Multiple", result.lpEquityMultiple, Shown::ratio, 1);
    figure("GP IRR", result.gpIrr, Shown::rate, percent);
    figure("GP IRR without Fees", result.gpIrrExcludingFees, Shown::rate, percent);
    const std::pair<const char*, double> totals[] = {{"LP Total Profit", result.lpTotalProfit},
                                                     {"GP Total Profit", result.gpTotalProfit},
                                                     {"Promote", result.promote}};
    for (const auto& [label, value] : totals) {
        sheet.text(row, 0, QString::fromLatin1(label));
        sheet.number(row, 1, Shown::money, value);
        ++row;
    }
}

// The IRR over the purchase price (rows) and the monthly rent (columns), five steps each way.
void addSensitivity(Sheet& sheet, const Deal& deal)
{
    const SensitivityAxis rows = SensitivityAxis::standard(SensitivityInput::purchasePrice);
    const SensitivityAxis columns = SensitivityAxis::standard(SensitivityInput::monthlyRent);
    const auto grid = Sensitivity::calculateGrid(deal, rows, columns, SensitivityMetric::irr);
    sheet.frozenColumns = 1;
    sheet.text(0, 0, QStringLiteral("IRR: Purchase Price \\ Monthly Rent"), true);
    // A failed grid leaves its error on the sheet instead of failing the workbook.
    if (!grid) {
        sheet.text(1, 0, grid.error().errorDescription());
        return;
    }
    for (qsizetype c = 0; c < grid->columnChanges.size(); ++c) {
        // The headers show the amounts themselves, not the changes: the change is applied to the
        // deal and the varied input read back.
        const Deal varied = Sensitivity::varied(deal, columns, grid->columnChanges[c]);
        sheet.number(0, 1 + static_cast<int>(c), Shown::money,
                     Sensitivity::valueOf(varied, SensitivityInput::monthlyRent));
    }
    for (qsizetype r = 0; r < grid->rowChanges.size(); ++r) {
        const Deal varied = Sensitivity::varied(deal, rows, grid->rowChanges[r]);
        const int row = 1 + static_cast<int>(r);
        sheet.number(row, 0, Shown::money,
                     Sensitivity::valueOf(varied, SensitivityInput::purchasePrice));
        for (qsizetype c = 0; c < grid->cells[r].size(); ++c) {
            const SensitivityCell& cell = grid->cells[r][c];
            // Single combinations can fail while the rest of the grid stands, so the message takes
            // the place of that one IRR.
            if (cell) {
                sheet.number(row, 1 + static_cast<int>(c), Shown::rate, *cell / percent);
            } else {
                sheet.text(row, 1 + static_cast<int>(c), cell.error());
            }
        }
    }
}

// Decides which failures stop the workbook. Errors in the metrics, the pro forma, the cash flows
// or the amortization do, since the formulas need these figures; errors in the syndication or the
// sensitivity are shown on their own sheets.
std::expected<Content, QString> workbookContent(const Deal& deal)
{
    Figures figures{.metrics = FinancialCalculator::calculateAllMetrics(deal)};
    if (figures.metrics.error()) {
        return std::unexpected(*figures.metrics.error());
    }
    auto proForma = ProForma::calculate(deal);
    auto cashFlows = FinancialCalculator::calculateProjectedCashFlows(deal);
    auto amortization = FinancialCalculator::calculateAmortization(deal);
    // Gathers the three results so that the first error in this order is the one reported. The
    // values are moved out only after this check.
    const FinancialCalculationError* errors[] = {proForma ? nullptr : &proForma.error(),
                                                 cashFlows ? nullptr : &cashFlows.error(),
                                                 amortization ? nullptr : &amortization.error()};
    for (const FinancialCalculationError* error : errors) {
        if (error) {
            return std::unexpected(error->errorDescription());
        }
    }
    figures.proForma = std::move(*proForma);
    figures.cashFlows = std::move(*cashFlows);
    figures.amortization = std::move(*amortization);

    Content content;
    // The three sheets exist before they are filled, because the functions below hold a reference
    // to one of them and a growing vector would move it. The order of the sheets is the order of
    // the tabs.
    content.sheets.resize(3);
    content.sheets[0].name = QStringLiteral("Inputs");
    addInputs(content.sheets[0], content, deal);
    content.sheets[1].name = QStringLiteral("Cash Flows");
    addCashFlows(content.sheets[1], content, deal, figures);
    content.sheets[2].name = QStringLiteral("Amortization");
    addAmortization(content.sheets[2], deal, figures);
    // A deal without a syndication has no Waterfall sheet at all.
    if (deal.syndication) {
        const auto waterfall = FinancialCalculator::calculateSyndication(deal);
        Sheet sheet{.name = QStringLiteral("Waterfall")};
        if (waterfall) {
            addWaterfall(sheet, *waterfall);
        } else {
            sheet.text(0, 0, waterfall.error().errorDescription(), true);
        }
        content.sheets.push_back(std::move(sheet));
    }
    Sheet sensitivity{.name = QStringLiteral("Sensitivity")};
    addSensitivity(sensitivity, deal);
    content.sheets.push_back(std::move(sensitivity));
    return content;
}

// The width a cell needs, in characters.
double cellWidth(const Cell& cell)
{
    switch (cell.shown) {
    case Shown::text:
        // Counts characters with a little room at the side, and one more for a header because it
        // is bold.
        return cell.text.size() + (cell.header ? 2 : 1);
    case Shown::money:
        // Fixed widths stand in for the formatted number: "-$1,234,567.89" has 14 characters and
        // fits.
        return 16;
    case Shown::rate:
    case Shown::ratio:
        return 10;
    case Shown::whole:
        return 6;
    case Shown::year:
        return 10;
    }
    return 10;
}

// "The workbook cannot be written: %1", in the window's language.
QString cannotBeWritten()
{
    // The marker is still in the result; callers fill it with the reason.
    return QCoreApplication::translate("glimmox::DealWorkbook",
                                       "The workbook cannot be written: %1");
}

// libxlsxwriter, loaded on the first workbook rather than at start: it brings OpenSSL's
// libcrypto, whose relocations alone cost a program's start about what Qt Widgets' do.
struct XlsxWriter
{
    // decltype takes each type from the library's header without using the function, so the
    // pointers match the declarations and the program needs no link to the library. They are null
    // until xlsxWriter has resolved them.
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_define_name) workbook_define_name = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_formula_num) worksheet_write_formula_num = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
};

// The library's functions, or why it could not be loaded. Loaded once; it stays loaded.
const std::expected<XlsxWriter, QString>& xlsxWriter()
{
    // The first call runs this, and C++ makes other threads wait for it. A failure is kept as
    // well, so later calls return the same error without another attempt.
    static const std::expected<XlsxWriter, QString> loaded =
        []() -> std::expected<XlsxWriter, QString> {
        static QLibrary library(QStringLiteral(GLIMMOX_XLSXWRITER_LIBRARY));
        if (!library.load()) {
            return std::unexpected(library.errorString());
        }
        XlsxWriter writer;
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            // The cast takes its type from the member passed in, so name and member have to be the
            // same function: a wrong pair would compile and fail when called.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            complete = complete && function != nullptr;
        };
        resolve(writer.workbook_new, "workbook_new");
        resolve(writer.workbook_add_format, "workbook_add_format");
        resolve(writer.workbook_add_worksheet, "workbook_add_worksheet");
        resolve(writer.workbook_define_name, "workbook_define_name");
        resolve(writer.workbook_close, "workbook_close");
        resolve(writer.format_set_bold, "format_set_bold");
        resolve(writer.format_set_num_format, "format_set_num_format");
        resolve(writer.worksheet_write_string, "worksheet_write_string");
        resolve(writer.worksheet_write_number, "worksheet_write_number");
        resolve(writer.worksheet_write_formula_num, "worksheet_write_formula_num");
        resolve(writer.worksheet_set_column, "worksheet_set_column");
        resolve(writer.worksheet_freeze_panes, "worksheet_freeze_panes");
        resolve(writer.lxw_strerror, "lxw_strerror");
        // One missing function is enough to refuse the library, so callers can use the pointers
        // without testing them.
        if (!complete) {
            return std::unexpected(library.errorString());
        }
        return writer;
    }();
    return loaded;
}

// Writes the prepared content to a new file at `path`, which is in the file system's encoding
// because a C library opens it. The workbook object owns the worksheets and formats made from it
// until workbook_close writes the file and frees them.
std::expected<void, QString> writeContent(const Content& content, const QByteArray& path,
                                          const WorkbookOptions& options)
{
    const auto& loaded = xlsxWriter();
    if (!loaded) {
        return std::unexpected(cannotBeWritten().arg(loaded.error()));
    }
    const XlsxWriter& xlsx = *loaded;
    const auto libraryError = [&](lxw_error error) {
        return cannotBeWritten().arg(QString::fromUtf8(xlsx.lxw_strerror(error)));
    };
    lxw_workbook* workbook = xlsx.workbook_new(path.constData());
    if (!workbook) {
        return std::unexpected(cannotBeWritten().arg(QCoreApplication::translate(
            "glimmox::DealWorkbook", "the library could not start it")));
    }
    std::map<std::pair<Shown, bool>, lxw_format*> formats;
    const auto format = [&](Shown shown, bool header) {
        // The reference is to the place in the map, null on first use, so the new format is kept
        // there. Cells with the same kind and boldness share one format.
        lxw_format*& made = formats[{shown, header}];
        if (!made) {
            made = xlsx.workbook_add_format(workbook);
            if (header) {
                xlsx.format_set_bold(made);
            }
            switch (shown) {
            case Shown::money:
                xlsx.format_set_num_format(made, "$#,##0.00;-$#,##0.00");
                break;
            case Shown::rate:
                xlsx.format_set_num_format(made, "0.00%");
                break;
            case Shown::ratio:
                xlsx.format_set_num_format(made, "0.00");
                break;
            case Shown::whole:
                xlsx.format_set_num_format(made, "0");
                break;
            case Shown::year:
                // The quoted part is literal text: the number 3 appears as "Year 3".
                xlsx.format_set_num_format(made, "\"Year \"0");
                xlsx.format_set_bold(made);
                break;
            case Shown::text:
                break;
            }
        }
        return made;
    };
    for (const Sheet& sheet : content.sheets) {
        lxw_worksheet* worksheet =
            xlsx.workbook_add_worksheet(workbook, sheet.name.toUtf8().constData());
        std::map<int, double> widths;
        for (const Cell& cell : sheet.cells) {
            const auto row = static_cast<lxw_row_t>(cell.row);
            const auto column = static_cast<lxw_col_t>(cell.column);
            lxw_format* shown = format(cell.shown, cell.header);
            // Text is tested first because its formula is empty too and would otherwise be written
            // as the number 0.
            if (cell.shown == Shown::text) {
                xlsx.worksheet_write_string(worksheet, row, column, cell.text.toUtf8().constData(),
                                            shown);
            } else if (cell.formula.isEmpty()) {
                xlsx.worksheet_write_number(worksheet, row, column, cell.value, shown);
            } else {
                // The stored figure is what a program shows before it recalculates. With
                // cacheFigures off it is 0, so the right number appears only once the formula has
                // been computed.
                xlsx.worksheet_write_formula_num(worksheet, row, column,
                                                 cell.formula.toUtf8().constData(), shown,
                                                 options.cacheFigures ? cell.value : 0);
            }
            // A column takes the width of its widest cell. A column seen for the first time starts
            // at 0.
            widths[cell.column] = std::max(widths[cell.column], cellWidth(cell));
        }
        for (const auto& [column, width] : widths) {
            xlsx.worksheet_set_column(worksheet, static_cast<lxw_col_t>(column),
                                      static_cast<lxw_col_t>(column), width, nullptr);
        }
        xlsx.worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(sheet.frozenRows),
                                    static_cast<lxw_col_t>(sheet.frozenColumns));
    }
    for (const auto& [name, reference] : content.names) {
        xlsx.workbook_define_name(workbook, name.constData(), reference.constData());
    }
    // Closing is what writes the file, so an unwritable path or a full disk shows up here. The
    // workbook must not be used afterwards.
    if (const lxw_error error = xlsx.workbook_close(workbook); error != LXW_NO_ERROR) {
        return std::unexpected(libraryError(error));
    }
    return {};
}

} // namespace

std::expected<QList<WorkbookFormula>, QString> dealWorkbookFormulas(const Deal& deal)
{
    // Built from the same content as the file, so sheets, positions and figures agree with it. The
    // spreadsheet library is not loaded for this.
    const auto content = workbookContent(deal);
    if (!content) {
        return std::unexpected(content.error());
    }
    QList<WorkbookFormula> formulas;
    for (const Sheet& sheet : content->sheets) {
        for (const Cell& cell : sheet.cells) {
            if (!cell.formula.isEmpty()) {
                formulas.append({sheet.name, cell.row, cell.column, cell.formula, cell.value});
            }
        }
    }
    return formulas;
}

std::expected<QByteArray, QString> dealWorkbook(const Deal& deal, const WorkbookOptions& options)
{
    const auto content = workbookContent(deal);
    if (!content) {
        return std::unexpected(content.error());
    }
    // libxlsxwriter writes to a file: a private folder holds it until its bytes are read.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        return std::unexpected(cannotBeWritten().arg(folder.errorString()));
    }
    // A fixed name is enough, since each call has a folder of its own.
    const QString path = folder.filePath(QStringLiteral("deal.xlsx"));
    if (const auto written = writeContent(*content, QFile::encodeName(path), options); !written) {
        return std::unexpected(written.error());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::unexpected(cannotBeWritten().arg(file.errorString()));
    }
    // The bytes are read before the locals are destroyed; then the file closes and its folder is
    // deleted, in that order.
    return file.readAll();
}

QString workbookFileName(const Deal& deal)
{
    // Shares its start with the report's file name, so a deal's documents sort together.
    return documentBaseName(deal) + QStringLiteral(" Workbook.xlsx");
}

std::expected<void, FileError> writeDealWorkbookFile(const QString& path, const Deal& deal)
{
    // The workbook is complete in memory before `path` is touched, so a failed calculation leaves
    // an existing file as it was.
    const auto bytes = dealWorkbook(deal);
    if (!bytes) {
        return std::unexpected(FileError{QString::fromUtf16(writeErrorDomain), 1, bytes.error()});
    }
    return writeFileAtomically(path, *bytes);
}

} // namespace glimmox
