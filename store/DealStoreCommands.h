#pragma once

#include "store/DealStore.h"

#include <optional>
#include <QList>
#include <QString>
#include <QUndoCommand>
#include <utility>

namespace glimmox {

// The undo commands of the deal store, and the guard that takes an action back in memory.
// Only DealStore makes them; they change its list through its apply… functions.

// While it lives, the changes of the list are made in memory only: the taking back of an
// action the library did not take, which the library never saw.
class DealStore::SuspendedWrites
{
public:
    explicit SuspendedWrites(DealStore& store)
        : m_store(store)
        , m_before(std::exchange(store.m_writesSuspended, true))
    {
    }
    ~SuspendedWrites() { m_store.m_writesSuspended = m_before; }
    SuspendedWrites(const SuspendedWrites&) = delete;
    SuspendedWrites& operator=(const SuspendedWrites&) = delete;

private:
    DealStore& m_store;
    bool m_before;
};

// One change of the list, undoable: an insertion, a replacement or a removal, with what it
// needs to go back. Every run is one library transaction (or part of the action's).
class DealStore::ChangeCommand : public QUndoCommand
{
public:
    enum class Kind
    {
        Insert,
        Replace,
        Remove,
        Append
    };

    ChangeCommand(DealStore& store, Kind kind, const QString& text, QUndoCommand* parent)
        : QUndoCommand(text, parent)
        , m_store(store)
        , m_kind(kind)
    {
    }

    // Insert: `after` at `row`. Replace: `before` by `after`. Remove: every deal with `before`'s
    // id.
    int row = 0;
    Deal before;
    Deal after;
    std::optional<Deal> selectionBefore;
    QList<std::pair<int, Deal>> removed;
    // Append: the deals added after the last row.
    QList<Deal> appended;

    void redo() override { run(true); }
    void undo() override { run(false); }

private:
    // Runs the change forward (redo) or back (undo). A change that is the whole of an action
    // is one transaction; when the library does not take it, it is taken back in the list as
    // well, and dropped from the undo stack, so the list stays what the library holds.
    // A change within a larger action leaves that to the action.
    void run(bool forward);
    void apply();
    void revert();
    void restoreSelection();

    DealStore& m_store;
    Kind m_kind;
};

// A user action made of several changes (an import, a duplicate): undone and redone as one
// command and one library transaction. Its changes already ran when it is pushed.
class DealStore::ActionCommand : public QUndoCommand
{
public:
    ActionCommand(DealStore& store, const QString& text)
        : QUndoCommand(text)
        , m_store(store)
    {
    }

    void redo() override;
    void undo() override { inTransaction(false); }

private:
    // All changes of the action in one transaction; when the library does not take it, they
    // are all taken back in the list, and the action leaves the undo stack.
    void inTransaction(bool forward);

    DealStore& m_store;
    bool m_ran = true;
};

} // namespace glimmox
