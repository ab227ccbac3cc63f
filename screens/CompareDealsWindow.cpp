/*
 * Turns a set of checked deal ids into a filled comparison table. A check, or a change in the
 * store, leads to refresh(), which matches the ids with the store's current deals, keeps the
 * entries whose deal is unchanged and starts calculations for the rest. Results come back on the
 * event loop, are written into m_entries under the id and generation they were started for, and
 * reach the table through finishOne() once the deal has nothing pending. m_entries holds the
 * working state by id, while m_compared is the ordered copy that the table, the busy bar and the
 * export read, so a change to an entry must be copied across before rebuildTable().
 */
#include "screens/CompareDealsWindow.h"

#include "engine/Async.h"
#include "engine/FinancialCalculator.h"
#include "screens/DealListModel.h"
#include "store/DealFileManager.h"
#include "store/DealStore.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace glimmox {

// The deal list with a check box per row; the checked deals are the chosen ones, by id, so
// a choice survives the list's changes. Checking a seventh deal is refused.
class DealChoiceModel : public QIdentityProxyModel
{
public:
    // The callback runs from setData alone: with true after a choice has changed, with false when
    // the limit refuses one. choose() and forget() do not call it.
    DealChoiceModel(QObject* parent, std::function<void(bool accepted)> toggled)
        : QIdentityProxyModel(parent)
        , m_toggled(std::move(toggled))
    {
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Without this flag the view would draw the box but refuse clicks on it.
        return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The check state lives in this proxy, so the source model is not asked for it.
        if (role == Qt::CheckStateRole) {
            return m_chosen.contains(idAt(index)) ? Qt::Checked : Qt::Unchecked;
        }
        return QIdentityProxyModel::data(index, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole) {
            return QIdentityProxyModel::setData(index, value, role);
        }
        const QUuid id = idAt(index);
        const bool check = value.value<Qt::CheckState>() == Qt::Checked;
        // Setting the state a row already has is a success without a signal, which spares a
        // needless refresh.
        if (check == m_chosen.contains(id)) {
            return true;
        }
        // The test covers additions alone, so with six deals chosen an uncheck still goes through.
        // With five chosen, the size 5 is below 6 and the sixth is accepted; the next one finds 6
        // and is refused before the set changes.
        if (check && m_chosen.size() >= CompareDealsWindow::maximumDeals) {
            m_toggled(false);
            return false;
        }
        if (check) {
            m_chosen.insert(id);
        } else {
            m_chosen.remove(id);
        }
        // The view is told before the callback runs, so the box is already redrawn or queued for
        // it when the table is rebuilt.
        emit dataChanged(index, index, {Qt::CheckStateRole});
        m_toggled(true);
        return true;
    }

    // This is a live reference to the set, so a caller that loops over it must not call choose()
    // or forget() meanwhile.
    const QSet<QUuid>& chosen() const { return m_chosen; }
    void forget(const QUuid& id) { m_chosen.remove(id); }
    // Neither checks the limit nor signals the view, so the caller has to keep to maximumDeals and
    // refresh afterwards. The constructor uses it before the window is shown.
    void choose(const QUuid& id) { m_chosen.insert(id); }

private:
    QUuid idAt(const QModelIndex& index) const
    {
        // Calls the base class directly, so the lookup does not pass through the override of
        // data(), which itself relies on idAt().
        return QIdentityProxyModel::data(index, DealListModel::DealIdRole).toUuid();
    }

    // The set has no order of its own; refresh() sorts the ids by their row in the store.
    QSet<QUuid> m_chosen;
    std::function<void(bool)> m_toggled;
};

namespace {

QString unexpectedText(const QString& detail)
{
    // A free function has no tr() of its own, so it borrows the window's translation context.
    return CompareDealsWindow::tr("Unexpected calculation error: ") + detail;
}

} // namespace

CompareDealsWindow::CompareDealsWindow(DealStore& dealStore, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , m_dealStore(dealStore)
{
    setWindowTitle(tr("Compare Deals"));
    setObjectName(QStringLiteral("CompareDealsWindow"));

    m_listModel = new DealListModel(m_dealStore, this);
    // The label m_hint is created further down. That works because the callback fires from
    // setData, which nothing calls during construction.
    m_choiceModel = new DealChoiceModel(this, [this](bool accepted) {
        if (!accepted) {
            m_hint->setText(tr("At most %1 deals can be compared.").arg(maximumDeals));
            // Returning here keeps the message in place: refresh() would overwrite it with the
            // count of chosen deals. The table needs no update, since a refused check changes
            // nothing.
            return;
        }
        refresh();
    });
    m_choiceModel->setSourceModel(m_listModel);

    auto* listTitle = new QLabel(tr("Deals to Compare"), this);
    m_dealList = new QListView(this);
    m_dealList->setModel(m_choiceModel);
    m_dealList->setAccessibleName(listTitle->text());
    m_dealList->setUniformItemSizes(true);
    listTitle->setBuddy(m_dealList);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);

    auto* chooser = new QVBoxLayout;
    chooser->addWidget(listTitle);
    chooser->addWidget(m_dealList, 1);
    chooser->addWidget(m_hint);

    m_table = new QTableWidget(this);
    m_table->setAccessibleName(tr("Comparison"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_busy = new QProgressBar(this);
    // Equal bounds put the bar into Qt's busy mode, which shows activity without a percentage.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumWidth(160);
    m_busy->setAccessibleName(tr("Calculating"));
    m_exportButton = new QPushButton(tr("Export CSV..."), this);
    m_exportButton->setAccessibleName(m_exportButton->text());
    auto* close = new QPushButton(tr("Close"), this);
    close->setAccessibleName(close->text());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_busy);
    buttons->addStretch(1);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(close);

    auto* comparison = new QVBoxLayout;
    comparison->addWidget(m_table, 1);
    comparison->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(chooser, 1);
    layout->addLayout(comparison, 3);

    connect(m_exportButton, &QPushButton::clicked, this, &CompareDealsWindow::exportCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(&m_dealStore, &DealStore::dealsChanged, this, &CompareDealsWindow::refresh);

    // The selected deal and the one after it (or before, for the last) to begin with.
    const QList<Deal>& deals = m_dealStore.deals();
    if (deals.size() >= minimumDeals) {
        const int selected =
            m_dealStore.selectedDeal() ? m_dealStore.rowOf(m_dealStore.selectedDeal()->id) : 0;
        // A negative row, for a selected deal that is not found, falls back to the first deal.
        // With three deals and row 2 selected, 2 + 1 is not below 3, so the second choice is row
        // 1; with row 0 selected it is row 1 as well. The size check above guarantees that one of
        // the two neighbours exists.
        const int first = std::max(selected, 0);
        const int second = first + 1 < deals.size() ? first + 1 : first - 1;
        m_choiceModel->choose(deals.at(first).id);
        m_choiceModel->choose(deals.at(second).id);
    }
    resize(1000, 700);
    // The choices above were made without a signal, so the first fill has to be asked for here.
    refresh();
}

CompareDealsWindow::~CompareDealsWindow() = default;

QMessageBox* CompareDealsWindow::alert() const
{
    // The box deletes itself after closing, which clears the QPointer, but it can outlive its
    // closing for a moment. The visibility test keeps such a box from being reported or reused.
    return m_alert && m_alert->isVisible() ? m_alert.data() : nullptr;
}

bool CompareDealsWindow::isCalculating() const
{
    // Looks at the chosen deals whether or not the table shows them, so a single chosen deal
    // counts too. With none chosen the answer is false.
    return std::ranges::any_of(m_compared, &ComparedDeal::calculating);
}

void CompareDealsWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The mark of the best values is a shade of the palette.
    if (event->type() == QEvent::PaletteChange && m_table) {
        // The pointer is null until the constructor has made the table, and a palette event before
        // that has nothing to recolour.
        rebuildTable();
    }
}

void CompareDealsWindow::refresh()
{
    // The chosen deals that are still in the list, in its order.
    QList<std::pair<int, QUuid>> chosen;
    for (const QUuid& id : m_choiceModel->chosen()) {
        if (const int row = m_dealStore.rowOf(id); row >= 0) {
            chosen.append({row, id});
        }
    }
    // Loops over a copy, because forget() removes from the very set that chosen() refers to.
    // Dropping the ids of deleted deals also frees their places under the limit.
    for (const QUuid& id :
         QList<QUuid>(m_choiceModel->chosen().begin(), m_choiceModel->chosen().end())) {
        if (m_dealStore.rowOf(id) < 0) {
            m_choiceModel->forget(id);
        }
    }
    // Pairs compare by row first, and no two deals share a row, so this gives the order of the
    // list.
    std::ranges::sort(chosen);

    QHash<QUuid, Entry> kept;
    for (const auto& [row, id] : chosen) {
        const Deal& deal = m_dealStore.deals().at(row);
        Entry entry = m_entries.value(id);
        // Generation 0 marks the default entry that value() returns for an unknown id; real
        // generations start at 1. A known deal is compared by content, so a store change that does
        // not touch it keeps its figures and any calculation still running.
        if (entry.generation == 0 || !(entry.compared.deal == deal)) {
            entry = Entry{.compared = ComparedDeal{.deal = deal}, .generation = ++m_generation};
            // Raises the pending count in the local entry, so it must come before the entry is
            // stored in kept. The results arrive through the event loop, hence after m_entries has
            // been replaced below.
            startCalculations(id, entry);
        }
        kept.insert(id, entry);
    }
    // Entries of deals no longer chosen disappear here. A result still on its way for one finds no
    // entry and is ignored, and checking that deal again starts a new calculation.
    m_entries = std::move(kept);

    m_compared.clear();
    for (const auto& [row, id] : chosen) {
        m_compared.append(m_entries.value(id).compared);
    }
    if (m_compared.size() < minimumDeals) {
        m_hint->setText(
            tr("Choose %1 to %2 deals to compare.").arg(minimumDeals).arg(maximumDeals));
    } else {
        m_hint->setText(tr("%1 deals chosen.").arg(m_compared.size()));
    }
    rebuildTable();
}

void CompareDealsWindow::startCalculations(const QUuid& id, Entry& entry)
{
    // The number is copied into the handlers, which compare it with the entry's current one. If a
    // deal is edited while generation 4 runs, its new entry gets a higher number and the result of
    // 4 is discarded.
    const std::uint64_t generation = entry.generation;
    const Deal& deal = entry.compared.deal;

    // A watcher is a child of this window: when the window goes, a late result is dropped.
    auto* metrics = new QFutureWatcher<CalculationResult>(this);
    connect(metrics, &QFutureWatcherBase::finished, this, [this, metrics, id, generation] {
        // Comes first so that the watcher is freed on every path out of the handler. Deletion
        // waits for the event loop, so its future can still be read below.
        metrics->deleteLater();
        auto found = m_entries.find(id);
        if (found == m_entries.end() || found->generation != generation) {
            return;
        }
        const QFuture<CalculationResult> future = metrics->future();
        try {
            // A cancelled or empty future has no result to take, so it is checked before result()
            // is called and recorded as an error.
            found->compared.result =
                future.isCanceled() || future.resultCount() == 0
                    ? CalculationResult::error(unexpectedText(tr("the calculation was cancelled")))
                    : future.result();
        } catch (const std::exception& error) {
            found->compared.result =
                CalculationResult::error(unexpectedText(QString::fromUtf8(error.what())));
        }
        finishOne(id, generation);
    });
    // One for the metrics, and one more below if the deal has a syndication: the entry is finished
    // when both have reported.
    ++entry.pending;

    QFutureWatcher<FinancialCalculator::SyndicationOutcome>* waterfall = nullptr;
    if (deal.syndication) {
        waterfall = new QFutureWatcher<FinancialCalculator::SyndicationOutcome>(this);
        connect(waterfall, &QFutureWatcherBase::finished, this, [this, waterfall, id, generation] {
            waterfall->deleteLater();
            auto found = m_entries.find(id);
            if (found == m_entries.end() || found->generation != generation) {
                return;
            }
            const QFuture<FinancialCalculator::SyndicationOutcome> future = waterfall->future();
            try {
                if (future.isCanceled() || future.resultCount() == 0) {
                    found->compared.syndicationError =
                        unexpectedText(tr("the calculation was cancelled"));
                } else if (const FinancialCalculator::SyndicationOutcome outcome = future.result();
                           outcome) {
                    found->compared.syndication = *outcome;
                } else {
                    // A calculation that ran but could not give a waterfall leaves its reason
                    // here, which rebuildTable() shows as the tooltip of the empty cells.
                    found->compared.syndicationError = outcome.error().errorDescription();
                }
            } catch (const std::exception& error) {
                found->compared.syndicationError = unexpectedText(QString::fromUtf8(error.what()));
            }
            finishOne(id, generation);
        });
        ++entry.pending;
    }
    // The futures are set after the connections are made, so a calculation that ends at once still
    // reaches its handler.
    metrics->setFuture(async::calculateAllMetrics(deal));
    if (waterfall) {
        waterfall->setFuture(async::calculateSyndication(deal));
    }
}

void CompareDealsWindow::finishOne(const QUuid& id, std::uint64_t generation)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end() || found->generation != generation) {
        return;
    }
    // With a syndication the count goes from 2 to 1 on the first result, which returns here, and
    // to 0 on the second. The deal's figures therefore appear together.
    if (--found->pending > 0) {
        return;
    }
    found->compared.calculating = false;
    // m_compared holds copies, so the finished entry has to be copied into it before the table is
    // built from it.
    for (ComparedDeal& compared : m_compared) {
        if (compared.deal.id == id) {
            compared = found->compared;
        }
    }
    rebuildTable();
}

void CompareDealsWindow::rebuildTable()
{
    const bool enough = m_compared.size() >= minimumDeals;
    // Below the minimum the table is built from no deals. comparisonRows() still returns the fixed
    // rows for an empty list, which is why the row count and row titles are also tied to enough.
    const QList<ComparedDeal> shown = enough ? m_compared : QList<ComparedDeal>{};
    const QList<ComparisonRow> rows = comparisonRows(shown);

    // Removes the old items and headers but not the dimensions, so those are set next; the labels
    // need the columns and rows to exist.
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(shown.size()));
    m_table->setRowCount(enough ? static_cast<int>(rows.size()) : 0);
    QStringList titles;
    for (const ComparedDeal& compared : shown) {
        titles.append(DealListModel::titleFor(compared.deal.name));
    }
    m_table->setHorizontalHeaderLabels(titles);
    QStringList rowTitles;
    for (const ComparisonRow& row : rows) {
        rowTitles.append(row.title);
    }
    m_table->setVerticalHeaderLabels(enough ? rowTitles : QStringList{});

    const QColor bestBackground = [this] {
        QColor colour = palette::green(palette());
        colour.setAlphaF(0.25);
        return colour;
    }();
    for (int r = 0; enough && r < rows.size(); ++r) {
        const ComparisonRow& row = rows.at(r);
        // The indexes refer to positions in shown, so they match the table's columns. While some
        // deals are still calculating, the best is taken among the figures that have arrived and
        // can move later.
        const QList<int> best = bestColumns(row, shown);
        for (int c = 0; c < shown.size(); ++c) {
            const ComparedDeal& compared = shown.at(c);
            auto* item = new QTableWidgetItem(comparisonCellText(row, compared));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (best.contains(c)) {
                item->setBackground(bestBackground);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(tr("Best value"));
                // Repeats the tooltip for assistive technology, so that the mark does not depend
                // on colour and weight.
                item->setData(Qt::AccessibleDescriptionRole, tr("Best value"));
            } else if (comparisonCellIsDefault(row, compared)) {
                item->setForeground(palette::secondaryText(palette()));
                item->setToolTip(tr("Not set: the calculation uses this default"));
            } else if (row.calculated() && !compared.calculating && !row.value(compared)) {
                // A figure that is missing because a calculation failed says why.
                const bool waterfallRow = row.source == ComparisonRow::Source::syndication;
                if (waterfallRow && compared.syndicationError) {
                    item->setToolTip(*compared.syndicationError);
                } else if (!waterfallRow && compared.result && compared.result->error()) {
                    item->setToolTip(*compared.result->error());
                }
            }
            // The table takes ownership of the item.
            m_table->setItem(r, c, item);
        }
    }
    m_busy->setVisible(isCalculating());
    m_exportButton->setEnabled(enough);
    // Emitted last, when the table, busy bar and export button already agree with each other.
    emit comparisonChanged();
}

void CompareDealsWindow::exportCsv()
{
    // The method is public and can be called without the button, whose enabled state enforces the
    // same minimum.
    if (m_compared.size() < minimumDeals) {
        return;
    }
    const std::optional<QString> location =
        DealFileManager::shared().fileChooser().chooseSaveLocation(
            tr("Export Comparison"), tr("Glimmox Starvel Comparison.csv"), tr("CSV files (*.csv)"),
            QStringLiteral("csv"));
    if (!location) {
        return;
    }
    // A deal that is still calculating does not hold up the export; comparisonCsv() leaves its
    // figures empty.
    if (const auto written = writeFileAtomically(*location, comparisonCsv(m_compared)); written) {
        showAlert(tr("Successfully exported to CSV"));
    } else {
        showAlert(tr("Failed to export: ") + written.error().localizedDescription);
    }
}

void CompareDealsWindow::showAlert(const QString& message)
{
    if (QMessageBox* shown = alert()) {
        // An alert that is still open takes the new text, so a second export does not stack
        // another box on it.
        shown->setText(message);
        return;
    }
    m_alert = new QMessageBox(QMessageBox::NoIcon, tr("Alert"), message, QMessageBox::Ok, this);
    // The message can hold error text from elsewhere; plain text shows any markup in it literally.
    m_alert->setTextFormat(Qt::PlainText);
    m_alert->setWindowModality(Qt::WindowModal);
    m_alert->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once instead of running a nested event loop, so the window goes on receiving
    // results behind the alert.
    m_alert->open();
}

} // namespace glimmox
