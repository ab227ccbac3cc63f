#include "screens/SyndicationEditor.h"

#include "screens/NumberField.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <algorithm>
#include <limits>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int fieldWidth = 100;

double typedValue(const NumberField* field)
{
    return field->parse(field->text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

QLabel* labelFor(const QString& text, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

} // namespace

SyndicationEditor::SyndicationEditor(QWidget* parent)
    : QWidget(parent)
    , m_lpEquityShare(percentField(tr("LP Equity Share")))
    , m_acquisitionFee(percentField(tr("Acquisition Fee")))
    , m_assetManagementFee(percentField(tr("Asset Management Fee")))
    , m_residualLpShare(percentField(tr("Residual LP Share")))
    , m_tierGrid(new QGridLayout)
    , m_addTier(new QPushButton(symbolIcon(u"plus"), tr("Add Tier"), this))
    , m_removeStructure(
          new QPushButton(symbolIcon(u"trash"), tr("Remove Syndication Structure"), this))
    , m_message(new QLabel(this))
{
    auto* box = new QGroupBox(tr("Syndication Structure"), this);
    auto* form = new QFormLayout;
    form->addRow(labelFor(m_lpEquityShare->accessibleName(), m_lpEquityShare, box),
                 m_lpEquityShare);
    form->addRow(labelFor(m_acquisitionFee->accessibleName(), m_acquisitionFee, box),
                 m_acquisitionFee);
    form->addRow(labelFor(m_assetManagementFee->accessibleName(), m_assetManagementFee, box),
                 m_assetManagementFee);

    auto* tiersTitle =
        new QLabel(tr("Tiers (the LPs' IRR that ends each tier, and their share inside it)"), box);
    tiersTitle->setWordWrap(true);
    m_tierGrid->setColumnStretch(6, 1);

    auto* residual = new QFormLayout;
    residual->addRow(labelFor(m_residualLpShare->accessibleName(), m_residualLpShare, box),
                     m_residualLpShare);

    m_addTier->setAccessibleName(m_addTier->text());
    m_removeStructure->setAccessibleName(m_removeStructure->text());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addTier);
    buttons->addStretch(1);
    buttons->addWidget(m_removeStructure);

    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAccessibleName(tr("Validation message"));

    auto* column = new QVBoxLayout(box);
    column->addLayout(form);
    column->addWidget(tiersTitle);
    column->addLayout(m_tierGrid);
    column->addLayout(residual);
    column->addWidget(m_message);
    column->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    for (NumberField* field :
         {m_lpEquityShare, m_acquisitionFee, m_assetManagementFee, m_residualLpShare}) {
        field->setParent(box);
    }
    connect(m_addTier, &QPushButton::clicked, this, &SyndicationEditor::addTier);
    connect(m_removeStructure, &QPushButton::clicked, this,
            &SyndicationEditor::removeStructureRequested);
    applyColours();
    setSyndication(Syndication::standard());
}

NumberField* SyndicationEditor::percentField(const QString& accessibleName)
{
    auto* field = new NumberField(NumberField::Format::Percent, 1, this);
    field->setAccessibleName(accessibleName);
    field->setFixedWidth(fieldWidth);
    field->setAlignment(Qt::AlignRight);
    field->setPlaceholderText(QStringLiteral("0%"));
    connect(field, &QLineEdit::textEdited, this, [this] { showMessage(typedSyndication()); });
    connect(field, &NumberField::valueCommitted, this, &SyndicationEditor::commitIfValid);
    // Text that is no number is put back on commit without a valueCommitted: the message
    // follows the value shown again.
    connect(field, &QLineEdit::editingFinished, this, [this] { showMessage(typedSyndication()); });
    return field;
}

void SyndicationEditor::setSyndication(const Syndication& syndication)
{
    m_shown = syndication;
    m_lpEquityShare->setValue(syndication.lpEquityShare);
    m_acquisitionFee->setValue(syndication.acquisitionFeeRate);
    m_assetManagementFee->setValue(syndication.assetManagementFeeRate);
    m_residualLpShare->setValue(syndication.residualLpShare);
    setTierCount(syndication.tiers.size());
    for (qsizetype k = 0; k < syndication.tiers.size(); ++k) {
        m_tiers[k].hurdle->setValue(syndication.tiers[k].hurdle);
        m_tiers[k].lpShare->setValue(syndication.tiers[k].lpShare);
    }
    showMessage(syndication);
}

Syndication SyndicationEditor::syndication() const
{
    Syndication structure{
        .lpEquityShare = m_lpEquityShare->value(),
        .acquisitionFeeRate = m_acquisitionFee->value(),
        .assetManagementFeeRate = m_assetManagementFee->value(),
        .tiers = {},
        .residualLpShare = m_residualLpShare->value(),
    };
    for (const TierRow& row : m_tiers) {
        structure.tiers.append({.hurdle = row.hurdle->value(), .lpShare = row.lpShare->value()});
    }
    return structure;
}

Syndication SyndicationEditor::typedSyndication() const
{
    Syndication structure{
        .lpEquityShare = typedValue(m_lpEquityShare),
        .acquisitionFeeRate = typedValue(m_acquisitionFee),
        .assetManagementFeeRate = typedValue(m_assetManagementFee),
        .tiers = {},
        .residualLpShare = typedValue(m_residualLpShare),
    };
    for (const TierRow& row : m_tiers) {
        structure.tiers.append(
            {.hurdle = typedValue(row.hurdle), .lpShare = typedValue(row.lpShare)});
    }
    return structure;
}

QString SyndicationEditor::validationMessage() const
{
    return m_message->text();
}

void SyndicationEditor::showMessage(const Syndication& syndication)
{
    const auto valid = validateSyndication(syndication);
    m_message->setText(valid ? QString() : valid.error().message());
    m_message->setVisible(!valid);
    m_addTier->setEnabled(m_tiers.size() < Syndication::maximumTierCount);
    orderTabs();
}

void SyndicationEditor::orderTabs()
{
    // The fields are made at different times and live under different parents (the box, the
    // editor), so the focus chain is set as the fields read, top to bottom.
    QList<QWidget*> chain{m_lpEquityShare, m_acquisitionFee, m_assetManagementFee};
    for (const TierRow& row : m_tiers) {
        chain << row.hurdle << row.lpShare << row.remove;
    }
    chain << m_residualLpShare << m_addTier << m_removeStructure;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        setTabOrder(chain.at(i - 1), chain.at(i));
    }
}

void SyndicationEditor::commitIfValid()
{
    const Syndication structure = syndication();
    showMessage(structure);
    if (validateSyndication(structure) && !(structure == m_shown)) {
        m_shown = structure;
        emit structureCommitted(structure);
    }
}

void SyndicationEditor::setTierCount(qsizetype count)
{
    while (m_tiers.size() > count) {
        const TierRow row = m_tiers.takeLast();
        for (QWidget* widget :
             std::initializer_list<QWidget*>{row.title, row.hurdleLabel, row.hurdle,
                                             row.lpShareLabel, row.lpShare, row.remove}) {
            m_tierGrid->removeWidget(widget);
            widget->deleteLater();
        }
    }
    while (m_tiers.size() < count) {
        const qsizetype index = m_tiers.size();
        const QString tier = tr("Tier %1").arg(index + 1);
        TierRow row;
        row.title = new QLabel(tier, this);
        row.hurdle = percentField(tr("%1 Hurdle").arg(tier));
        row.hurdleLabel = new QLabel(tr("Hurdle"), this);
        row.hurdleLabel->setBuddy(row.hurdle);
        row.lpShare = percentField(tr("%1 LP Share").arg(tier));
        row.lpShareLabel = new QLabel(tr("LP Share"), this);
        row.lpShareLabel->setBuddy(row.lpShare);
        row.remove = new QToolButton(this);
        row.remove->setIcon(symbolIcon(u"trash", palette().color(QPalette::ButtonText)));
        row.remove->setToolTip(tr("Remove %1").arg(tier));
        row.remove->setAccessibleName(row.remove->toolTip());
        row.remove->setAutoRaise(true);
        connect(row.remove, &QToolButton::clicked, this, [this, index] { removeTier(index); });
        const int line = static_cast<int>(index);
        m_tierGrid->addWidget(row.title, line, 0);
        m_tierGrid->addWidget(row.hurdleLabel, line, 1);
        m_tierGrid->addWidget(row.hurdle, line, 2);
        m_tierGrid->addWidget(row.lpShareLabel, line, 3);
        m_tierGrid->addWidget(row.lpShare, line, 4);
        m_tierGrid->addWidget(row.remove, line, 5);
        for (QWidget* widget :
             std::initializer_list<QWidget*>{row.title, row.hurdleLabel, row.hurdle,
                                             row.lpShareLabel, row.lpShare, row.remove}) {
            widget->show();
        }
        m_tiers.append(row);
    }
    m_addTier->setEnabled(m_tiers.size() < Syndication::maximumTierCount);
}

void SyndicationEditor::addTier()
{
    if (m_tiers.size() >= Syndication::maximumTierCount) {
        return;
    }
    // The next tier starts 5 points above the last hurdle, 10 points less to the LPs.
    const SyndicationTier next =
        m_tiers.isEmpty() ? SyndicationTier{.hurdle = 8, .lpShare = 90}
                          : SyndicationTier{
                                .hurdle = std::min(m_tiers.last().hurdle->value() + 5, 100.0),
                                .lpShare = std::max(m_tiers.last().lpShare->value() - 10, 10.0),
                            };
    setTierCount(m_tiers.size() + 1);
    m_tiers.last().hurdle->setValue(next.hurdle);
    m_tiers.last().lpShare->setValue(next.lpShare);
    commitIfValid();
}

void SyndicationEditor::removeTier(qsizetype tier)
{
    if (tier < 0 || tier >= m_tiers.size()) {
        return;
    }
    // The rows keep their titles; the values of the rows below move up one.
    for (qsizetype k = tier; k + 1 < m_tiers.size(); ++k) {
        m_tiers[k].hurdle->setValue(m_tiers[k + 1].hurdle->value());
        m_tiers[k].lpShare->setValue(m_tiers[k + 1].lpShare->value());
    }
    setTierCount(m_tiers.size() - 1);
    commitIfValid();
}

void SyndicationEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void SyndicationEditor::applyColours()
{
    QPalette colours = m_message->palette();
    colours.setColor(QPalette::WindowText, palette::red(palette()));
    m_message->setPalette(colours);
}

} // namespace glimmox
