/*
 * Edits a syndication structure through percent fields, a GP capital box and a grid of tier rows,
 * and emits structureCommitted when a valid change is committed. setSyndication fills the
 * controls, while syndication() reads back the values the fields hold and typedSyndication() reads
 * the text as it stands. Typing refreshes the validation message; a committed value, a changed
 * choice or an added or removed tier goes through commitIfValid. m_shown holds the structure last
 * set or committed, which decides whether something has changed and supplies the investors, for
 * which there is no control here. Tier rows are added and removed at the end of the grid, and
 * their contents are rewritten to match.
 */
#include "screens/SyndicationEditor.h"

#include "screens/NumberField.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <algorithm>
#include <limits>
#include <QComboBox>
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

// Reads the text as typed, before it is committed; text that does not parse becomes NaN. It has
// the same signature as shownValue, so tiers() can take either one.
double typedValue(const NumberField* field)
{
    return field->parse(field->text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

double shownValue(const NumberField* field)
{
    return field->value();
}

// The tier kinds in the order the kind box offers them.
constexpr TierKind tierKinds[] = {TierKind::irr, TierKind::pref, TierKind::multiple,
                                  TierKind::catchUp};

QString kindText(TierKind kind)
{
    // The switches over the kind have no default, so a compiler can warn when a new kind is not
    // handled. IRR leaves the switch and uses the return at the end.
    switch (kind) {
    case TierKind::pref:
        return SyndicationEditor::tr("Preferred Return");
    case TierKind::multiple:
        return SyndicationEditor::tr("Equity Multiple");
    case TierKind::catchUp:
        return SyndicationEditor::tr("Catch-Up");
    case TierKind::irr:
        break;
    }
    return SyndicationEditor::tr("IRR Hurdle");
}

// The labels of a kind's two fields.
std::pair<QString, QString> fieldLabels(TierKind kind)
{
    // The order of each pair has to match fieldMembers, because showTier puts the first label
    // beside the first member's value.
    switch (kind) {
    case TierKind::pref:
        return {SyndicationEditor::tr("Rate"), SyndicationEditor::tr("LP Share")};
    case TierKind::multiple:
        return {SyndicationEditor::tr("Multiple"), SyndicationEditor::tr("LP Share")};
    case TierKind::catchUp:
        return {SyndicationEditor::tr("GP Share"), SyndicationEditor::tr("Target")};
    case TierKind::irr:
        break;
    }
    return {SyndicationEditor::tr("Hurdle"), SyndicationEditor::tr("LP Share")};
}

// The members a kind's two fields hold, as the deal file writes them.
std::pair<double SyndicationTier::*, double SyndicationTier::*> fieldMembers(TierKind kind)
{
    // showTier writes through these member pointers and tiers() reads through the same ones, so a
    // row is saved to the members it was filled from.
    switch (kind) {
    case TierKind::pref:
        return {&SyndicationTier::rate, &SyndicationTier::lpShare};
    case TierKind::multiple:
        return {&SyndicationTier::multiple, &SyndicationTier::lpShare};
    case TierKind::catchUp:
        return {&SyndicationTier::gpShare, &SyndicationTier::target};
    case TierKind::irr:
        break;
    }
    return {&SyndicationTier::hurdle, &SyndicationTier::lpShare};
}

// The tier a row starts from when its kind is chosen; the LP share of the tier it was kept.
SyndicationTier kindStart(TierKind kind, double lpShare)
{
    // A catch-up ignores the share passed in and keeps the struct's default. The IRR tier at the
    // end leaves the kind at the struct's default as well.
    switch (kind) {
    case TierKind::pref:
        return {.lpShare = lpShare, .kind = kind, .rate = 8};
    case TierKind::multiple:
        return {.lpShare = lpShare, .kind = kind, .multiple = 2};
    case TierKind::catchUp:
        return {.kind = kind, .gpShare = 100, .target = 20};
    case TierKind::irr:
        break;
    }
    return {.hurdle = 8, .lpShare = lpShare};
}

// The label's text also becomes the field's accessible name, so what is read out matches what is
// shown. The parent owns the label.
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
    , m_gpCapital(new QComboBox(this))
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
    m_gpCapital->addItem(tr("Pari Passu"), static_cast<int>(GpCapital::pariPassu));
    m_gpCapital->addItem(tr("Carved Out"), static_cast<int>(GpCapital::carvedOut));
    m_gpCapital->setToolTip(tr("Carved out, the GP's share of each year's cash is paid to it "
                               "first and only the LPs' share runs the tiers"));
    m_gpCapital->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(labelFor(tr("GP Capital"), m_gpCapital, box), m_gpCapital);

    auto* tiersTitle = new QLabel(tr("Tiers (what ends each tier, and the shares inside it)"), box);
    tiersTitle->setWordWrap(true);
    // The rows use columns 0 to 6; the empty column 7 takes the spare width and keeps the fields
    // together on the left.
    m_tierGrid->setColumnStretch(7, 1);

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

    for (QWidget* field :
         std::initializer_list<QWidget*>{m_lpEquityShare, m_acquisitionFee, m_assetManagementFee,
                                         m_gpCapital, m_residualLpShare}) {
        field->setParent(box);
    }
    // QComboBox::activated follows a user's choice, so setting the index from setSyndication does
    // not commit anything.
    connect(m_gpCapital, &QComboBox::activated, this, &SyndicationEditor::commitIfValid);
    connect(m_addTier, &QPushButton::clicked, this, &SyndicationEditor::addTier);
    connect(m_removeStructure, &QPushButton::clicked, this,
            &SyndicationEditor::removeStructureRequested);
    applyColours();
    // Gives the fields and m_shown a complete structure from the start, so later reads and
    // comparisons have something to work with. It does not go through commitIfValid.
    setSyndication(Syndication::standard());
}

NumberField* SyndicationEditor::percentField(const QString& accessibleName)
{
    auto* field =
        numberField(new NumberField(NumberField::Format::Percent, 1, this), accessibleName);
    field->setPlaceholderText(QStringLiteral("0%"));
    return field;
}

// Sets up a field's look and its three connections, for the fixed fields and the tier fields
// alike. Typing only updates the message, judged on the typed text, while a committed value may
// change the structure.
NumberField* SyndicationEditor::numberField(NumberField* field, const QString& accessibleName)
{
    field->setAccessibleName(accessibleName);
    field->setFixedWidth(fieldWidth);
    field->setAlignment(Qt::AlignRight);
    // textEdited is emitted for the user's typing and not when code sets the text, so filling the
    // fields does not run a validation for each one.
    connect(field, &QLineEdit::textEdited, this, [this] { showMessage(typedSyndication()); });
    connect(field, &NumberField::valueCommitted, this, &SyndicationEditor::commitIfValid);
    // Text that is no number is put back on commit without a valueCommitted: the message
    // follows the value shown again.
    connect(field, &QLineEdit::editingFinished, this, [this] { showMessage(typedSyndication()); });
    return field;
}

void SyndicationEditor::setSyndication(const Syndication& syndication)
{
    // Stored first and whole: it is the base for the next comparison in commitIfValid and keeps
    // the investors that the controls do not show.
    m_shown = syndication;
    m_lpEquityShare->setValue(syndication.lpEquityShare);
    m_acquisitionFee->setValue(syndication.acquisitionFeeRate);
    m_assetManagementFee->setValue(syndication.assetManagementFeeRate);
    m_gpCapital->setCurrentIndex(m_gpCapital->findData(static_cast<int>(syndication.gpCapital)));
    m_residualLpShare->setValue(syndication.residualLpShare);
    // The rows have to exist before showTier, which indexes m_tiers directly.
    setTierCount(syndication.tiers.size());
    for (qsizetype k = 0; k < syndication.tiers.size(); ++k) {
        showTier(k, syndication.tiers[k]);
    }
    showMessage(syndication);
}

// setTierCount uses this list both to show a new row and to delete an old one, so a widget added
// to the row has to be added here too or it would be left behind in the grid.
QList<QWidget*> SyndicationEditor::TierRow::widgets() const
{
    return {title, kind, firstLabel, first, multiple, secondLabel, second, remove};
}

// The kind chosen in the box. Right after a user's choice it is ahead of row.shownKind, which
// still describes the values in the fields until showTier runs.
TierKind SyndicationEditor::rowKind(const TierRow& row)
{
    return static_cast<TierKind>(row.kind->currentData().toInt());
}

// Goes by shownKind and not by the box, so the values are read from the field they were entered in
// even while the box already shows another kind.
NumberField* SyndicationEditor::firstField(const TierRow& row)
{
    return row.shownKind == TierKind::multiple ? row.multiple : row.first;
}

// Makes a row show the given tier: box, labels, values and accessible names. The box and shownKind
// are set together here, which brings them back into agreement after a change of kind.
void SyndicationEditor::showTier(qsizetype index, const SyndicationTier& tier)
{
    TierRow& row = m_tiers[index];
    const QString title = tr("Tier %1").arg(index + 1);
    row.kind->setCurrentIndex(row.kind->findData(static_cast<int>(tier.kind)));
    row.shownKind = tier.kind;
    const auto [firstLabel, secondLabel] = fieldLabels(tier.kind);
    const auto [firstMember, secondMember] = fieldMembers(tier.kind);
    // A multiple needs another number format than a percentage, so the row has two first fields in
    // one grid cell, one of them hidden. Value, name and label buddy go to the visible one.
    const bool multiple = tier.kind == TierKind::multiple;
    row.firstLabel->setText(firstLabel);
    row.secondLabel->setText(secondLabel);
    NumberField* first = multiple ? row.multiple : row.first;
    first->setValue(tier.*firstMember);
    first->setAccessibleName(tr("%1 %2").arg(title, firstLabel));
    row.firstLabel->setBuddy(first);
    row.second->setValue(tier.*secondMember);
    row.second->setAccessibleName(tr("%1 %2").arg(title, secondLabel));
    row.first->setHidden(multiple);
    row.multiple->setHidden(!multiple);
}

// Replaces the row's tier with the starting values of the newly chosen kind. A preferred return
// with an LP share of 70 that becomes an equity multiple starts at a multiple of 2 and keeps the
// 70.
void SyndicationEditor::changeKind(qsizetype tier)
{
    if (tier < 0 || tier >= m_tiers.size()) {
        return;
    }
    const TierRow& row = m_tiers.at(tier);
    const TierKind kind = rowKind(row);
    // Read before showTier, which overwrites the old kind and values that the LP share is taken
    // from.
    const QList<SyndicationTier> shown = tiers(shownValue);
    // A catch-up row has no LP share field to carry over, so a tier changed from it starts at 90.
    const double lpShare = shown.at(tier).kind == TierKind::catchUp ? 90 : shown.at(tier).lpShare;
    showTier(tier, kindStart(kind, lpShare));
    commitIfValid();
}

// Builds the tiers from the rows, top to bottom. The function passed in decides between the values
// held by the fields and the text being typed.
QList<SyndicationTier> SyndicationEditor::tiers(double (*value)(const NumberField*)) const
{
    QList<SyndicationTier> result;
    for (const TierRow& row : m_tiers) {
        SyndicationTier tier{.kind = row.shownKind};
        // A catch-up reads no LP share: it keeps the default a deal file reads it with.
        const auto [firstMember, secondMember] = fieldMembers(tier.kind);
        tier.*firstMember = value(firstField(row));
        tier.*secondMember = value(row.second);
        result.append(tier);
    }
    return result;
}

// The structure from the values the fields hold, as used for committing. The investors come from
// m_shown; without them, a commit would drop them and the comparison with m_shown could report a
// change that nobody made.
Syndication SyndicationEditor::syndication() const
{
    Syndication structure{
        .lpEquityShare = m_lpEquityShare->value(),
        .acquisitionFeeRate = m_acquisitionFee->value(),
        .assetManagementFeeRate = m_assetManagementFee->value(),
        .tiers = tiers(shownValue),
        .residualLpShare = m_residualLpShare->value(),
        .gpCapital = static_cast<GpCapital>(m_gpCapital->currentData().toInt()),
        .investors = m_shown.investors,
    };
    return structure;
}

// The same structure from the unfinished text, for the message while typing; commitIfValid does
// not use it.
Syndication SyndicationEditor::typedSyndication() const
{
    Syndication structure{
        .lpEquityShare = typedValue(m_lpEquityShare),
        .acquisitionFeeRate = typedValue(m_acquisitionFee),
        .assetManagementFeeRate = typedValue(m_assetManagementFee),
        .tiers = tiers(typedValue),
        .residualLpShare = typedValue(m_residualLpShare),
        .gpCapital = static_cast<GpCapital>(m_gpCapital->currentData().toInt()),
        .investors = m_shown.investors,
    };
    return structure;
}

QString SyndicationEditor::validationMessage() const
{
    return m_message->text();
}

// Validates the structure it is given, which may be the typed or the held one, and hides the label
// when there is nothing to say. It also refreshes the Add Tier button and the tab order, so the
// paths that change the rows end here.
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
    QList<QWidget*> chain{m_lpEquityShare, m_acquisitionFee, m_assetManagementFee, m_gpCapital};
    for (const TierRow& row : m_tiers) {
        // The hidden one of the two first fields is passed over by Tab.
        chain << row.kind << row.first << row.multiple << row.second << row.remove;
    }
    chain << m_residualLpShare << m_addTier << m_removeStructure;
    // Links neighbours pairwise from front to back: A to B, then B to C. A row made later is
    // worked in because the whole chain is set again.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        setTabOrder(chain.at(i - 1), chain.at(i));
    }
}

// Emits only for a structure that is valid and differs from m_shown, so leaving a field unchanged
// emits nothing. An invalid one stays in the controls with its message, and m_shown keeps the last
// good structure.
void SyndicationEditor::commitIfValid()
{
    const Syndication structure = syndication();
    showMessage(structure);
    if (validateSyndication(structure) && !(structure == m_shown)) {
        // Updated before the signal, so a slot that calls back into the editor already meets the
        // new structure as the base for comparison.
        m_shown = structure;
        emit structureCommitted(structure);
    }
}

// Grows or shrinks the grid at its end. The rows' connections capture their index, which stays
// right because a row is not taken out of the middle.
void SyndicationEditor::setTierCount(qsizetype count)
{
    while (m_tiers.size() > count) {
        const TierRow row = m_tiers.takeLast();
        for (QWidget* widget : row.widgets()) {
            m_tierGrid->removeWidget(widget);
            // The row being removed may own the button whose click is still being handled, so its
            // widgets are deleted later, from the event loop.
            widget->deleteLater();
        }
    }
    while (m_tiers.size() < count) {
        const qsizetype index = m_tiers.size();
        const QString tier = tr("Tier %1").arg(index + 1);
        TierRow row;
        row.title = new QLabel(tier, this);
        row.kind = new QComboBox(this);
        for (TierKind kind : tierKinds) {
            row.kind->addItem(kindText(kind), static_cast<int>(kind));
        }
        row.kind->setAccessibleName(tr("%1 Kind").arg(tier));
        row.title->setBuddy(row.kind);
        connect(row.kind, &QComboBox::activated, this, [this, index] { changeKind(index); });
        // The accessible names stay empty here because they depend on the kind; showTier sets
        // them.
        row.first = percentField(QString());
        row.multiple = numberField(new NumberField(NumberField::Format::Multiple, 2, this), {});
        row.multiple->setPlaceholderText(QStringLiteral("0.00x"));
        row.firstLabel = new QLabel(this);
        row.second = percentField(QString());
        row.secondLabel = new QLabel(this);
        row.secondLabel->setBuddy(row.second);
        row.remove = new QToolButton(this);
        row.remove->setIcon(symbolIcon(u"trash", palette().color(QPalette::ButtonText)));
        row.remove->setToolTip(tr("Remove %1").arg(tier));
        row.remove->setAccessibleName(row.remove->toolTip());
        row.remove->setAutoRaise(true);
        connect(row.remove, &QToolButton::clicked, this, [this, index] { removeTier(index); });
        const int line = static_cast<int>(index);
        m_tierGrid->addWidget(row.title, line, 0);
        m_tierGrid->addWidget(row.kind, line, 1);
        m_tierGrid->addWidget(row.firstLabel, line, 2);
        m_tierGrid->addWidget(row.first, line, 3);
        // Shares column 3 with the percent field above; showTier keeps one of the two hidden.
        m_tierGrid->addWidget(row.multiple, line, 3);
        m_tierGrid->addWidget(row.secondLabel, line, 4);
        m_tierGrid->addWidget(row.second, line, 5);
        m_tierGrid->addWidget(row.remove, line, 6);
        // Appended before showTier, which looks the row up in m_tiers by its index.
        m_tiers.append(row);
        // Has to come before showTier: the other way round, showing the widgets would bring back
        // the first field that showTier had just hidden, and two fields would overlap in one cell.
        for (QWidget* widget : row.widgets()) {
            widget->show();
        }
        // Gives the row labels, names and a kind that match each other; the callers then fill in
        // the tier they want.
        showTier(index, SyndicationTier{});
    }
    m_addTier->setEnabled(m_tiers.size() < Syndication::maximumTierCount);
}

void SyndicationEditor::addTier()
{
    // Guards the limit here as well, independent of the button being disabled when it is reached.
    if (m_tiers.size() >= Syndication::maximumTierCount) {
        return;
    }
    // The next tier is an IRR hurdle 5 points above the last one, 10 points less to the LPs;
    // after a tier of another kind, its LP share is the guide.
    const QList<SyndicationTier> shown = tiers(shownValue);
    SyndicationTier next{.hurdle = 8, .lpShare = 90};
    if (!shown.isEmpty()) {
        // Searches from the end for the last IRR tier, which need not be the last row. With an IRR
        // tier of 8 and 90 followed by a preferred return with an LP share of 70, the new tier
        // gets a hurdle of 13 and an LP share of 60.
        const auto lastIrr = std::find_if(shown.rbegin(), shown.rend(), [](const auto& tier) {
            return tier.kind == TierKind::irr;
        });
        if (lastIrr != shown.rend()) {
            // Capped at 100, so a hurdle of 97 is followed by 100 and not 102.
            next.hurdle = std::min(lastIrr->hurdle + 5, 100.0);
        }
        if (shown.last().kind != TierKind::catchUp) {
            // Kept at 10 or above: a last share of 15 gives 10 and not 5. After a catch-up the
            // starting 90 stays.
            next.lpShare = std::max(shown.last().lpShare - 10, 10.0);
        }
    }
    setTierCount(m_tiers.size() + 1);
    showTier(m_tiers.size() - 1, next);
    commitIfValid();
}

// Works on the list of tiers, not on the row's widgets. Removing the second of A, B and C leaves A
// and C; the third row is dropped and the second one is filled with C.
void SyndicationEditor::removeTier(qsizetype tier)
{
    if (tier < 0 || tier >= m_tiers.size()) {
        return;
    }
    // The rows keep their titles; the tiers below move up one.
    QList<SyndicationTier> shown = tiers(shownValue);
    shown.removeAt(tier);
    setTierCount(shown.size());
    for (qsizetype k = 0; k < shown.size(); ++k) {
        showTier(k, shown.at(k));
    }
    // Runs once the remaining rows are filled, so that the validated structure is the finished one
    // and not a half-moved state.
    commitIfValid();
}

void SyndicationEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

// Sets the palette of the message label alone, so changeEvent is not triggered again for the
// editor itself.
void SyndicationEditor::applyColours()
{
    QPalette colours = m_message->palette();
    colours.setColor(QPalette::WindowText, palette::red(palette()));
    m_message->setPalette(colours);
}

} // namespace glimmox
