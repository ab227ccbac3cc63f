/*
 * Lays a second view of a table's model over the table's left edge, so that column 0 stays put
 * while the others scroll sideways. Signals from the table's headers, scroll bar and model, and an
 * event filter on the table, lead to followColumns(), which copies sizes, and place(), which
 * copies position and scrolling. The constructor reads the table's model, selection model and look
 * once, so these must be set before it runs.
 */
#include "screens/FrozenYearColumn.h"

#include "screens/TabStatePages.h"
#include "widgets/Accessibility.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace glimmox {

FrozenYearColumn::FrozenYearColumn(QTableView* table)
    : QTableView(table)
    , m_table(table)
{
    hideFromScreenReaders(this);
    setModel(table->model());
    // Sharing the selection model makes a row selected in either view show in both. The model is
    // set first, because a view accepts only a selection model of its own model.
    setSelectionModel(table->selectionModel());
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bars exchange raw values below, which agree only when both views count in the
    // same unit, rows or pixels.
    setVerticalScrollMode(table->verticalScrollMode());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(table->selectionBehavior());
    setShowGrid(table->showGrid());
    setAlternatingRowColors(table->alternatingRowColors());
    setWordWrap(table->wordWrap());
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    // Both are children of the table; the viewport goes beneath, or its cells would cover this
    // view.
    table->viewport()->stackUnder(this);

    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section == 0) {
                    setColumnWidth(0, size);
                    place();
                }
            });
    connect(table->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { setRowHeight(section, size); });
    // The two connections do not run in circles: a scroll bar emits valueChanged only when its
    // value differs from the one before.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, table->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(table->model(), &QAbstractItemModel::modelReset, this,
            &FrozenYearColumn::followColumns);
    connect(table->model(), &QAbstractItemModel::columnsInserted, this,
            &FrozenYearColumn::followColumns);
    table->installEventFilter(this);
    followColumns();
}

bool FrozenYearColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                               event->type() == QEvent::LayoutRequest)) {
        place();
    }
    return QTableView::eventFilter(watched, event);
}

void FrozenYearColumn::followColumns()
{
    const int columns = model()->columnCount();
    for (int column = 1; column < columns; ++column) {
        setColumnHidden(column, true);
    }
    // Without columns there is nothing to freeze, and no column 0 whose width could be copied.
    setVisible(columns > 0);
    if (columns > 0) {
        setColumnWidth(0, m_table->columnWidth(0));
    }
    // sectionResized tells only of later changes, so the heights the rows have now are copied
    // here.
    for (int row = 0; row < model()->rowCount(); ++row) {
        setRowHeight(row, m_table->rowHeight(row));
    }
    place();
}

void FrozenYearColumn::place()
{
    horizontalHeader()->setFixedHeight(m_table->horizontalHeader()->height());
    const int frame = m_table->frameWidth();
    // Starts right of the frame and the row header, and covers the column header as well as the
    // cells: a viewport of 300 under a header of 24 gives a height of 324.
    setGeometry(frame + m_table->verticalHeader()->width(), frame, m_table->columnWidth(0),
                m_table->viewport()->height() + m_table->horizontalHeader()->height());
    verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
}

void setUpWideYearlyTable(QTableView* table, const QString& accessibleName)
{
    setUpYearlyTable(table, accessibleName);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Made last, once the table is set up, because the constructor copies its settings. The table
    // is its parent and deletes it.
    new FrozenYearColumn(table);
}

} // namespace glimmox
