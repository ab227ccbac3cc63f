/*
 * Drives AnalysisView from the outside and checks what a user would see. A deal enters through the
 * constructor or setDeal, showing the view starts a calculation behind a progress page, and
 * calculationResultChanged announces the outcome: six cards with the further figures below them,
 * or an error page. Some tests let the default calculation run and wait for that signal. Others
 * put their own function in with setCalculation, either to feed exact values or to finish calls in
 * a chosen order through ManualCalculation, whose calls are numbered from 0. A replacement must be
 * in place before the view is first shown, because showing is what makes the first call.
 */
#include "screens/AnalysisView.h"

#include "model/Money.h"
#include "model/WorkPool.h"
#include "screens/MetricCardGrid.h"
#include "screens/MetricCardView.h"
#include "screens/MoreMetricsPanel.h"
#include "screens/TabStatePages.h"
#include "tests/tabs/TabsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <QAccessible>
#include <QFuture>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

// Milliseconds, the longest wait for one result. A wait ends as soon as the result arrives, so the
// large value costs time only when a test fails.
constexpr int resultTimeout = 10000;
// NaN is unequal to itself and fails every ordered comparison. The threshold rows and the test of
// a deal holding NaN rest on both properties.
const double nan = std::numeric_limits<double>::quiet_NaN();

class AnalysisViewTest : public TabsTest
{
protected:
    // Shows the view and waits until a result is on screen.
    static void showAndWait(AnalysisView& view)
    {
        // The spy exists before show, so the signal cannot slip by unseen however early it comes.
        QSignalSpy applied(&view, &AnalysisView::calculationResultChanged);
        view.show();
        // Holds even when the calculation hands back a future that is already finished, as in the
        // threshold test: the view must go through its progress page and take the result later. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(view.progressPage()->isVisible());
        ASSERT_TRUE(applied.wait(resultTimeout));
    }

    // The view's function keeps a reference to manual, not a copy, so manual has to exist whenever
    // the view may start a calculation.
    static void useManual(AnalysisView& view, ManualCalculation& manual)
    {
        view.setCalculation([&manual](const Deal& deal) { return manual(deal); });
    }

    static QString accessibleName(QWidget* widget)
    {
        // Asks Qt's accessibility layer instead of reading the widget's accessibleName property,
        // since the layer may supply a name when the property is empty. A widget without an
        // interface gives an empty text, which then fails the comparison in the test.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }
};

struct CardExpectation
{
    const char* title;
    const char* value;
    const char* color;
    const char* icon;
};

// The cards stand in the order in which the view lists them, because the test pairs the two by
// index.
struct WorkedCase
{
    double interestRate;
    std::array<CardExpectation, 6> cards;
};

// The figures can be checked by hand. Rent after vacancy is 28,500 a year, less 6,000 of expenses
// leaves 22,500, and 22,500 ÷ 300,000 is the cap rate of 7.5 % at both interest rates. At 0 % the
// loan costs 240,000 ÷ 30 = 8,000 a year, so the coverage is 22,500 ÷ 8,000 = 2.81 and the cash
// return 14,500 ÷ 60,000 = 24.2 %.
TEST_F(AnalysisViewTest, WorkedExamplesShowProgressThenSixCards)
{
    const WorkedCase cases[] = {
        {6,
         {{{"Cash-on-Cash Return", "8.7%", "orange", "percent"},
           {"IRR", "20.3%", "green", "chart.line.uptrend.xyaxis"},
           {"NPV", "$36,513", "green", "dollarsign.circle"},
           {"Cap Rate", "7.5%", "green", "building.2"},
           {"Debt Coverage Ratio", "1.30", "green", "shield"},
           {"Glimmox Score", "74", "blue", "sparkles"}}}},
        {0,
         {{{"Cash-on-Cash Return", "24.2%", "green", "percent"},
           {"IRR", "36.6%", "green", "chart.line.uptrend.xyaxis"},
           {"NPV", "$89,392", "green", "dollarsign.circle"},
           {"Cap Rate", "7.5%", "green", "building.2"},
           {"Debt Coverage Ratio", "2.81", "green", "shield"},
           {"Glimmox Score", "95", "purple", "sparkles"}}}},
    };
    for (const WorkedCase& worked : cases) {
        SCOPED_TRACE(testing::Message() << "interest rate " << worked.interestRate);
        AnalysisView view(workedDeal(worked.interestRate));
        view.resize(900, 500);
        // Both texts are already set before the view is shown, so the progress page never appears
        // blank.
        EXPECT_EQ(view.progressPage()->headline(), u"Calculating financial metrics...");
        EXPECT_EQ(view.progressPage()->caption(),
                  u"Complex calculations are running on a background thread");
        view.show();
        ASSERT_TRUE(view.progressPage()->isVisible());
        EXPECT_TRUE(view.cards().isEmpty());
        // Made only after show, so this relies on the result arriving through the event loop,
        // which runs inside wait.
        QSignalSpy applied(&view, &AnalysisView::calculationResultChanged);
        ASSERT_TRUE(applied.wait(resultTimeout));

        EXPECT_FALSE(view.progressPage()->isVisible());
        EXPECT_FALSE(view.errorPage()->isVisible());
        // ASSERT and not EXPECT, because the loop below indexes six cards and would run out of
        // range with fewer.
        ASSERT_EQ(view.cards().size(), 6);
        for (int i = 0; i < 6; ++i) {
            const CardExpectation& expected = worked.cards.at(i);
            MetricCardView* card = view.cards().at(i);
            SCOPED_TRACE(expected.title);
            EXPECT_TRUE(card->isVisible());
            EXPECT_EQ(card->title(), QLatin1StringView(expected.title));
            EXPECT_EQ(card->value(), QLatin1StringView(expected.value));
            EXPECT_EQ(colorName(card->color()), QLatin1StringView(expected.color));
            EXPECT_EQ(card->icon(), QLatin1StringView(expected.icon));
            // What is drawn and what a screen reader reads: two separate texts.
            EXPECT_EQ(card->titleLabel()->text(), card->title());
            EXPECT_EQ(card->valueLabel()->text(), card->value());
            EXPECT_EQ(accessibleName(card->titleLabel()), card->title());
            EXPECT_EQ(accessibleName(card->valueLabel()), card->value());
            // The colour must reach the palette that the label draws with; card->color() alone
            // would not prove that the value is shown in it.
            EXPECT_EQ(card->valueLabel()->palette().color(QPalette::WindowText), card->color());
        }
        // Checked before it is dereferenced. The view records which deal its result belongs to,
        // and after a calculation without a change in between that is the current deal.
        ASSERT_TRUE(view.lastCalculatedDeal().has_value());
        EXPECT_EQ(*view.lastCalculatedDeal(), view.deal());
        render(view, QStringLiteral("analysis-cards-rate-%1").arg(worked.interestRate));
    }
}

// A deal bought outright to check by hand: 100,000 paid, 1,000 rent a month without vacancy,
// 2,400 expenses growing 3 % a year, no appreciation, sold after five years less 6 %.
Deal cashDeal()
{
    // Fields not named here, such as loanTerm and the closing costs, keep the defaults of Deal. A
    // changed default could therefore move the expected figures below.
    return Deal{.name = u"Cash"_qs,
                .purchasePrice = 100000,
                .downPayment = 100000,
                .loanAmount = 0,
                .interestRate = 0,
                .monthlyRent = 1000,
                .vacancy = 0,
                .expenses = 2400,
                .appreciation = 0,
                .holdPeriod = 5};
}

// Each case starts from a fresh cashDeal, alters it through change, and lists in texts just the
// rows it wants checked. A title left out of texts is still expected in the panel, but its value
// is not compared.
struct MoreMetricsCase
{
    const char* what;
    std::function<void(Deal&)> change;
    std::vector<std::pair<const char*, const char*>> texts;
};

// In the first case 9,600 is 12,000 − 2,400, the multiplier 100,000 ÷ 12,000 = 8.33 and the
// break-even 2,400 ÷ 12,000 = 20 %. The equity multiple is (47,258 + 94,000) ÷ 100,000 = 1.41. In
// the second case the multiplier still divides the purchase price, 100,000 ÷ 14,400 = 6.94, not
// the 115,000 invested.
TEST_F(AnalysisViewTest, MoreMetricsShowTheFurtherFiguresBelowTheCards)
{
    // Years 1..5 bring 12,000 − 2,400 × 1.03^(y−1): 47,258.07 in all, and the sale 94,000.
    const MoreMetricsCase cases[] = {
        {"bought outright",
         [](Deal&) {},
         {{"Total Cash Invested", "$100,000"},
          {"Net Operating Income", "$9,600"},
          {"Monthly Cash Flow", "$800"},
          {"Gross Rent Multiplier", "8.33"},
          {"Break-Even Occupancy", "20.0%"},
          {"Equity Multiple", "1.41x"},
          {"Total Profit", "$41,258"},
          {"Sale Proceeds", "$94,000"},
          {"Loan Balance at Sale", "$0"},
          // The yearly cash reinvested at 8 % to the sale: about 149,517 for 100,000, 5 years.
          {"MIRR", "8.4%"}}},
        {"with closing costs, rehab and other income",
         [](Deal& deal) {
             deal.closingCosts = 5000;
             deal.rehabCost = 10000;
             deal.otherMonthlyIncome = 200;
         },
         // 14,400 a year of income: 12,000 of NOI; 72,000 − 12,741.93 + 94,000 back for 115,000.
         {{"Total Cash Invested", "$115,000"},
          {"Net Operating Income", "$12,000"},
          {"Monthly Cash Flow", "$1,000"},
          {"Gross Rent Multiplier", "6.94"},
          {"Break-Even Occupancy", "16.7%"},
          {"Equity Multiple", "1.33x"},
          {"Total Profit", "$38,258"}}},
        {"no income: no multiplier, no break-even",
         [](Deal& deal) { deal.monthlyRent = 0; },
         {{"Gross Rent Multiplier", "\u2014"},
          {"Break-Even Occupancy", "\u2014"},
          {"Net Operating Income", "$-2,400"},
          {"Monthly Cash Flow", "$-200"}}},
    };
    for (const MoreMetricsCase& c : cases) {
        SCOPED_TRACE(c.what);
        Deal deal = cashDeal();
        c.change(deal);
        AnalysisView view(deal);
        view.resize(900, 700);
        showAndWait(view);
        ASSERT_FALSE(view.errorPage()->isVisible()) << view.errorPage()->message().toStdString();
        MoreMetricsPanel* panel = view.moreMetrics();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // Compares the whole list, so a missing, added or reordered row fails, also in the cases
        // that check few values.
        EXPECT_EQ(
            panel->titles(),
            (QStringList{u"Total Cash Invested"_qs, u"Net Operating Income"_qs,
                         u"Monthly Cash Flow"_qs, u"Gross Rent Multiplier"_qs,
                         u"Break-Even Occupancy"_qs, u"Equity Multiple"_qs, u"Total Profit"_qs,
                         u"Sale Proceeds"_qs, u"Loan Balance at Sale"_qs, u"MIRR"_qs}));
        for (const auto& [title, text] : c.texts) {
            // Decoded as UTF-8 because the expected text can be an em dash, which Latin-1 does not
            // hold.
            EXPECT_EQ(panel->valueText(QString::fromUtf8(title)), QString::fromUtf8(text)) << title;
            // Read as one element, title and value.
            QLabel* value = panel->valueLabel(QString::fromUtf8(title));
            ASSERT_NE(value, nullptr);
            // The row around the value label carries the joined name, so title and value are
            // announced together.
            EXPECT_EQ(accessibleName(value->parentWidget()),
                      QString::fromUtf8(title) + u": "_qs + QString::fromUtf8(text));
        }
        // Below the cards, within the view's width.
        const int cardsBottom = view.cards()
                                    .constLast()
                                    ->mapTo(&view, QPoint(0, view.cards().constLast()->height()))
                                    .y();
        // Both positions are mapped into the view's coordinates first, since a card and the panel
        // have different parents or offsets and their own y values need not be comparable.
        EXPECT_GT(panel->mapTo(&view, QPoint(0, 0)).y(), cardsBottom);
        EXPECT_LE(panel->mapTo(&view, QPoint(panel->width(), 0)).x(), view.width());
        // The loop variable is a reference into the array, so the pointer difference is the index
        // of the case, 0 to 2, and each case gets a name of its own.
        render(view, QStringLiteral("analysis-more-metrics-%1").arg(&c - cases));
    }
}

// High rent and a sale far below the loan: the flows −50,000, 461,000 and −216,000 have the
// NPV 0 at about 772.5 % and −50.5 %. The IRR card says so; a deal with one rate has no mark.
TEST_F(AnalysisViewTest, TheIrrCardMarksFlowsWithSeveralRates)
{
    // The flows follow from the deal. Each year brings 480,000 of rent less 950,000 ÷ 50 = 19,000
    // for the loan, so 461,000. After two halvings the sale of 250,000 less 6 % gives 235,000
    // against 912,000 still owed, and 461,000 + 235,000 − 912,000 = −216,000.
    Deal collapsing = examples::severalRatesDeal();
    collapsing.name = u"Collapsing Tower"_qs;
    AnalysisView view(collapsing);
    view.resize(900, 700);
    showAndWait(view);
    ASSERT_FALSE(view.errorPage()->isVisible()) << view.errorPage()->message().toStdString();
    const QList<double>& others = view.calculationResult().otherIrrs();
    ASSERT_EQ(others.size(), 1);
    const double reported = view.calculationResult().irr();
    // Sorting the two rates keeps the test independent of which one the engine reports as the IRR
    // and which one it lists as the other.
    EXPECT_EQ(percentText(std::min(reported, others[0]), 1), u"-50.5%"_qs);
    EXPECT_EQ(percentText(std::max(reported, others[0]), 1), u"772.5%"_qs);
    const QString shownRates[] = {percentText(reported, 1), percentText(others[0], 1)};

    ASSERT_EQ(view.cards().size(), 6);
    MetricCardView* irr = view.cards()[1];
    ASSERT_EQ(irr->title(), u"IRR"_qs);
    EXPECT_EQ(irr->value(), shownRates[0]);
    // isVisibleTo asks whether the label would show if the view does, so a note hidden on its own
    // is told apart from one hidden with its parent.
    EXPECT_TRUE(irr->noteLabel()->isVisibleTo(&view));
    EXPECT_EQ(irr->noteLabel()->text(), u"Several IRRs"_qs);
    const QString explanation = u"The cash flows change sign more than once, so the NPV is 0 at "
                                u"more than one rate. Other IRRs: "_qs +
                                shownRates[1];
    EXPECT_EQ(irr->toolTip(), explanation);
    // The same words go into the tool tip and the accessible description, so the explanation does
    // not depend on hovering with a mouse.
    EXPECT_EQ(irr->accessibleDescription(), explanation);
    for (const MetricCardView* card : view.cards()) {
        if (card != irr) {
            EXPECT_FALSE(card->noteLabel()->isVisibleTo(&view)) << card->title().toStdString();
            EXPECT_TRUE(card->toolTip().isEmpty()) << card->title().toStdString();
        }
    }
    // Financed at the loan's 0 %, reinvested at 8 %: √(461,000 × 1.08 ÷ 266,000) − 1.
    EXPECT_EQ(view.moreMetrics()->valueText(u"MIRR"_qs), u"36.8%"_qs);
    render(view, QStringLiteral("analysis-several-irrs"));

    QSignalSpy applied(&view, &AnalysisView::calculationResultChanged);
    // An ordinary deal after the marked one: note, tool tip and description must all be cleared.
    // The card is looked up again through cards() instead of irr, so the check holds whether or
    // not the view builds new cards.
    view.setDeal(cashDeal());
    ASSERT_TRUE(applied.wait(resultTimeout));
    ASSERT_EQ(view.cards().size(), 6);
    EXPECT_TRUE(view.calculationResult().otherIrrs().isEmpty());
    EXPECT_FALSE(view.cards()[1]->noteLabel()->isVisibleTo(&view));
    EXPECT_TRUE(view.cards()[1]->toolTip().isEmpty());
    EXPECT_TRUE(view.cards()[1]->accessibleDescription().isEmpty());
}

// Sets the figures by hand, since only their sign, their absence and the page being shown matter
// here. Figures not set, such as the equity multiple, must appear as a dash and not as 0.
TEST_F(AnalysisViewTest, MoreMetricsColourCashBySignAndHideWithTheCards)
{
    AnalysisView view(workedDeal(6));
    ManualCalculation manual;
    useManual(view, manual);
    view.show();
    ASSERT_EQ(manual.callCount(), 1);
    EXPECT_FALSE(view.moreMetrics()->isVisible()) << "not while calculating";
    UnderwritingMetrics figures;
    figures.monthlyCashFlow = -12.5;
    figures.totalProfit = 1000;
    manual.finish(0, CalculationResult::success(1, 2, 3, 4, 5, 6, figures));
    QTRY_VERIFY_WITH_TIMEOUT(view.moreMetrics()->isVisible(), resultTimeout);
    MoreMetricsPanel* panel = view.moreMetrics();
    // Money drops its fraction instead of rounding it: −12.5 becomes $-12, as 1,234,567.99 becomes
    // $1,234,567 in the threshold table.
    EXPECT_EQ(panel->valueText(u"Monthly Cash Flow"_qs), u"$-12"_qs);
    EXPECT_EQ(
        colorName(
            panel->valueLabel(u"Monthly Cash Flow"_qs)->palette().color(QPalette::WindowText)),
        u"red"_qs);
    EXPECT_EQ(
        colorName(panel->valueLabel(u"Total Profit"_qs)->palette().color(QPalette::WindowText)),
        u"green"_qs);
    EXPECT_EQ(panel->valueText(u"Equity Multiple"_qs), u"\u2014"_qs) << "absent";

    // Hiding and showing again starts a second calculation for the same deal, which here ends in
    // an error. The panel from the first result must not stay beside the error page.
    view.hide();
    view.show();
    ASSERT_EQ(manual.callCount(), 2);
    manual.finish(1, CalculationResult::error(u"Invalid input: bad"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(view.errorPage()->isVisible(), resultTimeout);
    EXPECT_FALSE(view.moreMetrics()->isVisible());
    // The error page draws its warning symbol once it appears.
    const QList<QLabel*> labels = view.errorPage()->findChildren<QLabel*>();
    const auto symbol = std::find_if(labels.cbegin(), labels.cend(), [](const QLabel* label) {
        return label->accessibleName() == u"Warning"_qs;
    });
    ASSERT_NE(symbol, labels.cend());
    EXPECT_EQ((*symbol)->pixmap().size(), QSize(48, 48));
}

// A panel shown before it has had figures shows every title with "—".
TEST_F(AnalysisViewTest, MoreMetricsShownWithoutFiguresSayTheyHaveNone)
{
    // Stands alone as its own window, without a view that would give it figures.
    MoreMetricsPanel panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QStringList titles = panel.titles();
    ASSERT_EQ(titles.size(), 10);
    for (const QString& title : titles) {
        ASSERT_NE(panel.valueLabel(title), nullptr) << title.toStdString();
        EXPECT_TRUE(panel.valueLabel(title)->isVisible()) << title.toStdString();
        EXPECT_EQ(panel.valueText(title), u"\u2014"_qs) << title.toStdString();
    }
}

// Which card a row of the threshold table fills, and the result that carries its value.
enum class Metric
{
    // The order is that of the cards: the threshold test casts a Metric to an index into cards(),
    // so cashOnCash must be 0 and score 5. Reordering these would check the wrong card.
    cashOnCash,
    irr,
    npv,
    capRate,
    debtCoverage,
    score
};

// The other five figures are 0, so a row tests one card by itself. The score is cast to an
// integer, which is undefined for NaN or infinity, so rows with those values must name another
// metric; pick then passes 0 to the cast.
CalculationResult resultWith(Metric metric, double value)
{
    const auto pick = [&](Metric m) { return m == metric ? value : 0.0; };
    return CalculationResult::success(
        pick(Metric::cashOnCash), pick(Metric::irr), pick(Metric::npv), pick(Metric::capRate),
        pick(Metric::debtCoverage), static_cast<std::int64_t>(pick(Metric::score)));
}

struct ThresholdCase
{
    Metric metric;
    double value;
    const char* text;
    const char* color;
};

// The limits of the first five metrics are exclusive and those of the score inclusive: a cash
// return of exactly 10 is still orange, while a score of exactly 80 is purple. NaN exceeds no
// limit and so ends red, whereas infinity exceeds them all and is green although its text is a
// dash. Percentages are rounded for display, 7.46 to 7.5 %, but coloured by the unrounded value.
TEST_F(AnalysisViewTest, CardTextsAndColoursFollowTheThresholds)
{
    // Finite but far beyond a 64-bit integer. The NPV card shows a dash for it, as for NaN, yet
    // colours it green because it is above 0.
    const double huge = 1e30;
    const double inf = std::numeric_limits<double>::infinity();
    const ThresholdCase cases[] = {
        {Metric::cashOnCash, 10.5, "10.5%", "green"},
        {Metric::cashOnCash, 10, "10.0%", "orange"},
        {Metric::cashOnCash, 10.04, "10.0%", "green"}, // rounded text, unrounded test
        {Metric::cashOnCash, 5.01, "5.0%", "orange"},
        {Metric::cashOnCash, 5, "5.0%", "red"},
        {Metric::cashOnCash, -3.25, "-3.2%", "red"},
        {Metric::cashOnCash, nan, "\u2014", "red"},
        {Metric::irr, 15.01, "15.0%", "green"},
        {Metric::irr, 15, "15.0%", "orange"},
        {Metric::irr, 10, "10.0%", "red"},
        {Metric::irr, 12, "12.0%", "orange"},
        {Metric::irr, inf, "\u2014", "green"},
        {Metric::npv, 0.01, "$0", "green"},
        {Metric::npv, 0, "$0", "red"},
        {Metric::npv, -12.5, "$-12", "red"},
        {Metric::npv, 1234567.99, "$1,234,567", "green"},
        {Metric::npv, nan, "$\u2014", "red"},
        {Metric::npv, huge, "$\u2014", "green"},
        {Metric::capRate, 6.01, "6.0%", "green"},
        {Metric::capRate, 6, "6.0%", "orange"},
        {Metric::capRate, 7.46, "7.5%", "green"},
        {Metric::capRate, 4, "4.0%", "red"},
        {Metric::capRate, -inf, "\u2014", "red"},
        {Metric::debtCoverage, 1.2501, "1.25", "green"},
        {Metric::debtCoverage, 1.25, "1.25", "orange"},
        {Metric::debtCoverage, 1.3, "1.30", "green"},
        {Metric::debtCoverage, 1, "1.00", "red"},
        {Metric::debtCoverage, 1.001, "1.00", "orange"},
        {Metric::debtCoverage, inf, "\u2014", "green"},
        {Metric::debtCoverage, nan, "\u2014", "red"},
        {Metric::score, 100, "100", "purple"},
        {Metric::score, 80, "80", "purple"},
        {Metric::score, 79, "79", "blue"},
        {Metric::score, 60, "60", "blue"},
        {Metric::score, 59, "59", "orange"},
        {Metric::score, 40, "40", "orange"},
        {Metric::score, 39, "39", "red"},
        {Metric::score, 0, "0", "red"},
    };
    AnalysisView view(workedDeal(6));
    std::optional<CalculationResult> next;
    // Every call hands out what next holds at that moment. It must be filled before the view is
    // shown, because dereferencing an empty optional is undefined.
    view.setCalculation([&next](const Deal&) { return QtFuture::makeReadyFuture(*next); });
    view.resize(900, 500);
    for (const ThresholdCase& row : cases) {
        SCOPED_TRACE(testing::Message()
                     << "metric " << static_cast<int>(row.metric) << " value " << row.value);
        next = resultWith(row.metric, row.value);
        // Showing a widget that is already visible does nothing, so without this the second row
        // would never start a calculation and the wait would time out.
        view.hide();
        showAndWait(view);
        ASSERT_EQ(view.cards().size(), 6);
        const MetricCardView* card = view.cards().at(static_cast<int>(row.metric));
        EXPECT_EQ(card->value(), QString::fromUtf8(row.text));
        EXPECT_EQ(colorName(card->color()), QLatin1StringView(row.color));
    }
}

// One deal fails the validation of its input and the other a division, since a down payment of 0
// leaves no investment to divide by. Both must reach the page with the engine's wording unchanged.
TEST_F(AnalysisViewTest, FailedCalculationShowsTheEngineMessageAndRetries)
{
    Deal unnamed = workedDeal(6);
    unnamed.name.clear();
    Deal noDownPayment = workedDeal(6);
    noDownPayment.downPayment = 0;
    const std::pair<Deal, const char*> cases[] = {
        {unnamed, "Invalid input: Deal name cannot be empty"},
        {noDownPayment, "Division by zero: Initial investment must be greater than zero"},
    };
    for (const auto& [deal, message] : cases) {
        SCOPED_TRACE(message);
        AnalysisView view(deal);
        view.resize(700, 450);
        showAndWait(view);
        EXPECT_TRUE(view.errorPage()->isVisible());
        EXPECT_TRUE(view.cards().isEmpty());
        EXPECT_EQ(view.errorPage()->title(), u"Calculation Error");
        EXPECT_EQ(view.errorPage()->message(), QLatin1StringView(message));
        EXPECT_EQ(view.errorPage()->retryButton()->text(), u"Retry Calculation");
        render(view, QStringLiteral("analysis-error"));

        // Created after the first result, so both spies count the retry alone.
        QSignalSpy started(&view, &AnalysisView::calculationStarted);
        QSignalSpy applied(&view, &AnalysisView::calculationResultChanged);
        QTest::mouseClick(view.errorPage()->retryButton(), Qt::LeftButton);
        // Read without running the event loop: the click itself must start the calculation and
        // bring the progress page back.
        EXPECT_EQ(started.count(), 1);
        EXPECT_TRUE(view.progressPage()->isVisible());
        ASSERT_TRUE(applied.wait(resultTimeout));
        // The deal has not changed, so the retry fails in the same way and the error page must
        // return after the progress page.
        EXPECT_TRUE(view.errorPage()->isVisible());
        EXPECT_EQ(view.errorPage()->message(), QLatin1StringView(message));
    }
}

TEST_F(AnalysisViewTest, GoodCardsAreNotKeptWhenALaterCalculationFails)
{
    AnalysisView view(workedDeal(6));
    showAndWait(view);
    ASSERT_EQ(view.cards().size(), 6);
    Deal broken = workedDeal(6);
    broken.holdPeriod = 0;
    QSignalSpy applied(&view, &AnalysisView::calculationResultChanged);
    // The view is visible, so the new deal is calculated at once. The six good cards have to go
    // when it fails, or they would pass for the figures of the broken deal.
    view.setDeal(broken);
    ASSERT_TRUE(applied.wait(resultTimeout));
    EXPECT_TRUE(view.cards().isEmpty());
    EXPECT_EQ(view.errorPage()->message(),
              u"Invalid input: Hold period must be between 1 and 50 years");
}

// Counts calls to pin down what starts a calculation: appearing, or receiving a different deal
// while visible. Call numbers passed to finish and dealOf are one less than the count, so the
// third call is number 2.
TEST_F(AnalysisViewTest, RecalculatesOnAppearanceAndOnANewDealOnly)
{
    ManualCalculation manual;
    const Deal first = workedDeal(6);
    const Deal second = workedDeal(0);
    AnalysisView view(first);
    useManual(view, manual);
    EXPECT_EQ(manual.callCount(), 0) << "nothing runs before the tab appears";

    view.resize(700, 450);
    view.show();
    ASSERT_EQ(manual.callCount(), 1);
    render(view, QStringLiteral("analysis-progress"));
    EXPECT_TRUE(view.progressPage()->isVisible());
    manual.finish(0, resultWith(Metric::score, 74));
    QTRY_VERIFY(!view.cards().isEmpty());

    // A separate object with equal fields, so the view has to compare deals by value and not by
    // identity.
    Deal copy = first;
    view.setDeal(copy);
    EXPECT_EQ(manual.callCount(), 1) << "the same deal value again";

    view.hide();
    view.show();
    EXPECT_EQ(manual.callCount(), 2) << "the tab appeared again";
    EXPECT_TRUE(view.progressPage()->isVisible());
    // No wait follows, so the next setDeal has to start a calculation whether or not this result
    // has been shown yet.
    manual.finish(1, resultWith(Metric::score, 74));

    view.setDeal(second);
    ASSERT_EQ(manual.callCount(), 3) << "a different deal";
    EXPECT_EQ(manual.dealOf(2), second);
    manual.finish(2, resultWith(Metric::score, 95));
    QTRY_VERIFY(!view.cards().isEmpty());

    view.hide();
    Deal third = workedDeal(3);
    // Only remembered while the view is hidden. Showing it then makes a single call, with the
    // third deal.
    view.setDeal(third);
    EXPECT_EQ(manual.callCount(), 3) << "a hidden tab waits until it appears";
    view.show();
    ASSERT_EQ(manual.callCount(), 4);
    EXPECT_EQ(manual.dealOf(3), third);
}

// A deal with NaN in it does not equal its own copy. A view that skips equal deals therefore
// calculates it each time, and one that dropped results by a plain comparison of deals would wait
// on the progress page for ever.
TEST_F(AnalysisViewTest, ADealHoldingNaNIsCalculatedEveryTimeAndItsResultShown)
{
    Deal broken = workedDeal(6);
    broken.monthlyRent = nan;
    AnalysisView view(workedDeal(6));
    showAndWait(view);
    QSignalSpy started(&view, &AnalysisView::calculationStarted);
    QSignalSpy applied(&view, &AnalysisView::calculationResultChanged);
    view.setDeal(broken);
    ASSERT_TRUE(applied.wait(resultTimeout));
    EXPECT_EQ(view.errorPage()->message(),
              u"Invalid input: Monthly rent must be between $0 and $1M");
    view.setDeal(broken);
    // One start for each of the two setDeal calls, the first calculation having ended before the
    // spy was made.
    EXPECT_EQ(started.count(), 2);
    ASSERT_TRUE(applied.wait(resultTimeout));
    EXPECT_TRUE(view.errorPage()->isVisible());
}

// The calls are, in order, number 0 for the first deal, 1 to 3 for the second and 4 for the first
// again. Each result has its own score, so the score card tells which one is on screen.
TEST_F(AnalysisViewTest, OverlappingCalculationsNeverShowAnotherDealsNumbers)
{
    ManualCalculation manual;
    const Deal first = workedDeal(6);
    const Deal second = workedDeal(0);
    AnalysisView view(first);
    useManual(view, manual);
    view.show();
    view.setDeal(second);
    ASSERT_EQ(manual.callCount(), 2);

    // The second deal's result comes first, the first deal's late: the late one is stale.
    manual.finish(1, resultWith(Metric::score, 95));
    QTRY_VERIFY(!view.cards().isEmpty());
    manual.finish(0, resultWith(Metric::score, 74));
    // That nothing changes cannot be waited for as a condition, so the event loop gets a short
    // time in which a wrongly accepted result would show up.
    QTest::qWait(20);
    EXPECT_EQ(view.cards().at(5)->value(), u"95");
    EXPECT_EQ(*view.lastCalculatedDeal(), second);

    // Two calculations of the shown deal: the one that completes last decides.
    view.hide();
    view.show();
    view.hide();
    view.show();
    ASSERT_EQ(manual.callCount(), 4);
    manual.finish(3, resultWith(Metric::score, 60));
    QTRY_VERIFY(!view.cards().isEmpty());
    // Call 2 began before call 3 but finishes after it, and both belong to the shown deal. Its 61
    // therefore replaces the 60.
    manual.finish(2, resultWith(Metric::score, 61));
    QTRY_COMPARE(view.cards().at(5)->value(), u"61");

    // Back to the deal whose result is on hand while another deal's calculation runs: its
    // own numbers come back at once, and the other result is dropped.
    view.setDeal(first);
    ASSERT_EQ(manual.callCount(), 5);
    view.setDeal(second);
    EXPECT_EQ(manual.callCount(), 5);
    EXPECT_EQ(view.cards().at(5)->value(), u"61");
    manual.finish(4, resultWith(Metric::score, 10));
    QTest::qWait(20);
    EXPECT_EQ(view.cards().at(5)->value(), u"61");
    EXPECT_EQ(*view.lastCalculatedDeal(), second);
}

// Has no expectation after the view is gone: the test passes when delivering the late results
// touches no deleted object.
TEST_F(AnalysisViewTest, AResultForADeletedViewIsDropped)
{
    ManualCalculation manual;
    auto view = std::make_unique<AnalysisView>(workedDeal(6));
    useManual(*view, manual);
    view->show();
    ASSERT_EQ(manual.callCount(), 1);
    // The view must be destroyed before finish, otherwise the result would arrive at a living
    // view.
    view.reset();
    manual.finish(0, resultWith(Metric::score, 74));
    QTest::qWait(20);

    // The same with the engine: the view goes while the pool still works for it.
    for (int i = 0; i < 20; ++i) {
        // The rate runs through 0 to 6. Each view is destroyed at the end of its round, while its
        // calculation may still be queued or running.
        auto engineView = std::make_unique<AnalysisView>(workedDeal(i % 7));
        engineView->show();
    }
    // First the pool finishes its work, then the event loop below delivers what that work posted,
    // so a late delivery falls within this test.
    workPool()->waitForDone();
    QTest::qWait(20);
}

// Three adaptive definitions share the width; each fits as many 200 to 400 pixel columns as
// its share allows, so there is always a multiple of three columns, and a narrow view keeps
// three columns of the minimum width.
TEST_F(AnalysisViewTest, CardsFillThreeDefinitionsOfColumnsOf200To400)
{
    // At 1,250 a third of the width is under 417 pixels, too little for two columns of 200 once
    // the gaps are taken off, while 1,300 is enough and gives 2 × 3 = 6. At 2,000 each third holds
    // three columns. At 260 the three minimum columns are wider than the view itself.
    const std::pair<int, int> cases[] = {{260, 3},  {700, 3},  {1000, 3}, {1250, 3},
                                         {1300, 6}, {1600, 6}, {2000, 9}};
    AnalysisView view(workedDeal(6));
    showAndWait(view);
    for (const auto& [width, columns] : cases) {
        SCOPED_TRACE(width);
        view.resize(width, 600);
        // Resizing only posts the new layout; the geometry read below is old until those events
        // have been handled.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(1);
        // An ASSERT because the loop below uses columns to find the card above and the start of
        // each row.
        ASSERT_EQ(view.cardGrid()->columnCount(), columns);
        const QList<MetricCardView*>& cards = view.cards();
        for (int i = 0; i < cards.size(); ++i) {
            EXPECT_GE(cards.at(i)->width(), MetricCardGrid::minimumColumnWidth);
            EXPECT_LE(cards.at(i)->width(), MetricCardGrid::maximumColumnWidth);
            if (i % columns != 0) {
                EXPECT_EQ(cards.at(i)->y(), cards.at(i - 1)->y());
                // right() is the last pixel inside the card, x + width − 1, so a greater x means
                // the two cards do not overlap.
                EXPECT_GT(cards.at(i)->x(), cards.at(i - 1)->geometry().right());
            } else if (i > 0) {
                // The first card of a later row sits under the card one full row back. bottom() is
                // likewise the last pixel inside, hence the + 1 before the spacing.
                EXPECT_EQ(cards.at(i)->y(), cards.at(i - columns)->geometry().bottom() + 1 +
                                                MetricCardGrid::rowSpacing);
            }
        }
        // The definitions share the width equally, so the grid sits centred.
        const int lastInRow = std::min<int>(columns, static_cast<int>(cards.size())) - 1;
        // Only a full first row can be checked for centring. With nine columns the six cards leave
        // three places empty, and at 260 the grid is wider than the view.
        if (lastInRow == columns - 1 && width >= 700) {
            const int leftGap = cards.first()->x();
            const int rightGap =
                view.cardGrid()->geometry().right() - cards.at(lastInRow)->geometry().right();
            // The few pixels allowed take up the rounding when widths are divided into whole
            // pixels.
            EXPECT_NEAR(leftGap, rightGap, 3);
        }
        render(view, QStringLiteral("analysis-cards-%1").arg(width));
    }
}

} // namespace
