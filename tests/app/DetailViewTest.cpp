// The detail column: header texts, the tabs bound to the window's selected tab, the edit
// commands, and the welcome view without a deal.
#include "engine/FinancialCalculator.h"
#include "model/Money.h"
#include "screens/AppState.h"
#include "screens/DealDetailView.h"
#include "screens/DealInputView.h"
#include "screens/DetailsView.h"
#include "screens/EmptyStateView.h"
#include "screens/EquityView.h"
#include "screens/ProFormaView.h"
#include "screens/RiskHistogramChart.h"
#include "screens/RiskView.h"
#include "screens/SensitivityView.h"
#include "screens/SidebarView.h"
#include "screens/SyndicationView.h"
#include "screens/TabStatePages.h"
#include "tests/app/AppFixture.h"
#include "tests/support/WorkedExample.h"
#include "widgets/WholeNumberSpinBox.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Drives the real window through the fixture and checks what the detail column shows. A test puts
// a deal in the store, acts by key press, mouse click, menu action or direct store call, then
// compares widgets, AppState and store with each other. Expected figures come from calling the
// engine directly on the same deal, backed in places by hand-worked amounts. Views that calculate
// in the background are waited for before their tables are read. Tests that compare formatted
// amounts set a US English default locale first and put the system locale back at the end.
class DetailViewTest : public AppFixture
{
protected:
    // Null while no deal is selected, so the tests look it up again after a change of selection
    // instead of keeping the pointer.
    DealDetailView* detail() const { return content().detailView(); }

    // Rejecting a sheet drops its input, so tests can open the form by several routes and still
    // expect an unchanged store.
    void closeSheets()
    {
        // findChildren returns its own list, so closing a sheet inside the loop does not disturb
        // the iteration.
        for (DealInputView* sheet : window().findChildren<DealInputView*>()) {
            sheet->reject();
        }
        // Lets events queued by the closing run before the caller makes its next check.
        QCoreApplication::processEvents();
    }
};

// Covers the two fallbacks of the header: an empty name gets a placeholder title, and cents are
// cut off instead of rounded.
TEST_F(DetailViewTest, HeaderShowsNameAndWholeDollarPrice)
{
    // The expected texts contain a comma as thousands separator, which depends on the default
    // locale of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // 12.9 tells truncation from rounding: the header must read $12, where rounding would give
    // $13.
    store().addDeal(Deal{.name = u""_s, .purchasePrice = 12.9});
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->titleLabel()->text(), u"Unnamed Deal"_s);
    EXPECT_EQ(detail()->priceLabel()->text(), u"Purchase Price: $12"_s);

    // The same header must follow the newly added deal; 250000.75 gives $250,000, not $250,001.
    addDeal(u"Main St"_s, 250000.75);
    EXPECT_EQ(detail()->titleLabel()->text(), u"Main St"_s);
    EXPECT_EQ(detail()->priceLabel()->text(), u"Purchase Price: $250,000"_s);
    QLocale::setDefault(QLocale::system());
}

TEST_F(DetailViewTest, AHugeNameIsCutToWhatFits)
{
    // About 15 MB of name: the header and the sidebar row show the start that fits, the
    // tooltips a few hundred characters, and the window keeps its size.
    const QSize before = window().size();
    // 12 characters repeated 1,300,000 times make 15.6 million characters.
    const QString huge = u"Main Street "_s.repeated(1'300'000);
    addDeal(huge);
    ASSERT_NE(detail(), nullptr);
    // Grabbing renders the window, so the long name has gone through layout and painting before
    // any size is compared.
    const QImage shot = window().grab().toImage();
    EXPECT_FALSE(shot.isNull());

    EXPECT_EQ(window().size(), before);
    QLabel* title = detail()->titleLabel();
    EXPECT_LE(title->width(), window().width());
    EXPECT_LE(title->toolTip().size(), 300);
    // U+2026 is the ellipsis that marks a cut text; it counts towards the limit of 300 characters.
    EXPECT_TRUE(title->toolTip().endsWith(QChar(0x2026)));
    // Taking off the last character removes the ellipsis, and what is left must be an unaltered
    // start of the name.
    EXPECT_TRUE(huge.startsWith(title->text().chopped(1)));

    // The sidebar holds a single deal here, so its row is the first one.
    const QModelIndex row = content().sidebar()->listView()->model()->index(0, 0);
    const QString rowTip = row.data(Qt::ToolTipRole).toString();
    EXPECT_LE(rowTip.size(), 300);
    EXPECT_TRUE(rowTip.endsWith(QChar(0x2026)));
    EXPECT_EQ(store().selectedDeal()->name, huge) << "the deal keeps its whole name";
}

// Checks both directions of the binding: a shortcut changes AppState and the tab bar, and a change
// in the tab bar reaches AppState.
TEST_F(DetailViewTest, TabsFollowTheSelectedTabBothWays)
{
    addDeal(u"A"_s);
    QTabWidget* tabs = detail()->tabWidget();
    // A fatal check, because the lines below address tabs by fixed index up to 7.
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(0), u"Analysis"_s);
    EXPECT_EQ(tabs->tabText(1), u"Cash Flow"_s);
    EXPECT_EQ(tabs->tabText(2), u"Details"_s);
    EXPECT_EQ(tabs->tabText(3), u"Equity"_s);
    EXPECT_EQ(tabs->tabText(4), u"Syndication"_s);
    EXPECT_EQ(tabs->tabText(5), u"Sensitivity"_s);
    EXPECT_EQ(tabs->tabText(6), u"Pro Forma"_s);
    EXPECT_EQ(tabs->tabText(7), u"Risk"_s);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        EXPECT_FALSE(tabs->tabIcon(tab).isNull());
    }

    // Ties a digit key to the tab value expected in AppState and to the position expected in the
    // tab bar.
    struct Case
    {
        Qt::Key key;
        Tab tab;
        int index;
    };
    // The index is the digit less one, so Ctrl+4 must give index 3. Going downwards, each later
    // press has to leave the tab set by the one before it.
    for (const Case c : {Case{Qt::Key_4, Tab::equity, 3}, Case{Qt::Key_3, Tab::details, 2},
                         Case{Qt::Key_2, Tab::cashFlow, 1}, Case{Qt::Key_1, Tab::analysis, 0}}) {
        press(c.key, Qt::ControlModifier);
        EXPECT_EQ(content().appState().selectedTab(), c.tab);
        EXPECT_EQ(tabs->currentIndex(), c.index);
    }
    // The Syndication tab answers to its own name, whatever its place in the tab bar.
    press(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(content().appState().selectedTab(), Tab::syndication);
    EXPECT_EQ(tabs->currentWidget(), detail()->syndicationView());
    // From here the tab bar is the source: selecting a page by index or by widget must update
    // AppState without any key press.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(content().appState().selectedTab(), Tab::analysis);
    tabs->setCurrentWidget(detail()->syndicationView());
    EXPECT_EQ(content().appState().selectedTab(), Tab::syndication);

    press(Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(content().appState().selectedTab(), Tab::sensitivity);
    EXPECT_EQ(tabs->currentWidget(), detail()->sensitivityView());
    press(Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(content().appState().selectedTab(), Tab::risk);
    EXPECT_EQ(tabs->currentWidget(), detail()->riskView());

    // Leaves Cash Flow selected, so the next check can tell a kept tab from a reset to the first
    // one.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(content().appState().selectedTab(), Tab::cashFlow);

    // The tab survives a change of deal and the empty state.
    const Deal b = addDeal(u"B"_s);
    EXPECT_EQ(detail()->tabWidget()->currentIndex(), 1);
    // With no deal selected there is no tab bar to follow the shortcut; the choice is held by
    // AppState alone and must be applied when a deal is shown again.
    store().setSelectedDeal(std::nullopt);
    press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(content().appState().selectedTab(), Tab::details);
    store().setSelectedDeal(b);
    EXPECT_EQ(detail()->tabWidget()->currentIndex(), 2);
}

// Ctrl+7 shows the Pro Forma tab of the selected deal: a column per year and a row per line,
// each cell the engine's figure; a deal the engine refuses shows its message instead.
TEST_F(DetailViewTest, ProFormaTabShowsTheEnginesYearsLineByLine)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The hold of 7 years sets the number of columns. Rent of 2,500 a month is 30,000 a year, and
    // 5 % vacancy leaves the 28,500 used in the hand-worked check.
    Deal deal{.name = u"Oak Row"_s,
              .purchasePrice = 300000,
              .downPayment = 60000,
              .loanAmount = 240000,
              .interestRate = 6,
              .loanTerm = 30,
              .monthlyRent = 2500,
              .vacancy = 5,
              .expenses = 6000,
              .appreciation = 3,
              .holdPeriod = 7};
    // With 4 units set, the table is expected to carry the NOI per Unit line as well.
    deal.units = 4;
    // Years 1 and 2 pay interest only, which keeps the first year's debt service easy to work out
    // by hand.
    deal.interestOnlyYears = 2;
    deal.capex = {{3, 20000}};
    store().addDeal(deal);
    press(Qt::Key_7, Qt::ControlModifier);
    EXPECT_EQ(content().appState().selectedTab(), Tab::proForma);
    ProFormaView* view = detail()->proFormaView();
    ASSERT_EQ(detail()->tabWidget()->currentWidget(), view);
    // The figures are calculated in the background; reading the model earlier could find no rows.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isCalculating(), 10000);
    ASSERT_FALSE(view->errorPage()->isVisible()) << view->errorPage()->message().toStdString();

    // Calculated from the store's copy of the deal, which is the one the view shows.
    const auto expected = ProForma::calculate(store().selectedDeal().value());
    ASSERT_TRUE(expected.has_value());
    const QAbstractItemModel* model = view->table()->model();
    ASSERT_EQ(model->columnCount(), 7);
    ASSERT_EQ(model->rowCount(), 19) << "every line and NOI per Unit";
    // Finds a line by its title, so the checks do not depend on the order of the rows. An unknown
    // title is recorded as a failure, and row 0 is returned only to let the test go on.
    const auto row = [&](const QString& title) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->headerData(r, Qt::Vertical).toString() == title) {
                return r;
            }
        }
        ADD_FAILURE() << "no line " << title.toStdString();
        return 0;
    };
    // Years count from 1 and columns from 0, so year 3 is read from column 2.
    const auto text = [&](const QString& title, int year) {
        return model->index(row(title), year - 1).data().toString();
    };
    for (const ProFormaYear& year : *expected) {
        const int y = int(year.year);
        EXPECT_EQ(model->headerData(y - 1, Qt::Horizontal).toString(), u"Year %1"_s.arg(y));
        EXPECT_EQ(text(u"Gross Potential Rent"_s, y), wholeDollarText(year.grossPotentialRent));
        EXPECT_EQ(text(u"Net Operating Income"_s, y), wholeDollarText(year.netOperatingIncome));
        // Money going out is shown as a negative amount, while the engine holds debt service as a
        // positive one.
        EXPECT_EQ(text(u"Debt Service"_s, y), wholeDollarText(-year.debtService));
        // Negating a floating-point zero gives minus zero, which could be formatted with a sign;
        // years without spending are therefore compared with a plain 0.
        EXPECT_EQ(text(u"Capital Spending"_s, y),
                  wholeDollarText(year.capitalSpending == 0 ? 0 : -year.capitalSpending));
        EXPECT_EQ(text(u"Cash Flow"_s, y), wholeDollarText(year.cashFlow));
        EXPECT_EQ(text(u"NOI per Unit"_s, y), wholeDollarText(*year.noiPerUnit));
        // The sale falls in the last year of the hold: the cell is blank for years 1 to 6 and
        // filled for year 7.
        EXPECT_EQ(text(u"Sale Price"_s, y).isEmpty(), y < 7);
    }
    // Hand-worked: year 1 collects 28,500 less 6,000 of expenses, and pays 6 % interest only on
    // 240,000; year 3 spends the capital plan's 20,000.
    EXPECT_EQ(text(u"Net Operating Income"_s, 1), u"$22,500"_s);
    // 6 % of 240,000 is 14,400, with no principal repaid in an interest-only year.
    EXPECT_EQ(text(u"Debt Service"_s, 1), u"$-14,400"_s);
    // 22,500 of operating income less 14,400 of debt service leaves 8,100.
    EXPECT_EQ(text(u"Cash Flow"_s, 1), u"$8,100"_s);
    EXPECT_EQ(text(u"Capital Spending"_s, 3), u"$-20,000"_s);
    // 22,500 divided by 4 units is 5,625.
    EXPECT_EQ(text(u"NOI per Unit"_s, 1), u"$5,625"_s);
    EXPECT_TRUE(view->table()->verticalHeader()->isVisible()) << "the lines' titles stay in view";

    // A deal the engine refuses shows the engine's message in place of the table.
    Deal refused = store().selectedDeal().value();
    // A hold of 0 years leaves nothing to project, so the engine returns an error in place of
    // years.
    refused.holdPeriod = 0;
    store().updateDeal(refused);
    // The refusal also arrives from the background calculation, so the test waits for the page
    // instead of checking at once.
    QTRY_VERIFY_WITH_TIMEOUT(view->errorPage()->isVisible(), 10000);
    EXPECT_EQ(view->errorPage()->message(),
              ProForma::calculate(refused).error().errorDescription());
    QLocale::setDefault(QLocale::system());
}

// The tabs the view does not show are made once it has been painted; a tab picked before that,
// in the tab bar or by its shortcut, shows its own view at once, with the deal's figures.
TEST_F(DetailViewTest, ATabPickedBeforeTheViewIsPaintedShowsItsView)
{
    addDeal(u"A"_s);
    QTabWidget* tabs = detail()->tabWidget();
    const int sensitivity = 5;
    // Picked straight after adding the deal, with no event processing in between that could paint
    // the view first.
    tabs->setCurrentIndex(sensitivity);
    EXPECT_EQ(content().appState().selectedTab(), Tab::sensitivity);
    // The cast yields null for any other kind of page, so this proves the real view is in place.
    EXPECT_NE(qobject_cast<SensitivityView*>(tabs->currentWidget()), nullptr);
    // Making the page on demand must not shift the current tab.
    EXPECT_EQ(tabs->currentIndex(), sensitivity);

    const Deal b = addDeal(u"B"_s, 500000);
    // Clearing and restoring the selection takes the column through the empty state, so the
    // shortcut below meets a detail view that has just come back.
    store().setSelectedDeal(std::nullopt);
    store().setSelectedDeal(b);
    press(Qt::Key_4, Qt::ControlModifier);
    // The detail view is looked up afresh because the selection has changed since it was first
    // read.
    EquityView* equity = qobject_cast<EquityView*>(detail()->tabWidget()->currentWidget());
    ASSERT_NE(equity, nullptr);
    EXPECT_EQ(equity, detail()->equityView());
    EXPECT_TRUE(equity->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!equity->isCalculating(), 10000);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        EXPECT_FALSE(detail()->tabWidget()->tabIcon(tab).isNull());
    }
}

// Ctrl+4 shows the Equity tab, whose table holds the engine's amortization of the shown
// deal, a row a year of the hold; an edited deal gets its own rows.
TEST_F(DetailViewTest, CtrlFourShowsTheEquityTabWithTheDealsAmortization)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    addDeal(u"Oak"_s, 400000);
    press(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(content().appState().selectedTab(), Tab::equity);
    EquityView* equity = detail()->equityView();
    ASSERT_NE(equity, nullptr);
    EXPECT_EQ(detail()->tabWidget()->currentWidget(), equity);
    QTRY_VERIFY_WITH_TIMEOUT(!equity->isCalculating(), 10000);

    // Recalculates the rows with the engine and compares each cell as formatted text. A fatal
    // check in here ends only this lambda, not the test.
    const auto expectRowsOf = [equity](const Deal& deal) {
        const FinancialCalculator::AmortizationResult rows =
            FinancialCalculator::calculateAmortization(deal);
        ASSERT_TRUE(rows.has_value());
        const QAbstractItemModel* model = equity->table()->model();
        // Checked before the loop, because each table row is used as an index into the engine's
        // rows.
        ASSERT_EQ(model->rowCount(), rows->size());
        for (int row = 0; row < model->rowCount(); ++row) {
            const AmortizationYear& year = rows->at(row);
            // The list order is the column order: year, interest, principal, balance, property
            // value, equity.
            const QStringList expected{
                u"Year %1"_s.arg(year.year),         wholeDollarText(year.interest),
                wholeDollarText(year.principal),     wholeDollarText(year.balance),
                wholeDollarText(year.propertyValue), wholeDollarText(year.equity)};
            for (int column = 0; column < expected.size(); ++column) {
                EXPECT_EQ(model->index(row, column).data().toString(), expected.at(column))
                    << row << ", " << column;
            }
        }
    };
    expectRowsOf(*store().selectedDeal());
    EXPECT_TRUE(equity->table()->isVisible());

    Deal edited = *store().selectedDeal();
    edited.holdPeriod = 8;
    edited.afterRepairValue = 450000;
    store().updateDeal(edited);
    // The end of a calculation is not enough on its own; the table must also have reached 8 rows,
    // one for each year of the edited hold.
    QTRY_VERIFY_WITH_TIMEOUT(!equity->isCalculating() && equity->table()->model()->rowCount() == 8,
                             10000);
    expectRowsOf(*store().selectedDeal());
    QLocale::setDefault(QLocale::system());
}

// The button, the shortcut, the toolbar action and the menu item must each open the form; the
// sheet is closed after each so that the next route has to open its own.
TEST_F(DetailViewTest, EditButtonAndCtrlEOpenTheFormOnTheShownDeal)
{
    const Deal shown = addDeal(u"Shown"_s);
    QPushButton* button = detail()->editButton();
    EXPECT_EQ(button->text(), u"Edit Deal"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(detail()->editSheet(), nullptr);
    EXPECT_TRUE(detail()->editSheet()->isEditing());
    // Compares ids, so the form is shown to hold the selected deal itself and not a new one.
    EXPECT_EQ(detail()->editSheet()->deal().id, shown.id);
    closeSheets();
    EXPECT_EQ(store().deals().at(0), shown) << "cancelling changes nothing";

    press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(detail()->editSheet(), nullptr) << "Ctrl+E edits while a deal is shown";
    EXPECT_TRUE(chooser->requests.empty()) << "and does not export";
    closeSheets();

    QAction* edit = content().editAction();
    EXPECT_EQ(edit->text(), u"Edit"_s);
    // widgetForAction returns null for an action the toolbar does not contain.
    EXPECT_NE(window().toolBar()->widgetForAction(edit), nullptr);
    edit->trigger();
    ASSERT_NE(detail()->editSheet(), nullptr);
    closeSheets();

    // The Edit menu's item is the same command, with the key.
    QAction* menuItem = actions().editDeal;
    EXPECT_EQ(menuItem->text(), u"Edit Deal"_s);
    EXPECT_EQ(menuItem->shortcut(), QKeySequence(u"Ctrl+E"_s));
    EXPECT_TRUE(menuItem->isEnabled());
    menuItem->trigger();
    ASSERT_NE(detail()->editSheet(), nullptr);
    closeSheets();

    // Without a selected deal there is nothing to edit: the toolbar action is disabled and hidden,
    // and the menu item is disabled.
    store().setSelectedDeal(std::nullopt);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(menuItem->isEnabled());
}

// With an empty store the welcome view takes the place of the detail view, and both its button and
// Ctrl+N must open the new deal form.
TEST_F(DetailViewTest, EmptyStateWelcomesAndCreatesTheFirstDeal)
{
    EmptyStateView* empty = content().emptyState();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(content().detailView(), nullptr);
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        // Labels without text, such as one that only shows a picture, are left out of the
        // comparison.
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    EXPECT_EQ(texts, (QStringList{
                         u"Welcome to Glimmox Starvel"_s,
                         u"Analyze real estate deals and find your glimmox starvel investment"_s}));
    EXPECT_EQ(empty->createButton()->text(), u"Create Your First Deal"_s);

    QTest::mouseClick(empty->createButton(), Qt::LeftButton);
    ASSERT_NE(content().newDealSheet(), nullptr);
    // Closed first, so that the sheet found after Ctrl+N is one the shortcut opened.
    closeSheets();

    press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(content().newDealSheet(), nullptr);
    EXPECT_EQ(content().newDealSheet()->windowTitle(), u"New Deal"_s);
    closeSheets();
}

// The welcome view and the Help menu add the bundled example deals, all three in one step
// that one Undo takes back; each is a new deal with no file, however often they are added.
TEST_F(DetailViewTest, ExampleDealsAreAddedAsOneUndoableStep)
{
    EmptyStateView* empty = content().emptyState();
    EXPECT_EQ(empty->examplesButton()->text(), u"Open Example Deals"_s);
    QTest::mouseClick(empty->examplesButton(), Qt::LeftButton);
    QStringList names;
    for (const Deal& deal : store().deals()) {
        names.append(deal.name);
        EXPECT_FALSE(deal.filePath.has_value()) << deal.name.toStdString();
        // An example has to be calculable as delivered, so the engine must report no error for it.
        EXPECT_FALSE(FinancialCalculator::calculateAllMetrics(deal).error())
            << deal.name.toStdString();
    }
    EXPECT_EQ(names, (QStringList{u"Birchwood Flats (16 Units, Refinance)"_s,
                                  u"Cedar Lane House (All Cash)"_s, u"Maple Avenue Duplex"_s,
                                  u"Riverside Commons (24 Units, Value-Add)"_s}));
    // The positions follow the list of names above: 0 is the refinanced flats, 3 the syndicated
    // value-add deal and 1 the all-cash house, which has no loan.
    EXPECT_TRUE(store().deals().at(0).refinance.has_value());
    EXPECT_TRUE(store().deals().at(3).syndication.has_value());
    EXPECT_EQ(store().deals().at(1).loanAmount, 0.0);
    ASSERT_NE(content().detailView(), nullptr) << "the last one added is shown";
    EXPECT_EQ(store().undoStack()->undoText(), u"Open Example Deals"_s);

    // A second round adds another 4 deals to the 4 present, giving 8.
    actions().exampleDeals->trigger();
    ASSERT_EQ(store().deals().size(), 8);
    EXPECT_NE(store().deals().at(0).id, store().deals().at(4).id) << "new deals, not replacements";
    // Each undo takes back one whole round: 8 deals become 4, then none.
    actions().undo->trigger();
    EXPECT_EQ(store().deals().size(), 4);
    actions().undo->trigger();
    EXPECT_TRUE(store().deals().isEmpty());
    EXPECT_TRUE(content().emptyState()->isVisible());
}

TEST_F(DetailViewTest, ToggleSidebarHidesAndShowsTheColumnKeepingTheTab)
{
    addDeal(u"A"_s);
    // A tab other than the first is chosen, so a reset caused by the toggle would show up as index
    // 0.
    press(Qt::Key_2, Qt::ControlModifier);
    QWidget* sidebar = content().sidebar();
    ASSERT_TRUE(sidebar->isVisible());
    EXPECT_GE(sidebar->width(), ContentView::minimumSidebarWidth);
    EXPECT_LE(sidebar->width(), ContentView::maximumSidebarWidth);

    // Hiding goes through the shortcut and showing through the menu action, so both routes to the
    // toggle are covered.
    press(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(sidebar->isVisible());
    EXPECT_FALSE(content().appState().showingSidebar());
    EXPECT_EQ(detail()->tabWidget()->currentIndex(), 1);

    actions().toggleSidebar->trigger();
    EXPECT_TRUE(sidebar->isVisible());
    EXPECT_EQ(detail()->tabWidget()->currentIndex(), 1);
}

// The Details tab in the window, on the engine's own figures: a deal without pro forma inputs
// shows its four sections only; one with units and a refinance also its inputs, the figures
// the all-metrics calculation gives and its sources and uses.
TEST_F(DetailViewTest, TheDetailsTabShowsTheProFormaOnlyForADealThatSetsIt)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Deal plain = examples::workedDeal(6);
    Deal proForma = examples::workedDeal(6);
    proForma.name = u"Pro Forma"_s;
    proForma.units = 4;
    // Three inputs separate this deal from the plain one: name, units and refinance. The added
    // sections must therefore come from the last two.
    proForma.refinance = Refinance{.year = 3, .loanToValue = 70, .interestRate = 5.5};
    store().addDeal(plain);
    press(Qt::Key_3, Qt::ControlModifier);
    // Kept for the whole test: the same view must rebuild its sections as the selection moves
    // between the two deals.
    auto* details = detail()->findChild<DetailsView*>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->isVisible());
    EXPECT_EQ(details->findChildren<QGroupBox*>().size(), 4);
    EXPECT_EQ(details->sourcesAndUsesSection(), nullptr);

    store().addDeal(proForma);
    ASSERT_EQ(detail()->deal().name, u"Pro Forma"_s);
    // The figures section appears only once the calculation has finished, so its presence is the
    // signal to read values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->figuresSection() != nullptr; }, 10000));
    const CalculationResult expected = FinancialCalculator::calculateAllMetrics(proForma);
    ASSERT_FALSE(expected.error().has_value());
    EXPECT_EQ(details->valueText(u"Units"_s), u"4"_s);
    // $75,000 for each of 4 units matches the $300,000 of total uses; likewise $625 of rent per
    // unit makes $2,500 a month.
    EXPECT_EQ(details->valueText(u"Price per Unit"_s), u"$75,000"_s);
    EXPECT_EQ(details->valueText(u"Monthly Rent per Unit"_s), u"$625"_s);
    ASSERT_TRUE(expected.exitValue().has_value());
    EXPECT_EQ(details->valueText(u"Exit Value"_s), wholeDollarText(*expected.exitValue()));
    ASSERT_TRUE(expected.refinanceProceeds().has_value());
    EXPECT_EQ(details->valueText(u"Refinance Proceeds"_s),
              wholeDollarText(*expected.refinanceProceeds()));
    // Sources must cover uses exactly, so both totals show the same amount.
    EXPECT_EQ(details->sourcesAndUsesText(u"Total Uses"_s), u"$300,000"_s);
    EXPECT_EQ(details->sourcesAndUsesText(u"Total Sources"_s), u"$300,000"_s);

    store().setSelectedDeal(store().deals().at(0));
    QCoreApplication::processEvents();
    // findChildren also counts hidden boxes, so the extra sections have to be gone, not merely out
    // of sight.
    EXPECT_EQ(details->findChildren<QGroupBox*>().size(), 4);
    QLocale::setDefault(QLocale::system());
}

// Ctrl+8 shows the Risk tab: a small run on the engine gives the engine's own summary, Cancel
// stops a long run with nothing shown, and a changed input stops the run under way.
TEST_F(DetailViewTest, RiskTabRunsCancelsAndStopsForAChangedDeal)
{
    Deal deal = examples::workedDeal(6);
    deal.name = u"Risky"_s;
    // The syndication is what gives the run limited partner results, checked below as lpIrr and
    // its histogram.
    deal.syndication = Syndication::standard();
    store().addDeal(deal);
    press(Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(content().appState().selectedTab(), Tab::risk);
    RiskView* view = detail()->riskView();
    ASSERT_EQ(detail()->tabWidget()->currentWidget(), view);

    view->pathsField()->setValue(200);
    // A fixed seed makes the run repeatable, so the view's summary can be compared with a second
    // run of the engine without a tolerance.
    view->seedField()->setValue(3);
    QTest::mouseClick(view->runButton(), Qt::LeftButton);
    // The click only starts the run; the result comes later, so the view must report that it is
    // running.
    EXPECT_TRUE(view->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isRunning(), 10000);
    ASSERT_TRUE(view->summary().has_value()) << view->runError().value_or(QString()).toStdString();
    const auto expected =
        MonteCarlo::run(store().selectedDeal().value(), RiskOptions{.paths = 200, .seed = 3});
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(view->summary()->paths, 200);
    EXPECT_EQ(view->summary()->failedPaths, expected->failedPaths);
    // Both values are optional and must be present before they are dereferenced below.
    ASSERT_TRUE(view->summary()->irr && expected->irr);
    EXPECT_EQ(view->summary()->irr->p50, expected->irr->p50);
    ASSERT_TRUE(view->summary()->lpIrr && expected->lpIrr);
    EXPECT_EQ(view->summary()->lpIrr->p5, expected->lpIrr->p5);
    EXPECT_EQ(view->summary()->irrHistogram->counts, expected->irrHistogram->counts);
    EXPECT_EQ(view->percentilesTable()->rowCount(), 5);
    EXPECT_TRUE(view->lpIrrHistogram()->isVisible());

    // The largest permitted number of paths keeps the run under way long enough to be cancelled.
    view->pathsField()->setValue(int(RiskInputs::maximumPaths));
    QTest::mouseClick(view->runButton(), Qt::LeftButton);
    ASSERT_TRUE(view->isRunning());
    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    // Checked without waiting: the view must leave the running state as soon as Cancel is clicked.
    EXPECT_FALSE(view->isRunning());
    // The summary of the earlier 200-path run must be gone too, so old figures cannot pass for the
    // cancelled run's.
    EXPECT_FALSE(view->summary().has_value());
    EXPECT_TRUE(view->runButton()->isEnabled());

    // The path count is still at its maximum, so this run is also under way when the deal changes.
    QTest::mouseClick(view->runButton(), Qt::LeftButton);
    ASSERT_TRUE(view->isRunning());
    Deal changed = store().selectedDeal().value();
    changed.monthlyRent += 50;
    store().updateDeal(changed);
    // The update itself stops the run; no event processing is needed in between.
    EXPECT_FALSE(view->isRunning());
    EXPECT_EQ(view->deal().monthlyRent, changed.monthlyRent);
    EXPECT_TRUE(view->statusLabel()->text().startsWith(u"The deal changed"_s));
    // Gives a late result from the stopped run time to arrive; the view must not show it, since it
    // belongs to the old rent.
    QTest::qWait(50);
    EXPECT_FALSE(view->summary().has_value());
}

} // namespace
} // namespace glimmox::testing
