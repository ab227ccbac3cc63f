#pragma once

#include "model/Syndication.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace glimmox {

class NumberField;

// The editor of a deal's syndication structure: the LP equity share, the two fees, the tiers
// as rows that are added and removed, and the residual LP share. What is typed is checked as
// it is typed and the first broken rule is shown under the fields; a structure is handed on
// (structureCommitted) only when a field is committed (Return, leaving it) or a tier is added
// or removed, and only when it is valid and differs from the one shown last.
class SyndicationEditor : public QWidget
{
    Q_OBJECT

public:
    explicit SyndicationEditor(QWidget* parent = nullptr);

    // Shows a structure, replacing whatever was typed; emits nothing.
    void setSyndication(const Syndication& syndication);
    // The structure as the fields hold it now.
    Syndication syndication() const;
    // The message of the first broken rule of what is typed, or empty.
    QString validationMessage() const;

    NumberField* lpEquityShareField() const { return m_lpEquityShare; }
    NumberField* acquisitionFeeField() const { return m_acquisitionFee; }
    NumberField* assetManagementFeeField() const { return m_assetManagementFee; }
    NumberField* residualLpShareField() const { return m_residualLpShare; }
    qsizetype tierCount() const { return m_tiers.size(); }
    NumberField* hurdleField(qsizetype tier) const { return m_tiers.at(tier).hurdle; }
    NumberField* tierLpShareField(qsizetype tier) const { return m_tiers.at(tier).lpShare; }
    QToolButton* removeTierButton(qsizetype tier) const { return m_tiers.at(tier).remove; }
    QPushButton* addTierButton() const { return m_addTier; }
    QPushButton* removeStructureButton() const { return m_removeStructure; }
    QLabel* messageLabel() const { return m_message; }

signals:
    void structureCommitted(const Syndication& syndication);
    void removeStructureRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct TierRow
    {
        QLabel* title = nullptr;
        QLabel* hurdleLabel = nullptr;
        NumberField* hurdle = nullptr;
        QLabel* lpShareLabel = nullptr;
        NumberField* lpShare = nullptr;
        QToolButton* remove = nullptr;
    };

    NumberField* percentField(const QString& accessibleName);
    void setTierCount(qsizetype count);
    void orderTabs();
    void addTier();
    void removeTier(qsizetype tier);
    // The structure from the texts as typed; a text that is no number reads as NaN, which
    // breaks the field's rule.
    Syndication typedSyndication() const;
    void showMessage(const Syndication& syndication);
    void commitIfValid();
    void applyColours();

    NumberField* m_lpEquityShare;
    NumberField* m_acquisitionFee;
    NumberField* m_assetManagementFee;
    NumberField* m_residualLpShare;
    QGridLayout* m_tierGrid;
    QList<TierRow> m_tiers;
    QPushButton* m_addTier;
    QPushButton* m_removeStructure;
    QLabel* m_message;
    Syndication m_shown;
};

} // namespace glimmox
