#pragma once

#include "model/Deal.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace glimmox {

// The Details tab: a read-only summary of the deal's inputs in four sections, with the
// monthly loan payment computed on the spot ($0 when it cannot be computed), and the
// underwriting assumptions the deal sets in a fifth, "Assumptions", shown only then.
class DetailsView : public QWidget
{
    Q_OBJECT

public:
    explicit DetailsView(const Deal& deal, QWidget* parent = nullptr);

    void setDeal(const Deal& deal);
    const Deal& deal() const { return m_deal; }

    // The value text shown opposite a row's label ("Monthly Payment", ...).
    QString valueText(const QString& label) const;
    // The "Assumptions" section while the deal sets an assumption, else null.
    QGroupBox* assumptionsSection() const { return m_assumptionsBox; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDeal();
    void showAssumptions();
    QLabel* addRow(QGroupBox* box, const QString& text);

    Deal m_deal;
    QHash<QString, QLabel*> m_values;
    QVBoxLayout* m_column = nullptr;
    QGroupBox* m_assumptionsBox = nullptr;
    QList<QString> m_assumptionLabels;
    int m_labelWidth = 0;
};

} // namespace glimmox
