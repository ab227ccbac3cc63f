/*
 * Drives the equity view from outside: a test builds a deal from the worked example, shows the
 * view or hands it another deal, waits for calculationFinished, then reads the table model, the
 * chart and the error page. Results come in through the event loop, so a spy has to exist before
 * the result can arrive. Expected figures are worked by hand or taken from calculateAmortization
 * called directly. One test swaps in a calculation it finishes by hand to choose the order of the
 * results; another switches the application's palette and puts it back.
 */
#include "screens/EquityView.h"

#include "model/Money.h"
#include "screens/AmortizationTableModel.h"
#include "screens/ChartPlate.h"
#include "screens/EquityChart.h"
#include "screens/TabStatePages.h"
#include "tests/support/ChartGeometry.h"
#include "tests/tabs/TabsTestSupport.h"
#include "widgets/Palette.h"

#include <memory>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QPromise>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

// Milliseconds. A wait ends as soon as the signal comes, so only a failing run takes the full ten
// seconds.
constexpr int resultTimeout = 10000;

class EquityViewTest : public TabsTest
{
protected:
    // Returns void because ASSERT_* needs it; a failed assertion ends this helper, not the test
    // that called it.
    static void showAndWait(EquityView& view)
    {
        // The spy comes before show(), which starts the calculation, so that the signal cannot be
        // missed.
        QSignalSpy finished(&view, &EquityView::calculationFinished);
        view.show();
        // Holds because no event loop has run since show(): the result can be taken up only inside
        // the wait below.
        ASSERT_TRUE(view.progressPage()->isVisible()) << "the calculation runs in the background";
        ASSERT_TRUE(finished.wait(resultTimeout));
    }

    static QString cell(const EquityView& view, int row, int column, int role = Qt::DisplayRole)
    {
        return view.table()->model()->index(row, column).data(role).toString();
    }
};

// The interest-free worked example over 20 years repays 1,000 a month of its 240,000 loan
// while the property grows by 3 % a year from 300,000.
TEST_F(EquityViewTest, InterestFreeLoanShowsItsYearsInTheTableAndTheChart)
{
    Deal deal = workedDeal(0);
    // 240,000 over 20 × 12 payments is 1,000 a month, hence 12,000 in every row of the principal
    // column.
    deal.loanTerm = 20;
    EquityView view(deal);
    view.resize(900, 600);
    showAndWait(view);
    render(view, QStringLiteral("equity-interest-free"));
    EXPECT_FALSE(view.errorPage()->isVisible());

    const QStringList headers{u"Year"_qs,         u"Interest"_qs,       u"Principal"_qs,
                              u"Loan Balance"_qs, u"Property Value"_qs, u"Equity"_qs};
    // With the counts equal, the loops over the headers below cover every column of the model.
    ASSERT_EQ(view.table()->model()->columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column) {
        EXPECT_EQ(view.table()->model()->headerData(column, Qt::Horizontal).toString(),
                  headers.at(column));
        const auto alignment = view.table()
                                   ->model()
                                   ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                                   .value<Qt::Alignment>();
        // The mask drops the vertical flags, so a right-aligned cell passes whether or not it is
        // also centred vertically.
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask,
                  column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    // The balance after year y is 240,000 − 12,000 × y, the value 300,000 × 1.03^y, and the equity
    // their difference. Year 4: 192,000, 337,652.64 and 145,652.64. The cents are cut off, not
    // rounded, so the table reads $337,652.
    const QStringList rows[] = {
        {u"Year 1"_qs, u"$0"_qs, u"$12,000"_qs, u"$228,000"_qs, u"$309,000"_qs, u"$81,000"_qs},
        {u"Year 2"_qs, u"$0"_qs, u"$12,000"_qs, u"$216,000"_qs, u"$318,270"_qs, u"$102,270"_qs},
        {u"Year 3"_qs, u"$0"_qs, u"$12,000"_qs, u"$204,000"_qs, u"$327,818"_qs, u"$123,818"_qs},
        {u"Year 4"_qs, u"$0"_qs, u"$12,000"_qs, u"$192,000"_qs, u"$337,652"_qs, u"$145,652"_qs},
        {u"Year 5"_qs, u"$0"_qs, u"$12,000"_qs, u"$180,000"_qs, u"$347,782"_qs, u"$167,782"_qs},
    };
    // One row for each year the property is held, five here, not for each of the loan's 20 years.
    ASSERT_EQ(view.table()->model()->rowCount(), std::ssize(rows));
    for (int row = 0; row < std::ssize(rows); ++row) {
        for (int column = 0; column < headers.size(); ++column) {
            EXPECT_EQ(cell(view, row, column), rows[row].at(column)) << row << ", " << column;
            const auto alignment = view.table()
                                       ->model()
                                       ->index(row, column)
                                       .data(Qt::TextAlignmentRole)
                                       .value<Qt::Alignment>();
            EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask,
                      column == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        EXPECT_EQ(
            colorName(
                view.table()->model()->index(row, 5).data(Qt::ForegroundRole).value<QColor>()),
            u"green"_qs);
    }
    // A screen reader reads the cells and the headers.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view.table());
    // Both pointers are checked with ASSERT_NE because the next lines dereference them.
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // Row and column count from 0 without the headers: 4, 5 is year 5's equity.
    EXPECT_EQ(table->tableInterface()->cellAt(4, 5)->text(QAccessible::Name), u"$167,782"_qs);

    // The chart: the 60,000 put down hangs below zero as year 0, then three bars a year,
    // scaled so that the tallest, the last year's value, fits.
    EquityChart* chart = view.chart();
    // Year 0 and the five years held; index 0 is the contribution, so index 5 is year 5.
    ASSERT_EQ(chart->yearCount(), 6);
    glimmox::chartcheck::expectChartReads(*chart, "900 x 600");
    EXPECT_EQ(chart->yearLabel(0), u"Yr 0"_qs);
    EXPECT_EQ(chart->valueLabel(0), u"$-60,000"_qs);
    // A bar below zero starts at the zero line and grows downwards, so its top edge lies on that
    // line.
    EXPECT_EQ(chart->barRect(0, 0).top(), chart->zeroY());
    EXPECT_EQ(chart->valueLabel(5), u"$167,782"_qs);
    // The second argument picks the bar within a year: 0 the value, 1 the balance, 2 the equity.
    const QRect value = chart->barRect(5, 0);
    const QRect balance = chart->barRect(5, 1);
    const QRect equity = chart->barRect(5, 2);
    EXPECT_GT(value.height(), balance.height()) << "value above balance";
    EXPECT_GT(balance.height(), equity.height()) << "balance above equity";
    // The scale is pixels per dollar, so height ÷ scale gives the dollars back. Bar heights are
    // whole pixels, hence a tolerance of one pixel's worth of dollars.
    EXPECT_NEAR(value.height() / chart->scale(), 347782.22, 1 / chart->scale());
    EXPECT_LT(value.left(), balance.left());
    EXPECT_TRUE(chart->accessibleDescription().startsWith(
        u"Yr 0: contribution $-60,000; Yr 1: property value $309,000, loan balance $228,000, equity $81,000; Yr 2:"_qs))
        << chart->accessibleDescription().toStdString();
    EXPECT_EQ(chart->accessibleName(), u"Equity Chart"_qs);
}

// The rows are the engine's amortization of the deal, whatever the deal.
TEST_F(EquityViewTest, RowsAreTheEnginesAmortization)
{
    Deal deal = workedDeal(6.5);
    // Held two years longer than the loan runs, so that years 11 and 12 have nothing left to
    // repay.
    deal.holdPeriod = 12;
    deal.loanTerm = 10;
    deal.afterRepairValue = 360000;
    EquityView view(deal);
    showAndWait(view);
    const FinancialCalculator::AmortizationResult expected =
        FinancialCalculator::calculateAmortization(deal);
    ASSERT_TRUE(expected.has_value());
    // The loop indexes the view's years by the engine's count, so the sizes must agree first.
    ASSERT_EQ(view.years().size(), expected->size());
    for (qsizetype i = 0; i < expected->size(); ++i) {
        const AmortizationYear& want = expected->at(i);
        const AmortizationYear& got = view.years().at(i);
        EXPECT_EQ(got.year, want.year);
        // Compared exactly, without a tolerance: the same function on the same deal has to give
        // the same number.
        EXPECT_EQ(got.balance, want.balance);
        EXPECT_EQ(got.equity, want.equity);
        EXPECT_EQ(cell(view, static_cast<int>(i), 3), wholeDollarText(want.balance));
        EXPECT_EQ(cell(view, static_cast<int>(i), 4), wholeDollarText(want.propertyValue));
    }
    EXPECT_EQ(view.years().constLast().balance, 0) << "paid off after the term";
    // Row 11 is year 12, the second year after the loan's end; no interest may be charged on a
    // balance of zero.
    EXPECT_EQ(cell(view, 11, 1), u"$0"_qs);
}

// What the loan does in each year, for the marks of the table and the chart.
TEST(LoanYearOf, FollowsTheInterestOnlyYearsAndTheRefinance)
{
    struct Case
    {
        const char* what;
        std::optional<std::int64_t> interestOnlyYears;
        std::optional<Refinance> refinance;
        double loan;
        std::vector<LoanYear> years; // years 1, 2, …
    };
    using enum LoanYear;
    // In the fourth case the first loan would be interest only through year 5. The refinance takes
    // year 2 for itself, the new loan's single interest-only year is year 3, and from year 4 it
    // amortizes. The third case shows that interest-only years count for nothing when the loan is
    // 0.
    const Case cases[] = {
        {"today's loan", std::nullopt, std::nullopt, 240000, {amortizing, amortizing}},
        {"two interest-only years",
         2,
         std::nullopt,
         240000,
         {interestOnly, interestOnly, amortizing}},
        {"no loan pays no interest", 2, std::nullopt, 0, {amortizing, amortizing}},
        {"a refinance ends the first loan's interest-only years",
         5,
         Refinance{.year = 2, .interestOnlyYears = 1},
         240000,
         {interestOnly, refinance, interestOnly, amortizing}},
        {"a refinance without interest-only years",
         std::nullopt,
         Refinance{.year = 1},
         240000,
         {refinance, amortizing}},
    };
    for (const Case& c : cases) {
        // A fresh deal for each case, so that no setting of the case before carries over.
        Deal deal = workedDeal(6);
        deal.loanAmount = c.loan;
        deal.interestOnlyYears = c.interestOnlyYears;
        deal.refinance = c.refinance;
        for (std::size_t i = 0; i < c.years.size(); ++i) {
            // Years count from 1 and the vector from 0, hence i + 1.
            EXPECT_EQ(loanYearOf(deal, std::int64_t(i + 1)), c.years[i])
                << c.what << ", year " << i + 1;
        }
    }
}

// Two interest-only years, a refinance at the end of year 3 into a new loan of 75 % of the
// value with one interest-only year of its own, and the value from next year's NOI at a 6 %
// cap rate. NOI is 22,500 × 1.03^(y−1), so the value at the end of year y is
// 22,500 × 1.03^y ÷ 0.06: 397,837.50 after year 2, 409,772.63 after year 3, when the new loan
// is 307,329.47 and pays 5 % interest only in year 4 (15,366.47).
TEST_F(EquityViewTest, InterestOnlyYearsAndTheRefinanceAreMarkedAndFollowTheLoan)
{
    Deal deal = workedDeal(6);
    // Six years are enough for every mark: 1 and 2 interest only, 3 the refinance, 4 the new
    // loan's interest-only year, 5 and 6 plain.
    deal.holdPeriod = 6;
    deal.interestOnlyYears = 2;
    deal.exitCapRate = 6;
    // The cost rate does not touch the balance: it stays at the full 75 % of the value, 307,329,
    // with nothing added or taken off.
    deal.refinance = Refinance{.year = 3,
                               .loanToValue = 75,
                               .interestRate = 5,
                               .loanTerm = 30,
                               .interestOnlyYears = 1,
                               .costRate = 1};
    EquityView view(deal);
    view.resize(1024, 700);
    showAndWait(view);
    render(view, QStringLiteral("equity-refinance"));
    ASSERT_FALSE(view.errorPage()->isVisible()) << view.errorPage()->message().toStdString();
    ASSERT_EQ(view.table()->model()->rowCount(), 6);

    const QStringList titles{u"Year 1 (interest only)"_qs,
                             u"Year 2 (interest only)"_qs,
                             u"Year 3 (refinance)"_qs,
                             u"Year 4 (interest only)"_qs,
                             u"Year 5"_qs,
                             u"Year 6"_qs};
    for (int row = 0; row < titles.size(); ++row) {
        EXPECT_EQ(cell(view, row, 0), titles.at(row));
    }
    // Columns: year, interest, principal, balance, value, equity.
    EXPECT_EQ(cell(view, 0, 2), u"$0"_qs);
    // Two years of interest alone repay nothing, so the whole loan is still owed.
    EXPECT_EQ(cell(view, 1, 3), u"$240,000"_qs);
    EXPECT_EQ(cell(view, 1, 4), u"$397,837"_qs);
    EXPECT_EQ(cell(view, 2, 3), u"$307,329"_qs) << "the balance is the new loan's";
    EXPECT_EQ(cell(view, 2, 4), u"$409,772"_qs);
    EXPECT_EQ(cell(view, 3, 1), u"$15,366"_qs);
    EXPECT_EQ(cell(view, 3, 2), u"$0"_qs);
    // Unchanged from year 3, as no principal was paid in year 4.
    EXPECT_EQ(cell(view, 3, 3), u"$307,329"_qs);
    EXPECT_NE(cell(view, 4, 2), u"$0"_qs) << "the new loan amortizes from year 5";

    const FinancialCalculator::AmortizationResult expected =
        FinancialCalculator::calculateAmortization(deal);
    ASSERT_TRUE(expected.has_value());
    for (int row = 0; row < 6; ++row) {
        // The hand-worked figures above cover a few cells; this ties the balance and value of all
        // six years to the engine.
        EXPECT_EQ(cell(view, row, 3), wholeDollarText(expected->at(row).balance)) << row;
        EXPECT_EQ(cell(view, row, 4), wholeDollarText(expected->at(row).propertyValue)) << row;
    }

    EXPECT_TRUE(view.refinanceLegend()->isVisible());
    EXPECT_EQ(view.chart()->refinanceColumn(), 3); // after year 0 and years 1 and 2
    EXPECT_TRUE(view.chart()->accessibleDescription().contains(
        u"Yr 3 (refinance): property value $409,772, loan balance $307,329"_qs))
        << view.chart()->accessibleDescription().toStdString();

    // Without the refinance the mark and its legend go.
    deal.refinance.reset();
    // The spy inside showAndWait went out of scope with that call, so the next calculation needs
    // its own.
    QSignalSpy finished(&view, &EquityView::calculationFinished);
    view.setDeal(deal);
    ASSERT_TRUE(finished.wait(resultTimeout));
    EXPECT_FALSE(view.refinanceLegend()->isVisible());
    EXPECT_EQ(view.chart()->refinanceColumn(), std::nullopt);
    // Year 3 now follows the first loan's two interest-only years and amortizes like any other, so
    // it carries no mark.
    EXPECT_EQ(cell(view, 2, 0), u"Year 3"_qs);
}

TEST_F(EquityViewTest, InvalidDealShowsTheMessageAndRetries)
{
    Deal deal = workedDeal(6);
    // The engine refuses a deal held for no years. calculationFinished is emitted for a failure
    // too, so showAndWait works here as well.
    deal.holdPeriod = 0;
    EquityView view(deal);
    view.resize(700, 500);
    showAndWait(view);
    ASSERT_TRUE(view.errorPage()->isVisible());
    EXPECT_EQ(view.errorPage()->title(), u"Equity Calculation Error"_qs);
    EXPECT_EQ(view.errorPage()->message(), view.calculationError().value_or(QString()));
    // Asking the engine directly gives the expected text without relying on the view's own record
    // of the error.
    const FinancialCalculator::AmortizationResult failed =
        FinancialCalculator::calculateAmortization(deal);
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(view.errorPage()->message(), failed.error().errorDescription());
    render(view, QStringLiteral("equity-error"));

    // One spy serves both waits below, since wait() asks for a further signal each time. It has to
    // arrive during the wait, through the event loop.
    QSignalSpy finished(&view, &EquityView::calculationFinished);
    QTest::mouseClick(view.errorPage()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(resultTimeout));
    // Retrying runs the same deal again, so it fails again; the wait before shows that the button
    // did start a calculation.
    EXPECT_TRUE(view.errorPage()->isVisible());

    deal.holdPeriod = 3;
    view.setDeal(deal);
    ASSERT_TRUE(finished.wait(resultTimeout));
    EXPECT_FALSE(view.errorPage()->isVisible());
    EXPECT_EQ(view.table()->model()->rowCount(), 3);
}

// A result that arrives after another deal is shown is dropped; the UI thread never waits.
TEST_F(EquityViewTest, AStaleResultIsDropped)
{
    // One requested calculation. QPromise can be moved but not copied, so a shared pointer lets
    // both the list and the calculation's lambda hold it.
    struct Pending
    {
        Deal deal;
        std::shared_ptr<QPromise<FinancialCalculator::AmortizationResult>> promise;
    };
    // Declared before the view, and so destroyed after it, because the view's calculation keeps a
    // reference to this list.
    QList<Pending> pending;
    EquityView view(workedDeal(0));
    // Set before show(), which starts the first calculation. Each call only notes its deal and
    // returns an unfinished future.
    view.setCalculation([&pending](const Deal& deal) {
        auto promise = std::make_shared<QPromise<FinancialCalculator::AmortizationResult>>();
        promise->start();
        pending.append({deal, promise});
        return promise->future();
    });
    view.show();
    ASSERT_EQ(pending.size(), 1);
    Deal other = workedDeal(0);
    other.holdPeriod = 2;
    view.setDeal(other);
    // The second calculation starts at once, while the first is still unfinished and no event has
    // been processed.
    ASSERT_EQ(pending.size(), 2);

    QSignalSpy finished(&view, &EquityView::calculationFinished);
    const auto finish = [](Pending& call) {
        // Each call gets the true result for its own deal: five rows for the first, two for the
        // second. The row count therefore tells which one is shown.
        call.promise->addResult(FinancialCalculator::calculateAmortization(call.deal));
        call.promise->finish();
    };
    // The newer calculation finishes first, so the older result comes last and would replace it if
    // it were accepted.
    finish(pending[1]);
    ASSERT_TRUE(finished.wait(resultTimeout));
    EXPECT_EQ(view.table()->model()->rowCount(), 2);
    finish(pending[0]);
    // No signal is expected for the dropped result, so there is nothing to wait for; the event
    // loop just gets time to deliver it.
    QTest::qWait(50);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(view.table()->model()->rowCount(), 2) << "the first deal's five years are not shown";
    EXPECT_EQ(view.lastCalculatedDeal(), other);
}

// On a dark window the legend's squares change with the bars to the dark variants of their
// colours, square by square.
TEST_F(EquityViewTest, TheLegendFollowsThePaletteIntoDarkMode)
{
    EquityView view(workedDeal(6));
    view.resize(900, 600);
    showAndWait(view);
    // The refinance's entry is hidden for a deal that does not refinance.
    QList<ChartLegendSwatch*> swatches = view.findChildren<ChartLegendSwatch*>();
    // isVisibleTo() asks whether the swatch would show along with the view, which leaves out the
    // entry that is hidden explicitly.
    swatches.removeIf(
        [&view](const ChartLegendSwatch* swatch) { return !swatch->isVisibleTo(&view); });
    ASSERT_EQ(swatches.size(), 4);
    const auto shown = [&swatches] {
        QStringList colours;
        for (const ChartLegendSwatch* swatch : swatches) {
            // HexArgb keeps the alpha in the name; the default format would lose it and the 0.7
            // opacity would go unchecked.
            colours.append(swatch->color().name(QColor::HexArgb));
        }
        return colours;
    };
    const auto expected = [](const QPalette& colours) {
        QStringList names;
        // The order matters: the lists are compared position by position with the swatches as
        // findChildren returns them.
        for (const QColor& color : {palette::red(colours), palette::blue(colours),
                                    palette::orange(colours), palette::green(colours)}) {
            names.append(palette::withAlpha(color, 0.7f).name(QColor::HexArgb));
        }
        return names;
    };
    const QPalette light = QApplication::palette();
    const QStringList lightColours = expected(light);
    EXPECT_EQ(shown(), lightColours);

    // Only the window and its text change, so these two roles alone must be enough to bring on the
    // dark variants.
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), expected(dark));
    // Guards the check above, which would also pass if both palettes gave the same colours and
    // nothing had changed.
    EXPECT_NE(shown(), lightColours);
    EXPECT_EQ(view.chart()->propertyValueColor(), palette::blue(dark)) << "the bars' colour too";
    // The palette belongs to the whole application, so later tests would inherit the dark one. No
    // ASSERT stands between the switch and this line, so a failed check still gets here.
    QApplication::setPalette(light);
}

} // namespace
