/*
 * Checks how the pro forma tab turns a calculation's outcome into a table, an empty page or an
 * error page. Most tests replace the calculation with one that hands back a finished future
 * holding chosen years, so the expected text can be worked out by hand; the error test starts with
 * the view's own calculation and swaps it later. The outcome reaches the view through the event
 * loop, so a test sets the calculation, creates a spy on calculationFinished, shows the view or
 * changes its deal, and waits before it reads any page or cell.
 */
#include "screens/ProFormaView.h"

#include "screens/TabStatePages.h"
#include "tests/tabs/TabsTestSupport.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QPromise>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace glimmox;
using namespace glimmox::tabstest;

namespace {

// Milliseconds. This is an upper limit: a wait ends as soon as the signal arrives, so a generous
// value costs time only when a test fails.
constexpr int resultTimeout = 10000;

// Two years of a small pro forma: the first without debt service, the second refinanced and
// sold, 4 units.
QList<ProFormaYear> twoYears()
{
    // The figures add up, so a changed one has to be carried through. Income is 30000 + 1200 -
    // 1560 = 29640; less 2371.2, 1000, 800 and 6000 that leaves 19468.8. Taking off 5000 of
    // capital spending gives the cash flow of 14468.8, and 19468.8 / 4 units is 4867.2.
    const ProFormaYear first{.year = 1,
                             .grossPotentialRent = 30000,
                             .otherIncome = 1200,
                             .vacancyLoss = 1560,
                             .effectiveGrossIncome = 29640,
                             .management = 2371.2,
                             .maintenance = 1000,
                             .reserves = 800,
                             .operatingExpenses = 6000,
                             .netOperatingIncome = 19468.8,
                             .debtService = 0,
                             .capitalSpending = 5000,
                             .refinanceProceeds = 0,
                             .salePrice = std::nullopt,
                             .sellingCosts = std::nullopt,
                             .loanPayoff = std::nullopt,
                             .saleProceeds = std::nullopt,
                             .cashFlow = 14468.8,
                             .debtCoverage = std::nullopt,
                             .noiPerUnit = 4867.2};
    // Starts as a copy, so income and operating lines stay equal in both years and the differences
    // lie in financing, capital spending and the sale.
    ProFormaYear second = first;
    second.year = 2;
    second.debtService = 9000;
    second.capitalSpending = 0;
    second.refinanceProceeds = -2500;
    // From here the sale fields hold values where the first year has none: 350000 - 21000 - 200000
    // = 129000 of proceeds.
    second.salePrice = 350000;
    second.sellingCosts = 21000;
    second.loanPayoff = 200000;
    second.saleProceeds = 129000;
    // 19468.8 - 9000 of debt service - 2500 from the refinancing + 129000 from the sale =
    // 136968.8.
    second.cashFlow = 136968.8;
    second.debtCoverage = 19468.8 / 9000;
    return {first, second};
}

class ProFormaViewTest : public TabsTest
{
protected:
    // Shows the view with a calculation that gives `outcome` at once, and waits for it.
    static void showWith(ProFormaView& view, const ProFormaView::Outcome& outcome)
    {
        // The promise is already finished when its future is returned, so no thread is involved
        // and the outcome is fixed. It has to be set before show(), which starts the calculation.
        view.setCalculation([outcome](const Deal&) {
            QPromise<ProFormaView::Outcome> promise;
            promise.start();
            promise.addResult(outcome);
            promise.finish();
            return promise.future();
        });
        QSignalSpy finished(&view, &ProFormaView::calculationFinished);
        view.show();
        // The wait counts signals that arrive after it begins, so this also relies on the view
        // reporting from the event loop and not from inside show(). A failed assertion leaves this
        // helper, not the test that called it.
        ASSERT_TRUE(finished.wait(resultTimeout));
    }

    // Reads the display text through the model, so it needs no painted cell. An index outside the
    // table also gives an empty string, which is why the row and column counts are asserted first.
    static QString cell(const ProFormaView& view, int row, int column)
    {
        return view.table()->model()->index(row, column).data().toString();
    }

    static QStringList lineTitles(const ProFormaView& view)
    {
        QStringList titles;
        const QAbstractItemModel* model = view.table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            titles.append(model->headerData(row, Qt::Vertical).toString());
        }
        return titles;
    }
};

// Each line's cells as the tab shows them: deductions negative, the sale only in its year, a
// coverage without debt service a dash, NOI per unit for a deal with units.
TEST_F(ProFormaViewTest, YearsAreColumnsAndLinesAreRows)
{
    ProFormaView view(workedDeal(6));
    view.resize(900, 600);
    showWith(view, twoYears());
    render(view, QStringLiteral("proforma-two-years"));
    ASSERT_FALSE(view.errorPage()->isVisible());
    ASSERT_FALSE(view.emptyPage()->isVisible());

    const QAbstractItemModel* model = view.table()->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"Year 1"_qs);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u"Year 2"_qs);

    struct Line
    {
        QString title;
        QString first;
        QString second;
    };
    // In row order, as the loop below pairs each entry with the row of the same index. Dollars
    // lose their fraction instead of being rounded: 19468.8 reads $19,468. A missing sale figure
    // is blank while a zero is $0, and the refinancing keeps its own sign, so -2500 reads $-2,500.
    const Line lines[] = {
        {u"Gross Potential Rent"_qs, u"$30,000"_qs, u"$30,000"_qs},
        {u"Other Income"_qs, u"$1,200"_qs, u"$1,200"_qs},
        {u"Vacancy Loss"_qs, u"$-1,560"_qs, u"$-1,560"_qs},
        {u"Effective Gross Income"_qs, u"$29,640"_qs, u"$29,640"_qs},
        {u"Management"_qs, u"$-2,371"_qs, u"$-2,371"_qs},
        {u"Maintenance"_qs, u"$-1,000"_qs, u"$-1,000"_qs},
        {u"Reserves"_qs, u"$-800"_qs, u"$-800"_qs},
        {u"Operating Expenses"_qs, u"$-6,000"_qs, u"$-6,000"_qs},
        {u"Net Operating Income"_qs, u"$19,468"_qs, u"$19,468"_qs},
        {u"Debt Service"_qs, u"$0"_qs, u"$-9,000"_qs},
        {u"Capital Spending"_qs, u"$-5,000"_qs, u"$0"_qs},
        {u"Refinance Proceeds"_qs, u"$0"_qs, u"$-2,500"_qs},
        {u"Sale Price"_qs, u""_qs, u"$350,000"_qs},
        {u"Selling Costs"_qs, u""_qs, u"$-21,000"_qs},
        {u"Loan Payoff"_qs, u""_qs, u"$-200,000"_qs},
        {u"Sale Proceeds"_qs, u""_qs, u"$129,000"_qs},
        {u"Cash Flow"_qs, u"$14,468"_qs, u"$136,968"_qs},
        {u"Debt Coverage"_qs, u"\u2014"_qs, u"2.16"_qs},
        {u"NOI per Unit"_qs, u"$4,867"_qs, u"$4,867"_qs},
    };
    // Must stop the test on a mismatch, since the loop would otherwise compare shifted rows. The
    // titles are printed to show which line is extra or absent.
    ASSERT_EQ(model->rowCount(), std::ssize(lines)) << lineTitles(view).join(u", ").toStdString();
    for (int row = 0; row < std::ssize(lines); ++row) {
        EXPECT_EQ(model->headerData(row, Qt::Vertical).toString(), lines[row].title);
        EXPECT_EQ(cell(view, row, 0), lines[row].first) << lines[row].title.toStdString();
        EXPECT_EQ(cell(view, row, 1), lines[row].second) << lines[row].title.toStdString();
        // The mask drops the vertical part of the alignment, so a vertically centred cell still
        // passes.
        const auto alignment =
            model->index(row, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }

    // A screen reader reads the cells with their line and year.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view.table());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // Row 16, counted from 0 without the header, is Cash Flow, and column 1 is the second year.
    EXPECT_EQ(table->tableInterface()->cellAt(16, 1)->text(QAccessible::Name), u"$136,968"_qs);
    EXPECT_EQ(view.table()->accessibleName(), u"Pro Forma Table"_qs);

    // Without units the per-unit line goes.
    QList<ProFormaYear> withoutUnits = twoYears();
    // Clears the figure in both years; the row is expected to go when no year has one.
    for (ProFormaYear& year : withoutUnits) {
        year.noiPerUnit.reset();
    }
    // Gives setDeal() a deal that differs from the one shown. The years themselves come from the
    // replaced calculation, which ignores the deal.
    Deal other = workedDeal(6);
    other.holdPeriod = 2;
    view.setCalculation([withoutUnits](const Deal&) {
        QPromise<ProFormaView::Outcome> promise;
        promise.start();
        promise.addResult(ProFormaView::Outcome(withoutUnits));
        promise.finish();
        return promise.future();
    });
    QSignalSpy finished(&view, &ProFormaView::calculationFinished);
    view.setDeal(other);
    ASSERT_TRUE(finished.wait(resultTimeout));
    // Reads through the model pointer taken before the recalculation, so the view has to refresh
    // the same model object and not install a new one. 19 lines become 18.
    EXPECT_EQ(model->rowCount(), std::ssize(lines) - 1);
    EXPECT_FALSE(lineTitles(view).contains(u"NOI per Unit"_qs));
}

// A long hold scrolls sideways under the lines' titles, which stay in view.
TEST_F(ProFormaViewTest, ALongHoldScrollsUnderFrozenLineTitles)
{
    QList<ProFormaYear> years;
    for (std::int64_t year = 1; year <= 30; ++year) {
        // Repeats the first year with a new number, so the columns hold the same figures and
        // $30,000 can stand for the width they need.
        ProFormaYear line = twoYears().constFirst();
        line.year = year;
        years.append(line);
    }
    ProFormaView view(workedDeal(6));
    view.resize(1024, 600);
    showWith(view, years);
    render(view, QStringLiteral("proforma-long-hold"));
    QTableView* table = view.table();
    ASSERT_TRUE(table->verticalHeader()->isVisible());
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
    QScrollBar* sideways = table->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "thirty years do not fit";
    // Kept from before the scroll, to show afterwards that moving sideways neither shrinks nor
    // hides the titles.
    const int headerWidth = table->verticalHeader()->width();
    EXPECT_GE(headerWidth, table->fontMetrics().horizontalAdvance(u"Effective Gross Income"_qs));
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(table->verticalHeader()->isVisible());
    EXPECT_EQ(table->verticalHeader()->width(), headerWidth);
    // Asks which column lies under the viewport's last pixel. Columns count from 0, so year 30 is
    // 29; a point beyond the last column would give -1.
    EXPECT_EQ(table->columnAt(table->viewport()->width() - 1), 29) << "the last year is in view";
    // Every column is as wide as its figures.
    for (int column = 0; column < 30; ++column) {
        EXPECT_GE(table->columnWidth(column),
                  table->fontMetrics().horizontalAdvance(u"$30,000"_qs));
    }
}

// An empty list is a successful outcome, so it must lead to the empty page and not the error page.
TEST_F(ProFormaViewTest, APlanWithoutYearsShowsTheEmptyState)
{
    ProFormaView view(workedDeal(6));
    view.resize(700, 500);
    showWith(view, QList<ProFormaYear>());
    EXPECT_TRUE(view.emptyPage()->isVisible());
    EXPECT_FALSE(view.table()->isVisible());
    EXPECT_EQ(view.table()->model()->rowCount(), 0) << "no line without a year";
    EXPECT_FALSE(view.errorPage()->isVisible());
}

// The engine's own refusal is the message; "Retry Calculation" runs it again, and a valid
// deal brings the table back.
TEST_F(ProFormaViewTest, InvalidDealShowsTheEnginesMessageAndRetries)
{
    Deal deal = workedDeal(6);
    deal.holdPeriod = 0;
    ProFormaView view(deal);
    view.resize(700, 500);
    // No calculation is set here, so the view's own one runs and refuses the hold period of 0.
    QSignalSpy finished(&view, &ProFormaView::calculationFinished);
    view.show();
    EXPECT_TRUE(view.progressPage()->isVisible()) << "the calculation runs in the background";
    ASSERT_TRUE(finished.wait(resultTimeout));
    ASSERT_TRUE(view.errorPage()->isVisible());
    render(view, QStringLiteral("proforma-error"));
    EXPECT_EQ(view.errorPage()->title(), u"Pro Forma Calculation Error"_qs);
    // Runs the same calculation directly to obtain the expected text, so the test follows the
    // engine's wording without a copy of it.
    const auto failed = ProForma::calculate(deal);
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(view.errorPage()->message(), failed.error().errorDescription());

    // The deal is still invalid, so the page looks the same afterwards; the second signal is what
    // proves that the button ran the calculation again.
    QTest::mouseClick(view.errorPage()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(resultTimeout));
    EXPECT_TRUE(view.errorPage()->isVisible());

    int calls = 0;
    view.setCalculation([&calls](const Deal& shown) {
        ++calls;
        QPromise<ProFormaView::Outcome> promise;
        promise.start();
        // Answers by the hold period it receives, so the table can return only if the changed
        // deal, not the old one with 0 years, reached the calculation.
        promise.addResult(
            shown.holdPeriod > 0
                ? ProFormaView::Outcome(twoYears())
                : ProFormaView::Outcome(std::unexpect, FinancialCalculationError::invalidInput(
                                                           u"Hold period is out of range"_qs)));
        promise.finish();
        return promise.future();
    });
    deal.holdPeriod = 2;
    view.setDeal(deal);
    ASSERT_TRUE(finished.wait(resultTimeout));
    // One call, made for setDeal(): replacing the calculation does not run it by itself.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(view.errorPage()->isVisible());
    EXPECT_TRUE(view.table()->isVisible());
    EXPECT_EQ(view.table()->model()->columnCount(), 2);
}

} // namespace
