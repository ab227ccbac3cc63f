#pragma once

#include "engine/ProForma.h"
#include "model/Deal.h"

#include <expected>
#include <optional>
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace glimmox {

class DealStore;

// "Size Loan": a window-modal sheet over one deal with a lender's three limits (loan-to-value,
// debt coverage, debt yield; a check box and a value each), the loan each limit allows and the
// largest meeting all of them, recomputed as the limits change (the sizing is a few
// multiplications, done on the spot). "Apply" sets the deal's loan to it and the down payment
// to the price less it, as one undoable edit through the store.
class LoanSizingSheet : public QDialog
{
    Q_OBJECT

public:
    LoanSizingSheet(const Deal& deal, DealStore& dealStore, QWidget* parent = nullptr);

    enum class Limit
    {
        loanToValue,
        debtCoverage,
        debtYield,
    };

    // The limits as the sheet holds them: the checked ones with their values.
    LoanSizingLimits limits() const;
    // The sizing on screen, or why there is none.
    const std::expected<LoanSizing, QString>& sizing() const { return m_sizing; }

    QCheckBox* limitBox(Limit limit) const;
    QDoubleSpinBox* limitField(Limit limit) const;
    QTableWidget* loansTable() const { return m_loans; }
    QLabel* resultLabel() const { return m_result; }
    QPushButton* applyButton() const { return m_apply; }

    // Sizes the loan for the limits shown.
    void size();
    // Sets the deal's loan to the sized one and its down payment to the price less it, as one
    // undoable edit, and closes the sheet.
    void apply();

private:
    struct LimitRow
    {
        Limit limit;
        QCheckBox* box;
        QDoubleSpinBox* number;
    };

    // The deal as the store holds it now (the sheet's copy when the store lost it).
    Deal currentDeal() const;
    void showSizing();

    DealStore& m_dealStore;
    Deal m_deal;
    QList<LimitRow> m_rows;
    QTableWidget* m_loans = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_apply = nullptr;
    std::expected<LoanSizing, QString> m_sizing;
};

} // namespace glimmox
