#pragma once

#include "FileError.h"

#include "Deal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <expected>
#include <optional>

namespace glimmox {

// The application's deals in memory: the ordered list, the selected deal, the deal file a
// plain Save writes to, and whether the list changed since the last load or save.
// Every property has a change signal, emitted when its value changes; the list also reports
// each change by rows so a list model can follow it without being rebuilt.
// The current file is an absolute path. Panels and files go through DealFileManager.
class DealStore : public QObject
{
    Q_OBJECT

public:
    explicit DealStore(QObject* parent = nullptr);

    const QList<Deal>& deals() const { return m_deals; }
    const std::optional<Deal>& selectedDeal() const { return m_selectedDeal; }
    const std::optional<QString>& currentFileURL() const { return m_currentFileURL; }
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }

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

    // Asks for a deal file and makes its deal the whole list, selected.
    std::expected<void, FileError> loadDeal();
    // Writes the selected deal to the current file. Asks for a location when there is no
    // current file, or when the current file holds another deal than the selected one.
    std::expected<void, FileError> saveDeal();
    // Asks for a location, writes the selected deal there and makes it the current file.
    std::expected<void, FileError> saveAsNewFile();

signals:
    void dealsChanged();
    void selectedDealChanged();
    void currentFileURLChanged();
    void hasUnsavedChangesChanged();

    // Row-level reports of changes to deals(), each pair around the change itself, so a
    // QAbstractListModel can call its begin…/end… functions from them.
    void dealAboutToBeInserted(int row);
    void dealInserted(int row);
    void dealUpdated(int row);
    void dealsAboutToBeRemoved(int first, int last);
    void dealsRemoved(int first, int last);
    void dealsAboutToBeReset();
    void dealsReset();

private:
    std::expected<void, FileError> saveToChosenLocation(const Deal& deal);
    bool currentFileHoldsAnotherDeal(const Deal& deal);

    QList<Deal> m_deals;
    std::optional<Deal> m_selectedDeal;
    std::optional<QString> m_currentFileURL;
    bool m_hasUnsavedChanges = false;
    // The id of the deal last written to or read from the current file; absent when the
    // file was assigned directly, in which case the file itself is asked.
    std::optional<QUuid> m_currentFileDealId;
};

} // namespace glimmox
