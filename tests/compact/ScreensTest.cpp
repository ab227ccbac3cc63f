/*
 * Drives the compact window and its views as a user would, with mouse clicks, key presses and
 * context menus, then reads the widgets back. Window tests add deals to the store and follow the
 * change through the sidebar list to the detail column, or act on the list and check the store.
 * The chart and details tests build their view directly from a sample deal and compare the shown
 * text with worked amounts. Sheets and menus have to be closed before the next step, since they
 * take the input meant for the window.
 */
#include "compact/AnalysisView.h"
#include "compact/CashFlowView.h"
#include "compact/DealDetailView.h"
#include "compact/DealInputView.h"
#include "compact/DealListModel.h"
#include "compact/DetailsView.h"
#include "compact/EmptyStateView.h"
#include "compact/SidebarView.h"
#include "tests/compact/CompactTestSupport.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

namespace palette = glimmox::palette;
using glimmox::compact::CashFlowView;
using glimmox::compact::Deal;
using glimmox::compact::DealListModel;
using glimmox::compact::DetailsView;

namespace {

class CompactScreens : public compact_test::CompactWindowTest
{
protected:
    // Fresh id, given name and price; the other fields stay those of the sample deal. The loan
    // amount does not follow the price, so the three need not add up.
    Deal deal(const QString& name, double price = 300'000) const
    {
        Deal d = compact_test::sampleDeal();
        d.id = QUuid::createUuid();
        d.name = name;
        d.purchasePrice = price;
        return d;
    }

    QListView* list() const { return content->sidebar()->list(); }

    // Clicks the middle of the row in viewport coordinates, so the row has to be laid out and
    // scrolled into view.
    void clickRow(int row)
    {
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Opens the row's context menu as a right click does and picks "Delete".
    void deleteRowThroughMenu(int row)
    {
        const QPoint position = list()->visualRect(list()->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                                list()->viewport()->mapToGlobal(position));
        // sendEvent delivers the event before it returns, and the menu has to be open without
        // blocking for the next line to find it as the active popup.
        QCoreApplication::sendEvent(list()->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed ASSERT leaves only this helper, not the calling test, which then fails on its
        // own checks of the rows or the selection.
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Delete"));
        // Triggering the action runs its handler but does not close the popup as a real click
        // would, so the menu is closed by hand. Left open, it would catch the next event.
        menu->actions().first()->trigger();
        menu->close();
    }

    QStringList rowTitles() const
    {
        QStringList titles;
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            titles.append(list()->model()->index(row, 0).data().toString());
        }
        return titles;
    }
};

} // namespace

TEST_F(CompactScreens, StartsOnTheWelcomeViewWhoseButtonOpensTheSheet)
{
    EXPECT_EQ(content->currentDetailColumn(), content->emptyStateView());
    EXPECT_EQ(list()->model()->rowCount(), 0);
    const auto* welcome = content->emptyStateView();
    EXPECT_TRUE(
        compact_test::byText<QLabel>(welcome, QStringLiteral("Welcome to Glimmox Starvel")));
    EXPECT_TRUE(compact_test::byText<QLabel>(
        welcome,
        QStringLiteral("Analyze real estate deals and find your glimmox starvel investment")));
    compact_test::render(window.get(), QStringLiteral("window-empty"));

    auto* create =
        compact_test::byText<QPushButton>(welcome, QStringLiteral("Create Your First Deal"));
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(content->showingNewDealSheet());
    EXPECT_FALSE(content->newDealSheet()->isEditing());
    QTest::keyClick(content->newDealSheet(), Qt::Key_Escape);
    // Closing may finish in later events, so the wait keeps the event loop running for up to a
    // second instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !content->showingNewDealSheet(); }, 1000));
    // Dismissing the sheet must not leave a half-made deal behind.
    EXPECT_TRUE(store->deals().isEmpty());
}

TEST_F(CompactScreens, EveryNewDealButtonAndCtrlNOpenTheSheet)
{
    const auto closeSheet = [this] {
        content->newDealSheet()->reject();
        // Runs pending deleteLater() calls now. Without a running event loop the closed sheet
        // could still exist at the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(content->showingNewDealSheet());
        // The offscreen platform does not hand activation back when a sheet closes, as a
        // window manager does.
        window->activateWindow();
        // Window shortcuts fire only in the active window, so Ctrl+N further down depends on this
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    };
    const QList<QToolButton*> buttons = content->sidebar()->findChildren<QToolButton*>();
    int newDealButtons = 0;
    for (QToolButton* button : buttons) {
        // The sidebar may hold other tool buttons; the accessible name picks out the ones meant
        // here.
        if (button->accessibleName() != u"New Deal") {
            continue;
        }
        ++newDealButtons;
        EXPECT_EQ(button->toolTip(), QStringLiteral("New Deal"));
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(content->showingNewDealSheet());
        closeSheet();
    }
    // Counting guards the loop: if no button matched, its body would not run and nothing in it
    // would be checked.
    EXPECT_EQ(newDealButtons, 2) << "the header's button and the toolbar's";

    // A button's shortcut clicks it the way the mouse would, with a short press.
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return content->showingNewDealSheet(); }, 1000))
        << "Ctrl+N on the welcome view";
    closeSheet();

    // An added deal is selected and replaces the welcome view, so the shortcut is tried with the
    // other detail column too.
    store->addDeal(deal(QStringLiteral("Oak")));
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return content->showingNewDealSheet(); }, 1000))
        << "Ctrl+N beside a deal";
    closeSheet();
}

TEST_F(CompactScreens, RowsShowNamePriceAndDate)
{
    store->addDeal(deal(QString(), 12.9));
    store->addDeal(deal(QStringLiteral("   "), 1'250'000));
    store->addDeal(deal(QStringLiteral("Oak"), 250'000.75));
    // Only an empty name gets the placeholder. Three blanks are a name like any other and are
    // shown untouched.
    EXPECT_EQ(rowTitles(), QStringList({QStringLiteral("Unnamed Deal"), QStringLiteral("   "),
                                        QStringLiteral("Oak")}));
    const QModelIndex first = list()->model()->index(0, 0);
    // The fraction is cut off, not rounded: 12.9 shows as $12, where rounding would give $13.
    EXPECT_EQ(first.data(DealListModel::PriceTextRole).toString(), QStringLiteral("$12"));
    EXPECT_EQ(first.data(DealListModel::DateTextRole).toString(), QStringLiteral("12/25/24"));
    EXPECT_EQ(list()->model()->index(1, 0).data(DealListModel::PriceTextRole).toString(),
              QStringLiteral("$1,250,000"));
    // A screen reader gets the three parts of the row in one string, including the placeholder for
    // the missing name.
    EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Unnamed Deal, $12, 12/25/24"));
    EXPECT_GE(content->sidebar()->width(), 250);
    EXPECT_TRUE(
        compact_test::byText<QLabel>(content->sidebar(), QStringLiteral("Glimmox Starvel")));

    // The header of an unnamed deal, with the price's fraction dropped.
    clickRow(0);
    const auto* detail = content->detailView();
    EXPECT_EQ(content->currentDetailColumn(), detail);
    EXPECT_TRUE(compact_test::byText<QLabel>(detail, QStringLiteral("Unnamed Deal")));
    EXPECT_TRUE(compact_test::byText<QLabel>(detail, QStringLiteral("Purchase Price: $12")));
    compact_test::render(window.get(), QStringLiteral("window-rows"));
}

TEST_F(CompactScreens, SelectingAndDeletingThroughTheList)
{
    const Deal a = deal(QStringLiteral("A"));
    const Deal b = deal(QStringLiteral("B"));
    const Deal c = deal(QStringLiteral("C"));
    for (const Deal& d : {a, b, c}) {
        store->addDeal(d);
    }
    EXPECT_EQ(list()->currentIndex().row(), 2) << "an added deal is selected in the list";

    clickRow(1);
    // A click travels from the list to the store and on to the detail view; the two checks cover
    // both ends of that path.
    EXPECT_EQ(store->selectedDeal(), std::optional<Deal>(b));
    EXPECT_EQ(content->detailView()->deal(), b);

    // Deleting the selected deal selects the first one left.
    deleteRowThroughMenu(1);
    EXPECT_EQ(rowTitles(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    // C has moved up into the deleted row's place, so selecting A shows that the first row is
    // chosen and not the one that slid in.
    EXPECT_EQ(store->selectedDeal(), std::optional<Deal>(a));
    EXPECT_EQ(list()->currentIndex().row(), 0);
    EXPECT_EQ(content->detailView()->deal(), a);

    // Deleting another row keeps the selection.
    deleteRowThroughMenu(1);
    EXPECT_EQ(store->selectedDeal(), std::optional<Deal>(a));

    // With A deleted nothing is left to select, so the detail column has to fall back to the
    // welcome view.
    deleteRowThroughMenu(0);
    EXPECT_TRUE(store->deals().isEmpty());
    EXPECT_FALSE(store->selectedDeal().has_value());
    EXPECT_EQ(content->currentDetailColumn(), content->emptyStateView());
}

TEST_F(CompactScreens, DetailHeaderTabsAndTheEditShortcut)
{
    const Deal oak = deal(QStringLiteral("Oak Street Duplex"), 412'345.99);
    // Adding selects the deal, which is what fills the detail view read below.
    store->addDeal(oak);
    const auto* detail = content->detailView();
    EXPECT_TRUE(compact_test::byText<QLabel>(detail, QStringLiteral("Oak Street Duplex")));
    EXPECT_TRUE(compact_test::byText<QLabel>(detail, QStringLiteral("Purchase Price: $412,345")));
    EXPECT_TRUE(compact_test::byText<QPushButton>(detail, QStringLiteral("Edit Deal")));

    QTabWidget* tabs = detail->tabs();
    // An ASSERT, because the tabs are indexed up to 2 below.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Analysis"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Cash Flow"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Details"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tabs->tabIcon(i).isNull());
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->widget(0), detail->analysisView());
    EXPECT_EQ(detail->analysisView()->deal(), oak);
    compact_test::render(window.get(), QStringLiteral("window-analysis"));
    tabs->setCurrentIndex(1);
    compact_test::render(window.get(), QStringLiteral("window-cashflow"));
    tabs->setCurrentIndex(2);
    compact_test::render(window.get(), QStringLiteral("window-details"));

    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    // Checked without waiting, unlike Ctrl+N: this sheet is open by the time the key event has
    // been handled.
    ASSERT_TRUE(detail->showingEditSheet());
    EXPECT_EQ(detail->editSheet()->deal(), oak);
    detail->editSheet()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(detail->showingEditSheet());
    // Rejecting the edit leaves both the stored deal and the selected copy as they were.
    EXPECT_EQ(store->deals().first(), oak);
    EXPECT_EQ(store->selectedDeal(), std::optional<Deal>(oak));

    // Ctrl+E does nothing on the welcome view.
    store->deleteDeal(oak);
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(detail->showingEditSheet());
}

TEST_F(CompactScreens, AHugeNameIsCutToWhatFits)
{
    // About 15 MB of name: the header and the row show the start that fits, the tooltip a
    // few hundred characters, and the window keeps its size.
    const QSize before = window->size();
    // 12 characters repeated 1,300,000 times make 15.6 million, enough to expose any place that
    // lays out or measures the whole name.
    const QString huge = QStringLiteral("Main Street ").repeated(1'300'000);
    store->addDeal(deal(huge));
    QLabel* name = content->detailView()->nameLabel();
    // Grabbing paints the whole window, so the sidebar row has to cope with the name as well as
    // the header.
    const QImage shot = window->grab().toImage();
    EXPECT_FALSE(shot.isNull());

    EXPECT_EQ(window->size(), before);
    EXPECT_LE(name->width(), window->width());
    EXPECT_LE(name->toolTip().size(), 300);
    EXPECT_TRUE(name->toolTip().endsWith(QChar(0x2026)));
    // Takes off the closing ellipsis; what remains has to be an unchanged start of the name. Only
    // the display is cut, not the stored text.
    EXPECT_TRUE(huge.startsWith(name->text().chopped(1)));
    EXPECT_EQ(rowTitles(), QStringList({huge})) << "the list keeps the whole name";
}

TEST_F(CompactScreens, ChartAndTableOfTheProjection)
{
    CashFlowView view(compact_test::sampleDeal());
    view.resize(720, 620);
    view.show();
    compact_test::render(&view, QStringLiteral("cashflow"));
    EXPECT_EQ(view.chartView()->height(), 300);

    QChart* chart = view.chartView()->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* series = qobject_cast<QBarSeries*>(chart->series().first());
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->barSets().size(), 1);
    QBarSet* bars = series->barSets().first();
    ASSERT_EQ(bars->count(), 6) << "years 0 to 5";
    // Year 0 is the down payment as money going out, hence the minus sign.
    EXPECT_DOUBLE_EQ(bars->at(0), -60'000);
    EXPECT_NEAR(bars->at(5), 109369.33224124908, 1e-6) << "the last bar holds the sale";
    // One bar set carries two colours: red is the normal colour and green the selected one, so
    // years that are not negative are marked as selected bars.
    EXPECT_EQ(bars->color(), palette::red());
    EXPECT_EQ(bars->selectedColor(), palette::green());
    QList<int> selected = bars->selectedBars();
    // Qt promises no order for the selected indexes, so they are sorted before the comparison.
    std::ranges::sort(selected);
    EXPECT_EQ(selected, QList<int>({1, 2, 3, 4, 5})) << "only year 0 is red";

    const auto xAxes = chart->axes(Qt::Horizontal);
    const auto yAxes = chart->axes(Qt::Vertical);
    ASSERT_EQ(xAxes.size(), 1);
    ASSERT_EQ(yAxes.size(), 1);
    auto* categories = qobject_cast<QBarCategoryAxis*>(xAxes.first());
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categories(),
              QStringList({QStringLiteral("Year 0"), QStringLiteral("Year 1"),
                           QStringLiteral("Year 2"), QStringLiteral("Year 3"),
                           QStringLiteral("Year 4"), QStringLiteral("Year 5")}));
    EXPECT_EQ(categories->titleText(), QStringLiteral("Year"));
    EXPECT_EQ(yAxes.first()->titleText(), QStringLiteral("Cash Flow ($)"));
    auto* values = qobject_cast<QValueAxis*>(yAxes.first());
    ASSERT_NE(values, nullptr);
    // The axis has to reach both the lowest and the highest bar, or one of them would be clipped.
    EXPECT_LE(values->min(), -60'000);
    EXPECT_GE(values->max(), 109'369);

    QTableWidget* table = view.table();
    ASSERT_EQ(table->rowCount(), 6);
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Year"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Annual Cash Flow"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Cumulative Cash Flow"));
    // The minus sign stands between the dollar sign and the digits.
    const QStringList years = {QStringLiteral("Year 0"), QStringLiteral("$-60,000"),
                               QStringLiteral("$-60,000")};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(table->item(0, column)->text(), years[column]);
    }
    EXPECT_EQ(table->item(0, 1)->foreground().color(), palette::red());
    // A year's rent of 30,000 less 5% vacancy is 28,500. Less 6,000 expenses and twelve payments
    // of about 1,516.96, that leaves about 4,296.44.
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("$4,296"));
    EXPECT_EQ(table->item(1, 1)->foreground().color(), palette::green());
    // -60,000 plus 4,296.44 is -55,703.56. The fraction is dropped towards zero, so the text reads
    // 55,703 and not 55,704.
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("$-55,703"));
    EXPECT_EQ(table->item(1, 2)->foreground().color(), palette::red());
    EXPECT_EQ(table->item(5, 1)->text(), QStringLiteral("$109,369"));
    // From 70,686, taking away the last year's 109,369 and adding back 60,000 leaves 21,317 for
    // years 1 to 4. That is more than four times 4,296, so the yearly amount grows.
    EXPECT_EQ(table->item(5, 2)->text(), QStringLiteral("$70,686"));
    EXPECT_EQ(table->item(5, 2)->foreground().color(), palette::green());
    // Amounts right-aligned under headers aligned the same way, no grid, rows as tall as
    // their text.
    for (int column = 0; column < 3; ++column) {
        const int side = column == 0 ? Qt::AlignLeft : Qt::AlignRight;
        // The mask removes the vertical flags, so only left against right is compared.
        EXPECT_EQ(table->horizontalHeaderItem(column)->textAlignment() & Qt::AlignHorizontal_Mask,
                  side);
        EXPECT_EQ(table->item(1, column)->textAlignment() & Qt::AlignHorizontal_Mask, side);
    }
    EXPECT_FALSE(table->showGrid());
    EXPECT_LE(table->rowHeight(1), table->fontMetrics().height() + 10);

    // Without a down payment year 0 is $0, and green.
    Deal noDown = compact_test::sampleDeal();
    noDown.downPayment = 0;
    view.setDeal(noDown);
    // Fetched again because setDeal may replace the series, which would leave the old pointer
    // dangling. The chart itself stays the same object.
    bars = qobject_cast<QBarSeries*>(chart->series().first())->barSets().first();
    // Zero counts with the positive amounts, so its bar is selected, its text is green and it
    // carries no minus sign.
    EXPECT_TRUE(bars->isBarSelected(0));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("$0"));
    EXPECT_EQ(table->item(0, 1)->foreground().color(), palette::green());
    EXPECT_EQ(chart->axes(Qt::Horizontal).size(), 1) << "axes are replaced, not piled up";

    Deal longer = compact_test::sampleDeal();
    longer.holdPeriod = 30;
    view.setDeal(longer);
    // A hold period of 30 gives 31 rows, since year 0 comes on top; the chart has to agree with
    // the table.
    EXPECT_EQ(table->rowCount(), 31);
    EXPECT_EQ(qobject_cast<QBarSeries*>(chart->series().first())->barSets().first()->count(), 31);
}

TEST_F(CompactScreens, AmountsThatAreNoNumbersShowADash)
{
    Deal broken = compact_test::sampleDeal();
    // An infinite loan spoils each yearly amount that includes its payment. The table has to show
    // a dash there instead of text such as "inf".
    broken.loanAmount = std::numeric_limits<double>::infinity();
    CashFlowView cashFlow(broken);
    EXPECT_EQ(cashFlow.table()->item(1, 1)->text(), QStringLiteral("$\u2014"));
    QBarSet* bars = qobject_cast<QBarSeries*>(cashFlow.chartView()->chart()->series().first())
                        ->barSets()
                        .first();
    // A bar still needs a number where the table shows a dash, because a value that is not finite
    // would upset the axis range and the drawing.
    for (int i = 0; i < bars->count(); ++i) {
        EXPECT_TRUE(std::isfinite(bars->at(i))) << "bar " << i;
    }
    // A term of 0 makes the payment infinite.
    Deal noTerm = compact_test::sampleDeal();
    noTerm.loanTerm = 0;
    const DetailsView details(noTerm);
    EXPECT_EQ(details.valueText(QStringLiteral("Monthly Payment")), QStringLiteral("$\u2014"));
    // Only the amount worked out from the term turns into a dash; the term itself is still shown
    // as entered.
    EXPECT_EQ(details.valueText(QStringLiteral("Loan Term")), QStringLiteral("0 years"));
}

TEST_F(CompactScreens, DetailsListTheInputsAndThePayment)
{
    const DetailsView view(compact_test::sampleDeal());
    // The payment is worked out and not stored: 240,000 at 6.5% over 30 years is about 1,516.96 a
    // month, cut to $1,516. The interest rate shows two decimals, the other percentages one.
    const std::pair<const char*, const char*> rows[] = {
        {"Purchase Price", "$300,000"}, {"Down Payment", "$60,000"}, {"Loan Amount", "$240,000"},
        {"Interest Rate", "6.50%"},     {"Loan Term", "30 years"},   {"Monthly Payment", "$1,516"},
        {"Monthly Rent", "$2,500"},     {"Vacancy Rate", "5.0%"},    {"Annual Expenses", "$6,000"},
        {"Appreciation Rate", "3.0%"},  {"Hold Period", "5 years"},
    };
    for (const auto& [label, value] : rows) {
        EXPECT_EQ(view.valueText(QString::fromLatin1(label)), QString::fromLatin1(value)) << label;
    }
    QStringList sections;
    for (const QGroupBox* box : view.findChildren<QGroupBox*>()) {
        sections.append(box->accessibleName());
        // Qt reads a single & in a group box title as a mnemonic, so the title doubles it: "Income
        // && Expenses" on the box is "Income & Expenses" in the accessible name.
        EXPECT_EQ(box->title().replace(QStringLiteral("&&"), QStringLiteral("&")),
                  box->accessibleName());
    }
    // findChildren lists siblings in the order they were added to their parent, so this checks the
    // sequence of the sections as well as their names.
    EXPECT_EQ(sections,
              QStringList({QStringLiteral("Property Details"), QStringLiteral("Financing"),
                           QStringLiteral("Income & Expenses"),
                           QStringLiteral("Investment Assumptions")}));
}

TEST_F(CompactScreens, DetailsValuesSitNextToTheirLabelsOnAWideWindow)
{
    DetailsView view(compact_test::sampleDeal());
    view.resize(1800, 700);
    view.show();
    // Lets the pending show and layout events run; until then the positions measured below are not
    // the final ones.
    QCoreApplication::processEvents();
    int valuesEnd = -1;
    int rows = 0;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        // The buddy links a caption to its value widget. Labels without one, such as the values
        // themselves, are passed over.
        const QWidget* value = label->buddy();
        if (!value) {
            continue;
        }
        ++rows;
        // Captions and values may sit in different group boxes, so their edges are mapped to the
        // view before they can be compared.
        const int labelEnd = label->mapTo(&view, QPoint(label->width(), 0)).x();
        const int valueStart = value->mapTo(&view, QPoint(0, 0)).x();
        const int valueEnd = value->mapTo(&view, QPoint(value->width(), 0)).x();
        EXPECT_LT(valueStart - labelEnd, 40) << label->text().toStdString();
        // At a width of 1800 the values have to end within the first third, so the extra space
        // stays on the right and does not open up between caption and value.
        EXPECT_LT(valueEnd, 600) << label->text().toStdString();
        // The first row has nothing to compare with, which -1 marks. Each later row has to end at
        // the same x as the one before, which lines up the values across all sections.
        EXPECT_TRUE(valuesEnd < 0 || valueEnd == valuesEnd) << label->text().toStdString();
        valuesEnd = valueEnd;
    }
    // The same eleven rows as in the test of their texts. Without this count the loop would pass
    // with no buddies found.
    EXPECT_EQ(rows, 11);
}
