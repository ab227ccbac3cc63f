// The window on the screens a deal is shown on to investors, 1024 × 768 and 1440 × 900 (the
// test runs once on each, from tests/support/screen-*.json): the charts fit their plates and
// read, and the wide tables keep their year in view and reach their last column. When
// GLIMMOX_SCREENSHOT_DIR names a folder, each screen is saved there to look at.
#include "app/HelpWindow.h"
#include "model/Money.h"
#include "screens/CashFlowChart.h"
#include "screens/CashFlowView.h"
#include "screens/DealDetailView.h"
#include "screens/DealInputView.h"
#include "screens/DistributionChart.h"
#include "screens/EquityChart.h"
#include "screens/EquityView.h"
#include "screens/FrozenYearColumn.h"
#include "screens/SyndicationView.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ChartGeometry.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTabWidget>
#include <QTextBrowser>

namespace glimmox::testing {
namespace {

using namespace Qt::StringLiterals;

// Puts two opposite deals, one all cash and one with a loan, through the chart and table tabs of a
// maximized window, then opens the deal form and the help window, and checks by geometry that
// nothing falls outside its view. SetUp has to finish first, since it sizes the window and records
// the screen size that save puts into each file name. A tab is brought to the front before it is
// measured, because the checks ask for visible widgets. The pictures are a by-product: the checks
// run the same without a folder for them.
class ScreenFitTest : public AppFixture
{
public:
    void SetUp() override
    {
        // Set before the fixture starts, because a QLocale object made earlier keeps the locale it
        // was made with, and the widths measured here depend on the texts.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture::SetUp();
        const QSize screen = window().screen()->availableGeometry().size();
        // The available area is taken, not the full screen, so a panel of the desktop would make
        // the name smaller than the screen's nominal size.
        screenName = u"%1x%2"_s.arg(screen.width()).arg(screen.height());
        window().setWindowState(Qt::WindowMaximized);
        // Maximizing is a request to the window system; the wait gives the new size time to arrive
        // before a test measures anything.
        QTest::qWait(50);
    }

    // The window's picture, or the widget's.
    void save(const QString& name, QWidget* widget = nullptr)
    {
        // Runs even when no folder is named, so layout and paint events are handled at the same
        // points with and without pictures.
        QCoreApplication::processEvents();
        const QString folderName = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
        if (!folderName.isEmpty()) {
            QDir().mkpath(folderName);
            (widget ? widget : &window())
                ->grab()
                .save(QDir(folderName).filePath(u"fit-%1-%2.png"_s.arg(screenName, name)));
        }
    }

    void showTab(int key)
    {
        press(key, Qt::ControlModifier);
        QTest::qWait(20);
    }

    // The table reaches its last column by its own scroll bar, inside the window, and the year
    // stays at its left edge all the while.
    void expectTableFits(QTableView* table, const char* what)
    {
        SCOPED_TRACE(what);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next tab.
        ASSERT_TRUE(table->isVisible());
        // Position and size are brought into window coordinates, as the table sits several parents
        // deep. QRect::right() is the last pixel inside: a table at 0 that is 1024 wide ends at
        // 1023.
        const QRect inWindow(table->mapTo(&window(), QPoint()), table->size());
        EXPECT_LE(inWindow.right(), window().width()) << "the table is not cut off at the right";
        const int last = table->model()->columnCount() - 1;
        // At least two columns are needed, or the last column would be the year column itself.
        ASSERT_GT(last, 0);
        // A table that fits whole has a maximum of 0, and this moves nothing.
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        save(QString::fromLatin1(what) + u"-scrolled"_s, table);
        // visualRect gives viewport coordinates, so the cell is compared with the viewport and not
        // with the table, whose frame and headers lie outside it.
        const QRect lastCell = table->visualRect(table->model()->index(0, last));
        EXPECT_TRUE(table->viewport()->rect().contains(lastCell))
            << "last column " << lastCell.left() << "–" << lastCell.right() << " in a view "
            << table->viewport()->width() << " wide";
        // Being in view is not enough: a column squeezed below what its header needs would pass
        // the check above with its title cut.
        EXPECT_GE(lastCell.width(), table->horizontalHeader()->sectionSizeHint(last));
        if (table->horizontalScrollBar()->maximum() > 0) {
            EXPECT_TRUE(table->horizontalScrollBar()->isVisible());
        }
        const auto* frozen = table->findChild<FrozenYearColumn*>();
        ASSERT_NE(frozen, nullptr);
        EXPECT_TRUE(frozen->isVisible());
        // Measured while the table is still scrolled to its far end. The frozen column is a child
        // of the table, so an x equal to the frame's width means it has not moved, and the equal
        // width below means it covers column 0 exactly.
        EXPECT_EQ(frozen->x(), table->frameWidth());
        EXPECT_EQ(frozen->width(), table->columnWidth(0));
        EXPECT_TRUE(frozen->model()->index(0, 0).data().toString().startsWith(u"Year "_s));
        table->horizontalScrollBar()->setValue(0);
    }

    QString screenName;
};

// The all-cash purchase of the report that found the faults: $948,000 out in year 0, a sale
// far above every year between, and a waterfall of two tiers.
Deal cashPurchase()
{
    // No closing costs are given, so year 0 is exactly the down payment of 948,000.
    return Deal{.name = u"Harbor View Apartments"_s,
                .purchasePrice = 948000,
                .downPayment = 948000,
                .loanAmount = 0,
                .interestRate = 0,
                .monthlyRent = 8800,
                .expenses = 31000,
                .holdPeriod = 7,
                .syndication = Syndication{.lpEquityShare = 90,
                                           .acquisitionFeeRate = 2,
                                           .assetManagementFeeRate = 1,
                                           .tiers = {{8, 90}, {13, 80}},
                                           .residualLpShare = 70}};
}

// The contrast to the cash purchase: 60,000 down and 240,000 borrowed make up the price of
// 300,000, and with closing costs of 6,000 year 0 comes to -66,000.
Deal leveragedPurchase()
{
    return Deal{.name = u"Main St Duplex"_s,
                .purchasePrice = 300000,
                .downPayment = 60000,
                .loanAmount = 240000,
                .interestRate = 6,
                .monthlyRent = 2500,
                .expenses = 6000,
                .holdPeriod = 12,
                .syndication = Syndication::standard(),
                .closingCosts = 6000};
}

TEST_F(ScreenFitTest, ChartsAndTablesFitTheWindow)
{
    const QRect screen = window().screen()->availableGeometry();
    ASSERT_TRUE(screen.contains(window().frameGeometry())) << screenName.toStdString();
    // Two pixels of slack are allowed. A window that was not maximized stops the test here, since
    // every later measurement would be of the wrong size.
    ASSERT_GE(window().width(), screen.width() - 2);

    for (const Deal& deal : {cashPurchase(), leveragedPurchase()}) {
        SCOPED_TRACE(deal.name.toStdString());
        store().addDeal(deal);
        DealDetailView* detail = content().detailView();
        ASSERT_NE(detail, nullptr);
        // The first word of the name keeps the two deals' files apart: "harbor" and "main", as in
        // fit-1024x768-harbor-cashflow.png.
        const QString tag = deal.name.section(u' ', 0, 0).toLower();

        showTab(Qt::Key_2);
        CashFlowView* cashFlow = detail->cashFlowView();
        ASSERT_TRUE(cashFlow->chart()->isVisible());
        save(tag + u"-cashflow"_s);
        chartcheck::expectChartReads(*cashFlow->chart(), "cash flow");
        // Year 0 is money paid out, hence the minus: -948,000 for the cash purchase, -66,000 for
        // the leveraged one.
        EXPECT_EQ(cashFlow->chart()->valueLabel(0),
                  wholeDollarText(-deal.downPayment - deal.closingCosts.value_or(0)));

        showTab(Qt::Key_4);
        EquityView* equity = detail->equityView();
        // The schedule is calculated in the background; chart and table are measured only once it
        // is done.
        QTRY_VERIFY_WITH_TIMEOUT(!equity->isCalculating(), 10000);
        save(tag + u"-equity"_s);
        chartcheck::expectChartReads(*equity->chart(), "equity");
        expectTableFits(equity->table(), "amortization");

        showTab(Qt::Key_5);
        SyndicationView* syndication = detail->syndicationView();
        QTRY_VERIFY_WITH_TIMEOUT(syndication->result().has_value(), 10000);
        QCoreApplication::processEvents();
        save(tag + u"-syndication"_s);
        // The tab scrolls up and down; down at the chart and the table.
        for (QWidget* up = syndication->table(); up; up = up->parentWidget()) {
            // The walk starts at the table itself, but a QTableView is no QScrollArea, so the
            // first match is the area around it.
            if (auto* tab = qobject_cast<QScrollArea*>(up)) {
                tab->ensureWidgetVisible(syndication->table(), 0, 0);
                break;
            }
        }
        save(tag + u"-waterfall"_s);
        chartcheck::expectChartReads(*syndication->chart(), "distributions");
        expectTableFits(syndication->table(), "waterfall");
        showTab(Qt::Key_1);
    }
}

// The deal form and the help window fit the screen whole, their buttons and fields on it.
TEST_F(ScreenFitTest, TheFormAndTheHelpWindowFitTheScreen)
{
    const QRect screen = window().screen()->availableGeometry();
    // Gives Ctrl+E a deal to edit in the second pass.
    store().addDeal(leveragedPurchase());
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "edit" : "new");
        press(editing ? Qt::Key_E : Qt::Key_N, Qt::ControlModifier);
        // The two sheets have different owners: the edit sheet belongs to the detail view, the new
        // one to the content.
        DealInputView* form =
            editing ? content().detailView()->editSheet() : content().newDealSheet();
        ASSERT_NE(form, nullptr);
        // The frame's geometry is dependable only once the window system has shown the window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        save(editing ? u"edit-sheet"_s : u"new-sheet"_s, form);
        EXPECT_TRUE(screen.contains(form->frameGeometry()));
        const auto* scrolled = form->findChild<QScrollArea*>();
        for (const QPushButton* button : form->findChildren<QPushButton*>()) {
            // A button of the form's scrolled fields may be out of view; the sheet's own are not.
            if (scrolled && scrolled->widget() && scrolled->widget()->isAncestorOf(button)) {
                continue;
            }
            EXPECT_TRUE(form->rect().contains(QRect(button->mapTo(form, QPoint()), button->size())))
                << button->text().toStdString();
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Deal Name"_s);
        auto* area = form->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->verticalScrollBar()->value(), 0) << "at its top";
        // Rejecting stores nothing, and the events are run so that the next shortcut does not meet
        // an open sheet.
        form->reject();
        QCoreApplication::processEvents();
    }

    press(Qt::Key_F1);
    HelpWindow* help = window().menuCommands()->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    help->showAnchor(u"the-syndication"_s);
    save(u"help"_s, help);
    EXPECT_TRUE(screen.contains(help->frameGeometry()));
    // The browser's rectangle is mapped into the help window's own coordinates before the two are
    // compared.
    EXPECT_TRUE(help->rect().contains(
        QRect(help->browser()->mapTo(help, QPoint()), help->browser()->size())));
    help->close();
}

} // namespace
} // namespace glimmox::testing
