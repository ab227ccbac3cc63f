/*
 * Holds the application's deals as a Qt list model and carries every edit through undo commands.
 * Editing methods build a command and hand it to record(), which runs it; the apply functions
 * change the list, tell the views and, while writingLibrary() gives one, write the same change to
 * the deal library. The first write failure stays in m_writeFailure until settle() reports it,
 * after which endAction() and setDeals() put the old list back. Lookups by id go through
 * m_rowById, which is repaired lazily after rows move. Opening and saving deal files also update
 * the document state.
 */
#include "store/DealStore.h"

#include "store/DealFileManager.h"
#include "store/DealStoreCommands.h"
#include "store/RecentFiles.h"

#include <algorithm>
#include <functional>
#include <QDateTime>
#include <QHash>
#include <QUndoCommand>
#include <QUndoStack>

namespace glimmox {

namespace {

// Same value, or both absent. A deal holding a NaN never equals itself, so assigning it
// again still announces a change; that only costs a redraw.
bool sameDeal(const std::optional<Deal>& a, const std::optional<Deal>& b)
{
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

QString dealTitle(const Deal& deal)
{
    return deal.name.isEmpty() ? DealStore::tr("Unnamed Deal") : deal.name;
}

} // namespace

DealStore::DealStore(QObject* parent)
    : QAbstractListModel(parent)
{
}

DealStore::~DealStore() = default;

// The list is flat: a valid parent is a row, and rows have no children.
int DealStore::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_deals.size());
}

QVariant DealStore::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Deal& deal = m_deals.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return deal.name;
    case DealIdRole:
        return deal.id;
    default:
        return {};
    }
}

// The list's version of the deal with this id, or the caller's own copy when the list has none.
Deal DealStore::latestOf(const Deal& deal) const
{
    const int row = rowOf(deal.id);
    return row >= 0 ? m_deals.at(row) : deal;
}

// Gives the first row holding the id, or -1. An entry below m_indexValidBelow is exact. One at or
// above it may be stale and is accepted only if its row still holds the id and no id occurs twice,
// since a duplicate might lie further up. Otherwise the stale part is rebuilt once, even though
// the method is const.
int DealStore::rowOf(const QUuid& id) const
{
    const auto found = m_rowById.constFind(id);
    if (found == m_rowById.cend()) {
        return -1;
    }
    const qsizetype row = *found;
    if (row < m_indexValidBelow ||
        (!m_hasDuplicateIds && row < m_deals.size() && m_deals.at(row).id == id)) {
        return static_cast<int>(row);
    }
    // Example: X inserted at row 1 of A, B, C leaves B's entry at 1, where X now is. The check by
    // id fails, rows 1 to 3 are indexed again and B is found at 2.
    reindexFrom(m_indexValidBelow);
    m_indexValidBelow = std::numeric_limits<qsizetype>::max();
    return static_cast<int>(m_rowById.value(id, -1));
}

void DealStore::attachLibrary(DealLibrary* library)
{
    // Detached while the list is filled, so nothing that reacts to the reset can write to the
    // library being read. A library that is null or not open leaves the store without one and its
    // list unchanged.
    m_library = nullptr;
    if (!library || !library->isOpen()) {
        return;
    }
    applyReset(library->takeDeals(), false);
    m_library = library;
    setSelectedDeal(m_deals.isEmpty() ? std::nullopt : std::optional<Deal>(m_deals.constFirst()));
}

bool DealStore::keepsLibrary() const
{
    return m_library != nullptr;
}

// With a null stack, record() still runs commands but keeps nothing to undo.
void DealStore::setUndoStack(QUndoStack* stack)
{
    m_undoStack = stack;
}

// Actions nest by depth: only the outermost call opens the library transaction and the parent
// command, and inner texts are dropped. Each call needs its own endAction(), or the transaction
// stays open.
void DealStore::beginAction(const QString& text)
{
    if (m_actionDepth++ > 0) {
        return;
    }
    if (DealLibrary* library = writingLibrary()) {
        m_actionTransaction = std::make_unique<DealLibrary::Transaction>(*library);
    }
    // Also without an undo stack: the action's changes are taken back when the library does
    // not take them.
    m_openAction = new ActionCommand(*this, text);
}

// Closes the outermost action: commits, then either keeps the action for undo or reverses it. A
// call without a matching beginAction() does nothing.
void DealStore::endAction()
{
    if (m_actionDepth == 0 || --m_actionDepth > 0) {
        return;
    }
    // Cleared before anything else runs, so a command recorded from here on is not taken for a
    // child of the finished action.
    ActionCommand* action = std::exchange(m_openAction, nullptr);
    bool kept = true;
    if (m_actionTransaction) {
        kept = settle(m_actionTransaction->commit());
        m_actionTransaction.reset();
    }
    if (!kept) {
        // The failed transaction left the file as it was, so only the list in memory has to go
        // back; writing the reversal would change a file that never took the action.
        const SuspendedWrites suspended(*this);
        action->undo();
    }
    // An action that failed, recorded nothing or has no stack to go to is deleted here together
    // with its children; otherwise the stack takes ownership. push() calls redo() on the action at
    // once, although record() has already run its children.
    if (!kept || !m_undoStack || action->childCount() == 0) {
        delete action;
    } else {
        m_undoStack->push(action);
    }
}

// Runs the command exactly once and settles who owns it. Inside an action it was built with
// m_openAction as parent, which deletes it; otherwise the undo stack owns it and runs it from
// push(); with neither, it is run and deleted here.
void DealStore::record(QUndoCommand* command)
{
    if (m_openAction) {
        command->redo();
        return;
    }
    if (m_undoStack) {
        m_undoStack->push(command);
        return;
    }
    command->redo();
    delete command;
}

// Keeps the first failure only: later ones, such as a failing commit, tend to follow from it and
// would hide the cause.
void DealStore::wrote(const std::expected<void, QString>& written)
{
    if (!written && !m_writeFailure) {
        m_writeFailure = written.error();
    }
}

// Ends a unit of writing: true when neither the commit nor an earlier write failed. On false the
// caller has to restore the list itself.
bool DealStore::settle(const std::expected<void, QString>& committed)
{
    wrote(committed);
    if (!m_writeFailure) {
        return true;
    }
    // The failure is cleared before the signal, because writingLibrary() returns null while one is
    // pending.
    const QString cause = *std::exchange(m_writeFailure, std::nullopt);
    emit libraryWriteFailed(tr("%1\nThe change was not made.").arg(cause));
    return false;
}

// Null means the list changes without the library: none is attached, writes are suspended, or a
// failure waits for settle().
DealLibrary* DealStore::writingLibrary() const
{
    // After a failed write the action is lost: the writes after it would only wait for the
    // same lock again.
    return m_writesSuspended || m_writeFailure ? nullptr : m_library;
}

// A repeated id keeps its old entry, and the whole index is marked stale, so the next lookup finds
// whichever of its rows comes first.
void DealStore::indexNewRow(const QUuid& id, qsizetype row)
{
    if (m_rowById.contains(id)) {
        m_hasDuplicateIds = true;
        rowsMovedFrom(0);
        return;
    }
    m_rowById.insert(id, row);
}

// Marks entries at `first` and beyond as doubtful. Several moves before a lookup merge into the
// lowest: moves from 4 and then 2 leave rows 0 and 1 exact. The largest qsizetype means every
// entry is exact.
void DealStore::rowsMovedFrom(qsizetype first)
{
    m_indexValidBelow = std::min(m_indexValidBelow, first);
}

void DealStore::reindexFrom(qsizetype first) const
{
    // From the back, so each id ends at its first row at or after `first`; an id whose first
    // row lies before `first` keeps that row.
    // One look-up per row: a shifted row is the common case.
    for (qsizetype row = m_deals.size() - 1; row >= first; --row) {
        const QUuid& id = m_deals.at(row).id;
        const auto found = m_rowById.find(id);
        if (found == m_rowById.end()) {
            m_rowById.insert(id, row);
        } else if (*found >= first) {
            *found = row;
        }
    }
}

void DealStore::applyInsert(int row, const Deal& deal)
{
    row = std::clamp(row, 0, static_cast<int>(m_deals.size()));
    beginInsertRows({}, row, row);
    m_deals.insert(row, deal);
    // Indexed before the views hear of the row: they look deals up by id at once.
    indexNewRow(deal.id, row);
    // The deals from `row` on moved one down; the new one is checked by its id like them.
    if (row + 1 < m_deals.size()) {
        rowsMovedFrom(row);
    }
    endInsertRows();
    if (DealLibrary* library = writingLibrary()) {
        // The library takes the place as the id of the deal that follows: inserting at row 1 of A,
        // B, C passes B's id, and inserting at the end passes none, which appends.
        const qsizetype next = row + 1;
        wrote(library->insertDeal(deal, next < m_deals.size()
                                            ? std::optional<QUuid>(m_deals.at(next).id)
                                            : std::nullopt));
    }
    emit dealsChanged();
}

// The row must exist and `deal` must carry the id already there: the index is not touched, and the
// library finds its row by that id.
void DealStore::applyReplace(int row, const Deal& deal)
{
    m_deals[row] = deal;
    emit dataChanged(index(row), index(row));
    if (DealLibrary* library = writingLibrary()) {
        wrote(library->updateDeal(deal));
    }
    emit dealsChanged();
}

void DealStore::applyRemove(const QUuid& id)
{
    // Removed from the back, one run of adjacent rows at a time, so the rows reported for
    // each run are still right when it is removed.
    qsizetype lowest = -1;
    int row = static_cast<int>(m_deals.size()) - 1;
    while (row >= 0) {
        if (m_deals.at(row).id != id) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && m_deals.at(row - 1).id == id) {
            --row;
        }
        beginRemoveRows({}, row, last);
        m_deals.remove(row, last - row + 1);
        m_rowById.remove(id);
        if (row < m_deals.size()) {
            rowsMovedFrom(row);
        }
        endRemoveRows();
        lowest = row;
        --row;
    }
    // Nothing was removed, so nothing is written: the library treats removing a deal it does not
    // hold as a failure.
    if (lowest < 0) {
        return;
    }
    // One removal is enough for all the runs, since the id is the library's primary key.
    if (DealLibrary* library = writingLibrary()) {
        wrote(library->removeDeal(id));
    }
    emit dealsChanged();
}

void DealStore::applyAppend(const QList<Deal>& deals)
{
    if (deals.isEmpty()) {
        return;
    }
    const int first = static_cast<int>(m_deals.size());
    // Both ends are inclusive: two deals appended to three occupy rows 3 to 4.
    const int last = first + static_cast<int>(deals.size()) - 1;
    beginInsertRows({}, first, last);
    m_deals.append(deals);
    for (qsizetype row = first; row <= last; ++row) {
        indexNewRow(m_deals.at(row).id, row);
    }
    endInsertRows();
    if (DealLibrary* library = writingLibrary()) {
        // One transaction for the whole batch, so the file takes all the deals or none, with one
        // synced commit instead of one per deal. Inside an action it nests in the action's
        // transaction.
        DealLibrary::Transaction transaction(*library);
        for (const Deal& deal : deals) {
            // Turns null as soon as one insert has failed, which ends the loop.
            if (!writingLibrary()) {
                break;
            }
            wrote(library->insertDeal(deal));
        }
        wrote(transaction.commit());
    }
    emit dealsChanged();
}

// Rows whose ids appear nowhere else in the list, as an appended range is.
void DealStore::applyRemoveRange(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(m_deals.size()) - 1);
    if (first > last) {
        return;
    }
    // Copied first, because the ids are still needed for the index and the library once the rows
    // are gone.
    const QList<Deal> gone = m_deals.mid(first, last - first + 1);
    beginRemoveRows({}, first, last);
    m_deals.remove(first, last - first + 1);
    for (const Deal& deal : gone) {
        m_rowById.remove(deal.id);
    }
    if (first < m_deals.size()) {
        rowsMovedFrom(first);
    }
    endRemoveRows();
    if (DealLibrary* library = writingLibrary()) {
        DealLibrary::Transaction transaction(*library);
        for (const Deal& deal : gone) {
            if (!writingLibrary()) {
                break;
            }
            wrote(library->removeDeal(deal.id));
        }
        wrote(transaction.commit());
    }
    emit dealsChanged();
}

// Replaces the whole list and rebuilds the index before the views are told, so they can look deals
// up by id at once. With `write` false the library is left alone, as when the deals came from it.
void DealStore::applyReset(const QList<Deal>& deals, bool write)
{
    beginResetModel();
    m_deals = deals;
    m_rowById.clear();
    m_rowById.reserve(m_deals.size());
    m_indexValidBelow = std::numeric_limits<qsizetype>::max();
    reindexFrom(0);
    // The index has one entry per distinct id: three deals of which two share an id give two
    // entries, so duplicates exist.
    m_hasDuplicateIds = m_rowById.size() != m_deals.size();
    endResetModel();
    if (DealLibrary* library = writingLibrary(); write && library) {
        wrote(library->replaceAll(m_deals));
    }
    emit dealsChanged();
}

void DealStore::setDeals(const QList<Deal>& deals)
{
    // Only a call outside any library transaction settles its own write; within one, the failure
    // is left for whoever commits. The old list is kept just for that first case.
    const bool whole = writingLibrary() && !m_library->transactionOpen();
    const QList<Deal> before = whole ? m_deals : QList<Deal>();
    applyReset(deals, true);
    // The empty result counts as success, so the outcome depends on what applyReset() noted in
    // m_writeFailure.
    if (whole && !settle({})) {
        const SuspendedWrites suspended(*this);
        applyReset(before, false);
    } else if (m_undoStack) {
        // The recorded commands name rows of the list that was replaced.
        m_undoStack->clear();
    }
    announceFileDifference();
}

void DealStore::setSelectedDeal(const std::optional<Deal>& deal)
{
    if (sameDeal(m_selectedDeal, deal)) {
        return;
    }
    m_selectedDeal = deal;
    emit selectedDealChanged();
}

void DealStore::setCurrentFileURL(const std::optional<QString>& path)
{
    m_document.setCurrentFileURL(path);
    announceFileDifference();
}

void DealStore::setCurrentFile(const QString& path, const Deal& deal)
{
    setCurrentFileURL(path);
    m_document.setHeldDeal(deal);
    announceFileDifference();
}

// Compares the deal the document remembers for its file with the list's current version. Without a
// file, a remembered deal or a row for it, there is nothing to differ.
bool DealStore::currentFileDiffers() const
{
    const std::optional<Deal>& held = m_document.heldDeal();
    if (!m_document.currentFileURL() || !held) {
        return false;
    }
    const int row = rowOf(held->id);
    return row >= 0 && !(m_deals.at(row) == *held);
}

void DealStore::announceFileDifference()
{
    m_document.setCurrentFileDiffers(currentFileDiffers());
}

void DealStore::setHasUnsavedChanges(bool hasUnsavedChanges)
{
    m_document.setHasUnsavedChanges(hasUnsavedChanges);
}

// Appends a copy stamped as created and modified now; insertDeal() and putDeal() keep the instants
// they are given.
void DealStore::addDeal(const Deal& deal)
{
    Deal added = deal;
    added.createdDate = QDateTime::currentDateTimeUtc();
    added.modifiedDate = QDateTime::currentDateTimeUtc();
    auto* command = new ChangeCommand(*this, ChangeCommand::Kind::Insert,
                                      tr("Add %1").arg(dealTitle(added)), m_openAction);
    command->row = static_cast<int>(m_deals.size());
    command->after = added;
    command->selectionBefore = m_selectedDeal;
    record(command);
}

void DealStore::insertDeal(int row, const Deal& deal)
{
    auto* command = new ChangeCommand(*this, ChangeCommand::Kind::Insert,
                                      tr("Add %1").arg(dealTitle(deal)), m_openAction);
    // Clamped here as well as in applyInsert(), so the command records the row the deal really
    // gets.
    command->row = std::clamp(row, 0, static_cast<int>(m_deals.size()));
    command->after = deal;
    command->selectionBefore = m_selectedDeal;
    record(command);
}

// One Append command for the batch, so a single undo takes all of it back.
void DealStore::addDeals(const QList<Deal>& deals, const QString& text)
{
    if (deals.isEmpty()) {
        return;
    }
    auto* command = new ChangeCommand(*this, ChangeCommand::Kind::Append, text, m_openAction);
    command->appended.reserve(deals.size());
    for (Deal deal : deals) {
        deal.createdDate = QDateTime::currentDateTimeUtc();
        deal.modifiedDate = QDateTime::currentDateTimeUtc();
        command->appended.append(deal);
    }
    command->selectionBefore = m_selectedDeal;
    record(command);
}

// Sorts the deals into new ones, appended by one command, and changed ones, replaced in place; a
// deal equal to the list's is skipped.
void DealStore::putDeals(const QList<Deal>& deals, const QString& text)
{
    QList<Deal> appended;
    QHash<QUuid, qsizetype> appendedAt;
    QList<Deal> replaced;
    for (const Deal& deal : deals) {
        // A new id given twice is appended once, at its first place with its latest content, so
        // the batch adds no duplicate id.
        if (const auto at = appendedAt.constFind(deal.id); at != appendedAt.cend()) {
            appended[*at] = deal;
        } else if (const int row = rowOf(deal.id); row < 0) {
            appendedAt.insert(deal.id, appended.size());
            appended.append(deal);
        } else if (!(m_deals.at(row) == deal)) {
            replaced.append(deal);
        }
    }
    // Returns before beginAction(), so no transaction is opened for nothing.
    if (appended.isEmpty() && replaced.isEmpty()) {
        return;
    }
    beginAction(text);
    for (const Deal& deal : replaced) {
        putDeal(deal);
    }
    if (!appended.isEmpty()) {
        auto* command = new ChangeCommand(*this, ChangeCommand::Kind::Append, text, m_openAction);
        command->appended = std::move(appended);
        command->selectionBefore = m_selectedDeal;
        record(command);
    }
    endAction();
}

// Stamps the modification time and replaces the deal in its row; an id not in the list is ignored.
// The undo text uses the name from before the edit.
void DealStore::updateDeal(const Deal& deal)
{
    const int row = rowOf(deal.id);
    if (row < 0) {
        return;
    }
    Deal updated = deal;
    updated.modifiedDate = QDateTime::currentDateTimeUtc();
    auto* command = new ChangeCommand(*this, ChangeCommand::Kind::Replace,
                                      tr("Edit %1").arg(dealTitle(m_deals.at(row))), m_openAction);
    command->before = m_deals.at(row);
    command->after = updated;
    record(command);
}

// Replaces the deal with the same id or appends it, unstamped, so a deal opened from a file stays
// equal to what the file holds.
void DealStore::putDeal(const Deal& deal)
{
    const int row = rowOf(deal.id);
    if (row < 0) {
        auto* command = new ChangeCommand(*this, ChangeCommand::Kind::Insert,
                                          tr("Open %1").arg(dealTitle(deal)), m_openAction);
        command->row = static_cast<int>(m_deals.size());
        command->after = deal;
        command->selectionBefore = m_selectedDeal;
        record(command);
        return;
    }
    auto* command = new ChangeCommand(*this, ChangeCommand::Kind::Replace,
                                      tr("Open %1").arg(dealTitle(deal)), m_openAction);
    command->before = m_deals.at(row);
    command->after = deal;
    record(command);
}

void DealStore::deleteDeal(const Deal& deal)
{
    if (rowOf(deal.id) < 0) {
        setHasUnsavedChanges(true);
        return;
    }
    auto* command =
        new ChangeCommand(*this, ChangeCommand::Kind::Remove,
                          tr("Delete %1").arg(dealTitle(m_deals.at(rowOf(deal.id)))), m_openAction);
    command->before = deal;
    command->selectionBefore = m_selectedDeal;
    record(command);
}

void DealStore::moveDeal(const Deal& deal, int row)
{
    const int from = rowOf(deal.id);
    if (from < 0 || m_deals.isEmpty()) {
        return;
    }
    // `row` is the place after the move, counted with the deal taken out, hence the limit of size
    // minus one. Moving A to 2 in A, B, C, D leaves B, C, D, and inserting at 2 gives B, C, A, D.
    row = std::clamp(row, 0, static_cast<int>(m_deals.size()) - 1);
    if (row == from) {
        return;
    }
    // Out of its place and into the new one: one command, one library transaction, and the
    // deal keeps its instants.
    const Deal moved = m_deals.at(from);
    beginAction(tr("Move %1").arg(dealTitle(moved)));
    deleteDeal(moved);
    insertDeal(row, moved);
    endAction();
}

// The returned deal lacks the instants, which addDeal() sets on its own copy; latestOf() gives the
// listed version.
Deal DealStore::createNewDeal()
{
    const Deal deal{.name = QStringLiteral("New Deal %1").arg(m_deals.size() + 1)};
    addDeal(deal);
    return deal;
}

// Reads every file before touching the list, so unreadable ones are only reported and the rest
// still open. When none can be read, the list and the current file stay as they were.
QList<FileError> DealStore::openDealFiles(const QStringList& paths, EnterRecent enterRecent)
{
    QList<FileError> failures;
    QList<std::pair<QString, Deal>> opened;
    for (const QString& path : paths) {
        std::expected<Deal, FileError> deal = readDealFile(path);
        if (!deal) {
            failures.append(deal.error());
            continue;
        }
        opened.append({path, std::move(*deal)});
    }
    if (opened.isEmpty()) {
        return failures;
    }
    // The opened deals are in their files; the others are as saved or unsaved as before.
    const bool unsavedBefore = m_document.hasUnsavedChanges();
    // Several deals share one action, and so one undo step and one transaction; a single deal
    // keeps its own command text.
    const bool several = opened.size() > 1;
    if (several) {
        beginAction(tr("Open %1 Deals").arg(opened.size()));
    }
    for (const auto& [path, deal] : opened) {
        putDeal(deal);
        if (enterRecent == EnterRecent::yes) {
            RecentFiles::add(path);
        }
    }
    if (several) {
        endAction();
    }
    // The last file that could be read becomes the current one.
    const auto& [lastPath, lastDeal] = opened.constLast();
    setCurrentFile(lastPath, lastDeal);
    setHasUnsavedChanges(unsavedBefore);
    return failures;
}

std::expected<void, FileError> DealStore::loadDeal()
{
    const std::expected<QString, FileError> chosen = DealFileManager::shared().chooseDealToOpen();
    if (!chosen) {
        return std::unexpected(chosen.error());
    }
    const QList<FileError> failures = openDealFiles({*chosen}, EnterRecent::yes);
    if (!failures.isEmpty()) {
        return std::unexpected(failures.constFirst());
    }
    return {};
}

// Writes the selected deal to the current file, or asks for a place when there is none or the
// document reports that it holds another deal. Without a selection it succeeds and writes nothing.
// After a failed write the remembered deal and the unsaved mark stay unchanged.
std::expected<void, FileError> DealStore::saveDeal()
{
    if (!m_selectedDeal) {
        return {};
    }
    const Deal deal = *m_selectedDeal;
    const std::optional<QString>& current = m_document.currentFileURL();
    if (!current || m_document.holdsAnotherDeal(deal)) {
        return saveToChosenLocation(deal);
    }
    if (auto written = writeDealFile(*current, deal); !written) {
        return written;
    }
    m_document.setHeldDeal(deal);
    announceFileDifference();
    setHasUnsavedChanges(false);
    return {};
}

std::expected<void, FileError> DealStore::saveAsNewFile()
{
    if (!m_selectedDeal) {
        return {};
    }
    return saveToChosenLocation(*m_selectedDeal);
}

std::expected<void, FileError> DealStore::saveToChosenLocation(const Deal& deal)
{
    std::expected<QString, FileError> location = DealFileManager::shared().saveDealToFile(deal);
    if (!location) {
        return std::unexpected(location.error());
    }
    // Reached only after a successful save, so a cancelled or failed one leaves the current file
    // and the unsaved mark alone.
    setCurrentFile(*location, deal);
    setHasUnsavedChanges(false);
    return {};
}

} // namespace glimmox
