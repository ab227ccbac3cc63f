#pragma once

#include "model/ProFormaInputs.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace glimmox {

class NumberField;

// The deal form's capital plan: one row per entry, a year and an amount, added and removed
// with buttons. It holds the entries as shown, in row order; an entry changes only when its
// own field is committed (Return, leaving it, commit()) or its stepper moves, so a plan shown
// and left alone is handed back to the bit. planEdited follows every change.
class CapitalPlanEditor : public QWidget
{
    Q_OBJECT

public:
    // The most entries a plan may hold, as the deal file allows.
    static constexpr qsizetype maximumEntries = 50;

    explicit CapitalPlanEditor(const QList<CapexEntry>& plan, QWidget* parent = nullptr);

    const QList<CapexEntry>& plan() const { return m_plan; }

    // Commits the amount being typed.
    void commit();

    qsizetype rowCount() const { return m_rows.size(); }
    QSpinBox* yearStepper(qsizetype row) const { return m_rows.at(row).year; }
    NumberField* amountField(qsizetype row) const { return m_rows.at(row).amount; }
    QToolButton* removeButton(qsizetype row) const { return m_rows.at(row).remove; }
    QPushButton* addButton() const { return m_add; }

    // Adds an entry a year after the last one (year 1 for the first), of $0.
    void addEntry();
    void removeEntry(qsizetype row);

signals:
    void planEdited();

private:
    struct Row
    {
        QLabel* title = nullptr;
        QLabel* yearLabel = nullptr;
        QSpinBox* year = nullptr;
        QLabel* amountLabel = nullptr;
        NumberField* amount = nullptr;
        QToolButton* remove = nullptr;
    };

    // Makes the rows match the plan's size, and shows every entry.
    void showPlan();
    void setRowCount(qsizetype count);

    QList<CapexEntry> m_plan;
    QList<Row> m_rows;
    QGridLayout* m_grid = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace glimmox
