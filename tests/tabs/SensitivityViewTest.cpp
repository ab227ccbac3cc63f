// The Sensitivity tab: the grid around today's deal, its colours and failing cells, the
// controls, and the copy as CSV.
#include "screens/SensitivityView.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "model/MetricTone.h"
#include "screens/TornadoBars.h"
#include "tests/tabs/TabsTestSupport.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <tuple>

using namespace glimmox;
using namespace glimmox::tabstest;
using namespace Qt::StringLiterals;

namespace {

// Milliseconds, and an upper limit only: each wait ends when its signal arrives.
constexpr int gridTimeout = 10000;

// Expected figures in these tests come from calling the engine directly on the same or a varied
// deal, so they check that the view passes on the right deal and shows the right cell, not that
// the engine's formulas are correct.
class SensitivityViewTest : public TabsTest
{
protected:
    // Waits until every cell of the grid on screen is in.
    static void waitForGrid(SensitivityView& view)
    {
        // A grid that is already complete sends no further signal, so waiting for one
        // unconditionally would run into the timeout. The spy is created before the event loop
        // turns again.
        if (view.isCalculating()) {
            QSignalSpy finished(&view, &SensitivityView::gridFinished);
            ASSERT_TRUE(finished.wait(gridTimeout));
        }
        QCoreApplication::processEvents();
    }

    // The engine's own figure for the deal, as the Analysis tab computes it.
    static SensitivityCell direct(const Deal& deal, SensitivityMetric metric)
    {
        // result() blocks until the background calculation is done, so this can be called in the
        // middle of a test without a spy. The returned cell holds either the figure or the
        // engine's error.
        return Sensitivity::metricOf(async::calculateAllMetrics(deal).result(), metric);
    }
};

TEST_F(SensitivityViewTest, TheCentreIsTodaysDealAndTheCellsAreItsVariations)
{
    const Deal deal = workedDeal(6);
    SensitivityView view(deal);
    view.resize(1200, 800);
    view.show();
    // Nothing waits on the engine: the grid is laid out at once, its cells still running.
    ASSERT_TRUE(view.isCalculating());
    // Five steps each way plus the unchanged centre make 11.
    ASSERT_EQ(view.table()->rowCount(), 11);
    ASSERT_EQ(view.table()->columnCount(), 11);
    // The ellipsis marks a cell whose result is not in yet; a failed cell shows a dash instead.
    EXPECT_EQ(view.table()->item(0, 0)->text(), u"\u2026"_s);
    EXPECT_TRUE(view.progressBar()->isVisible());
    waitForGrid(view);
    EXPECT_FALSE(view.progressBar()->isVisible());

    // Defaults: IRR over the price (rows) and the rent (columns), ±10 % in five steps.
    EXPECT_EQ(view.metric(), SensitivityMetric::irr);
    EXPECT_EQ(view.rowAxis().input, SensitivityInput::purchasePrice);
    EXPECT_EQ(view.columnAxis().input, SensitivityInput::monthlyRent);
    // Index 0 is the largest decrease and 5 the unchanged value: 300000 less 10 % is $270,000. In
    // the columns, index 10 is the largest increase, so a rent of 2500 becomes $2,750.
    EXPECT_EQ(view.table()->verticalHeaderItem(0)->text(), u"$270,000"_s);
    EXPECT_EQ(view.table()->verticalHeaderItem(5)->text(), u"$300,000"_s);
    EXPECT_EQ(view.table()->horizontalHeaderItem(10)->text(), u"$2,750"_s);
    EXPECT_TRUE(view.captionLabel()->text().startsWith(
        u"IRR by Purchase Price (rows) and Monthly Rent (columns)"_s));
    render(view, u"sensitivity"_s);

    struct Case
    {
        SensitivityMetric metric;
        const char* centreText;
    };
    // A null text skips the check of the displayed string; the figure behind it is still compared.
    for (const Case& c :
         {Case{SensitivityMetric::irr, "20.3%"}, Case{SensitivityMetric::glimmoxScore, "74"},
          Case{SensitivityMetric::monthlyCashFlow, nullptr},
          Case{SensitivityMetric::debtCoverageRatio, "1.30"}}) {
        SCOPED_TRACE(Sensitivity::metricName(c.metric).toStdString());
        view.setMetric(c.metric);
        waitForGrid(view);
        const SensitivityCell own = direct(deal, c.metric);
        ASSERT_TRUE(own.has_value());
        // Two levels can be empty here. The outer optional says whether the cell has a result at
        // all, the inner one whether that result is a figure or an error, hence the double
        // dereference below.
        const std::optional<SensitivityCell> centre = view.cellAt(5, 5);
        ASSERT_TRUE(centre && centre->has_value());
        // Bit for bit: the centre is the deal itself, not a deal changed by 0 %.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(**centre), std::bit_cast<std::uint64_t>(*own));
        if (c.centreText) {
            EXPECT_EQ(view.table()->item(5, 5)->text(), QString::fromLatin1(c.centreText));
        }
        EXPECT_EQ(view.table()->item(5, 5)->data(Qt::AccessibleDescriptionRole).toString(),
                  u"Today's deal"_s);
        EXPECT_TRUE(view.table()->item(5, 5)->font().bold());
        // The neighbour one row up, to show that bold marks the centre and is not the table's
        // general font.
        EXPECT_FALSE(view.table()->item(4, 5)->font().bold());

        // Corner cells against a direct calculation of the varied deal.
        for (const auto& [r, col] : {std::pair{0, 0}, std::pair{10, 3}}) {
            // Applies the row's change first and the column's change to that result, using the
            // changes stored in the grid. For row 10 and column 3 that is the price up 10 % and
            // the rent down 4 %, as each step is 2 %.
            const Deal varied = Sensitivity::varied(
                Sensitivity::varied(deal, view.rowAxis(), view.grid()->rowChanges.at(r)),
                view.columnAxis(), view.grid()->columnChanges.at(col));
            // Wrapped in an optional to match cellAt(), so a cell that has not arrived counts as a
            // mismatch and is not dereferenced.
            EXPECT_EQ(view.cellAt(r, col), std::optional(direct(varied, c.metric)))
                << r << "," << col;
        }
    }

    // The colours are the cards' own rules: an IRR of 20.3 % is green, a lower rent turns it.
    view.setMetric(SensitivityMetric::irr);
    waitForGrid(view);
    // The centre and two opposite corners: the highest price with the lowest rent, and the lowest
    // price with the highest rent.
    for (const auto& [r, col] : {std::pair{5, 5}, std::pair{10, 0}, std::pair{0, 10}}) {
        const double irr = **view.cellAt(r, col);
        // The expected shade is derived from the figure in the cell through the shared tone rule,
        // so the test needs no fixed thresholds. Tones other than green and orange fall to red.
        QColor expected = [&] {
            switch (metrictone::irr(irr)) {
            case MetricTone::green:
                return palette::green(view.palette());
            case MetricTone::orange:
                return palette::orange(view.palette());
            default:
                return palette::red(view.palette());
            }
        }();
        EXPECT_EQ(colorName(view.table()->item(r, col)->background().color()), colorName(expected))
            << r << "," << col << " irr " << irr;
    }
}

TEST_F(SensitivityViewTest, ANewPaletteRepaintsTheCellsInItsShades)
{
    SensitivityView view(workedDeal(6));
    view.show();
    waitForGrid(view);
    // The comparison at the end is with the green shade, so it means something only while the
    // centre cell has a green tone.
    ASSERT_EQ(metrictone::irr(**view.cellAt(5, 5)), MetricTone::green);
    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x26, 0x26, 0x26));
    // Guards the test itself: if both palettes gave the same green, the last check would pass
    // without any repainting.
    ASSERT_NE(palette::green(dark).rgb(), palette::green(view.palette()).rgb());
    view.setPalette(dark);
    // Read straight after setPalette() with no event processing between, so the cells must have
    // their new colour by the time that call returns. rgb() leaves transparency out of the
    // comparison.
    EXPECT_EQ(view.table()->item(5, 5)->background().color().rgb(), palette::green(dark).rgb());
}

TEST_F(SensitivityViewTest, AFailingCellShowsADashAndItsError)
{
    Deal deal = workedDeal(6);
    // Close enough to zero for the axis below to pass it: three steps of one year around 2 give
    // the rows -1, 0, 1, 2, 3, 4 and 5.
    deal.holdPeriod = 2;
    SensitivityView view(deal);
    view.show();
    SensitivityAxis hold = SensitivityAxis::standard(SensitivityInput::holdPeriod);
    hold.stepsEachWay = 3;
    view.setRowAxis(hold);
    // The step field must follow an axis set from code, just as it follows one chosen in the box.
    EXPECT_EQ(view.rowStepField()->value(), 1.0);
    EXPECT_EQ(view.rowStepField()->suffix(), u" years"_s);
    waitForGrid(view);
    ASSERT_EQ(view.table()->rowCount(), 7);
    EXPECT_EQ(view.table()->verticalHeaderItem(0)->text(), u"-1 years"_s);

    // Hold periods of −1 and 0 years cannot be analysed; 1 year and up can.
    for (int row : {0, 1}) {
        // Rebuilds the row's deal from the grid's own change. The column is left unvaried,
        // although the cell checked is in column 4, because the hold period alone makes the
        // calculation fail.
        const Deal varied =
            Sensitivity::varied(deal, view.rowAxis(), view.grid()->rowChanges.at(row));
        const SensitivityCell own = direct(varied, SensitivityMetric::irr);
        ASSERT_FALSE(own.has_value());
        QTableWidgetItem* cell = view.table()->item(row, 4);
        EXPECT_EQ(cell->text(), u"\u2014"_s);
        // The dash gives no reason, so the tooltip has to carry the engine's error unchanged.
        EXPECT_EQ(cell->toolTip(), own.error());
        EXPECT_FALSE(cell->toolTip().isEmpty());
    }
    // Row 2 is a hold of 1 year, the first that can be calculated, so the failures above it must
    // not spread to it.
    EXPECT_NE(view.table()->item(2, 4)->text(), u"\u2014"_s);
    render(view, u"sensitivity-failing"_s);
}

TEST_F(SensitivityViewTest, ControlsAreNamedAndAnInputStartsFromItsOwnStep)
{
    Deal deal = workedDeal(6);
    SensitivityView view(deal);
    const std::vector<std::pair<QWidget*, const char*>> named{
        {view.metricBox(), "Metric"},
        {view.rowInputBox(), "Row Input"},
        {view.rowStepField(), "Row Step"},
        {view.rowCountField(), "Row Steps Each Way"},
        {view.columnInputBox(), "Column Input"},
        {view.columnStepField(), "Column Step"},
        {view.columnCountField(), "Column Steps Each Way"},
    };
    // Two separate things are checked for each control: the name a screen reader gets, and a
    // visible label with the same text that is tied to the control as its buddy.
    for (const auto& [widget, name] : named) {
        EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(name));
        bool labelled = false;
        for (const QLabel* label : view.findChildren<QLabel*>()) {
            // Both conditions must hold for the same label, and one match among all the labels is
            // enough.
            labelled = labelled ||
                       (label->buddy() == widget && label->text() == QString::fromLatin1(name));
        }
        EXPECT_TRUE(labelled) << name;
    }
    QStringList inputs;
    for (int i = 0; i < view.rowInputBox()->count(); ++i) {
        inputs.append(view.rowInputBox()->itemText(i));
    }
    // The input is offered once the deal has a rehab cost, and setDeal() has to refill the box for
    // it to appear.
    EXPECT_FALSE(inputs.contains(u"Rehab Cost"_s));
    deal.rehabCost = 15000;
    view.setDeal(deal);
    EXPECT_TRUE(view.rowInputBox()->findText(u"Rehab Cost"_s) >= 0);

    view.show();
    // Selecting by text keeps the test independent of the order of the entries. Changing the index
    // in code takes the same path as a choice by the user.
    view.rowInputBox()->setCurrentIndex(view.rowInputBox()->findText(u"Interest Rate"_s));
    EXPECT_EQ(view.rowAxis().input, SensitivityInput::interestRate);
    EXPECT_EQ(view.rowStepField()->value(), 0.5);
    EXPECT_EQ(view.rowStepField()->suffix(), u" points"_s);
    waitForGrid(view);
    // Five steps of 0.5 points below the deal's 6 % give 3.50 %.
    EXPECT_EQ(view.table()->verticalHeaderItem(0)->text(), u"3.50%"_s);
    view.columnCountField()->setValue(2);
    waitForGrid(view);
    // Two steps each way plus the centre; the row count is not touched by this field.
    EXPECT_EQ(view.table()->columnCount(), 5);
}

// A deal with an exit cap rate and interest-only years offers both, each from its own step
// (0.25 points, 1 year), and their cells are the engine's figures for the varied deals.
TEST_F(SensitivityViewTest, TheExitCapRateAndTheInterestOnlyYearsAreOfferedWhereSet)
{
    Deal deal = workedDeal(6);
    deal.holdPeriod = 7;
    SensitivityView view(deal);
    // findText() gives -1 when there is no such entry, so a negative index means the input is not
    // offered.
    EXPECT_LT(view.rowInputBox()->findText(u"Exit Cap Rate"_s), 0);
    EXPECT_LT(view.rowInputBox()->findText(u"Interest-Only Years"_s), 0);
    deal.exitCapRate = 6;
    deal.interestOnlyYears = 2;
    view.setDeal(deal);
    view.resize(1200, 800);
    view.show();

    view.rowInputBox()->setCurrentIndex(view.rowInputBox()->findText(u"Exit Cap Rate"_s));
    ASSERT_EQ(view.rowAxis().input, SensitivityInput::exitCapRate);
    EXPECT_EQ(view.rowStepField()->value(), 0.25);
    EXPECT_EQ(view.rowStepField()->suffix(), u" points"_s);
    view.columnInputBox()->setCurrentIndex(
        view.columnInputBox()->findText(u"Interest-Only Years"_s));
    ASSERT_EQ(view.columnAxis().input, SensitivityInput::interestOnlyYears);
    EXPECT_EQ(view.columnStepField()->value(), 1);
    EXPECT_EQ(view.columnStepField()->suffix(), u" years"_s);
    view.columnCountField()->setValue(2);
    waitForGrid(view);
    render(view, u"sensitivity-exit-cap"_s);

    // 6 - 5 × 0.25 = 4.75 in the first row and 6 + 5 × 0.25 = 7.25 in the last.
    EXPECT_EQ(view.table()->verticalHeaderItem(0)->text(), u"4.75%"_s);
    EXPECT_EQ(view.table()->verticalHeaderItem(10)->text(), u"7.25%"_s);
    // Two steps each way around 2 years. The single year drops the plural, and the count of years
    // equals the column's index, which the loop over the cells uses below.
    const QStringList years{u"0 years"_s, u"1 year"_s, u"2 years"_s, u"3 years"_s, u"4 years"_s};
    ASSERT_EQ(view.table()->columnCount(), years.size());
    for (int column = 0; column < years.size(); ++column) {
        EXPECT_EQ(view.table()->horizontalHeaderItem(column)->text(), years.at(column));
    }
    // Row 5 and column 2 are the centre of this uneven grid of 11 rows and 5 columns.
    EXPECT_EQ(view.cellAt(5, 2), std::optional(direct(deal, SensitivityMetric::irr)));
    for (const auto& [r, col] : {std::pair{0, 0}, std::pair{10, 4}, std::pair{3, 1}}) {
        Deal varied = deal;
        // Sets the inputs directly instead of through Sensitivity::varied(), which makes this an
        // independent check of the variation. Multiples of 0.25 are exact in binary, so exact
        // comparison is possible: row 3 is 6 - 0.5 = 5.5.
        varied.exitCapRate = 6 + 0.25 * (r - 5);
        varied.interestOnlyYears = col;
        EXPECT_EQ(view.cellAt(r, col), std::optional(direct(varied, SensitivityMetric::irr)))
            << r << "," << col;
    }
    // A lower exit cap rate sells higher: the IRR falls down the rows.
    EXPECT_GT(**view.cellAt(0, 2), **view.cellAt(10, 2));
}

// The investors' figures are offered for a deal with a syndication only, after the deal's own;
// their cells are the waterfall's, and a deal that loses its structure falls back to the IRR.
TEST_F(SensitivityViewTest, TheLpMetricsAreOfferedForADealWithASyndication)
{
    Deal deal = workedDeal(6);
    SensitivityView view(deal);
    EXPECT_LT(view.metricBox()->findText(u"LP IRR"_s), 0);
    EXPECT_LT(view.metricBox()->findText(u"LP Equity Multiple"_s), 0);
    deal.syndication = Syndication::standard();
    view.setDeal(deal);
    // The two entries are looked up from the end, so metrics added before them do not disturb the
    // test.
    const int count = view.metricBox()->count();
    ASSERT_GE(count, 2);
    EXPECT_EQ(view.metricBox()->itemText(count - 2), u"LP IRR"_s);
    EXPECT_EQ(view.metricBox()->itemText(count - 1), u"LP Equity Multiple"_s);
    view.resize(1200, 800);
    view.show();

    // Called directly for the expected figures, which come from the waterfall and not from the
    // metrics of the deal as a whole.
    const auto waterfall = FinancialCalculator::calculateSyndication(deal);
    ASSERT_TRUE(waterfall.has_value());
    for (const auto& [name, metric, figure] :
         {std::tuple{u"LP IRR"_s, SensitivityMetric::lpIrr, *waterfall->lpIrr},
          std::tuple{u"LP Equity Multiple"_s, SensitivityMetric::lpEquityMultiple,
                     *waterfall->lpEquityMultiple}}) {
        SCOPED_TRACE(name.toStdString());
        view.metricBox()->setCurrentIndex(view.metricBox()->findText(name));
        ASSERT_EQ(view.metric(), metric);
        waitForGrid(view);
        // Both counts are odd, so whole-number division gives the centre: 11 / 2 = 5.
        const auto centre =
            view.cellAt(view.table()->rowCount() / 2, view.table()->columnCount() / 2);
        ASSERT_TRUE(centre.has_value() && centre->has_value());
        EXPECT_EQ(**centre, figure);
    }

    // The LP Equity Multiple is still selected from the last turn of the loop, so the view has to
    // replace a metric that is no longer offered.
    deal.syndication.reset();
    view.setDeal(deal);
    EXPECT_LT(view.metricBox()->findText(u"LP IRR"_s), 0);
    EXPECT_EQ(view.metric(), SensitivityMetric::irr);
    // Lets the recalculation started by the fallback finish before the view is destroyed.
    waitForGrid(view);
}

TEST_F(SensitivityViewTest, CopyAsCsvFromTheContextMenu)
{
    SensitivityView view(workedDeal(6));
    view.show();
    SensitivityAxis rows = SensitivityAxis::standard(SensitivityInput::purchasePrice);
    // One step each way on both axes keeps the grid at 3 × 3, small enough to check the text line
    // by line.
    rows.stepsEachWay = 1;
    SensitivityAxis columns = SensitivityAxis::standard(SensitivityInput::vacancy);
    columns.stepsEachWay = 1;
    view.setRowAxis(rows);
    view.setColumnAxis(columns);
    waitForGrid(view);

    // Without this, text left by an earlier copy could be mistaken for the result.
    QApplication::clipboard()->clear();
    // Sends the table's request signal directly, so no mouse event is needed. The position is the
    // centre of the first cell, in viewport coordinates.
    emit view.table()->customContextMenuRequested(
        view.table()->visualItemRect(view.table()->item(0, 0)).center());
    // The menu is found as a child of the table while it is open, so it has to be opened without
    // blocking; a menu that ran its own loop would never let the test get this far.
    auto* menu = view.table()->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), u"Copy as CSV"_s);
    menu->actions().first()->trigger();
    menu->close();

    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.toUtf8(), view.csvText());
    const QStringList lines = copied.split(u'\n');
    // A header, three rows and the empty piece after the final line break make five.
    ASSERT_EQ(lines.size(), 5) << copied.toStdString();
    // The corner names the row input, then the column input, in quotes. The other fields are the
    // column values: 5 less and plus a step of 0.5.
    EXPECT_EQ(lines.at(0), u"\"Purchase Price \\ Vacancy\",4.5,5.0,5.5"_s);
    EXPECT_TRUE(lines.at(2).startsWith(u"300000.0,"_s));
    EXPECT_EQ(lines.at(2).split(u',').at(2).toDouble(), **view.cellAt(1, 1));
    EXPECT_TRUE(lines.at(4).isEmpty());
}

} // namespace

namespace {

// Waits until the tornado on screen is in.
void waitForTornado(SensitivityView& view)
{
    // As with the grid, a finished tornado sends no more signals, so the wait is made only while
    // one is running.
    if (view.isCalculating()) {
        QSignalSpy finished(&view, &SensitivityView::tornadoFinished);
        ASSERT_TRUE(finished.wait(gridTimeout));
    }
    QCoreApplication::processEvents();
}

// The synchronous counterpart of the fixture's direct(), a free function so that the helpers and
// tests here can use it without a future.
SensitivityCell metricOfDeal(const Deal& deal, SensitivityMetric metric)
{
    return Sensitivity::metricOf(FinancialCalculator::calculateAllMetrics(deal), metric);
}

// The deal with the input moved by its standard tornado swing (down when `sign` is -1).
Deal swung(const Deal& deal, SensitivityInput input, int sign)
{
    // The swing is expressed as an axis of one step so that it goes through the same variation
    // code as the grid. For the price, sign -1 turns 300000 into 270000.
    const TornadoSwing swing = TornadoSwing::standard(input);
    return Sensitivity::varied(deal, {.input = input, .step = swing.step, .kind = swing.kind},
                               sign * swing.step);
}

} // namespace

// The Tornado view moves each input by its swing, each end the engine's own figure for the
// moved deal, and draws the bars widest first around today's value; the metric is the grid's.
TEST_F(SensitivityViewTest, TornadoMovesEachInputBySwingAndSortsTheBarsBySpread)
{
    const Deal deal = workedDeal(6);
    SensitivityView view(deal);
    view.resize(1200, 800);
    view.show();
    waitForGrid(view);
    view.viewBox()->setCurrentIndex(view.viewBox()->findText(u"Tornado"_s));
    ASSERT_EQ(view.mode(), SensitivityView::Mode::tornado);
    EXPECT_FALSE(view.table()->isVisible());
    EXPECT_TRUE(view.tornadoChart()->isVisible());
    waitForTornado(view);
    ASSERT_TRUE(view.tornado().has_value());
    // Refers to the result held by the view, so it must not be used after the metric changes
    // further down; from there the test asks the view again.
    const TornadoChart& figures = *view.tornado();
    EXPECT_EQ(figures.base, metricOfDeal(deal, SensitivityMetric::irr).value());
    // One bar for each offered input at this level; leaving out the failing ones is the chart's
    // part.
    ASSERT_EQ(figures.bars.size(), Sensitivity::offeredInputs(deal).size());

    struct Case
    {
        SensitivityInput input;
        double low;
        double high;
    };
    // The expected ends are 10 % either way for price and rent, 1 point for the interest rate and
    // the vacancy, and 1 year for the hold period.
    for (const Case& c :
         {Case{SensitivityInput::purchasePrice, 270000, 330000},
          Case{SensitivityInput::monthlyRent, 2250, 2750},
          Case{SensitivityInput::interestRate, 5, 7}, Case{SensitivityInput::vacancy, 4, 6},
          Case{SensitivityInput::holdPeriod, 4, 6}}) {
        // Found by input, so the lookup does not depend on where the bar stands in the list.
        const auto line =
            std::find_if(figures.bars.cbegin(), figures.bars.cend(),
                         [&](const TornadoBar& bar) { return bar.swing.input == c.input; });
        ASSERT_NE(line, figures.bars.cend()) << Sensitivity::inputName(c.input).toStdString();
        EXPECT_DOUBLE_EQ(line->lowInput, c.low);
        EXPECT_DOUBLE_EQ(line->highInput, c.high);
        // low and high name the direction in which the input moves, not the smaller and larger
        // result: a lower price belongs to low even where it raises the IRR.
        EXPECT_EQ(line->low, metricOfDeal(swung(deal, c.input, -1), SensitivityMetric::irr));
        EXPECT_EQ(line->high, metricOfDeal(swung(deal, c.input, 1), SensitivityMetric::irr));
    }

    const TornadoBars& chart = *view.tornadoChart();
    ASSERT_EQ(chart.bars().size(), figures.bars.size());
    // Each bar is compared with the one before it. Equal spreads and widths are allowed, but each
    // bar must start strictly lower on the screen, so ties cannot overlap.
    for (int i = 1; i < chart.bars().size(); ++i) {
        EXPECT_GE(chart.bars().at(i - 1).spread(), chart.bars().at(i).spread()) << i;
        EXPECT_GE(chart.barRect(i - 1).width(), chart.barRect(i).width()) << i;
        EXPECT_LT(chart.barRect(i - 1).top(), chart.barRect(i).top()) << i;
    }
    const auto price =
        std::find_if(chart.bars().cbegin(), chart.bars().cend(),
                     [](const auto& bar) { return bar.name == u"Purchase Price"_s; });
    ASSERT_NE(price, chart.bars().cend());
    // A label joins the moved input and its result; just the input part is fixed here.
    EXPECT_TRUE(price->lowLabel.startsWith(u"$270,000: "_s)) << price->lowLabel.toStdString();
    EXPECT_TRUE(price->highLabel.startsWith(u"$330,000: "_s)) << price->highLabel.toStdString();
    const QRectF widest = chart.barRect(0);
    // Today's value must lie within the widest bar or on its edge, as the two ends may fall on the
    // same side of it.
    EXPECT_LE(widest.left(), chart.baseX());
    EXPECT_GE(widest.right(), chart.baseX());
    render(view, u"sensitivity-tornado"_s);

    // A new metric draws the tornado of that metric.
    view.setMetric(SensitivityMetric::npv);
    waitForTornado(view);
    ASSERT_TRUE(view.tornado().has_value());
    EXPECT_EQ(view.tornado()->metric.metric, SensitivityMetric::npv);
    EXPECT_EQ(view.tornado()->base, metricOfDeal(deal, SensitivityMetric::npv).value());
}

// An input whose moved deal fails is left out of the bars and named with why; a deal changed
// while the tornado runs gets its own tornado, never the old one's.
TEST_F(SensitivityViewTest, TornadoLeavesOutAFailingInputAndFollowsTheDeal)
{
    Deal deal = workedDeal(6);
    // The downward swing of one year leads to a hold of 0, which cannot be calculated, while the
    // deal itself still can.
    deal.holdPeriod = 1;
    SensitivityView view(deal);
    view.setMode(SensitivityView::Mode::tornado);
    view.resize(1200, 800);
    view.show();
    Deal changed = deal;
    changed.monthlyRent = 2700;
    // No events are processed between show() and this change, so the first deal's result cannot
    // have been delivered yet. A view that accepted it later would show a base for the old rent
    // and fail the comparison below.
    view.setDeal(changed);
    waitForTornado(view);
    ASSERT_TRUE(view.tornado().has_value());
    EXPECT_EQ(view.tornado()->base, metricOfDeal(changed, SensitivityMetric::irr).value());
    // The figures keep the failing input, while the chart drops it, so the two sizes differ by
    // exactly one.
    EXPECT_EQ(view.tornadoChart()->bars().size(), view.tornado()->bars.size() - 1);
    for (const TornadoBars::Bar& bar : view.tornadoChart()->bars()) {
        EXPECT_NE(bar.name, u"Hold Period"_s);
    }
    EXPECT_TRUE(view.tornadoNoteLabel()->isVisible());
    // The open bracket is part of the match because the reason follows the input's name there.
    EXPECT_TRUE(view.tornadoNoteLabel()->text().contains(u"Hold Period ("_s))
        << view.tornadoNoteLabel()->text().toStdString();
    EXPECT_EQ(view.viewBox()->accessibleName(), u"View"_s);
}

// The Tornado view of a syndicated deal offers the investors' IRR as a metric, which the grid
// does not: leaving the tornado takes it out of the box and the grid goes back to IRR.
TEST_F(SensitivityViewTest, TornadoOfASyndicationOffersTheLpIrr)
{
    Deal deal = workedDeal(6);
    deal.syndication = Syndication::standard();
    SensitivityView view(deal);
    view.resize(1200, 800);
    view.show();
    waitForGrid(view);
    // The grid offers the LPs' IRR of a syndicated deal; the tornado reads it as its own.
    ASSERT_GE(view.metricBox()->findText(u"LP IRR"_s), 0);

    view.setMode(SensitivityView::Mode::tornado);
    // The LP Equity Multiple must still be the last entry, so the count is its index plus one; an
    // LP IRR added again for the tornado would make it larger.
    EXPECT_EQ(view.metricBox()->count(), view.metricBox()->findText(u"LP Equity Multiple"_s) + 1)
        << "no second LP IRR";
    const int lpIrr = view.metricBox()->findText(u"LP IRR"_s);
    ASSERT_GE(lpIrr, 0);
    view.metricBox()->setCurrentIndex(lpIrr);
    waitForTornado(view);
    ASSERT_TRUE(view.tornado().has_value());
    // The box entry is the same in both views, but the tornado has its own metric type, so
    // choosing LP IRR has to be translated to the investors' one.
    EXPECT_EQ(view.tornado()->metric, TornadoMetric::investorsIrr());
    const auto expected = Tornado::calculate(deal, TornadoMetric::investorsIrr());
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(view.tornado()->base, expected->base);
    EXPECT_TRUE(view.captionLabel()->text().startsWith(u"LP IRR with each input"_s));

    view.setMode(SensitivityView::Mode::grid);
    // Going back to the grid keeps LP IRR selected, and the grid is then calculated for it.
    EXPECT_EQ(view.metric(), SensitivityMetric::lpIrr);
    waitForGrid(view);
    ASSERT_TRUE(view.grid().has_value());
    EXPECT_EQ(view.grid()->metric, SensitivityMetric::lpIrr);

    // A deal without a syndication has no LP IRR to offer, in either view.
    view.setMode(SensitivityView::Mode::tornado);
    // The selected metric disappears with the syndication while the tornado is on screen, so the
    // box must be refilled in that view too.
    view.setDeal(workedDeal(6));
    EXPECT_EQ(view.metricBox()->findText(u"LP IRR"_s), -1);
}
