#pragma once

#include "model/Syndication.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace glimmox {

class NumberField;

// The editor of a deal's syndication structure: the LP equity share, the two fees, how the GP's
// capital is paid, the tiers as rows that are added and removed (each of its kind, with its
// kind's two fields), and the residual LP share. The investors are not edited here: the
// structure handed on keeps those of the one shown. What is typed is checked as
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
    QComboBox* gpCapitalBox() const { return m_gpCapital; }
    QComboBox* tierKindBox(qsizetype tier) const { return m_tiers.at(tier).kind; }
    // The tier's first field: the hurdle, the rate, the multiple or the catch-up's GP share.
    NumberField* hurdleField(qsizetype tier) const { return firstField(m_tiers.at(tier)); }
    // The tier's second field: the LP share, or the catch-up's target.
    NumberField* tierLpShareField(qsizetype tier) const { return m_tiers.at(tier).second; }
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
    // One tier's row. The first field is a percent field, but a ratio field for an equity
    // multiple; only the one of the row's kind is shown.
    struct TierRow
    {
        QLabel* title = nullptr;
        QComboBox* kind = nullptr;
        QLabel* firstLabel = nullptr;
        NumberField* first = nullptr;
        NumberField* multiple = nullptr;
        QLabel* secondLabel = nullptr;
        NumberField* second = nullptr;
        QToolButton* remove = nullptr;
        // The kind whose fields the row shows; the box may have moved on to another.
        TierKind shownKind = TierKind::irr;
        QList<QWidget*> widgets() const;
    };

    static TierKind rowKind(const TierRow& row);
    static NumberField* firstField(const TierRow& row);
    NumberField* percentField(const QString& accessibleName);
    NumberField* numberField(NumberField* field, const QString& accessibleName);
    // Shows a tier in a row: its kind, its kind's labels and fields and their values.
    void showTier(qsizetype index, const SyndicationTier& tier);
    void changeKind(qsizetype tier);
    // The tiers read from the rows with `value` of each field.
    QList<SyndicationTier> tiers(double (*value)(const NumberField*)) const;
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
    QComboBox* m_gpCapital;
    NumberField* m_residualLpShare;
    QGridLayout* m_tierGrid;
    QList<TierRow> m_tiers;
    QPushButton* m_addTier;
    QPushButton* m_removeStructure;
    QLabel* m_message;
    Syndication m_shown;
};

} // namespace glimmox
