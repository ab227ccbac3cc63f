#pragma once

#include "engine/MaxOffer.h"
#include "model/Deal.h"

#include <optional>
#include <QDialog>
#include <QList>

class QAbstractSpinBox;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace glimmox {

class DealStore;

// "Maximum Offer": a window-modal sheet over one deal with its offer targets (a
// check box and a value each), "Compute" for the highest price that meets them
// all, what limits it (the target that fails a dollar above, or the end of the
// search range), the figures at that price beside today's, and "Apply" that sets the price as an
// edit through the store, undoable. The targets are remembered in the deal (through the store,
// undoable) each time they are computed.
class MaxOfferSheet : public QDialog
{
    Q_OBJECT

public:
    MaxOfferSheet(const Deal& deal, DealStore& dealStore, QWidget* parent = nullptr);
    ~MaxOfferSheet() override;

    // The targets as the sheet holds them: the checked ones with their values.
    OfferTargets targets() const;

    QCheckBox* targetBox(OfferTarget target) const;
    QAbstractSpinBox* targetField(OfferTarget target) const;
    QPushButton* computeButton() const { return m_compute; }
    QPushButton* applyButton() const { return m_apply; }
    QLabel* resultLabel() const { return m_result; }
    // What keeps the price from going higher, once a price is found.
    QLabel* limitLabel() const { return m_limit; }
    QTableWidget* figuresTable() const { return m_figures; }
    bool isComputing() const { return m_computing; }
    // The last outcome on screen.
    const std::optional<MaxOfferOutcome>& outcome() const { return m_outcome; }

    // Remembers the targets in the deal and starts the back-solve.
    void compute();
    // Sets the deal's price to the one found, as one undoable edit, and closes
    // the sheet.
    void apply();

signals:
    void computed();

private:
    struct TargetRow
    {
        OfferTarget target;
        QCheckBox* box;
        QDoubleSpinBox* number;
        QSpinBox* score;
    };

    // The deal as the store holds it now (the sheet's copy when the store lost
    // it).
    Deal currentDeal() const;
    void rememberTargets();
    struct Answer;
    void showOutcome(const MaxOfferOutcome& outcome);
    void showAnswer(const Answer& answer);

    DealStore& m_dealStore;
    Deal m_deal;
    QList<TargetRow> m_rows;
    QPushButton* m_compute = nullptr;
    QPushButton* m_apply = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_limit = nullptr;
    QTableWidget* m_figures = nullptr;
    QProgressBar* m_busy = nullptr;
    bool m_computing = false;
    std::optional<MaxOfferOutcome> m_outcome;
};

} // namespace glimmox
