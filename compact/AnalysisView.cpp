/*
 * Works out the investment figures of one deal and shows them as a grid of coloured cards inside a
 * scroll area. The constructor builds the cards once from cardKinds; after that refresh() only
 * rewrites their values and colours, both at construction and whenever setDeal stores another
 * deal. The metric functions are static and depend on nothing but the deal passed in, and
 * glimmoxScore calls them again itself rather than taking the results from refresh(). Cards are
 * found by position, so the order of cardKinds and the indices in refresh() must change together.
 */
#include "compact/AnalysisView.h"

#include "compact/FinancialCalculator.h"
#include "compact/MetricCardView.h"
#include "model/MetricTone.h"
#include "model/Money.h"
#include "widgets/Palette.h"

#include <cmath>
#include <initializer_list>
#include <QCoreApplication>
#include <QGridLayout>
#include <vector>

namespace glimmox::compact {

namespace {

struct Threshold
{
    double atLeast;
    int points;
};

// The points of the first threshold the value reaches; a NaN reaches none.
int points(double value, std::initializer_list<Threshold> thresholds)
{
    // The list must run from the highest threshold down, since the first match wins: 13 against
    // {15, 30}, {12, 25}, {10, 20} gives 25. In ascending order a high value would stop at the
    // lowest entry.
    for (const Threshold& threshold : thresholds) {
        if (value >= threshold.atLeast) {
            return threshold.points;
        }
    }
    return 0;
}

// The yearly amounts without their year numbers, in the calculator's order. irr and npv both read
// this series, so the two always judge the same projection.
std::vector<double> projectedValues(const Deal& deal)
{
    std::vector<double> values;
    for (const CashFlow& flow : FinancialCalculator::calculateProjectedCashFlows(deal)) {
        values.push_back(flow.cashFlow());
    }
    return values;
}

double annualDebtService(const Deal& deal)
{
    return 12 * FinancialCalculator::calculateMonthlyPayment(deal.loanAmount, deal.interestRate,
                                                             deal.loanTerm);
}

struct CardKind
{
    const char* title;
    const char* icon;
};

// The macro only marks a title for translation; the constructor looks it up at run time under the
// same context string. If the two contexts differ, the title stays untranslated.
constexpr CardKind cardKinds[] = {
    {QT_TRANSLATE_NOOP("glimmox::compact::MetricCardView", "Cash-on-Cash Return"), "percent"},
    {QT_TRANSLATE_NOOP("glimmox::compact::MetricCardView", "IRR"), "chart.line.uptrend.xyaxis"},
    {QT_TRANSLATE_NOOP("glimmox::compact::MetricCardView", "NPV"), "dollarsign.circle"},
    {QT_TRANSLATE_NOOP("glimmox::compact::MetricCardView", "Cap Rate"), "building.2"},
    {QT_TRANSLATE_NOOP("glimmox::compact::MetricCardView", "Debt Coverage Ratio"), "shield"},
    {QT_TRANSLATE_NOOP("glimmox::compact::MetricCardView", "Glimmox Score"), "sparkles"},
};

} // namespace

AnalysisView::AnalysisView(const Deal& deal, QWidget* parent)
    : QScrollArea(parent)
    , m_deal(deal)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(tr("Analysis"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setVerticalSpacing(20);
    constexpr int columns = 3;
    for (int column = 0; column < columns; ++column) {
        grid->setColumnStretch(column, 1);
        grid->setColumnMinimumWidth(column, 10);
    }
    int index = 0;
    for (const CardKind& kind : cardKinds) {
        auto* card = new MetricCardView(
            QCoreApplication::translate("glimmox::compact::MetricCardView", kind.title), QString(),
            QColor(), QString::fromLatin1(kind.icon), content);
        // Fills row by row: index 4 lands in row 1, column 1.
        grid->addWidget(card, index / columns, index % columns);
        m_cards.append(card);
        ++index;
    }
    // rowCount() is one past the last row in use, so the spare height goes to an empty row and the
    // cards stay at the top instead of spreading out.
    grid->setRowStretch(grid->rowCount(), 1);
    setWidget(content);
    // Has to come after the loop, because refresh() indexes m_cards without checking its size.
    refresh();
}

void AnalysisView::setDeal(const Deal& deal)
{
    m_deal = deal;
    refresh();
}

void AnalysisView::refresh()
{
    const double cashOnCash = cashOnCashReturn(m_deal);
    const double rate = irr(m_deal);
    const double presentValue = npv(m_deal);
    const double cap = capRate(m_deal);
    const double coverage = debtCoverageRatio(m_deal);
    const std::int64_t score = glimmoxScore(m_deal);

    // A metric that is no finite number shows a dash in red, whatever its sign: an IRR that
    // ran off to infinity is no good result.
    const auto shown = [](double value, const QColor& color) {
        return std::isfinite(value) ? color : palette::red();
    };
    // The compact program's percents and ratios are C-style in every locale: a point as the
    // decimal separator and no grouping, with printf's digits.
    m_cards[0]->setValue(percentText(cashOnCash, 1, QLocale::c()),
                         shown(cashOnCash, cashOnCashColor(cashOnCash)));
    m_cards[1]->setValue(percentText(rate, 1, QLocale::c()), shown(rate, irrColor(rate)));
    m_cards[2]->setValue(wholeDollarText(presentValue),
                         shown(presentValue, npvColor(presentValue)));
    m_cards[3]->setValue(percentText(cap, 1, QLocale::c()),
                         shown(cap, capRateColor(cap, m_deal.purchasePrice)));
    m_cards[4]->setValue(fixedText(coverage, 2, QLocale::c()),
                         shown(coverage, debtCoverageColor(coverage)));
    // The score is a whole number, so it needs no check for a finite value.
    m_cards[5]->setValue(QString::number(score), scoreColor(score));
}

// Vacancy is a percentage of the year's rent, while expenses are already a yearly amount. With
// rent 2,000 a month, vacancy 5 and expenses 6,000: 0.95 × 24,000 − 6,000 = 16,800.
double AnalysisView::netOperatingIncome(const Deal& deal)
{
    return (1 - deal.vacancy / 100) * (12 * deal.monthlyRent) - deal.expenses;
}

double AnalysisView::cashOnCashReturn(const Deal& deal)
{
    // The net operating income less a year of loan payments, set against the down payment alone
    // rather than the whole price.
    const double annualCashFlow =
        (1 - deal.vacancy / 100) * deal.monthlyRent * 12 - annualDebtService(deal) - deal.expenses;
    return FinancialCalculator::calculateCashOnCash(annualCashFlow, deal.downPayment);
}

double AnalysisView::irr(const Deal& deal)
{
    return FinancialCalculator::calculateIRR(projectedValues(deal));
}

double AnalysisView::npv(const Deal& deal)
{
    // The fixed 0.08 puts every deal on the same terms. Changing it also moves the points that
    // glimmoxScore gives for the NPV.
    return FinancialCalculator::calculateNPV(projectedValues(deal), 0.08);
}

double AnalysisView::debtCoverageRatio(const Deal& deal)
{
    const double debtService = annualDebtService(deal);
    // Without a positive debt service the ratio is 0 instead of a division by zero, and it then
    // earns no points in the score. An income of 16,800 over payments of 12,000 gives 1.4.
    return debtService > 0 ? netOperatingIncome(deal) / debtService : 0;
}

double AnalysisView::capRate(const Deal& deal)
{
    return deal.purchasePrice > 0 ? netOperatingIncome(deal) / deal.purchasePrice * 100 : 0;
}

// The top entries add up to 30 + 25 + 20 + 15 + 10 = 100. For example, a cash-on-cash return of 9,
// an IRR of 13, a cap rate of 8.4, an NPV of 12,000 and a ratio of 1.4 earn 15 + 10 + 20 + 8 + 7 =
// 60.
std::int64_t AnalysisView::glimmoxScore(const Deal& deal)
{
    int score =
        points(cashOnCashReturn(deal), {{15, 30}, {12, 25}, {10, 20}, {8, 15}, {6, 10}, {4, 5}});
    score += points(irr(deal), {{20, 25}, {18, 20}, {15, 15}, {12, 10}, {10, 5}});
    if (deal.purchasePrice > 0) {
        score += points(capRate(deal), {{8, 20}, {7, 15}, {6, 10}, {5, 5}});
    }
    score += points(npv(deal), {{50'000, 15}, {25'000, 12}, {10'000, 8}, {0, 4}});
    score += points(debtCoverageRatio(deal), {{1.5, 10}, {1.25, 7}, {1.1, 4}, {1.0, 2}});
    return score;
}

QColor AnalysisView::cashOnCashColor(double value)
{
    return palette::toneColor(metrictone::cashOnCash(value));
}

QColor AnalysisView::irrColor(double value)
{
    return palette::toneColor(metrictone::irr(value));
}

QColor AnalysisView::npvColor(double value)
{
    return palette::toneColor(metrictone::npv(value));
}

QColor AnalysisView::capRateColor(double value, double purchasePrice)
{
    // Written as a negation so that a NaN price counts as missing too.
    if (!(purchasePrice > 0)) {
        return palette::red();
    }
    return palette::toneColor(metrictone::capRate(value));
}

QColor AnalysisView::debtCoverageColor(double value)
{
    return palette::toneColor(metrictone::debtCoverageRatio(value));
}

QColor AnalysisView::scoreColor(std::int64_t score)
{
    return palette::toneColor(metrictone::glimmoxScore(score));
}

} // namespace glimmox::compact
