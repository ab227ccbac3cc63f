#pragma once

#include "model/CalculationResult.h"
#include "model/Deal.h"
#include "screens/LatestCalculation.h"

#include <functional>
#include <optional>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace glimmox {

// The Details tab: a read-only summary of the deal's inputs in four sections, with the
// monthly loan payment computed on the spot ($0 when it cannot be computed), and the
// underwriting assumptions the deal sets in a fifth, "Assumptions", shown only then. A deal
// that sets a pro forma input shows three more: the inputs it sets ("Financing & Exit"), the
// pro forma's figures from the all-metrics calculation, run in the background ("Pro Forma
// Figures", once they arrive), and what buys the deal and what pays for it ("Sources and
// Uses", computed on the spot).
class DetailsView : public QWidget
{
    Q_OBJECT

public:
    // The background operation that turns a deal into its metrics (the engine's by default).
    using Calculation = std::function<QFuture<CalculationResult>(const Deal&)>;

    explicit DetailsView(const Deal& deal, QWidget* parent = nullptr);
    void setCalculation(Calculation calculation);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

    // The value text shown opposite a row's label ("Monthly Payment", ...).
    QString valueText(const QString& label) const;
    // The "Assumptions" section while the deal sets an assumption, else null.
    QGroupBox* assumptionsSection() const { return m_assumptionsBox; }
    // The pro forma's sections while the deal sets a pro forma input (the figures' once they
    // have arrived), else null.
    QGroupBox* financingExitSection() const { return m_financingExitBox; }
    QGroupBox* figuresSection() const { return m_figuresBox; }
    QGroupBox* sourcesAndUsesSection() const { return m_sourcesBox; }
    // The amount opposite a line of "Sources and Uses" ("Total Uses", ...), or empty.
    QString sourcesAndUsesText(const QString& line) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDeal();
    void showAssumptions();
    void showProForma();
    void showFigures(const CalculationResult& result);
    // A section of the given rows after the others, before the closing stretch (before
    // `before` when it is given); its values are also kept under their labels in `values`.
    QGroupBox* addSection(const QString& title, const QList<std::pair<QString, QString>>& rows,
                          QHash<QString, QLabel*>& values, QWidget* before = nullptr);
    QLabel* addRow(QGroupBox* box, const QString& text);
    QLabel* addRow(QGroupBox* box, const QString& text, QHash<QString, QLabel*>& values);
    void setLabelWidth(int width);

    Deal m_deal;
    QHash<QString, QLabel*> m_values;
    QVBoxLayout* m_column = nullptr;
    QGroupBox* m_assumptionsBox = nullptr;
    QList<QString> m_assumptionLabels;
    QGroupBox* m_financingExitBox = nullptr;
    QGroupBox* m_figuresBox = nullptr;
    QGroupBox* m_sourcesBox = nullptr;
    QList<QString> m_proFormaLabels;
    QList<QString> m_figureLabels;
    QHash<QString, QLabel*> m_sourcesAndUses;
    // The labels' width of the four sections and the assumptions, and with the pro forma's
    // sections shown (its labels are longer; a deal without them keeps the narrower look).
    int m_labelWidth = 0;
    int m_proFormaLabelWidth = 0;
    LatestCalculation m_latest;
    Calculation m_calculation;
    // The deal value whose figures were asked for last, and its result once it has come.
    std::optional<Deal> m_requestedDeal;
    std::optional<CalculationResult> m_figuresResult;
};

} // namespace glimmox
