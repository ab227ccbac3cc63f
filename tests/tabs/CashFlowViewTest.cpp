/*
 * Drives a CashFlowView with worked deals and checks what its chart, table, progress page and
 * error page then show. The expected figures were worked out by hand and are read back through the
 * table model, the chart's geometry getters and the accessibility interface. A view projects when
 * it is shown or when it gets a different deal while visible, so a test has to call show() before
 * it reads figures. The projection is finished when show() or setDeal() returns, which is why
 * figures are read without waiting. Tests that measure pixels first deliver the posted layout
 * events.
 */
#include "screens/CashFlowView.h"

#include "screens/CashFlowChart.h"
#include "screens/TabStatePages.h"
#include "tests/support/ChartGeometry.h"
#include "tests/tabs/TabsTestSupport.h"

#include <limits>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

using CashFlowViewTest = TabsTest;

// What one year must look like in both places that show it. The chart and the table are checked
// against separate fields, so either can fail on its own. Colours are the names that colorName()
// returns.
struct YearExpectation
{
    const char* barLabel;
    const char* barColor;
    const char* annual;
    const char* annualColor;
    // The running total up to this year. Fractions are cut, not rounded: -30,325 plus 15,870.25 is
    // -14,454.75 and reads $-14,454, and adding 16,586.36 gives 2,131.61, which reads $2,131.
    const char* cumulative;
    const char* cumulativeColor;
};

// The interest-free worked example: -60,000 down, then 14,500, 15,175, 15,870.25,
// 16,586.36 and, with the sale that repays the 200,000 still owed, 144,239.24.
constexpr YearExpectation interestFree[] = {
    {"$-60,000", "red", "$-60,000", "red", "$-60,000", "red"},
    {"$14,500", "green", "$14,500", "green", "$-45,500", "red"},
    {"$15,175", "green", "$15,175", "green", "$-30,325", "red"},
    {"$15,870", "green", "$15,870", "green", "$-14,454", "red"},
    {"$16,586", "green", "$16,586", "green", "$2,131", "green"},
    {"$144,239", "green", "$144,239", "green", "$146,370", "green"},
};

// Asks the model for its display text, so the result does not depend on scrolling or painting. The
// row number equals the year, because row 0 is the purchase.
QString cellText(const CashFlowView& view, int row, int column)
{
    return view.table()->model()->index(row, column).data().toString();
}

// A cell without a foreground colour yields an invalid QColor, which then fails the comparison
// with an expected name.
QString cellColor(const CashFlowView& view, int row, int column)
{
    return colorName(
        view.table()->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>());
}

QString headerText(const CashFlowView& view, int column)
{
    return view.table()->model()->headerData(column, Qt::Horizontal).toString();
}

// What a screen reader reads for a cell of the table.
QString accessibleCellText(QTableView* table, int row, int column)
{
    // Qt's accessibility cache owns the returned interface, so it must not be deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
    // An empty text makes the caller's comparison fail with a readable message, where going on
    // would dereference null.
    if (!face || !face->tableInterface()) {
        return {};
    }
    QAccessibleInterface* cellFace = face->tableInterface()->cellAt(row, column);
    return cellFace ? cellFace->text(QAccessible::Name) : QString();
}

// A hold of five years gives six entries, since the purchase counts as year 0.
TEST_F(CashFlowViewTest, FiveYearHoldShowsSixBarsAndSixRows)
{
    CashFlowView view(workedDeal(0));
    view.resize(800, 600);
    view.show();
    // No events are processed after show(), so this also requires that the projection runs within
    // it. Stopping here keeps a failed calculation from being reported as dozens of wrong cells.
    ASSERT_FALSE(view.isCalculating());
    ASSERT_FALSE(view.calculationError());
    render(view, QStringLiteral("cashflow-projection"));

    const CashFlowChart* chart = view.chart();
    ASSERT_EQ(chart->groupCount(), 6);
    ASSERT_EQ(view.table()->model()->rowCount(), 6);
    EXPECT_EQ(headerText(view, 0), u"Year");
    EXPECT_EQ(headerText(view, 1), u"Annual Cash Flow");
    EXPECT_EQ(headerText(view, 2), u"Cumulative Cash Flow");
    // The same index picks the chart group, the table row and the expected entry, so all three
    // must start at the purchase.
    for (int year = 0; year < 6; ++year) {
        SCOPED_TRACE(year);
        const YearExpectation& expected = interestFree[year];
        EXPECT_EQ(chart->valueLabel(year), QLatin1StringView(expected.barLabel));
        EXPECT_EQ(chart->yearLabel(year), QStringLiteral("Yr %1").arg(year));
        EXPECT_EQ(colorName(chart->barColor(year)), QLatin1StringView(expected.barColor));

        EXPECT_EQ(cellText(view, year, 0), QStringLiteral("Year %1").arg(year));
        EXPECT_EQ(cellText(view, year, 1), QLatin1StringView(expected.annual));
        EXPECT_EQ(cellColor(view, year, 1), QLatin1StringView(expected.annualColor));
        EXPECT_EQ(cellText(view, year, 2), QLatin1StringView(expected.cumulative));
        EXPECT_EQ(cellColor(view, year, 2), QLatin1StringView(expected.cumulativeColor));
        // The accessible texts are compared with the same strings as the visible cells, so a
        // screen reader user gets the same figures.
        EXPECT_EQ(accessibleCellText(view.table(), year, 0), QStringLiteral("Year %1").arg(year));
        EXPECT_EQ(accessibleCellText(view.table(), year, 2),
                  QLatin1StringView(expected.cumulative));
    }
}

TEST_F(CashFlowViewTest, AmountsAlignRightUnderTheirHeadersInRowsAsTallAsTheirText)
{
    CashFlowView view(workedDeal(0));
    view.resize(800, 600);
    view.show();
    QTableView* table = view.table();
    const QAbstractItemModel* model = table->model();
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        const int side = column == 0 ? Qt::AlignLeft : Qt::AlignRight;
        // The mask drops vertical flags such as Qt::AlignVCenter, which would otherwise make the
        // comparison with a purely horizontal flag fail.
        const auto alignment = [](const QVariant& value) {
            return int(value.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask);
        };
        EXPECT_EQ(alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)),
                  side);
        EXPECT_EQ(alignment(model->index(1, column).data(Qt::TextAlignmentRole)), side);
    }
    EXPECT_FALSE(table->showGrid());
    // The limit is tied to the font's height, so it holds for whatever font the test machine uses.
    EXPECT_LE(table->rowHeight(1), table->fontMetrics().height() + 10);
}

// The loan-free worked example puts 60,000 down and ends with a sale year of 352,239: the
// chart scales to it, the purchase hangs below the zero line, and the bars share the width of the
// tab.
TEST_F(CashFlowViewTest, TheTallestBarFitsAndThePurchaseHangsBelowZero)
{
    Deal deal = workedDeal(0);
    // The down payment stays at 60,000, so the purchase bar does not change. The last year rises
    // from 144,239.24 by the 8,000 of yearly payments and the 200,000 of remaining debt that are
    // no longer due, which makes 352,239.24.
    deal.loanAmount = 0;
    CashFlowView view(deal);
    view.resize(800, 600);
    view.show();
    // Layout requests are posted events. Without delivering them the chart could still have a size
    // from before the layout, and the geometry below would be meaningless.
    QCoreApplication::sendPostedEvents();
    render(view, QStringLiteral("cashflow-no-loan"));
    const CashFlowChart* chart = view.chart();
    ASSERT_EQ(chart->groupCount(), 6);
    // QScrollArea puts its widget inside a viewport, so the area is the chart's grandparent. The
    // cast gives null if the chart is ever nested differently.
    auto* area = qobject_cast<QScrollArea*>(chart->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->height(), 200);
    glimmox::chartcheck::expectChartReads(*chart, "800 x 600");

    const QRect purchase = chart->barRect(0, 0);
    const QRect sale = chart->barRect(5, 0);
    EXPECT_EQ(purchase.top(), chart->zeroY());
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, so one more pixel
    // reaches the zero line.
    EXPECT_EQ(sale.bottom() + 1, chart->zeroY());
    // Heights in proportion to the amounts, to the rounding of a pixel.
    EXPECT_NEAR(sale.height() / chart->scale(), 352239.24, 1 / chart->scale());
    // The scale is in pixels per dollar: dividing a height by it gives back the amount, and 1 /
    // scale is what one pixel is worth, hence the tolerance.
    EXPECT_NEAR(purchase.height() / chart->scale(), 60000, 1 / chart->scale());
    EXPECT_GT(sale.height(), chart->plotRect().height() / 2) << "the tallest bar uses the height";

    // No scrolling: the groups spread over the whole plot, wider than their minimum.
    EXPECT_EQ(chart->width(), area->viewport()->width());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    // A twelfth of the width is half of one of the six groups. The last label, centred in its
    // group, must end within that distance of the plot's right edge.
    EXPECT_GE(chart->yearLabelRect(5).right(), chart->plotRect().right() - chart->width() / 12);
    EXPECT_GT(chart->barWidth(), CashFlowChart::minimumBarWidth);

    // A y axis of round amounts with thousands separators, from below the purchase to above
    // the sale.
    const QList<double> ticks = chart->axisTicks();
    ASSERT_GE(ticks.size(), 3);
    EXPECT_LE(ticks.first(), -60000);
    EXPECT_GE(ticks.last(), 352239.24);
    EXPECT_EQ(chart->axisLabel(100000), u"$100,000");
}

// Thirty years of labels do not fit 1300 pixels side by side: every other one goes a line up
// and the years still share the width. At 600 pixels even staggered labels would meet: the
// chart grows to the width at which they do not, and scrolls.
TEST_F(CashFlowViewTest, ALongHoldStaggersItsLabelsAndScrollsOnlyWhenTheyStillDoNotFit)
{
    Deal deal = workedDeal(6);
    deal.holdPeriod = 30;
    CashFlowView view(deal);
    view.resize(1300, 500);
    view.show();
    QCoreApplication::sendPostedEvents();
    render(view, QStringLiteral("cashflow-long-hold"));
    const CashFlowChart* chart = view.chart();
    // The purchase plus thirty years. At 1300 pixels a group gets at most about 42 pixels, at 600
    // about 19 and at 2400 about 77, which is why the three widths lead to three different
    // layouts.
    ASSERT_EQ(chart->groupCount(), 31);
    auto* area = qobject_cast<QScrollArea*>(chart->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(chart->width(), area->viewport()->width()) << "no scrolling";
    // Years 1 and 2 are neighbours, so different tops mean that one of the two labels was moved to
    // the other line.
    EXPECT_NE(chart->valueLabelRect(1).top(), chart->valueLabelRect(2).top()) << "staggered";
    glimmox::chartcheck::expectChartReads(*chart, "staggered at 1300");

    view.resize(600, 500);
    QCoreApplication::sendPostedEvents();
    render(view, QStringLiteral("cashflow-long-hold-scrolled"));
    EXPECT_GT(chart->width(), area->viewport()->width());
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    // The chart stops shrinking at its minimum size hint; from there on the scroll area has to
    // scroll.
    EXPECT_EQ(chart->width(), chart->minimumSizeHint().width());
    EXPECT_GE(chart->barWidth(), CashFlowChart::minimumBarWidth);
    glimmox::chartcheck::expectChartReads(*chart, "scrolled at 600");

    // The same view is widened again, so the staggering and the scrolling must both be undone when
    // there is room.
    view.resize(2400, 500);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(chart->width(), area->viewport()->width());
    EXPECT_EQ(chart->valueLabelRect(1).top(), chart->valueLabelRect(2).top())
        << "room enough: side by side";
    glimmox::chartcheck::expectChartReads(*chart, "side by side at 2400");
}

TEST_F(CashFlowViewTest, LabelsAndColoursOfUnusualValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double cashFlow;
        const char* label;
        const char* color;
        bool drawn;
    };
    // Negative zero counts as zero and shows no minus sign. Fractions are cut towards zero, so
    // -600.9 reads $-600. NaN has a dash, red and no bar, while 1e300 has a dash but keeps its
    // bar. In true proportion 4,000 would be far below a pixel beside 1e300, yet its bar must not
    // be empty.
    const Case cases[] = {
        {4000, "$4,000", "green", true},  {25000, "$25,000", "green", true},
        {0, "$0", "green", false},        {-0.0, "$0", "green", false},
        {-600.9, "$-600", "red", true},   {-240000, "$-240,000", "red", true},
        {nan, "$\u2014", "red", false},   {1e300, "$\u2014", "green", true},
        {-1e300, "$\u2014", "red", true},
    };
    // The chart is used without a view around it and is not shown; its geometry must follow from
    // resize() and setCashFlows() alone.
    CashFlowChart chart;
    chart.resize(900, 200);
    QList<CashFlow> rows;
    for (const Case& row : cases) {
        // The row is built before it is appended, so rows.size() is its own index: 0 for the first
        // row, 1 for the second.
        rows.append(CashFlow(rows.size(), row.cashFlow, row.cashFlow));
    }
    chart.setCashFlows(rows);
    ASSERT_EQ(chart.groupCount(), std::ssize(cases));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(chart.valueLabel(i), QString::fromUtf8(cases[i].label));
        EXPECT_EQ(colorName(chart.barColor(i)), QLatin1StringView(cases[i].color));
        EXPECT_EQ(!chart.barRect(i, 0).isEmpty(), cases[i].drawn);
    }
    glimmox::chartcheck::expectChartReads(chart, "unusual values");
    EXPECT_TRUE(chart.accessibleDescription().startsWith(u"Yr 0: $4,000; Yr 1: $25,000"));
}

// Zero belongs to the green side in the bar and in the cumulative column, so red begins strictly
// below zero.
TEST_F(CashFlowViewTest, NoDownPaymentStartsAtAGreenZero)
{
    Deal deal = workedDeal(6);
    deal.downPayment = 0;
    CashFlowView view(deal);
    view.show();
    ASSERT_FALSE(view.calculationError());
    EXPECT_EQ(cellText(view, 0, 2), u"$0");
    EXPECT_EQ(cellColor(view, 0, 2), u"green");
    EXPECT_EQ(colorName(view.chart()->barColor(0)), u"green");
}

TEST_F(CashFlowViewTest, ProgressUntilTheFirstProjection)
{
    CashFlowView view(workedDeal(6));
    EXPECT_TRUE(view.isCalculating());
    // isHidden() tells whether the page itself was hidden. isVisible() would be false here in any
    // case, because the view around it has not been shown yet.
    EXPECT_FALSE(view.progressPage()->isHidden());
    EXPECT_EQ(view.progressPage()->headline(), u"Calculating cash flow projections...");
    EXPECT_EQ(view.progressPage()->caption(), u"Processing complex financial calculations");
    render(view, QStringLiteral("cashflow-progress"));
    view.show();
    EXPECT_FALSE(view.isCalculating());
    EXPECT_FALSE(view.progressPage()->isVisible());
}

// A hold period of 0 lies just outside the accepted range of 1 to 50, so the projection fails for
// this deal however often it is retried.
TEST_F(CashFlowViewTest, FailedProjectionShowsTheMessageAndRetries)
{
    Deal broken = workedDeal(6);
    broken.holdPeriod = 0;
    CashFlowView view(broken);
    view.resize(700, 450);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(view.errorPage()->isVisible());
    EXPECT_EQ(view.errorPage()->title(), u"Cash Flow Calculation Error");
    EXPECT_EQ(view.errorPage()->message(),
              u"Invalid input: Hold period must be between 1 and 50 years");
    render(view, QStringLiteral("cashflow-error"));

    // The spy is created after the first failure, so it counts the retry alone.
    QSignalSpy projected(&view, &CashFlowView::projectionFinished);
    QTest::mouseClick(view.errorPage()->retryButton(), Qt::LeftButton);
    // The signal reports the end of a projection, whether it succeeded or failed. It has arrived
    // by the time the click returns.
    EXPECT_EQ(projected.count(), 1);
    EXPECT_TRUE(view.errorPage()->isVisible());

    view.setDeal(workedDeal(6));
    EXPECT_FALSE(view.errorPage()->isVisible());
    EXPECT_EQ(view.table()->model()->rowCount(), 6);
}

// Becoming visible starts a projection even for an unchanged deal, whereas setDeal() compares by
// value and ignores an equal one. The counts build up through the test: 0 while hidden, 1 after
// the first show, 2 after the second and 3 after a new deal.
TEST_F(CashFlowViewTest, ReprojectsOnAppearanceAndOnANewDealOnly)
{
    const Deal first = workedDeal(6);
    CashFlowView view(first);
    QSignalSpy projected(&view, &CashFlowView::projectionFinished);
    view.setDeal(workedDeal(0));
    view.setDeal(first);
    EXPECT_EQ(projected.count(), 0) << "nothing runs before the tab appears";
    view.show();
    EXPECT_EQ(projected.count(), 1);

    Deal copy = first;
    view.setDeal(copy);
    EXPECT_EQ(projected.count(), 1) << "the same deal value again";
    view.hide();
    view.show();
    EXPECT_EQ(projected.count(), 2) << "the tab appeared again";
    view.setDeal(workedDeal(0));
    EXPECT_EQ(projected.count(), 3) << "a different deal";
    EXPECT_EQ(cellText(view, 5, 1), u"$144,239");
}

TEST_F(CashFlowViewTest, BackToTheLastGoodDealShowsItsRowsNotTheOtherDealsError)
{
    const Deal good = workedDeal(0);
    Deal broken = good;
    broken.purchasePrice = -1;
    CashFlowView view(good);
    view.show();
    view.setDeal(broken);
    ASSERT_TRUE(view.errorPage()->isVisible());
    // Created after the failure, so any projection counted here would have been started by going
    // back to the good deal.
    QSignalSpy projected(&view, &CashFlowView::projectionFinished);
    view.setDeal(good);
    // The failed deal did not clear the table, so its rows still belong to the good deal and can
    // be shown again without projecting.
    EXPECT_EQ(projected.count(), 0);
    EXPECT_FALSE(view.errorPage()->isVisible());
    EXPECT_TRUE(view.table()->isVisible());
    EXPECT_EQ(cellText(view, 5, 1), u"$144,239");
}

} // namespace
