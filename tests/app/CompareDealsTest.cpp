// "Compare Deals": the best value of each figure, the window that follows the store, the
// choice of 2 to 6 deals and the CSV export.
#include "model/Money.h"
#include "screens/CompareDealsWindow.h"
#include "screens/DealComparison.h"
#include "screens/DealListModel.h"
#include "tests/app/AppFixture.h"
#include "tests/support/WorkedExample.h"
#include "widgets/Palette.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// The window's picture, for a person to look at, when GLIMMOX_SCREENSHOT_DIR names a folder.
void saveShot(QWidget& widget, const QString& name)
{
    // Queued events are handled before the grab so that the picture shows the current state. With
    // the variable unset the folder is empty and nothing is written. Otherwise missing folders are
    // created and the name "compare-deals" ends up as app-compare-deals.png.
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget.grab().save(QDir(folder).filePath(u"app-"_s + name + u".png"_s));
    }
}

// A finished comparison entry whose metrics are the given ones.
ComparedDeal finished(const QString& name, CalculationResult result)
{
    // `calculating` is cleared so that the result counts as final. Apart from its name the deal
    // keeps its initial values, so the rows under test get their numbers from `result` and not
    // from the inputs.
    return ComparedDeal{
        .deal = Deal{.name = name}, .calculating = false, .result = std::move(result)};
}

// The four parameters are what the cases vary. The remaining figures are the same constants for
// each entry, and the "all equal" case relies on that: its IRR row has one value throughout
// although the returns and scores differ.
CalculationResult metrics(double cashOnCash, std::int64_t score, std::optional<double> invested,
                          std::optional<double> breakEven)
{
    return CalculationResult::success(
        cashOnCash, 12, 1000, 6, 1.3, score,
        UnderwritingMetrics{.totalCashInvested = invested, .breakEvenOccupancy = breakEven});
}

// Looks a row up by its exact title. The reference points into `rows`, so the caller's list must
// outlive it, and the title must be one that comparisonRows yields for the deals at hand.
const ComparisonRow& rowTitled(const QList<ComparisonRow>& rows, const QString& title)
{
    const auto found = std::ranges::find(rows, title, &ComparisonRow::title);
    EXPECT_NE(found, rows.end()) << title.toStdString();
    return *found;
}

TEST(DealComparisonTest, BestValueOfEachRow)
{
    // One line of the table: the deals to compare, the title of the row looked at and the column
    // indexes that should be marked. {0, 2} means the first and third deal share the mark, and {}
    // means no deal gets it.
    struct Case
    {
        const char* what;
        const char* row;
        QList<ComparedDeal> deals;
        QList<int> best;
    };
    // A result that failed, shared by two cases: one where two values remain beside it and can
    // still be compared, and one where a single value remains and nothing is marked.
    const auto error =
        CalculationResult::error(u"Invalid input: the purchase price must be positive"_s);
    // Traced through a few cases: returns of 8, 11 and 9 mark column 1. With the first deal
    // failed, 3 beats -2 and column 1 is marked again. In the last case the unfinished deal holds
    // 99, which would win if its `calculating` flag were ignored. The expected mark is on column
    // 2, where 4 beats 3.
    const std::vector<Case> cases{
        {"higher return wins",
         "Cash-on-Cash Return",
         {finished(u"A"_s, metrics(8, 70, 1, 1)), finished(u"B"_s, metrics(11, 70, 1, 1)),
          finished(u"C"_s, metrics(9, 70, 1, 1))},
         {1}},
        {"ties are all marked",
         "Glimmox Score",
         {finished(u"A"_s, metrics(8, 80, 1, 1)), finished(u"B"_s, metrics(9, 60, 1, 1)),
          finished(u"C"_s, metrics(9, 80, 1, 1))},
         {0, 2}},
        {"less cash invested wins",
         "Total Cash Invested",
         {finished(u"A"_s, metrics(8, 70, 90000, 1)), finished(u"B"_s, metrics(8, 70, 60000, 1))},
         {1}},
        {"lower break-even wins",
         "Break-Even Occupancy",
         {finished(u"A"_s, metrics(8, 70, 1, 72.5)), finished(u"B"_s, metrics(8, 70, 1, 81))},
         {0}},
        {"a deal without the figure is passed over",
         "Break-Even Occupancy",
         {finished(u"A"_s, metrics(8, 70, 1, std::nullopt)),
          finished(u"B"_s, metrics(8, 70, 1, 81)), finished(u"C"_s, metrics(8, 70, 1, 90))},
         {1}},
        {"a failed calculation is passed over",
         "Cash-on-Cash Return",
         {finished(u"A"_s, error), finished(u"B"_s, metrics(3, 70, 1, 1)),
          finished(u"C"_s, metrics(-2, 70, 1, 1))},
         {1}},
        {"one value is no comparison",
         "Cash-on-Cash Return",
         {finished(u"A"_s, error), finished(u"B"_s, metrics(3, 70, 1, 1))},
         {}},
        {"all equal: nothing stands out",
         "IRR",
         {finished(u"A"_s, metrics(8, 70, 1, 1)), finished(u"B"_s, metrics(9, 71, 1, 1))},
         {}},
        {"inputs are never marked",
         "Purchase Price",
         {ComparedDeal{.deal = Deal{.purchasePrice = 1}, .calculating = false},
          ComparedDeal{.deal = Deal{.purchasePrice = 2}, .calculating = false}},
         {}},
        {"a deal still calculating has no value yet",
         "Cash-on-Cash Return",
         {ComparedDeal{.deal = Deal{}, .calculating = true, .result = metrics(99, 70, 1, 1)},
          finished(u"B"_s, metrics(3, 70, 1, 1)), finished(u"C"_s, metrics(4, 70, 1, 1))},
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows are built from the case's own deals, since which rows exist depends on what
        // those deals set. The same list then goes to bestColumns, whose answer is made of indexes
        // into it.
        const QList<ComparisonRow> rows = comparisonRows(c.deals);
        EXPECT_EQ(bestColumns(rowTitled(rows, QString::fromLatin1(c.row)), c.deals), c.best);
    }
}

TEST(DealComparisonTest, OptionalGroupsAppearWhenADealSetsThem)
{
    // All three deals start as copies of one worked example, so a row that appears in one list and
    // not in another can only come from the field that was changed.
    Deal plain = examples::workedDeal(6);
    Deal underwritten = plain;
    underwritten.closingCosts = 9000;
    Deal syndicated = plain;
    syndicated.syndication = Syndication::standard();
    // The standard structure brings one tier, so the appended one is tier 2. Rows for tier 2 must
    // therefore appear further down, and a row for tier 3 must not.
    syndicated.syndication->tiers.append({.hurdle = 12, .lpShare = 80});

    // Collects the row titles for a list of deals. The entries are given no result, which shows
    // that the choice of rows follows from the deals' inputs and does not wait for calculated
    // figures.
    const auto titles = [](const QList<Deal>& deals) {
        QList<ComparedDeal> compared;
        for (const Deal& deal : deals) {
            compared.append({.deal = deal, .calculating = false});
        }
        QStringList all;
        for (const ComparisonRow& row : comparisonRows(compared)) {
            all.append(row.title);
        }
        return all;
    };
    // The baseline is two deals that set nothing optional. The closing costs and LP rows are
    // absent, while the figures listed below have their rows even though neither entry holds a
    // result.
    const QStringList bare = titles({plain, plain});
    EXPECT_FALSE(bare.contains(u"Closing Costs"_s));
    EXPECT_FALSE(bare.contains(u"LP IRR"_s));
    for (const char* title :
         {"Total Cash Invested", "Net Operating Income", "Monthly Cash Flow",
          "Gross Rent Multiplier", "Break-Even Occupancy", "Equity Multiple", "Total Profit",
          "Sale Proceeds", "Loan Balance at Sale", "Glimmox Score"}) {
        EXPECT_TRUE(bare.contains(QString::fromLatin1(title))) << title;
    }
    // One deal that sets closing costs is enough to bring the row in for both columns, and the
    // same goes for the structure in the next comparison.
    EXPECT_TRUE(titles({plain, underwritten}).contains(u"Closing Costs"_s));
    const QStringList withStructure = titles({plain, syndicated});
    for (const char* title :
         {"LP Equity Share", "Tier 1 Hurdle", "Tier 2 LP Share", "LP IRR", "Promote"}) {
        EXPECT_TRUE(withStructure.contains(QString::fromLatin1(title))) << title;
    }
    EXPECT_FALSE(withStructure.contains(u"Tier 3 Hurdle"_s));

    // The rows are named as the form names the assumptions and the structure.
    const QStringList withAll = titles({underwritten, syndicated});
    for (const char* title : {"Selling Costs", "Residual LP Share", "LP Total Profit"}) {
        EXPECT_TRUE(withAll.contains(QString::fromLatin1(title))) << title;
    }

    // An assumption a deal does not set shows the default the engine uses, marked so; a
    // figure a failed calculation lacks shows as "—".
    const QList<ComparedDeal> compared{{.deal = plain, .calculating = false},
                                       {.deal = underwritten, .calculating = false}};
    // The second deal sets only its closing costs, yet that brings in the rows of the whole group
    // of assumptions. So the first deal's cells can be read for each of them.
    const QList<ComparisonRow> rows = comparisonRows(compared);
    struct Default
    {
        QString row;
        QString text;
    };
    // Two of the defaults depend on the deal: the after-repair value falls back to its purchase
    // price and the rent growth to its appreciation. Their expected texts are therefore built from
    // the deal, while the others are fixed amounts or rates.
    const std::vector<Default> defaults{
        {u"Closing Costs"_s, u"$0 (default)"_s},
        {u"After-Repair Value"_s, wholeDollarText(plain.purchasePrice) + u" (default)"_s},
        {u"Rent Growth"_s, percentText(plain.appreciation, 1) + u" (default)"_s},
        {u"Expense Growth"_s, u"3.0% (default)"_s},
        {u"Selling Costs"_s, u"6.0% (default)"_s},
        {u"Discount Rate"_s, u"8.0% (default)"_s},
        {u"Management Rate"_s, u"0.0% (default)"_s},
    };
    for (const Default& d : defaults) {
        SCOPED_TRACE(d.row.toStdString());
        EXPECT_EQ(comparisonCellText(rowTitled(rows, d.row), compared.at(0)), d.text);
        EXPECT_TRUE(comparisonCellIsDefault(rowTitled(rows, d.row), compared.at(0)));
    }
    EXPECT_EQ(comparisonCellText(rowTitled(rows, u"Closing Costs"_s), compared.at(1)), u"$9,000"_s);
    // The default flag belongs to a deal's cell and not to the whole row: Closing Costs is a
    // default for the first deal and a set value for the second. A figure such as the IRR is not
    // flagged even when it has no value.
    EXPECT_FALSE(comparisonCellIsDefault(rowTitled(rows, u"Closing Costs"_s), compared.at(1)));
    EXPECT_FALSE(comparisonCellIsDefault(rowTitled(rows, u"IRR"_s), compared.at(1)));
    EXPECT_EQ(comparisonCellText(rowTitled(rows, u"IRR"_s), compared.at(1)), u"\u2014"_s);
    // `calculating` is left at its initial value here, and the expected text is the ellipsis of a
    // pending figure. The line above has it cleared with no figure present, which gives the dash.
    EXPECT_EQ(comparisonCellText(rowTitled(rows, u"IRR"_s), ComparedDeal{.deal = plain}),
              u"\u2026"_s);
}

// A tier is compared by the numbers of its kind: a row for each number some deal's tier has,
// empty for a deal whose tier is of another kind, never a preferred return shown as a hurdle.
TEST(DealComparisonTest, TiersAreComparedByTheNumbersOfTheirKind)
{
    Deal hurdles = examples::workedDeal(6);
    hurdles.syndication = Syndication::standard();
    Deal kinds = hurdles;
    // The copy keeps the rest of the standard structure and replaces its tiers. Tier 1 exists in
    // both deals but is of different kinds, and tier 2 exists in the second deal only, so both
    // ways of lacking a number are covered.
    kinds.syndication->tiers = {{.lpShare = 100, .kind = TierKind::pref, .rate = 7},
                                {.kind = TierKind::catchUp, .gpShare = 100, .target = 20}};
    const QList<ComparedDeal> compared{{.deal = hurdles, .calculating = false},
                                       {.deal = kinds, .calculating = false}};
    const QList<ComparisonRow> rows = comparisonRows(compared);
    struct Cell
    {
        QString row;
        QString hurdles; // the first deal's text
        QString kinds;   // the second's
    };
    // Tier 1 LP Share is the one row here filled in both columns, because a hurdle tier and a
    // preferred return both carry an LP share: 90 from the standard structure and 100 from the
    // tier set above. In the other rows the deal without that number shows a dash.
    const std::vector<Cell> cells{
        {u"Tier 1 Hurdle"_s, u"8.0%"_s, u"\u2014"_s},
        {u"Tier 1 Preferred Return"_s, u"\u2014"_s, u"7.0%"_s},
        {u"Tier 1 LP Share"_s, u"90.0%"_s, u"100.0%"_s},
        {u"Tier 2 Catch-Up GP Share"_s, u"\u2014"_s, u"100.0%"_s},
        {u"Tier 2 Catch-Up Target"_s, u"\u2014"_s, u"20.0%"_s},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.row.toStdString());
        EXPECT_EQ(comparisonCellText(rowTitled(rows, cell.row), compared.at(0)), cell.hurdles);
        EXPECT_EQ(comparisonCellText(rowTitled(rows, cell.row), compared.at(1)), cell.kinds);
    }
    QStringList titles;
    for (const ComparisonRow& row : rows) {
        titles.append(row.title);
    }
    // Neither deal's second tier has a hurdle or an LP share, nor does any tier a multiple.
    for (const QString& absent : {u"Tier 2 Hurdle"_s, u"Tier 2 LP Share"_s,
                                  u"Tier 1 Equity Multiple"_s, u"Tier 2 Equity Multiple"_s}) {
        EXPECT_FALSE(titles.contains(absent)) << absent.toStdString();
    }
}

// The pro forma's rows: an input's where some deal sets it, the per-unit figures where some
// deal has units, the refinance's cash where one refinances, the exit value where any sets a
// pro forma input; the figures marked best as the other figures are, the inputs never.
TEST(DealComparisonTest, ProFormaRowsAppearWhereADealSetsThem)
{
    // Each variant sets one group of pro forma inputs on the same base deal, so the cases below
    // can tell which rows that group brings in.
    const Deal plain = examples::workedDeal(6);
    Deal withUnits = plain;
    withUnits.units = 8;
    Deal refinanced = plain;
    refinanced.refinance = Refinance{.year = 3, .loanToValue = 70, .interestRate = 5.5};
    Deal planned = plain;
    planned.capex = {{.year = 1, .amount = 5000}, {.year = 3, .amount = 2500.5}};
    planned.exitCapRate = 6.75;
    planned.interestOnlyYears = 2;

    const QStringList unitRows{u"Units"_s, u"Price per Unit"_s, u"NOI per Unit"_s,
                               u"Monthly Rent per Unit"_s};
    // Refinance Proceeds is a calculated figure among inputs. It is listed with them because it
    // appears under the same condition, that some deal refinances.
    const QStringList refinanceRows{
        u"Refinance Year"_s,      u"Refinance Loan-to-Value"_s,       u"Refinance Interest Rate"_s,
        u"Refinance Loan Term"_s, u"Refinance Interest-Only Years"_s, u"Refinance Cost Rate"_s,
        u"Refinance Proceeds"_s};
    const QStringList planRows{u"Capital Plan Total"_s, u"Exit Cap Rate"_s,
                               u"Interest-Only Years"_s};
    struct Case
    {
        const char* what;
        QList<Deal> deals;
        QStringList shown;
        QStringList hidden;
    };
    // Each case after the first pairs the plain deal with one variant. The variant stands first in
    // the refinance case and second in the others, so its place in the list must not matter.
    const std::vector<Case> cases{
        {"none sets any",
         {plain, plain},
         {},
         unitRows + refinanceRows + planRows + QStringList{u"Exit Value"_s}},
        {"units",
         {plain, withUnits},
         unitRows + QStringList{u"Exit Value"_s},
         refinanceRows + planRows},
        {"a refinance",
         {refinanced, plain},
         refinanceRows + QStringList{u"Exit Value"_s},
         unitRows + planRows},
        {"a plan, an exit cap and interest-only years",
         {plain, planned},
         planRows,
         unitRows + refinanceRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<ComparedDeal> compared;
        for (const Deal& deal : c.deals) {
            compared.append({.deal = deal, .calculating = false});
        }
        QStringList titles;
        for (const ComparisonRow& row : comparisonRows(compared)) {
            titles.append(row.title);
        }
        for (const QString& title : c.shown) {
            EXPECT_TRUE(titles.contains(title)) << title.toStdString();
        }
        for (const QString& title : c.hidden) {
            EXPECT_FALSE(titles.contains(title)) << title.toStdString();
        }
    }

    // The inputs as each deal sets them, "—" where it does not.
    const QList<ComparedDeal> inputs{{.deal = planned, .calculating = false},
                                     {.deal = refinanced, .calculating = false}};
    const QList<ComparisonRow> rows = comparisonRows(inputs);
    // The plan's amounts, 5000 and 2500.5, add up to 7500.5, shown as $7,500 in whole dollars. The
    // refinance above names neither a loan term nor a cost rate, so 30 years and 1.00% are the
    // values a Refinance starts with.
    const std::vector<std::tuple<QString, QString, QString>> cells{
        {u"Capital Plan Total"_s, u"$7,500"_s, u"\u2014"_s},
        {u"Exit Cap Rate"_s, u"6.75%"_s, u"\u2014"_s},
        {u"Interest-Only Years"_s, u"2 years"_s, u"\u2014"_s},
        {u"Refinance Year"_s, u"\u2014"_s, u"3"_s},
        {u"Refinance Loan-to-Value"_s, u"\u2014"_s, u"70.0%"_s},
        {u"Refinance Loan Term"_s, u"\u2014"_s, u"30 years"_s},
        {u"Refinance Cost Rate"_s, u"\u2014"_s, u"1.00%"_s},
    };
    for (const auto& [title, first, second] : cells) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(comparisonCellText(rowTitled(rows, title), inputs.at(0)), first);
        EXPECT_EQ(comparisonCellText(rowTitled(rows, title), inputs.at(1)), second);
        EXPECT_TRUE(bestColumns(rowTitled(rows, title), inputs).isEmpty()) << "an input";
    }

    // The figures' best sides: a lower price per unit, more of everything else.
    const auto figures = [&withUnits, &refinanced](UnderwritingMetrics underwriting) {
        // Each entry has both units and a refinance, so that the per-unit rows and the proceeds
        // row are present together. The figures are handed in ready-made, without running the
        // engine, and those outside `underwriting` are equal for both deals.
        Deal deal = withUnits;
        deal.refinance = refinanced.refinance;
        return ComparedDeal{.deal = deal,
                            .calculating = false,
                            .result =
                                CalculationResult::success(8, 12, 1000, 6, 1.3, 70, underwriting)};
    };
    const QList<ComparedDeal> measured{
        figures({.pricePerUnit = 40000,
                 .noiPerUnit = 3000,
                 .rentPerUnit = 600,
                 .refinanceProceeds = -5000,
                 .exitValue = 400000}),
        figures({.pricePerUnit = 35000,
                 .noiPerUnit = 3500,
                 .rentPerUnit = 550,
                 .refinanceProceeds = 12000,
                 .exitValue = 380000}),
    };
    const QList<ComparisonRow> figureRows = comparisonRows(measured);
    // Worked through: 35,000 per unit is below 40,000, so column 1 wins on price. An NOI of 3,500
    // beats 3,000 in column 1, a rent of 600 beats 550 in column 0, proceeds of 12,000 beat -5,000
    // in column 1, and an exit value of 400,000 beats 380,000 in column 0.
    const std::vector<std::pair<QString, QList<int>>> best{
        {u"Price per Unit"_s, {1}},     {u"NOI per Unit"_s, {1}}, {u"Monthly Rent per Unit"_s, {0}},
        {u"Refinance Proceeds"_s, {1}}, {u"Exit Value"_s, {0}},
    };
    for (const auto& [title, columns] : best) {
        EXPECT_EQ(bestColumns(rowTitled(figureRows, title), measured), columns)
            << title.toStdString();
    }
    // Proceeds can be negative, and the minus sign then stands after the dollar sign.
    EXPECT_EQ(comparisonCellText(rowTitled(figureRows, u"Refinance Proceeds"_s), measured.at(0)),
              u"$-5,000"_s);
}

// Runs the application under a fixed US English locale, so that expected texts such as "$200,000"
// hold on any machine. openComparison returns a window whose figures are in. The static helpers
// address table cells by row title, so the tests do not depend on row positions, which shift as
// optional rows come and go.
class CompareDealsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // Set before the base class starts the application, because a changed default does not
        // reach QLocale objects that already exist.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the application is gone before the locale changes back, and tests
        // that run later in the same process find the system's locale again.
        AppFixture::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // Opens the window with its shortcut, so the caller must have added at least two deals.
    // GoogleTest's fatal assertions need a function returning void, so failures here are
    // non-fatal, the pointer is tested by hand and callers assert on the result.
    CompareDealsWindow* openComparison()
    {
        press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        CompareDealsWindow* compare = content().compareDealsWindow();
        EXPECT_NE(compare, nullptr);
        if (compare) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(compare));
            waitForFigures(*compare);
        }
        return compare;
    }

    // Waits up to five seconds for the calculations, then handles what is still queued, so that
    // the table is up to date when a test reads it.
    static void waitForFigures(CompareDealsWindow& compare)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !compare.isCalculating(); }, 5000));
        QCoreApplication::processEvents();
    }

    // Returns -1 after recording a failure when no row has the title. cell and marked test for
    // that before they touch an item.
    static int rowOf(const QTableWidget& table, const QString& title)
    {
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.verticalHeaderItem(row)->text() == title) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << title.toStdString();
        return -1;
    }

    // An empty string stands for a missing row or item. A missing row has by then failed the test
    // through rowOf, so the empty text does not hide it.
    static QString cell(const QTableWidget& table, const QString& title, int column)
    {
        const int row = rowOf(table, title);
        return row >= 0 && table.item(row, column) ? table.item(row, column)->text() : QString();
    }

    // Both signs must be present: the bold font for the eye and the description for a screen
    // reader. A cell with only one of them counts as unmarked.
    static bool marked(const QTableWidget& table, const QString& title, int column)
    {
        const int row = rowOf(table, title);
        return row >= 0 && table.item(row, column)->font().bold() &&
               table.item(row, column)->data(Qt::AccessibleDescriptionRole).toString() ==
                   u"Best value"_s;
    }

    // Toggles the check box of the list's row as the user does, with the space bar.
    static void toggle(CompareDealsWindow& compare, int row)
    {
        QListView* list = compare.dealList();
        list->setFocus();
        // The space bar acts on the current row of the focused list, so focus and current index
        // are set before the key is sent.
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Space);
        QCoreApplication::processEvents();
    }
};

TEST_F(CompareDealsTest, TheWindowMarksTheBestValueOfEachFigure)
{
    // With no deals there is nothing to compare and the action is disabled. The same check after
    // two deals have been added expects it enabled.
    EXPECT_FALSE(actions().compareDeals->isEnabled());
    Deal cheap = examples::workedDeal(6);
    cheap.name = u"Cheap"_s;
    cheap.purchasePrice = 200000;
    // Down payment and loan are lowered with the price so that they still add up to it: 40,000 +
    // 160,000 = 200,000. The other deal keeps the example's price of 300,000.
    cheap.downPayment = 40000;
    cheap.loanAmount = 160000;
    store().addDeal(cheap);
    Deal dear = examples::workedDeal(6);
    dear.name = u"Dear"_s;
    dear.closingCosts = 5000;
    store().addDeal(dear);
    EXPECT_TRUE(actions().compareDeals->isEnabled());
    store().setSelectedDeal(store().deals().first());

    CompareDealsWindow* compare = openComparison();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->windowTitle(), u"Compare Deals"_s);
    QTableWidget& table = *compare->table();
    ASSERT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), u"Cheap"_s);
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), u"Dear"_s);
    EXPECT_EQ(cell(table, u"Purchase Price"_s, 0), u"$200,000"_s);
    EXPECT_EQ(cell(table, u"Hold Period"_s, 1), u"5 years"_s);
    // A lower price is not marked although the values differ, because the purchase price is an
    // input.
    EXPECT_FALSE(marked(table, u"Purchase Price"_s, 0) || marked(table, u"Purchase Price"_s, 1));

    // Same rent on a lower price: every return is higher and less cash goes in.
    EXPECT_TRUE(marked(table, u"Cash-on-Cash Return"_s, 0));
    EXPECT_FALSE(marked(table, u"Cash-on-Cash Return"_s, 1));
    EXPECT_TRUE(marked(table, u"Total Cash Invested"_s, 0));
    EXPECT_TRUE(marked(table, u"Gross Rent Multiplier"_s, 0));
    // The cells agree with the rule on the figures the window holds.
    for (const ComparisonRow& row : comparisonRows(compare->comparedDeals())) {
        SCOPED_TRACE(row.title.toStdString());
        // The rule is applied again to the entries the window itself holds, and each cell's mark
        // and text are compared with the outcome. This covers all the rows, including those with
        // no expectation of their own above.
        const QList<int> best = bestColumns(row, compare->comparedDeals());
        for (int column = 0; column < 2; ++column) {
            EXPECT_EQ(marked(table, row.title, column), best.contains(column));
            EXPECT_EQ(cell(table, row.title, column),
                      comparisonCellText(row, compare->comparedDeals().at(column)));
        }
    }
    // A default stands in grey where a deal leaves the assumption unset.
    EXPECT_EQ(cell(table, u"Closing Costs"_s, 0), u"$0 (default)"_s);
    EXPECT_EQ(cell(table, u"Closing Costs"_s, 1), u"$5,000"_s);
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.verticalHeaderItem(row)->text() == u"Closing Costs"_s) {
            // The expected grey comes from the window's own palette and not from a fixed colour.
            // The second deal sets its closing costs, so its cell must have a different colour.
            EXPECT_EQ(table.item(row, 0)->foreground().color(),
                      palette::secondaryText(compare->palette()));
            EXPECT_NE(table.item(row, 1)->foreground().color(),
                      palette::secondaryText(compare->palette()));
        }
    }
    EXPECT_EQ(compare->dealList()->accessibleName(), u"Deals to Compare"_s);
    EXPECT_EQ(compare->exportButton()->accessibleName(), compare->exportButton()->text());
    saveShot(*compare, u"compare-deals"_s);
}

// The window on the engine's figures: two deals of four units each, one cheaper, compare
// their per-unit figures and exit values; the units themselves are an input, never marked.
TEST_F(CompareDealsTest, TheWindowComparesThePerUnitFigures)
{
    Deal cheap = examples::workedDeal(6);
    cheap.name = u"Cheap"_s;
    cheap.purchasePrice = 200000;
    cheap.downPayment = 40000;
    cheap.loanAmount = 160000;
    cheap.units = 4;
    Deal dear = cheap;
    // The copy carries the first deal's id, so it needs one of its own to be a separate deal in
    // the store.
    dear.id = QUuid::createUuid();
    dear.name = u"Dear"_s;
    dear.purchasePrice = 300000;
    dear.downPayment = 60000;
    dear.loanAmount = 240000;
    store().addDeal(cheap);
    store().addDeal(dear);
    store().setSelectedDeal(store().deals().first());
    CompareDealsWindow* compare = openComparison();
    ASSERT_NE(compare, nullptr);
    const QTableWidget& table = *compare->table();
    EXPECT_EQ(cell(table, u"Units"_s, 0), u"4"_s);
    EXPECT_FALSE(marked(table, u"Units"_s, 0) || marked(table, u"Units"_s, 1));
    // The price divided by the four units: 200,000 / 4 = 50,000 and 300,000 / 4 = 75,000. The
    // lower one gets the mark.
    EXPECT_EQ(cell(table, u"Price per Unit"_s, 0), u"$50,000"_s);
    EXPECT_EQ(cell(table, u"Price per Unit"_s, 1), u"$75,000"_s);
    EXPECT_TRUE(marked(table, u"Price per Unit"_s, 0));
    EXPECT_FALSE(marked(table, u"Price per Unit"_s, 1));
    // The same rent and expenses: the same NOI and rent per unit, so neither stands out.
    EXPECT_EQ(cell(table, u"Monthly Rent per Unit"_s, 1), u"$625"_s);
    // Equal figures are not marked for either deal, in line with the "all equal" case of the rule.
    EXPECT_FALSE(marked(table, u"NOI per Unit"_s, 0) || marked(table, u"NOI per Unit"_s, 1));
    // Valued by appreciation, the dearer property is worth more at the sale.
    EXPECT_TRUE(marked(table, u"Exit Value"_s, 1));
    for (int row = 0; row < table.rowCount(); ++row) {
        EXPECT_NE(table.verticalHeaderItem(row)->text(), u"Refinance Proceeds"_s)
            << "no deal refinances";
    }
}

TEST_F(CompareDealsTest, TheWindowFollowsTheDealsWhileOpen)
{
    // Three deals that differ only in name, so that a mark appearing later can be traced to the
    // edit made below.
    for (const char* name : {"Oak", "Elm", "Ash"}) {
        Deal deal = examples::workedDeal(6);
        deal.name = QString::fromLatin1(name);
        store().addDeal(deal);
    }
    // With the first deal selected, the window opens on the first two of the three. The third
    // stays unchosen until its check box is toggled.
    store().setSelectedDeal(store().deals().first());
    CompareDealsWindow* compare = openComparison();
    ASSERT_NE(compare, nullptr);
    QTableWidget& table = *compare->table();
    ASSERT_EQ(table.columnCount(), 2);
    // Equal deals: nothing stands out.
    EXPECT_FALSE(marked(table, u"IRR"_s, 0) || marked(table, u"IRR"_s, 1));

    // An edit recalculates the deal and moves the mark.
    Deal elm = store().deals().at(1);
    // The deal is a copy, changed here and handed back through updateDeal. Raising the rent alone
    // is enough to set its returns apart from those of its equal neighbour.
    elm.monthlyRent = 3000;
    elm.name = u"Elm Renovated"_s;
    store().updateDeal(elm);
    // These checks run right after the update, before the wait. The new name and rent are already
    // in the table, while the IRR shows the ellipsis of a pending figure and the busy indicator is
    // on.
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), u"Elm Renovated"_s);
    EXPECT_EQ(cell(table, u"Monthly Rent"_s, 1), u"$3,000"_s);
    EXPECT_EQ(cell(table, u"IRR"_s, 1), u"\u2026"_s);
    EXPECT_TRUE(compare->busyIndicator()->isVisibleTo(compare));
    waitForFigures(*compare);
    EXPECT_FALSE(compare->busyIndicator()->isVisibleTo(compare));
    EXPECT_TRUE(marked(table, u"IRR"_s, 1));
    EXPECT_TRUE(marked(table, u"Monthly Cash Flow"_s, 1));

    // A third deal chosen with the space bar joins in list order; a deleted one leaves.
    toggle(*compare, 2);
    // The deal that has just joined needs its own figures, so the wait comes before the columns
    // are read.
    waitForFigures(*compare);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.horizontalHeaderItem(2)->text(), u"Ash"_s);
    store().deleteDeal(store().deals().at(0));
    // The deletion takes effect without a wait: the first column goes and the edited deal moves
    // from column 1 to column 0.
    ASSERT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), u"Elm Renovated"_s);

    // Undo brings it back, but not into the comparison: the user chooses again.
    actions().undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(table.columnCount(), 2);

    // Fewer than two chosen: no table, a hint, no export.
    toggle(*compare, 2);
    // The undo put the deleted deal back at the top of the list, so row 2 is Ash again. Toggling
    // it clears its check box and leaves a single chosen deal, one short of a comparison.
    EXPECT_EQ(table.columnCount(), 0);
    EXPECT_EQ(compare->hintLabel()->text(), u"Choose 2 to 6 deals to compare."_s);
    EXPECT_FALSE(compare->exportButton()->isEnabled());
}

TEST_F(CompareDealsTest, AtMostSixDealsAreChosen)
{
    for (int i = 0; i < 8; ++i) {
        Deal deal = examples::workedDeal(6);
        deal.name = u"Deal %1"_s.arg(i);
        store().addDeal(deal);
    }
    store().setSelectedDeal(store().deals().first());
    CompareDealsWindow* compare = openComparison();
    ASSERT_NE(compare, nullptr);
    // Two deals are chosen when the window opens, so rows 2 to 5 bring the number to six. Row 6
    // asks for a seventh and is refused.
    for (int row = 2; row < 7; ++row) {
        toggle(*compare, row);
    }
    waitForFigures(*compare);
    EXPECT_EQ(compare->table()->columnCount(), 6);
    EXPECT_EQ(compare->hintLabel()->text(), u"At most 6 deals can be compared."_s);
    // The refused row must keep its box unchecked, so that the list agrees with the six columns of
    // the table.
    EXPECT_EQ(
        compare->dealList()->model()->index(6, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
        Qt::Unchecked);
}

TEST_F(CompareDealsTest, ExportWritesTheComparisonAsCsv)
{
    Deal oak = examples::workedDeal(6);
    oak.name = u"Oak"_s;
    store().addDeal(oak);
    Deal formula = examples::workedDeal(0);
    // A name that begins with an equals sign and contains quotes puts the export's text handling
    // to work: an apostrophe goes in front, so that a spreadsheet reads the cell as text, and the
    // inner quotes are doubled as CSV requires.
    formula.name = u"=cmd \"x\""_s;
    formula.closingCosts = 4500;
    store().addDeal(formula);
    store().setSelectedDeal(store().deals().first());
    CompareDealsWindow* compare = openComparison();
    ASSERT_NE(compare, nullptr);

    const QString file = path(u"comparison.csv"_s);
    // The answer is queued before the click, because the chooser takes it from the queue when the
    // export asks for a location. With an empty queue the request would be declined.
    chooser->answers.push_back(file);
    QTest::mouseClick(compare->exportButton(), Qt::LeftButton);
    ASSERT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(chooser->requests.back().proposedName, u"Glimmox Starvel Comparison.csv"_s);
    ASSERT_NE(compare->alert(), nullptr);
    EXPECT_EQ(compare->alert()->text(), u"Successfully exported to CSV"_s);
    // The alert is closed here so that the second export further down starts without it.
    compare->alert()->accept();

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The file must hold exactly the bytes that comparisonCsv produces for the window's entries.
    // The checks after this one pin down what those bytes look like.
    EXPECT_EQ(text, comparisonCsv(compare->comparedDeals()));
    const QList<QByteArray> lines = text.split('\n');
    EXPECT_EQ(lines.at(0), QByteArray(R"("Figure","Oak","'=cmd ""x""")"));
    // Amounts are written as bare numbers, without a dollar sign or grouping, so that they can be
    // calculated with: 300000.0 here against "$300,000" in the window. A term in years is written
    // as a whole number, as in the next check.
    EXPECT_EQ(lines.at(1), QByteArray(R"("Purchase Price",300000.0,300000.0)"));
    EXPECT_EQ(lines.at(5), QByteArray(R"("Loan Term",30,30)"));
    // The first deal leaves its closing costs unset, and its field is empty in the file. The
    // default that the window shows in its place is not exported.
    EXPECT_TRUE(text.contains("\n\"Closing Costs\",,4500.0\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n\"Glimmox Score\",74,")) << text.toStdString();
    EXPECT_TRUE(text.endsWith('\n'));

    // A location that cannot be written says why and leaves nothing behind.
    chooser->answers.push_back(folder.path());
    // The chosen location is the test's own folder. A directory cannot be opened for writing as a
    // file, so the export has to fail.
    QTest::mouseClick(compare->exportButton(), Qt::LeftButton);
    ASSERT_NE(compare->alert(), nullptr);
    // Only the opening words are compared, since the reason that follows them depends on the
    // error.
    EXPECT_TRUE(compare->alert()->text().startsWith(u"Failed to export: "_s))
        << compare->alert()->text().toStdString();
    compare->alert()->accept();
}

} // namespace
} // namespace glimmox::testing
