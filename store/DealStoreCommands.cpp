/*
 * Runs list changes forward and back while keeping the list and the library in step. A change run
 * on its own opens and commits a transaction; within an action it joins the one already open, and
 * the action commits. When a commit fails, the opposite direction runs with library writes
 * suspended and the command is marked obsolete.
 */
#include "store/DealStoreCommands.h"

namespace glimmox {

void DealStore::ChangeCommand::run(bool forward)
{
    DealLibrary* library = m_store.writingLibrary();
    const bool whole = library && !library->transactionOpen();
    std::optional<DealLibrary::Transaction> transaction;
    if (whole) {
        transaction.emplace(*library);
    }
    forward ? apply() : revert();
    if (whole && !m_store.settle(transaction->commit())) {
        // The failed transaction ends before the list is put back, and the guard keeps that
        // reversal out of the library, which never took the change.
        transaction.reset();
        const SuspendedWrites suspended(m_store);
        forward ? revert() : apply();
        setObsolete(true);
        return;
    }
    m_store.setHasUnsavedChanges(true);
    m_store.announceFileDifference();
}

void DealStore::ChangeCommand::apply()
{
    switch (m_kind) {
    case Kind::Insert:
        m_store.applyInsert(row, after);
        m_store.setSelectedDeal(after);
        break;
    case Kind::Replace:
        // Looked up by id, as the deal's row may have changed since the command was made.
        if (const int at = m_store.rowOf(after.id); at >= 0) {
            m_store.applyReplace(at, after);
        }
        m_store.setSelectedDeal(after);
        break;
    case Kind::Append:
        // Noted at each run because undo removes by position: 3 deals appended to 5 give row 5,
        // and undo removes rows 5 to 7.
        row = static_cast<int>(m_store.m_deals.size());
        m_store.applyAppend(appended);
        if (!appended.isEmpty()) {
            m_store.setSelectedDeal(appended.constLast());
        }
        break;
    case Kind::Remove:
        removed.clear();
        for (qsizetype at = 0; at < m_store.m_deals.size(); ++at) {
            if (m_store.m_deals.at(at).id == before.id) {
                removed.append({static_cast<int>(at), m_store.m_deals.at(at)});
            }
        }
        m_store.applyRemove(before.id);
        if (m_store.m_selectedDeal && m_store.m_selectedDeal->id == before.id) {
            m_store.setSelectedDeal(m_store.m_deals.isEmpty()
                                        ? std::nullopt
                                        : std::optional<Deal>(m_store.m_deals.constFirst()));
        }
        break;
    }
}

void DealStore::ChangeCommand::revert()
{
    switch (m_kind) {
    case Kind::Insert:
        m_store.applyRemove(after.id);
        restoreSelection();
        break;
    case Kind::Append:
        if (!appended.isEmpty()) {
            m_store.applyRemoveRange(row, row + static_cast<int>(appended.size()) - 1);
        }
        restoreSelection();
        break;
    case Kind::Replace:
        if (const int at = m_store.rowOf(before.id); at >= 0) {
            m_store.applyReplace(at, before);
        }
        m_store.setSelectedDeal(before);
        break;
    case Kind::Remove:
        // The rows were collected in ascending order, so inserting in that order restores each
        // place: with X at 1 and 3 in A X B X, the list goes from A B to A X B, then A X B X.
        for (const auto& [at, deal] : removed) {
            m_store.applyInsert(at, deal);
        }
        if (!removed.isEmpty()) {
            m_store.setSelectedDeal(removed.constFirst().second);
        }
        break;
    }
}

// Keeps a selection the list still holds; otherwise takes the earlier one, with its present values
// from the list, then the first deal, or none when the list is empty.
void DealStore::ChangeCommand::restoreSelection()
{
    const std::optional<Deal>& selected = m_store.m_selectedDeal;
    if (selected && m_store.rowOf(selected->id) >= 0) {
        return;
    }
    if (selectionBefore && m_store.rowOf(selectionBefore->id) >= 0) {
        m_store.setSelectedDeal(m_store.m_deals.at(m_store.rowOf(selectionBefore->id)));
    } else {
        m_store.setSelectedDeal(m_store.m_deals.isEmpty()
                                    ? std::nullopt
                                    : std::optional<Deal>(m_store.m_deals.constFirst()));
    }
}

void DealStore::ActionCommand::redo()
{
    // QUndoStack::push calls redo at once, so the first call only clears the flag.
    if (m_ran) {
        m_ran = false;
        return;
    }
    inTransaction(true);
}

void DealStore::ActionCommand::inTransaction(bool forward)
{
    DealLibrary* library = m_store.writingLibrary();
    const bool whole = library && !library->transactionOpen();
    std::optional<DealLibrary::Transaction> transaction;
    if (whole) {
        transaction.emplace(*library);
    }
    // The base class runs the child commands, in reverse order on undo; with a library, each finds
    // the transaction open and leaves the commit to this command.
    forward ? QUndoCommand::redo() : QUndoCommand::undo();
    if (whole && !m_store.settle(transaction->commit())) {
        transaction.reset();
        const SuspendedWrites suspended(m_store);
        forward ? QUndoCommand::undo() : QUndoCommand::redo();
        setObsolete(true);
    }
}

} // namespace glimmox
