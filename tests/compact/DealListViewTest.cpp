// The sidebar's deal list against QListView itself: the same model, delegate and size in a
// stock QListView and in DealListView, driven by the same keys, clicks and scrolls, before
// and after deals come and go, must end on the same row, the same scroll position and the
// same pixels.
#include "compact/DealListView.h"

#include "compact/DealListModel.h"
#include "compact/DealRowView.h"
#include "compact/DealStore.h"
#include "tests/compact/CompactTestSupport.h"

#include <QHBoxLayout>
#include <QImage>
#include <QScrollBar>
#include <QTest>

using glimmox::compact::Deal;
using glimmox::compact::DealListModel;
using glimmox::compact::DealListView;
using glimmox::compact::DealRowView;
using glimmox::compact::DealStore;

namespace {

// A case's viewport is rows * rowHeight + extraPixels tall, so 8 and 19 leave 19 pixels after the
// eighth row, and 0 and 30 give a viewport of 30 pixels.
struct ViewCase
{
    const char* name;
    int deals;
    // The viewport's height in whole rows, plus some pixels.
    int rows;
    int extraPixels;
    QAbstractItemView::ScrollMode scrollMode;
};

// GoogleTest finds this through argument-dependent lookup and prints a failing case by its name;
// without it the struct would be printed as raw bytes.
void PrintTo(const ViewCase& viewCase, std::ostream* out)
{
    *out << viewCase.name;
}

// Both lists share one model, but setModel() gives each its own selection model, so a key or click
// on one leaves the other's current row alone. That is why the helpers and tests do each step on
// both of views() before expectSameState() compares them.
class DealListViewAgainstQListView : public compact_test::CompactTest,
                                     public testing::WithParamInterface<ViewCase>
{
protected:
    void SetUp() override
    {
        CompactTest::SetUp();
        const ViewCase& viewCase = GetParam();
        for (int i = 0; i < viewCase.deals; ++i) {
            addDeal(i);
        }
        auto* layout = new QHBoxLayout(&window);
        for (QListView* view : views()) {
            // Set up as the sidebar sets up its list.
            view->setModel(&model);
            // A view does not take ownership of its delegate; as the delegate's parent it frees it
            // all the same.
            view->setItemDelegate(new DealRowView(view));
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            view->setFrameShape(QFrame::NoFrame);
            view->setUniformItemSizes(true);
            view->setVerticalScrollMode(viewCase.scrollMode);
            layout->addWidget(view);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A list given the focus makes its first row current: both get it once.
        for (QListView* view : views()) {
            view->setFocus();
            QCoreApplication::processEvents();
        }
        const QStyleOptionViewItem option;
        // The height is asked of a delegate with an invalid index, not measured on a row, so that
        // it is also known in the Empty case, which has no rows.
        rowHeight = DealRowView().sizeHint(option, {}).height();
        ASSERT_GT(rowHeight, 10);
        resizeViewports(viewCase.rows * rowHeight + viewCase.extraPixels);
    }

    void addDeal(int i)
    {
        store.addDeal(Deal{.name = QStringLiteral("Deal %1").arg(i),
                           .purchasePrice = 100'000.0 + i,
                           .createdDate = QDateTime(QDate(2024, 12, 25), QTime(12, 0), Qt::UTC)});
    }

    std::array<QListView*, 2> views() { return {&stock, &ours}; }

    // Both viewports this tall, whether or not a horizontal bar shows.
    void resizeViewports(int height)
    {
        for (QListView* view : views()) {
            view->setFixedSize(260, height);
        }
        QCoreApplication::processEvents();
        // Later checks take points from the stock viewport and use them on both lists, which only
        // means something while the two are the same size.
        ASSERT_EQ(stock.viewport()->size(), ours.viewport()->size());
    }

    static void expectSameBar(const QScrollBar* stockBar, const QScrollBar* ourBar,
                              const char* which)
    {
        SCOPED_TRACE(which);
        EXPECT_EQ(ourBar->minimum(), stockBar->minimum());
        EXPECT_EQ(ourBar->maximum(), stockBar->maximum());
        EXPECT_EQ(ourBar->pageStep(), stockBar->pageStep());
        EXPECT_EQ(ourBar->value(), stockBar->value());
        // With a maximum of 0 there is nothing to scroll and the step has no effect, so a
        // different step is let through.
        if (stockBar->maximum() > 0) {
            EXPECT_EQ(ourBar->singleStep(), stockBar->singleStep());
        }
    }

    void expectSameState(const std::string& where)
    {
        SCOPED_TRACE(where);
        // Views put off layouts and scroll range updates to the event loop; reading before they
        // are done would compare half-updated lists.
        QCoreApplication::processEvents();
        EXPECT_EQ(ours.currentIndex().row(), stock.currentIndex().row());
        EXPECT_EQ(ours.selectionModel()->selectedRows(), stock.selectionModel()->selectedRows());
        expectSameBar(stock.verticalScrollBar(), ours.verticalScrollBar(), "vertical bar");
        expectSameBar(stock.horizontalScrollBar(), ours.horizontalScrollBar(), "horizontal bar");
        EXPECT_EQ(ours.verticalScrollBar()->isVisible(), stock.verticalScrollBar()->isVisible());
        // Rows scrolled out of the viewport are compared too. The assertion stops at the first row
        // that differs, since the rows after it would mostly repeat the same shift.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            ASSERT_EQ(ours.visualRect(index), stock.visualRect(index)) << "row " << row;
        }
        const QRect area = stock.viewport()->rect();
        // The grid starts one pixel above the viewport, at -1, 6, 13 and so on. Its step of 7 is
        // less than a row, which SetUp() requires to be over 10 pixels, so no fully shown row is
        // stepped over. The x values reach one pixel past each side.
        for (int y = -1; y <= area.height(); y += 7) {
            for (const int x : {-1, 0, area.width() / 2, area.width() - 1, area.width()}) {
                ASSERT_EQ(ours.indexAt({x, y}), stock.indexAt({x, y})) << "at " << x << "," << y;
            }
        }
    }

    // Both views painted alike, with the keyboard focus on each in turn.
    void expectSamePixels(const std::string& where)
    {
        SCOPED_TRACE(where);
        std::array<QImage, 2> pictures;
        for (std::size_t i = 0; i < 2; ++i) {
            views()[i]->setFocus();
            QCoreApplication::processEvents();
            pictures[i] = views()[i]->grab().toImage();
        }
        EXPECT_TRUE(pictures[0] == pictures[1]) << "the lists are painted differently";
    }

    void setCurrentRow(int row, int scrollValue)
    {
        for (QListView* view : views()) {
            // Making a row current can scroll it into view, so the scroll position is set
            // afterwards. In the other order a current row outside the viewport, from which the
            // keys must work as well, could not be set up.
            view->selectionModel()->setCurrentIndex(model.index(row),
                                                    QItemSelectionModel::ClearAndSelect);
            view->verticalScrollBar()->setValue(scrollValue);
        }
    }

    // From rows at both ends and in the middle, each key once, on both views.
    void expectSameKeyboardNavigation()
    {
        const int count = model.rowCount();
        const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,  Qt::Key_PageDown, Qt::Key_PageUp,
                                Qt::Key_Home, Qt::Key_End, Qt::Key_Left,     Qt::Key_Right};
        // With 120 rows the starts are 0, 1, 60, 118 and 119. With one row, 1 and -1 are skipped
        // and row 0 is tried three times; with none, all are skipped.
        for (const int start : {0, 1, count / 2, count - 2, count - 1}) {
            if (start < 0 || start >= count) {
                continue;
            }
            for (const Qt::Key key : keys) {
                for (const int scroll : {0, stock.verticalScrollBar()->maximum()}) {
                    setCurrentRow(start, scroll);
                    for (QListView* view : views()) {
                        QTest::keyClick(view, key);
                    }
                    expectSameState("key " + QKeySequence(key).toString().toStdString() +
                                    " from row " + std::to_string(start) + " scrolled to " +
                                    std::to_string(scroll));
                    // An assertion in expectSameState() leaves only that helper, so the loop has
                    // to stop itself. Otherwise one difference could be reported in up to 80
                    // rounds: 5 starts, 8 keys and 2 scroll positions.
                    if (HasFailure()) {
                        return;
                    }
                }
            }
        }
    }

    DealStore store;
    DealListModel model{&store};
    // Members are destroyed from the last to the first. The lists go before the window that is
    // their parent, so it does not delete them a second time, and the model and the store outlive
    // the lists that read them.
    QWidget window;
    QListView stock;
    DealListView ours;
    int rowHeight = 0;
};

TEST_P(DealListViewAgainstQListView, StartsTheSame)
{
    expectSameState("as shown");
    expectSamePixels("as shown");
}

TEST_P(DealListViewAgainstQListView, KeysMoveToTheSameRowAndScrollTheSame)
{
    expectSameKeyboardNavigation();
    // With nothing current, each key picks the first row.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown}) {
        for (QListView* view : views()) {
            // clear() drops the current index as well as the selection, so each of the three keys
            // starts from no row at all.
            view->selectionModel()->clear();
            QTest::keyClick(view, key);
        }
        expectSameState("a key with no current row");
    }
}

TEST_P(DealListViewAgainstQListView, ScrollingToARowLandsTheSame)
{
    const int count = model.rowCount();
    const QAbstractItemView::ScrollHint hints[] = {
        QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
        QAbstractItemView::PositionAtBottom, QAbstractItemView::PositionAtCenter};
    for (const int row : {0, 1, count / 2, count - 1}) {
        if (row < 0 || row >= count) {
            continue;
        }
        for (const QAbstractItemView::ScrollHint hint : hints) {
            for (const int scroll : {0, stock.verticalScrollBar()->maximum() / 2,
                                     stock.verticalScrollBar()->maximum()}) {
                for (QListView* view : views()) {
                    // EnsureVisible moves a list only when the row is not in view, so the result
                    // depends on the starting position, which is set again before each call.
                    view->verticalScrollBar()->setValue(scroll);
                    view->scrollTo(model.index(row), hint);
                }
                expectSameState("row " + std::to_string(row) + " hint " + std::to_string(hint) +
                                " from " + std::to_string(scroll));
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
    expectSamePixels("scrolled");
}

TEST_P(DealListViewAgainstQListView, ClicksAndTheWheelSelectAndScrollTheSame)
{
    const QRect area = stock.viewport()->rect();
    // With 4 deals in a viewport of 6 rows and 3 pixels the last point lies below the last row, so
    // clicks on blank space are compared as well.
    for (const int y : {1, rowHeight / 2, rowHeight + 3, area.height() - 2}) {
        for (QListView* view : views()) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, {area.width() / 3, y});
        }
        expectSameState("click at " + std::to_string(y));
    }
    // One notch of a usual wheel is 120: one down, two down, one up, three down. The position is
    // not reset in between, so each turn starts where the last one ended.
    for (const int delta : {-120, -240, 120, -360}) {
        for (QListView* view : views()) {
            const QPoint centre = view->viewport()->rect().center();
            QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), {}, {0, delta},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->viewport(), &wheel);
        }
        expectSameState("wheel " + std::to_string(delta));
    }
    expectSamePixels("clicked and scrolled");
}

TEST_P(DealListViewAgainstQListView, StaysTheSameAsDealsComeAndGo)
{
    const int before = model.rowCount();
    // The store selects each deal it adds; both lists follow it to the new last row.
    const auto followStore = [this] {
        const std::optional<Deal>& selected = store.selectedDeal();
        const int row = selected ? store.rowOf(*selected) : -1;
        for (QListView* view : views()) {
            if (row < 0) {
                view->selectionModel()->clear();
                continue;
            }
            view->selectionModel()->setCurrentIndex(model.index(row),
                                                    QItemSelectionModel::ClearAndSelect);
            view->scrollTo(model.index(row));
        }
    };
    for (int i = 0; i < 3; ++i) {
        addDeal(before + i);
        followStore();
        expectSameState("after adding deal " + std::to_string(i));
    }
    expectSamePixels("after adding");
    expectSameKeyboardNavigation();

    // Removing the first deal, one in the middle and the last, each of the rows left then.
    for (const int step : {0, 1, 2}) {
        const int count = model.rowCount();
        // The count is read again for each step. From 123 rows this removes rows 0, 61 and 120;
        // the Empty case, with its three added deals, removes 0, 1 and 0 and ends with no rows.
        const int row = step == 0 ? 0 : step == 1 ? count / 2 : count - 1;
        ASSERT_LT(row, count);
        store.deleteDeal(store.deals().at(row));
        followStore();
        expectSameState("after removing row " + std::to_string(row));
    }
    expectSamePixels("after removing");
    expectSameKeyboardNavigation();

    // The viewport grows and shrinks around the rows.
    resizeViewports(stock.viewport()->height() + rowHeight / 2);
    expectSameState("taller");
    // The 20 pixels keep the height positive. LessThanOneRowOnScreen needs them: its 30 pixels
    // plus half a row, less two rows, come out below 20 for any row over 10 pixels.
    resizeViewports(std::max(20, stock.viewport()->height() - 2 * rowHeight));
    expectSameState("shorter");
    expectSamePixels("shorter");
}

constexpr auto perItem = QAbstractItemView::ScrollPerItem;
constexpr auto perPixel = QAbstractItemView::ScrollPerPixel;

// The cases sit on both sides of the limits: 6 deals in 6 rows leave nothing to scroll, 7 in 6 do.
// Their names become part of the test names, so each must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, DealListViewAgainstQListView,
    testing::Values(ViewCase{"Empty", 0, 5, 7, perItem}, ViewCase{"OneDeal", 1, 5, 7, perItem},
                    ViewCase{"FitsWithRoomToSpare", 4, 6, 3, perItem},
                    ViewCase{"JustFits", 6, 6, 0, perItem},
                    ViewCase{"OneRowMoreThanFits", 7, 6, 0, perItem},
                    ViewCase{"ManyRowsPartRowAtTheBottom", 120, 8, 19, perItem},
                    ViewCase{"ManyRowsWholeRows", 120, 8, 0, perItem},
                    ViewCase{"LessThanTwoRowsOnScreen", 30, 1, 20, perItem},
                    ViewCase{"LessThanOneRowOnScreen", 30, 0, 30, perItem},
                    ViewCase{"PerPixelManyRows", 120, 8, 19, perPixel},
                    ViewCase{"PerPixelFits", 4, 6, 3, perPixel},
                    ViewCase{"PerPixelLessThanTwoRows", 30, 1, 20, perPixel}),
    [](const testing::TestParamInfo<ViewCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

} // namespace
