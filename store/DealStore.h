#pragma once

#include "model/Deal.h"
#include "store/DealDocument.h"
#include "store/DealLibrary.h"
#include "store/FileError.h"

#include <expected>
#include <limits>
#include <memory>
#include <optional>
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

class QUndoCommand;
class QUndoStack;

namespace glimmox {

// The application's deals in memory: the ordered list and the selected deal, with the
// document (DealDocument: the deal file a plain Save writes to, and whether the list changed
// since the last load or save). Every property has a change signal, emitted when its value
// changes. The store is the list's item model too, one row a deal: each change of the list
// is reported by its rows (inserted, changed, removed, or the whole list reset), so a view or
// a model over it follows without rebuilding. Panels and files go through DealFileManager;
// the undo commands are in DealStoreCommands.
//
// With a library attached, every change of the list is written to it before the call returns,
// each user action in one transaction; an action the library does not take is taken back in
// the list as well (libraryWriteFailed says why), so the list is always what the library
// holds. With an undo stack attached, every change through the operations below is one
// undoable command (the direct assignments are not); an action taken back leaves none.
class DealStore : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        // The deal's id as a QUuid. Qt::DisplayRole is the deal's name as it is.
        DealIdRole = Qt::UserRole + 1,
    };

    explicit DealStore(QObject* parent = nullptr);
    ~DealStore() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QList<Deal>& deals() const { return m_deals; }
    const std::optional<Deal>& selectedDeal() const { return m_selectedDeal; }
    const std::optional<QString>& currentFileURL() const { return m_document.currentFileURL(); }
    bool hasUnsavedChanges() const { return m_document.hasUnsavedChanges(); }
    // The current file and the unsaved mark, with their change signals.
    DealDocument& document() { return m_document; }
    const DealDocument& document() const { return m_document; }

    // The row of the first deal with this id, or -1; a hash lookup, not a scan.
    int rowOf(const QUuid& id) const;
    // The list's value of the deal with this deal's id, which may have been edited since;
    // the deal itself when the list no longer holds it.
    Deal latestOf(const Deal& deal) const;

    // Takes the library's deals as the list, in its order, the first one selected, and writes
    // every later change to it. A library that is not open is not used: the list then lives
    // in memory only.
    void attachLibrary(DealLibrary* library);
    DealLibrary* library() const { return m_library; }
    // Whether the list is kept across runs, so that nothing is lost when the window closes.
    bool keepsLibrary() const;

    // Records every later change as a command of `stack`; nullptr stops recording.
    void setUndoStack(QUndoStack* stack);
    QUndoStack* undoStack() const { return m_undoStack; }

    // Groups the changes made until endAction into one command named `text` ("Import 3
    // Deals") and one library transaction. Actions nest; the outermost one names the command.
    void beginAction(const QString& text);
    void endAction();

    // Whether the deal the current file was last read from or written to is in the list with
    // other values than the file holds: the window title marks it.
    bool currentFileDiffers() const;
    // Makes `path` the current file, known to hold `deal`.
    void setCurrentFile(const QString& path, const Deal& deal);

    // Direct assignments, for callers that keep their own rules (the list's selection, the
    // reopening of a recent file). They change nothing else; after setCurrentFileURL the next
    // saveDeal reads the file to learn which deal it holds.
    void setDeals(const QList<Deal>& deals);
    void setSelectedDeal(const std::optional<Deal>& deal);
    void setCurrentFileURL(const std::optional<QString>& path);
    void setHasUnsavedChanges(bool hasUnsavedChanges);

    // Stamps both instants with the current time, appends the deal and selects it.
    void addDeal(const Deal& deal);
    // Replaces the first deal with the same id (stamping its modifiedDate) and selects it;
    // does nothing when no deal has that id.
    void updateDeal(const Deal& deal);
    // Removes every deal with the same id; a removed selection moves to the first deal.
    void deleteDeal(const Deal& deal);
    // Adds and returns a default deal named "New Deal N", N being the count after adding.
    Deal createNewDeal();
    // Stores the deal exactly as given and selects it: in place of the deal with the same id,
    // or last when there is none. Opening a deal file does this.
    void putDeal(const Deal& deal);
    // Inserts the deal as given (its instants kept) at `row`, clamped to the list, and selects it.
    void insertDeal(int row, const Deal& deal);
    // Moves the deal with this id to `row` of the list (clamped to it), its instants kept, and
    // selects it: one command ("Move Oak"), one library transaction. Nothing happens when no
    // deal has the id or it already stands there.
    void moveDeal(const Deal& deal, int row);
    // Stamps and appends every deal, as one command named `text`, and selects the last one:
    // an import, reported to the views as one range of rows.
    void addDeals(const QList<Deal>& deals, const QString& text);
    // Puts every deal as given, as one command named `text`: in place of the deal with its id,
    // the ones the list does not hold appended as one range of rows (a later deal with the
    // same id in `deals` in place of the earlier). A deal equal to the one stored is left
    // alone. Opening a JSON Lines file does this.
    void putDeals(const QList<Deal>& deals, const QString& text);

    // Whether opening a deal file enters it in the recent-files list (a recent file reopened
    // keeps its place there).
    enum class EnterRecent
    {
        yes,
        no
    };
    // Puts the deal of each deal file at the absolute `paths` in the list (see putDeal), as
    // one action named "Open N Deals" when there are several, and selects the last one; the
    // last file read becomes the current file, and the unsaved mark stays as it was. Returns
    // why each file that could not be read was not opened; the others still open. Every way
    // of opening deal files (the open command, dropped files, the command line, a launch
    // handed over, a recent file, loadDeal) comes here.
    QList<FileError> openDealFiles(const QStringList& paths, EnterRecent enterRecent);
    // Asks for a deal file and puts its deal in the list (see putDeal), selected.
    std::expected<void, FileError> loadDeal();
    // Writes the selected deal to the current file. Asks for a location when there is no
    // current file, or when the current file holds another deal than the selected one.
    std::expected<void, FileError> saveDeal();
    // Asks for a location, writes the selected deal there and makes it the current file.
    std::expected<void, FileError> saveAsNewFile();

signals:
    void dealsChanged();
    void selectedDealChanged();

    // The library did not take an action (the message says why): the action was taken back
    // in the list as well, so the list is still what the library holds.
    void libraryWriteFailed(const QString& message);

private:
    class ChangeCommand;
    class ActionCommand;
    class SuspendedWrites;
    friend class ChangeCommand;

    // The changes themselves, without recording; each writes through to the library.
    void applyInsert(int row, const Deal& deal);
    void applyReplace(int row, const Deal& deal);
    void applyRemove(const QUuid& id);
    void applyAppend(const QList<Deal>& deals);
    void applyRemoveRange(int first, int last);
    void applyReset(const QList<Deal>& deals, bool write);
    // Runs a change now, as a command when a stack records them.
    void record(QUndoCommand* command);
    // Keeps the first failed write of the action being made.
    void wrote(const std::expected<void, QString>& written);
    // At the end of an action's transaction: whether the library took it all; if not, says
    // why (libraryWriteFailed) and forgets the failure, for the caller to take the action back.
    bool settle(const std::expected<void, QString>& committed);
    // The library the changes are written to now: none while they are taken back, nor after
    // a write of the action failed.
    DealLibrary* writingLibrary() const;
    // Puts the rows from `first` on in the index again; the rows above stay as they are.
    void reindexFrom(qsizetype first) const;
    // Deals from `first` on moved: their entries are checked when looked up, and the index
    // is brought up to date only when one of them turns out stale.
    void rowsMovedFrom(qsizetype first);
    void announceFileDifference();

    std::expected<void, FileError> saveToChosenLocation(const Deal& deal);

    QList<Deal> m_deals;
    std::optional<Deal> m_selectedDeal;
    DealDocument m_document;
    // Each id's row. Entries for rows below m_indexValidBelow are right; the others are
    // right when the deal in that row has the id, and are all put right at once otherwise.
    // So a removal costs nothing here, and only the first look-up of a moved deal after it
    // costs the moved rows once.
    mutable QHash<QUuid, qsizetype> m_rowById;
    mutable qsizetype m_indexValidBelow = std::numeric_limits<qsizetype>::max();
    // Two deals with one id (only a direct assignment makes them): the first of them is the
    // one found, so a moved entry is never taken on trust.
    bool m_hasDuplicateIds = false;
    void indexNewRow(const QUuid& id, qsizetype row);
    DealLibrary* m_library = nullptr;
    QUndoStack* m_undoStack = nullptr;
    ActionCommand* m_openAction = nullptr;
    int m_actionDepth = 0;
    std::unique_ptr<DealLibrary::Transaction> m_actionTransaction;
    std::optional<QString> m_writeFailure;
    bool m_writesSuspended = false;
};

} // namespace glimmox
