#pragma once

#include <optional>
#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QHash>
#include <QUuid>
#include <vector>

namespace glimmox {

class DealStore;
struct Deal;

// The sidebar's model over the store's list model: the store's view, not a copy of its deals.
// In list order and without a search it follows the store's rows as they are inserted,
// changed, removed or reset, so a change costs the rows it touches, not the whole list. A
// search (by name, case- and accent-insensitive) or another order maps the store's rows
// through one index array.
//
// The Glimmox Score of every deal is computed on the thread pool, a batch at a time, and kept
// by everything the score is calculated from (the base inputs, the assumptions, the
// syndication: qHashCalculationInputs), so a deal edited back, a duplicate or an undo costs
// nothing again, and two deals alike in the base inputs alone each show their own score. A
// model made while a window's first frame is held (firstframe) computes none before it.
class DealListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        // The row's title: the name, or "Unnamed Deal" for an empty name (Qt::DisplayRole too).
        TitleRole = Qt::UserRole + 1,
        // "$" and the purchase price in whole dollars, grouped as the locale groups.
        PriceTextRole,
        // The created date in the locale's short date form.
        DateTextRole,
        // The deal's id as a QUuid.
        DealIdRole,
        // The Glimmox Score (a qint64) once computed; invalid before, or when the deal's
        // inputs give no score.
        ScoreRole,
    };

    enum class SortOrder
    {
        // The order of the list itself (the library's).
        ListOrder,
        // A to Z, accents and case aside.
        Name,
        // Newest first.
        CreatedDate,
        ModifiedDate,
        // Highest first.
        Price,
        // Highest first; deals without a score last.
        GlimmoxScore,
    };

    explicit DealListModel(DealStore& dealStore, QObject* parent = nullptr);
    ~DealListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the deal with this id, or -1 (also when the search hides it): the store's
    // index and one array look-up, so it costs the same for ten deals as for a million.
    int rowOf(const QUuid& id) const;
    // The deal shown in `row`.
    const Deal& dealAt(int row) const;

    // Shows only the deals whose name contains `text`, case and accents aside; empty shows all.
    void setSearchText(const QString& text);
    const QString& searchText() const { return m_searchText; }
    void setSortOrder(SortOrder order);
    SortOrder sortOrder() const { return m_sortOrder; }

    // The score of a deal's inputs when it is known.
    std::optional<qint64> scoreOf(const Deal& deal) const;
    // Whether scores are still being computed.
    bool computingScores() const;

    DealStore& dealStore() const { return m_dealStore; }

    static QString titleFor(const QString& name);
    // The form of a text that search compares: case-folded, Latin letters as their ASCII
    // spelling ("Hauptstraße" as "hauptstrasse", "Łódź" as "lodz"), other marks removed.
    static QString searchForm(const QString& text);

signals:
    // A batch of scores arrived.
    void scoresChanged();

private:
    bool showsStoreRows() const
    {
        return m_searchText.isEmpty() && m_sortOrder == SortOrder::ListOrder;
    }
    int storeRow(int row) const;
    void rebuildRows();
    void ensureSearchForms();
    void sortedStoreRows(std::vector<int>& rows);
    // Store changes while the rows are mapped: the mapping is built again.
    void beginStoreChange();
    void endStoreChange();
    void queueScores();
    void startScoreBatch();
    void takeScoreBatch();

    DealStore& m_dealStore;
    QString m_searchText;
    QString m_searchNeedle;
    SortOrder m_sortOrder = SortOrder::ListOrder;
    // The shown store rows, and each store row's shown row (-1 when hidden); used only while
    // showsStoreRows() is false.
    std::vector<int> m_rows;
    std::vector<int> m_rowOfStoreRow;
    // The search form of each store row's name, built at the first search and kept after.
    QList<QString> m_searchForms;
    bool m_searchFormsValid = false;

    // Scores by the deal's inputs; the deals waiting for one; the batch on the pool.
    QHash<quint64, std::optional<qint64>> m_scores;
    QList<QUuid> m_waiting;
    QFutureWatcher<QList<std::pair<quint64, std::optional<qint64>>>>* m_scoreWatcher = nullptr;
    bool m_resetting = false;
    // While a starting window's first frame is not on the screen yet.
    bool m_scoresHeld = false;
};

} // namespace glimmox
