#include "screens/CashFlowView.h"

#include "screens/CashFlowChart.h"
#include "screens/TabStatePages.h"
#include "tests/tabs/TabsTestSupport.h"

#include <limits>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

using CashFlowViewTest = TabsTest;

struct YearExpectation
{
    const char* barLabel;
    int barHeight;
    const char* barColor;
    const char* annual;
    const char* annualColor;
    const char* cumulative;
    const char* cumulativeColor;
};

// The interest-free worked example: -60,000 down, then 14,500, 15,175, 15,870.25,
// 16,586.36 and, with the sale that repays the 200,000 still owed, 144,239.24.
constexpr YearExpectation interestFree[] = {
    {"$-60000", 60, "red", "$-60,000", "red", "$-60,000", "red"},
    {"$14500", 15, "green", "$14,500", "green", "$-45,500", "red"},
    {"$15175", 15, "green", "$15,175", "green", "$-30,325", "red"},
    {"$15870", 16, "green", "$15,870", "green", "$-14,454", "red"},
    {"$16586", 17, "green", "$16,586", "green", "$2,131", "green"},
    {"$144239", 144, "green", "$144,239", "green", "$146,370", "green"},
};

QString cellText(const CashFlowView& view, int row, int column)
{
    return view.table()->model()->index(row, column).data().toString();
}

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
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
    if (!face || !face->tableInterface()) {
        return {};
    }
    QAccessibleInterface* cellFace = face->tableInterface()->cellAt(row, column);
    return cellFace ? cellFace->text(QAccessible::Name) : QString();
}

TEST_F(CashFlowViewTest, FiveYearHoldShowsSixBarsAndSixRows)
{
    CashFlowView view(workedDeal(0));
    view.resize(800, 600);
    view.show();
    ASSERT_FALSE(view.isCalculating());
    ASSERT_FALSE(view.calculationError());
    render(view, QStringLiteral("cashflow-projection"));

    const QList<CashFlowBarColumn*>& columns = view.chart()->columns();
    ASSERT_EQ(columns.size(), 6);
    ASSERT_EQ(view.table()->model()->rowCount(), 6);
    EXPECT_EQ(headerText(view, 0), u"Year");
    EXPECT_EQ(headerText(view, 1), u"Annual Cash Flow");
    EXPECT_EQ(headerText(view, 2), u"Cumulative Cash Flow");
    for (int year = 0; year < 6; ++year) {
        SCOPED_TRACE(year);
        const YearExpectation& expected = interestFree[year];
        CashFlowBarColumn* column = columns.at(year);
        EXPECT_EQ(column->valueLabel()->text(), QLatin1StringView(expected.barLabel));
        EXPECT_EQ(column->yearLabel()->text(), QStringLiteral("Yr %1").arg(year));
        EXPECT_EQ(column->bar()->height(), expected.barHeight);
        EXPECT_EQ(column->bar()->width(), CashFlowBarColumn::barWidth);
        EXPECT_EQ(colorName(column->barColor()), QLatin1StringView(expected.barColor));
        EXPECT_EQ(colorName(column->valueLabel()->palette().color(QPalette::WindowText)),
                  QLatin1StringView(expected.barColor));
        EXPECT_EQ(column->valueLabel()->accessibleName(), column->valueLabel()->text());
        EXPECT_EQ(column->yearLabel()->accessibleName(), column->yearLabel()->text());

        EXPECT_EQ(cellText(view, year, 0), QStringLiteral("Year %1").arg(year));
        EXPECT_EQ(cellText(view, year, 1), QLatin1StringView(expected.annual));
        EXPECT_EQ(cellColor(view, year, 1), QLatin1StringView(expected.annualColor));
        EXPECT_EQ(cellText(view, year, 2), QLatin1StringView(expected.cumulative));
        EXPECT_EQ(cellColor(view, year, 2), QLatin1StringView(expected.cumulativeColor));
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
        const auto alignment = [](const QVariant& value) {
            return int(value.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask);
        };
        EXPECT_EQ(alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)),
                  side);
        EXPECT_EQ(alignment(model->index(1, column).data(Qt::TextAlignmentRole)), side);
    }
    EXPECT_FALSE(table->showGrid());
    EXPECT_LE(table->rowHeight(1), table->fontMetrics().height() + 10);
}

TEST_F(CashFlowViewTest, BarsStandOnTheBottomFourApartAndTallOnesAreCutOff)
{
    // Without a loan the sale year brings 25,323.95 of operation and 326,915.29 of proceeds.
    Deal deal = workedDeal(0);
    deal.loanAmount = 0;
    CashFlowView view(deal);
    view.resize(800, 600);
    view.show();
    QCoreApplication::sendPostedEvents();
    const QList<CashFlowBarColumn*>& columns = view.chart()->columns();
    ASSERT_EQ(columns.size(), 6);
    auto* area = qobject_cast<QScrollArea*>(view.chart()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->height(), 200);
    for (qsizetype i = 1; i < columns.size(); ++i) {
        EXPECT_EQ(columns.at(i)->geometry().bottom(), columns.at(0)->geometry().bottom());
        EXPECT_EQ(columns.at(i)->x(),
                  columns.at(i - 1)->geometry().right() + 1 + CashFlowChart::columnSpacing);
    }
    // The 352-pixel sale-year bar rises above the visible area; its foot stays in view.
    const QRect visible = area->viewport()->rect();
    const QRect saleBar(columns.at(5)->bar()->mapTo(area->viewport(), QPoint()),
                        columns.at(5)->bar()->size());
    EXPECT_LT(saleBar.top(), visible.top());
    EXPECT_TRUE(visible.contains(saleBar.bottomLeft()));
    EXPECT_TRUE(visible.contains(
        QRect(columns.at(0)->mapTo(area->viewport(), QPoint()), columns.at(0)->size())));
}

TEST_F(CashFlowViewTest, BarHeightsLabelsAndColoursOfUnusualValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double cashFlow;
        const char* label;
        int height;
        const char* color;
    };
    const Case cases[] = {
        {4000, "$4000", 10, "green"}, {25000, "$25000", 25, "green"},
        {0, "$0", 10, "green"},       {-0.0, "$0", 10, "green"},
        {-600.9, "$-600", 10, "red"}, {-240000, "$-240000", 240, "red"},
        {nan, "$\u2014", 10, "red"},  {1e300, "$\u2014", 100000, "green"},
    };
    CashFlowChart chart;
    QList<CashFlow> rows;
    for (const Case& row : cases) {
        rows.append(CashFlow(rows.size(), row.cashFlow, row.cashFlow));
    }
    chart.setCashFlows(rows);
    ASSERT_EQ(chart.columns().size(), std::ssize(cases));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        const CashFlowBarColumn* column = chart.columns().at(i);
        EXPECT_EQ(column->valueLabel()->text(), QString::fromUtf8(cases[i].label));
        EXPECT_EQ(column->bar()->height(), cases[i].height);
        EXPECT_EQ(colorName(column->barColor()), QLatin1StringView(cases[i].color));
    }
}

TEST_F(CashFlowViewTest, NoDownPaymentStartsAtAGreenZero)
{
    Deal deal = workedDeal(6);
    deal.downPayment = 0;
    CashFlowView view(deal);
    view.show();
    ASSERT_FALSE(view.calculationError());
    EXPECT_EQ(cellText(view, 0, 2), u"$0");
    EXPECT_EQ(cellColor(view, 0, 2), u"green");
    EXPECT_EQ(colorName(view.chart()->columns().at(0)->barColor()), u"green");
}

TEST_F(CashFlowViewTest, ProgressUntilTheFirstProjection)
{
    CashFlowView view(workedDeal(6));
    EXPECT_TRUE(view.isCalculating());
    EXPECT_FALSE(view.progressPage()->isHidden());
    EXPECT_EQ(view.progressPage()->headline(), u"Calculating cash flow projections...");
    EXPECT_EQ(view.progressPage()->caption(), u"Processing complex financial calculations");
    render(view, QStringLiteral("cashflow-progress"));
    view.show();
    EXPECT_FALSE(view.isCalculating());
    EXPECT_FALSE(view.progressPage()->isVisible());
}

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

    QSignalSpy projected(&view, &CashFlowView::projectionFinished);
    QTest::mouseClick(view.errorPage()->retryButton(), Qt::LeftButton);
    EXPECT_EQ(projected.count(), 1);
    EXPECT_TRUE(view.errorPage()->isVisible());

    view.setDeal(workedDeal(6));
    EXPECT_FALSE(view.errorPage()->isVisible());
    EXPECT_EQ(view.table()->model()->rowCount(), 6);
}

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
    QSignalSpy projected(&view, &CashFlowView::projectionFinished);
    view.setDeal(good);
    EXPECT_EQ(projected.count(), 0);
    EXPECT_FALSE(view.errorPage()->isVisible());
    EXPECT_TRUE(view.table()->isVisible());
    EXPECT_EQ(cellText(view, 5, 1), u"$144,239");
}

} // namespace
