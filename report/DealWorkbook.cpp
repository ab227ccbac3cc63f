#include "report/DealWorkbook.h"

#include "engine/FinancialCalculator.h"
#include "engine/Sensitivity.h"
#include "model/DealFields.h"
#include "report/DealReport.h"
#include "store/DealFileManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <vector>
#include <xlsxwriter.h>

namespace glimmox {

namespace {

constexpr double percent = 100;
constexpr int monthsPerYear = 12;

// How a cell's number is shown.
enum class Shown
{
    text,
    money,
    rate,
    ratio,
    whole,
    year,
};

struct Cell
{
    int row = 0;
    int column = 0;
    Shown shown = Shown::text;
    QString text;     // of a text cell
    double value = 0; // of a number, or the figure of a formula
    QString formula;  // empty for a constant
    bool header = false;
};

struct Sheet
{
    QString name;
    std::vector<Cell> cells;
    int frozenRows = 1;
    int frozenColumns = 0;

    void text(int row, int column, const QString& text, bool header = false)
    {
        cells.push_back({row, column, Shown::text, text, 0, {}, header});
    }
    void number(int row, int column, Shown shown, double value)
    {
        cells.push_back({row, column, shown, {}, value, {}, false});
    }
    void formula(int row, int column, Shown shown, const QString& formula, double figure)
    {
        cells.push_back({row, column, shown, {}, figure, formula, false});
    }
};

struct Content
{
    std::vector<Sheet> sheets;
    // The names of the input cells, each with what it refers to ("=Inputs!$B$2").
    std::vector<std::pair<QByteArray, QByteArray>> names;
};

QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26) {
        name.prepend(QChar(u'A' + (c - 1) % 26));
    }
    return name;
}

QString cellName(int row, int column)
{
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
        m_sheet.text(0, 0, QStringLiteral("Input"), true);
        m_sheet.text(0, 1, QStringLiteral("Value"), true);
    }

    void add(const char* key, const QString& label, Shown shown, double value)
    {
        m_sheet.text(m_row, 0, label);
        m_sheet.number(m_row, 1, shown, value);
        name(key);
    }
    void addFormula(const char* key, const QString& label, Shown shown, const QString& formula,
                    double figure)
    {
        m_sheet.text(m_row, 0, label);
        m_sheet.formula(m_row, 1, shown, formula, figure);
        name(key);
    }
    void addText(const QString& label, const QString& text)
    {
        m_sheet.text(m_row, 0, label);
        m_sheet.text(m_row, 1, text);
        ++m_row;
    }

private:
    void name(const char* key)
    {
        m_content.names.emplace_back(QByteArray(key),
                                     QByteArray("=Inputs!$B$") + QByteArray::number(m_row + 1));
        ++m_row;
    }

    Sheet& m_sheet;
    Content& m_content;
    int m_row = 1;
};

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
    return Shown::ratio;
}

// What the engine uses for an assumption the deal leaves unset.
struct AssumptionDefault
{
    std::optional<double> Deal::*field;
    double value;        // in the field's own unit (percent for a rate)
    const char* formula; // a formula of other inputs instead of a value, or nullptr
};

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
        if (const std::optional<double>& value = deal.*assumption.field) {
            inputs.add(assumption.key, label, shown, *value / scale);
            continue;
        }
        const auto fallback =
            std::find_if(std::begin(assumptionDefaults), std::end(assumptionDefaults),
                         [&](const AssumptionDefault& d) { return d.field == assumption.field; });
        if (fallback == std::end(assumptionDefaults)) {
            inputs.add(assumption.key, label, shown, 0);
        } else if (fallback->formula) {
            const double figure = assumption.field == &Deal::afterRepairValue
                                      ? deal.purchasePrice
                                      : deal.appreciation / percent;
            inputs.addFormula(assumption.key, label, shown, QLatin1StringView(fallback->formula),
                              figure);
        } else {
            inputs.add(assumption.key, label, shown, fallback->value / scale);
        }
    }
    if (deal.syndication) {
        const Syndication& syndication = *deal.syndication;
        inputs.add("lpEquityShare", QStringLiteral("LP Equity Share"), Shown::rate,
                   syndication.lpEquityShare / percent);
        inputs.add("acquisitionFee", QStringLiteral("Acquisition Fee"), Shown::rate,
                   syndication.acquisitionFeeRate / percent);
        inputs.add("assetManagementFee", QStringLiteral("Asset Management Fee"), Shown::rate,
                   syndication.assetManagementFeeRate / percent);
        for (qsizetype i = 0; i < syndication.tiers.size(); ++i) {
            const QByteArray tier = "tier" + QByteArray::number(i + 1);
            const QString label = QStringLiteral("Tier %1 ").arg(i + 1);
            inputs.add((tier + "Hurdle").constData(), label + QStringLiteral("Hurdle"), Shown::rate,
                       syndication.tiers[i].hurdle / percent);
            inputs.add((tier + "LpShare").constData(), label + QStringLiteral("LP Share"),
                       Shown::rate, syndication.tiers[i].lpShare / percent);
        }
        inputs.add("residualLpShare", QStringLiteral("Residual LP Share"), Shown::rate,
                   syndication.residualLpShare / percent);
    }
}

// The monthly payment as a positive formula of the inputs.
QString paymentFormula()
{
    return QStringLiteral("-PMT(interestRate/12,loanTerm*12,loanAmount)");
}
// What is still owed after `months` months (a formula), as a positive amount.
QString balanceAfter(const QString& months)
{
    return QStringLiteral(
               "IF(loanTerm*12-(%1)>0,MAX(0,PV(interestRate/12,loanTerm*12-(%1),-(%2))),0)")
        .arg(months, paymentFormula());
}

// The figures of the engine a workbook shows, computed once.
struct Figures
{
    CalculationResult metrics;
    ProjectionSeries series;
    QList<CashFlow> cashFlows;
    QList<AmortizationYear> amortization;
    double payment = 0;
    double saleBase = 0;
};

// The lines of the Cash Flows sheet, top to bottom; each a formula per year column where it
// applies, with the engine's figure. A new line is one more row of this table.
enum class Line
{
    grossIncome,
    reserves,
    expenses,
    netOperatingIncome,
    debtService,
    purchase,
    salePrice,
    sellingCosts,
    loanPayoff,
    cashFlow,
    cumulativeCashFlow,
};

struct LineRow
{
    Line line;
    const char* label;
    // The formula in the column of `year`, or nothing where the line has no figure.
    std::function<std::optional<QString>(std::int64_t year)> formula;
    std::function<double(std::int64_t year)> figure;
};

void addCashFlows(Sheet& sheet, const Deal& deal, const Figures& figures)
{
    const std::int64_t hold = deal.holdPeriod;
    const int firstLineRow = 1;
    const auto row = [&](Line line) { return firstLineRow + static_cast<int>(line); };
    const auto at = [&](Line line, std::int64_t year) {
        return cellName(row(line), 1 + static_cast<int>(year));
    };
    // The year of a column, from its header, so that the growth powers follow it.
    const auto yearOf = [&](std::int64_t year) {
        return columnName(1 + static_cast<int>(year)) + QStringLiteral("$1");
    };
    const double reserved = (deal.managementRate.value_or(0) + deal.maintenanceRate.value_or(0) +
                             deal.capitalReserveRate.value_or(0)) /
                            percent;
    const double expenseGrowth = deal.expenseGrowth.value_or(3) / percent + 1;
    const double appreciation = deal.appreciation / percent + 1;
    const double salePrice = figures.saleBase * std::pow(appreciation, static_cast<double>(hold));
    const double sellingRate = deal.sellingCostRate.value_or(6) / percent;
    const double balance = figures.metrics.loanBalanceAtSale().value_or(0);
    const auto operating = [&](std::int64_t year) { return year >= 1; };

    const std::vector<LineRow> lines{
        {Line::grossIncome, "Gross Income",
         [&](std::int64_t year) -> std::optional<QString> {
             if (!operating(year)) {
                 return std::nullopt;
             }
             return QStringLiteral(
                        "=(monthlyRent+otherMonthlyIncome)*(1-vacancy)*12*(1+rentGrowth)^(%1-1)")
                 .arg(yearOf(year));
         },
         [&](std::int64_t year) {
             return figures.series.collectedIncome[static_cast<std::size_t>(year)];
         }},
        {Line::reserves, "Management and Reserves",
         [&](std::int64_t year) -> std::optional<QString> {
             if (!operating(year)) {
                 return std::nullopt;
             }
             return QStringLiteral("=-%1*(managementRate+maintenanceRate+capitalReserveRate)")
                 .arg(at(Line::grossIncome, year));
         },
         [&](std::int64_t year) {
             return -figures.series.collectedIncome[static_cast<std::size_t>(year)] * reserved;
         }},
        {Line::expenses, "Operating Expenses",
         [&](std::int64_t year) -> std::optional<QString> {
             if (!operating(year)) {
                 return std::nullopt;
             }
             return QStringLiteral("=-expenses*(1+expenseGrowth)^(%1-1)").arg(yearOf(year));
         },
         [&](std::int64_t year) {
             return -deal.expenses * std::pow(expenseGrowth, static_cast<double>(year - 1));
         }},
        {Line::netOperatingIncome, "Net Operating Income",
         [&](std::int64_t year) -> std::optional<QString> {
             if (!operating(year)) {
                 return std::nullopt;
             }
             return QStringLiteral("=%1+%2+%3")
                 .arg(at(Line::grossIncome, year), at(Line::reserves, year),
                      at(Line::expenses, year));
         },
         [&](std::int64_t year) {
             const double income = figures.series.collectedIncome[static_cast<std::size_t>(year)];
             return income - income * reserved -
                    deal.expenses * std::pow(expenseGrowth, static_cast<double>(year - 1));
         }},
        {Line::debtService, "Debt Service",
         [&](std::int64_t year) -> std::optional<QString> {
             if (!operating(year)) {
                 return std::nullopt;
             }
             return QStringLiteral("=IF(%1>loanTerm,0,-(%2)*12)")
                 .arg(yearOf(year), paymentFormula());
         },
         [&](std::int64_t year) {
             return year > deal.loanTerm ? 0.0 : -figures.payment * monthsPerYear;
         }},
        {Line::purchase, "Purchase",
         [&](std::int64_t year) -> std::optional<QString> {
             if (year != 0) {
                 return std::nullopt;
             }
             return QStringLiteral("=-(downPayment+closingCosts+rehabCost)");
         },
         [&](std::int64_t) { return figures.series.cashFlows[0]; }},
        {Line::salePrice, "Sale Price",
         [&](std::int64_t year) -> std::optional<QString> {
             if (year != hold) {
                 return std::nullopt;
             }
             return QStringLiteral("=afterRepairValue*(1+appreciation)^%1").arg(yearOf(year));
         },
         [&](std::int64_t) { return salePrice; }},
        {Line::sellingCosts, "Selling Costs",
         [&](std::int64_t year) -> std::optional<QString> {
             if (year != hold) {
                 return std::nullopt;
             }
             return QStringLiteral("=-%1*sellingCostRate").arg(at(Line::salePrice, year));
         },
         [&](std::int64_t) { return -salePrice * sellingRate; }},
        {Line::loanPayoff, "Loan Payoff",
         [&](std::int64_t year) -> std::optional<QString> {
             if (year != hold) {
                 return std::nullopt;
             }
             return QStringLiteral("=-") + balanceAfter(yearOf(year) + QStringLiteral("*12"));
         },
         [&](std::int64_t) { return -balance; }},
        {Line::cashFlow, "Cash Flow",
         [&](std::int64_t year) -> std::optional<QString> {
             if (year == 0) {
                 return QStringLiteral("=") + at(Line::purchase, year);
             }
             QString formula = QStringLiteral("=%1+%2").arg(at(Line::netOperatingIncome, year),
                                                            at(Line::debtService, year));
             if (year == hold) {
                 formula += QStringLiteral("+%1+%2+%3")
                                .arg(at(Line::salePrice, year), at(Line::sellingCosts, year),
                                     at(Line::loanPayoff, year));
             }
             return formula;
         },
         [&](std::int64_t year) {
             return figures.series.cashFlows[static_cast<std::size_t>(year)];
         }},
        {Line::cumulativeCashFlow, "Cumulative Cash Flow",
         [&](std::int64_t year) -> std::optional<QString> {
             if (year == 0) {
                 return QStringLiteral("=") + at(Line::cashFlow, year);
             }
             return QStringLiteral("=%1+%2").arg(at(Line::cumulativeCashFlow, year - 1),
                                                 at(Line::cashFlow, year));
         },
         [&](std::int64_t year) {
             return figures.cashFlows[static_cast<qsizetype>(year)].cumulativeCashFlow();
         }},
    };

    sheet.frozenColumns = 1;
    sheet.text(0, 0, QStringLiteral("Line"), true);
    for (std::int64_t year = 0; year <= hold; ++year) {
        sheet.number(0, 1 + static_cast<int>(year), Shown::year, static_cast<double>(year));
    }
    for (const LineRow& line : lines) {
        sheet.text(row(line.line), 0, QString::fromLatin1(line.label));
        for (std::int64_t year = 0; year <= hold; ++year) {
            if (const std::optional<QString> formula = line.formula(year)) {
                sheet.formula(row(line.line), 1 + static_cast<int>(year), Shown::money, *formula,
                              line.figure(year));
            }
        }
    }

    // The returns of the cash-flow line, below the lines.
    const int cashFlowRow = row(Line::cashFlow);
    const QString allFlows = QStringLiteral("%1:%2").arg(
        cellName(cashFlowRow, 1), cellName(cashFlowRow, 1 + static_cast<int>(hold)));
    const QString laterFlows = QStringLiteral("%1:%2").arg(
        cellName(cashFlowRow, 2), cellName(cashFlowRow, 1 + static_cast<int>(hold)));
    const CalculationResult& metrics = figures.metrics;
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
         QStringLiteral("=(%1+%2)/-%3")
             .arg(at(Line::netOperatingIncome, 1), at(Line::debtService, 1), at(Line::purchase, 0)),
         metrics.cashOnCash() / percent},
        {"Cap Rate", Shown::rate,
         QStringLiteral("=%1/purchasePrice").arg(at(Line::netOperatingIncome, 1)),
         metrics.capRate() / percent},
        {"Debt Coverage Ratio", Shown::ratio,
         QStringLiteral("=IF(%1=0,0,%2/-%1)")
             .arg(at(Line::debtService, 1), at(Line::netOperatingIncome, 1)),
         metrics.debtCoverageRatio()},
    };
    int returnRow = row(Line::cumulativeCashFlow) + 2;
    for (const auto& figure : returns) {
        sheet.text(returnRow, 0, QString::fromLatin1(figure.label));
        sheet.formula(returnRow, 1, figure.shown, figure.formula, figure.figure);
        ++returnRow;
    }
}

void addAmortization(Sheet& sheet, const Figures& figures)
{
    const char* headers[] = {"Year",    "Interest",       "Principal",
                             "Balance", "Property Value", "Equity"};
    for (int column = 0; column < 6; ++column) {
        sheet.text(0, column, QString::fromLatin1(headers[column]), true);
    }
    int row = 1;
    for (const AmortizationYear& year : figures.amortization) {
        const QString yearCell = cellName(row, 0);
        const QString balance = cellName(row, 3);
        const QString before = row == 1 ? QStringLiteral("loanAmount") : cellName(row - 1, 3);
        sheet.number(row, 0, Shown::whole, static_cast<double>(year.year));
        sheet.formula(row, 1, Shown::money,
                      QStringLiteral("=(%1)*MAX(0,MIN(12,loanTerm*12-(%2-1)*12))-%3")
                          .arg(paymentFormula(), yearCell, cellName(row, 2)),
                      year.interest);
        sheet.formula(row, 2, Shown::money, QStringLiteral("=%1-%2").arg(before, balance),
                      year.principal);
        sheet.formula(row, 3, Shown::money,
                      QStringLiteral("=") + balanceAfter(yearCell + QStringLiteral("*12")),
                      year.balance);
        sheet.formula(row, 4, Shown::money,
                      QStringLiteral("=afterRepairValue*(1+appreciation)^%1").arg(yearCell),
                      year.propertyValue);
        sheet.formula(row, 5, Shown::money, QStringLiteral("=%1-%2").arg(cellName(row, 4), balance),
                      year.equity);
        ++row;
    }
}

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
    if (!grid) {
        sheet.text(1, 0, grid.error().errorDescription());
        return;
    }
    for (qsizetype c = 0; c < grid->columnChanges.size(); ++c) {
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
            if (cell) {
                sheet.number(row, 1 + static_cast<int>(c), Shown::rate, *cell / percent);
            } else {
                sheet.text(row, 1 + static_cast<int>(c), cell.error());
            }
        }
    }
}

std::expected<Content, QString> workbookContent(const Deal& deal)
{
    Figures figures{.metrics = FinancialCalculator::calculateAllMetrics(deal)};
    if (figures.metrics.error()) {
        return std::unexpected(*figures.metrics.error());
    }
    auto series = FinancialCalculator::calculateProjectionSeries(deal);
    auto cashFlows = FinancialCalculator::calculateProjectedCashFlows(deal);
    auto amortization = FinancialCalculator::calculateAmortization(deal);
    const auto payment = FinancialCalculator::calculateMonthlyPayment(
        deal.loanAmount, deal.interestRate, deal.loanTerm);
    const FinancialCalculationError* errors[] = {
        series ? nullptr : &series.error(), cashFlows ? nullptr : &cashFlows.error(),
        amortization ? nullptr : &amortization.error(), payment ? nullptr : &payment.error()};
    for (const FinancialCalculationError* error : errors) {
        if (error) {
            return std::unexpected(error->errorDescription());
        }
    }
    figures.series = std::move(*series);
    figures.cashFlows = std::move(*cashFlows);
    figures.amortization = std::move(*amortization);
    figures.payment = *payment;
    figures.saleBase = deal.afterRepairValue.value_or(deal.purchasePrice);

    Content content;
    content.sheets.resize(3);
    content.sheets[0].name = QStringLiteral("Inputs");
    addInputs(content.sheets[0], content, deal);
    content.sheets[1].name = QStringLiteral("Cash Flows");
    addCashFlows(content.sheets[1], deal, figures);
    content.sheets[2].name = QStringLiteral("Amortization");
    addAmortization(content.sheets[2], figures);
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
        return cell.text.size() + (cell.header ? 2 : 1);
    case Shown::money:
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
    return QCoreApplication::translate("glimmox::DealWorkbook",
                                       "The workbook cannot be written: %1");
}

QString libraryError(lxw_error error)
{
    return cannotBeWritten().arg(QString::fromUtf8(lxw_strerror(error)));
}

std::expected<void, QString> writeContent(const Content& content, const QByteArray& path,
                                          const WorkbookOptions& options)
{
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook) {
        return std::unexpected(cannotBeWritten().arg(QCoreApplication::translate(
            "glimmox::DealWorkbook", "the library could not start it")));
    }
    std::map<std::pair<Shown, bool>, lxw_format*> formats;
    const auto format = [&](Shown shown, bool header) {
        lxw_format*& made = formats[{shown, header}];
        if (!made) {
            made = workbook_add_format(workbook);
            if (header) {
                format_set_bold(made);
            }
            switch (shown) {
            case Shown::money:
                format_set_num_format(made, "$#,##0.00;-$#,##0.00");
                break;
            case Shown::rate:
                format_set_num_format(made, "0.00%");
                break;
            case Shown::ratio:
                format_set_num_format(made, "0.00");
                break;
            case Shown::whole:
                format_set_num_format(made, "0");
                break;
            case Shown::year:
                format_set_num_format(made, "\"Year \"0");
                format_set_bold(made);
                break;
            case Shown::text:
                break;
            }
        }
        return made;
    };
    for (const Sheet& sheet : content.sheets) {
        lxw_worksheet* worksheet =
            workbook_add_worksheet(workbook, sheet.name.toUtf8().constData());
        std::map<int, double> widths;
        for (const Cell& cell : sheet.cells) {
            const auto row = static_cast<lxw_row_t>(cell.row);
            const auto column = static_cast<lxw_col_t>(cell.column);
            lxw_format* shown = format(cell.shown, cell.header);
            if (cell.shown == Shown::text) {
                worksheet_write_string(worksheet, row, column, cell.text.toUtf8().constData(),
                                       shown);
            } else if (cell.formula.isEmpty()) {
                worksheet_write_number(worksheet, row, column, cell.value, shown);
            } else {
                worksheet_write_formula_num(worksheet, row, column,
                                            cell.formula.toUtf8().constData(), shown,
                                            options.cacheFigures ? cell.value : 0);
            }
            widths[cell.column] = std::max(widths[cell.column], cellWidth(cell));
        }
        for (const auto& [column, width] : widths) {
            worksheet_set_column(worksheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), width, nullptr);
        }
        worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(sheet.frozenRows),
                               static_cast<lxw_col_t>(sheet.frozenColumns));
    }
    for (const auto& [name, reference] : content.names) {
        workbook_define_name(workbook, name.constData(), reference.constData());
    }
    if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) {
        return std::unexpected(libraryError(error));
    }
    return {};
}

} // namespace

std::expected<QList<WorkbookFormula>, QString> dealWorkbookFormulas(const Deal& deal)
{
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
    const QString path = folder.filePath(QStringLiteral("deal.xlsx"));
    if (const auto written = writeContent(*content, QFile::encodeName(path), options); !written) {
        return std::unexpected(written.error());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::unexpected(cannotBeWritten().arg(file.errorString()));
    }
    return file.readAll();
}

QString workbookFileName(const Deal& deal)
{
    return documentBaseName(deal) + QStringLiteral(" Workbook.xlsx");
}

std::expected<void, FileError> writeDealWorkbookFile(const QString& path, const Deal& deal)
{
    const auto bytes = dealWorkbook(deal);
    if (!bytes) {
        return std::unexpected(FileError{QString::fromUtf16(writeErrorDomain), 1, bytes.error()});
    }
    return writeFileAtomically(path, *bytes);
}

} // namespace glimmox
