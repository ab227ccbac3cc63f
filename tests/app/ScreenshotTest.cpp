// Renders every screen of the window to PNG files for a person to look at. Runs only when
// GLIMMOX_SCREENSHOT_DIR names a folder; it checks nothing else.
#include "app/HelpWindow.h"
#include "app/UnsavedChangesQuestion.h"
#include "screens/CompareDealsWindow.h"
#include "screens/DealDetailView.h"
#include "screens/DealInputView.h"
#include "screens/DealListModel.h"
#include "screens/RiskView.h"
#include "screens/SensitivityView.h"
#include "screens/SidebarView.h"
#include "screens/SyndicationView.h"
#include "tests/app/AppFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Leads one window through its screens in a fixed order and grabs each into a numbered file. The
// steps build on each other: the deals added early are shown, sorted and copied later, and a step
// that changes the sort, the search, the sensitivity mode or the palette puts it back before later
// pictures. Moving a step therefore changes the pictures after it. Most waits are fixed pauses for
// drawing and background work; the risk run and the scores are waited for by their state.
class ScreenshotTest : public AppFixture
{
public:
    // The skip returns at once, before the fixture's own SetUp, so an ordinary test run does not
    // pay for starting the window here.
    void SetUp() override
    {
        folderName = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
        if (folderName.isEmpty()) {
            GTEST_SKIP() << "set GLIMMOX_SCREENSHOT_DIR to render the screens";
        }
        QDir().mkpath(folderName);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture::SetUp();
        // GLIMMOX_SCREENSHOT_SIZE=1024x768 renders the window at that size.
        const QStringList size = qEnvironmentVariable("GLIMMOX_SCREENSHOT_SIZE").split(u'x');
        // "1024x768" splits into two parts and resizes the window; an unset variable gives a
        // single part, and the window keeps its own size.
        if (size.size() == 2) {
            window().resize(size.at(0).toInt(), size.at(1).toInt());
        }
    }

    // The widget must not be null. A picture that cannot be written is a failure, but the ASSERT
    // leaves only this helper, so the remaining screens are still rendered.
    void save(QWidget* widget, const QString& name)
    {
        QCoreApplication::processEvents();
        QTest::qWait(50);
        ASSERT_TRUE(widget->grab().save(QDir(folderName).filePath(name + u".png"_s)));
    }

    QString folderName;
};

TEST_F(ScreenshotTest, RendersEveryScreen)
{
    // Has to come before the first addDeal, while the store holds nothing to show.
    save(&window(), u"01-empty-state"_s);

    press(Qt::Key_N, Qt::ControlModifier);
    DealInputView* form = content().newDealSheet();
    ASSERT_NE(form, nullptr);
    save(form, u"02-new-deal-form"_s);
    QTest::mouseClick(form->moreAssumptionsButton(), Qt::LeftButton);
    save(form, u"02-new-deal-form-more-assumptions"_s);
    // The same button is clicked again before the other section's, so that each section gets a
    // picture of its own.
    QTest::mouseClick(form->moreAssumptionsButton(), Qt::LeftButton);
    QTest::mouseClick(form->financingExitButton(), Qt::LeftButton);
    QTest::qWait(50);
    save(form, u"02-new-deal-form-financing-exit"_s);
    // The form is dropped without storing a deal, which leaves index 0 to the duplex added next.
    form->reject();

    store().addDeal(Deal{.name = u"Main St Duplex"_s,
                         .purchasePrice = 300000,
                         .downPayment = 60000,
                         .loanAmount = 240000,
                         .interestRate = 6,
                         .monthlyRent = 2500,
                         .expenses = 6000,
                         .closingCosts = 6000,
                         .rehabCost = 15000,
                         .afterRepairValue = 330000,
                         .managementRate = 8,
                         .capitalReserveRate = 5});
    // A row for the fallbacks: with no name the list shows "Unnamed Deal", and 12.9 is shown as
    // $12.
    store().addDeal(Deal{.name = u""_s, .purchasePrice = 12.9});
    store().addDeal(
        Deal{.name = u"Oak Avenue Fourplex with a very long name that has to be cut somewhere"_s,
             .purchasePrice = 1250000,
             .downPayment = 250000,
             .loanAmount = 1000000,
             .interestRate = 7.25,
             .monthlyRent = 9800,
             .expenses = 24000});
    // Adding a deal selects it, so the selection is moved back from the last one to the duplex,
    // which has the most inputs filled in.
    store().setSelectedDeal(store().deals().at(0));
    for (int tab = 0; tab < 4; ++tab) {
        content().appState();
        // Tabs count from 0 and keys from 1: tab 0 is Ctrl+1 and tab 3 is Ctrl+4, so the file
        // number is one less than the key.
        press(Qt::Key_1 + tab, Qt::ControlModifier);
        QTest::qWait(300);
        save(&window(), u"03-detail-tab-%1"_s.arg(tab));
    }
    // The duplex was added without a syndication, so the tab is pictured empty first and again
    // after the button has added a structure.
    press(Qt::Key_5, Qt::ControlModifier);
    QTest::qWait(300);
    save(&window(), u"03-detail-tab-syndication-empty"_s);
    QTest::mouseClick(content().detailView()->syndicationView()->addStructureButton(),
                      Qt::LeftButton);
    QTest::qWait(300);
    save(&window(), u"03-detail-tab-syndication"_s);
    press(Qt::Key_6, Qt::ControlModifier);
    QTest::qWait(500);
    save(&window(), u"03-detail-tab-sensitivity"_s);
    press(Qt::Key_7, Qt::ControlModifier);
    QTest::qWait(300);
    save(&window(), u"03-detail-tab-pro-forma"_s);
    press(Qt::Key_6, Qt::ControlModifier);
    content().detailView()->sensitivityView()->setMode(SensitivityView::Mode::tornado);
    QTest::qWait(500);
    save(&window(), u"03-detail-tab-sensitivity-tornado"_s);
    // Back to the grid, which the dark picture of this tab shows later.
    content().detailView()->sensitivityView()->setMode(SensitivityView::Mode::grid);
    press(Qt::Key_8, Qt::ControlModifier);
    // A set number of paths bounds the run's length. The wait below is an EXPECT, so a run that
    // takes too long is reported and the remaining screens are still rendered.
    content().detailView()->riskView()->pathsField()->setValue(2000);
    content().detailView()->riskView()->startRun();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !content().detailView()->riskView()->isRunning(); }, 10000));
    save(&window(), u"03-detail-tab-risk"_s);
    press(Qt::Key_1, Qt::ControlModifier);

    press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(content().detailView()->editSheet(), nullptr);
    save(content().detailView()->editSheet(), u"04-edit-deal-form"_s);
    content().detailView()->editSheet()->reject();

    actions().exportToCSV->trigger();
    ASSERT_NE(content().alert(), nullptr);
    save(content().alert(), u"05-alert"_s);
    // The alert is closed before the next shortcut is pressed, as the sheets are above.
    content().alert()->accept();

    press(Qt::Key_F1);
    ASSERT_NE(window().menuCommands()->helpWindow(), nullptr);
    window().menuCommands()->helpWindow()->showAnchor(u"the-projection"_s);
    save(window().menuCommands()->helpWindow(), u"06-help"_s);
    window().menuCommands()->helpWindow()->close();

    actions().keyboardShortcuts->trigger();
    // The dialog is found as the active modal widget, which works because trigger() returns while
    // the dialog is still open.
    save(QApplication::activeModalWidget(), u"06-keyboard-shortcuts"_s);
    QApplication::activeModalWidget()->close();

    // The list searched and sorted by score, the badges drawn once the scores are in.
    QTRY_VERIFY_WITH_TIMEOUT(!content().sidebar()->model()->computingScores(), 10000);
    content().sidebar()->searchField()->setText(u"a"_s);
    // The last choice is the sort by score and the first one, triggered below, the plain list
    // order.
    content().sidebar()->sortActions().last()->trigger();
    save(&window(), u"07-search-and-sort"_s);
    content().sidebar()->searchField()->setText(u"no such deal"_s);
    save(&window(), u"07-search-no-matches"_s);
    // Search and order are both undone; otherwise the pictures that follow would show an empty
    // list.
    content().sidebar()->searchField()->clear();
    content().sidebar()->sortActions().first()->trigger();

    press(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    save(&window(), u"08-sidebar-hidden"_s);
    // The same shortcut brings the sidebar back for the dark pictures.
    press(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);

    QPalette dark;
    // Without a colour group, setColor sets the role for active, inactive and disabled widgets
    // alike.
    dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::AlternateBase, QColor(0x2e, 0x2e, 0x2e));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x5e, 0x3a, 0x8c));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // Read before the dark palette is set, since the palette belongs to the whole application and
    // this copy is what restores it below.
    const QPalette light = QApplication::palette();
    QApplication::setPalette(dark);
    press(Qt::Key_1, Qt::ControlModifier);
    QTest::qWait(300);
    save(&window(), u"09-dark-detail"_s);
    press(Qt::Key_4, Qt::ControlModifier);
    QTest::qWait(300);
    save(&window(), u"09-dark-equity"_s);
    press(Qt::Key_6, Qt::ControlModifier);
    QTest::qWait(500);
    save(&window(), u"09-dark-sensitivity"_s);
    press(Qt::Key_7, Qt::ControlModifier);
    QTest::qWait(300);
    save(&window(), u"09-dark-pro-forma"_s);
    // With no deal selected the detail column is empty, though the list still has its rows, unlike
    // in the first picture.
    store().setSelectedDeal(std::nullopt);
    save(&window(), u"10-dark-empty-state"_s);
    QApplication::setPalette(light);

    // A deal of the sponsor's pro forma: its Details tab, the loan sized for it, and the
    // comparison with the deal it started from.
    Deal proForma = store().deals().at(0);
    // The copy carries the duplex's id, by which the store tells deals apart; a new one makes it a
    // deal of its own beside the original.
    proForma.id = QUuid::createUuid();
    proForma.name = u"Main St Duplex Pro Forma"_s;
    proForma.units = 2;
    proForma.exitCapRate = 6.5;
    proForma.interestOnlyYears = 2;
    proForma.capex = {{.year = 1, .amount = 12000}, {.year = 3, .amount = 4000}};
    // The refinance falls in year 3, right after the two interest-only years and in the same year
    // as the second capital expense, so the Details tab has all of them to show.
    proForma.refinance = Refinance{.year = 3, .loanToValue = 70, .interestRate = 5.5};
    // The added deal becomes the selected one, so the Details tab and the loan sizing below are
    // about it.
    store().addDeal(proForma);
    press(Qt::Key_3, Qt::ControlModifier);
    QTest::qWait(500);
    save(&window(), u"11-details-pro-forma"_s);
    actions().sizeLoan->trigger();
    save(QApplication::activeModalWidget(), u"12-size-loan"_s);
    QApplication::activeModalWidget()->close();
    press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QTest::qWait(500);
    if (QWidget* compare = content().compareDealsWindow()) {
        save(compare, u"13-compare-pro-forma"_s);
        compare->close();
    }
}

} // namespace
} // namespace glimmox::testing
