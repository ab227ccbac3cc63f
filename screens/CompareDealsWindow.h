#pragma once

#include "screens/DealComparison.h"

#include <cstdint>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>

class QLabel;
class QListView;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace glimmox {

class DealChoiceModel;
class DealListModel;
class DealStore;

// "Compare Deals": the deals of the list with check boxes, and for the 2 to 6 chosen ones a
// table with one column per deal and one row per input and figure, the best value of each
// figure marked. It follows the store while open: an edited deal is calculated again, a
// deleted one leaves the table. The figures are calculated on the engine's pool; the table
// shows "…" for a deal until its figures arrive.
class CompareDealsWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int minimumDeals = 2;
    static constexpr int maximumDeals = 6;

    explicit CompareDealsWindow(DealStore& dealStore, QWidget* parent = nullptr);
    ~CompareDealsWindow() override;

    QListView* dealList() const { return m_dealList; }
    QTableWidget* table() const { return m_table; }
    QPushButton* exportButton() const { return m_exportButton; }
    QLabel* hintLabel() const { return m_hint; }
    QProgressBar* busyIndicator() const { return m_busy; }
    // The alert that reports an export, while it is shown.
    QMessageBox* alert() const;

    // The chosen deals in list order, as the table shows them.
    const QList<ComparedDeal>& comparedDeals() const { return m_compared; }
    bool isCalculating() const;

    // Asks for a location and writes the comparison there as CSV.
    void exportCsv();

signals:
    // The table was filled again (a choice, a change of a deal, or figures that arrived).
    void comparisonChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Entry
    {
        ComparedDeal compared;
        int pending = 0;
        std::uint64_t generation = 0;
    };

    void refresh();
    void startCalculations(const QUuid& id, Entry& entry);
    void finishOne(const QUuid& id, std::uint64_t generation);
    void rebuildTable();
    void showAlert(const QString& message);

    DealStore& m_dealStore;
    DealListModel* m_listModel = nullptr;
    DealChoiceModel* m_choiceModel = nullptr;
    QListView* m_dealList = nullptr;
    QLabel* m_hint = nullptr;
    QTableWidget* m_table = nullptr;
    QProgressBar* m_busy = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPointer<QMessageBox> m_alert;
    QHash<QUuid, Entry> m_entries;
    QList<ComparedDeal> m_compared;
    std::uint64_t m_generation = 0;
};

} // namespace glimmox
