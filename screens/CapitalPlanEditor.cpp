/*
 * Keeps two lists in step: m_plan holds the entries and m_rows the widgets that show them, matched
 * by index. A row's field writes into m_plan at its own index and then emits planEdited. Adding
 * and removing change m_plan first, then call setRowCount to match the number of rows, then
 * showPlan to put the values into the widgets. That order matters: after a removal, showPlan run
 * before setRowCount would index past the end of the plan.
 */
#include "screens/CapitalPlanEditor.h"

#include "screens/FormRows.h"
#include "screens/NumberField.h"
#include "widgets/Symbols.h"

#include <algorithm>
#include <limits>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace glimmox {

namespace {

constexpr int amountWidth = 150;
// The years a new entry's stepper offers: the hold periods the engine accepts.
constexpr int firstYear = 1;
constexpr int lastYear = 50;

} // namespace

CapitalPlanEditor::CapitalPlanEditor(const QList<CapexEntry>& plan, QWidget* parent)
    : QWidget(parent)
    , m_plan(plan)
    , m_grid(new QGridLayout)
    , m_empty(new QLabel(tr("No capital spending planned."), this))
{
    // Column 1 stays empty and takes the spare width, which holds the titles at the left edge and
    // the fields at the right.
    m_grid->setColumnStretch(1, 1);
    m_grid->setContentsMargins(0, 0, 0, 0);
    // m_add is still null here, so setRowCount leaves the tab order alone; the order of creation
    // already puts these rows before the button.
    setRowCount(m_plan.size());

    m_add = new QPushButton(symbolIcon(u"plus"), tr("Add Entry"), this);
    m_add->setToolTip(m_add->text());
    m_add->setAccessibleName(m_add->toolTip());
    // In a dialog Return can press an auto-default button, and Return in an amount field is meant
    // to commit the amount.
    m_add->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &CapitalPlanEditor::addEntry);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_empty);
    layout->addLayout(m_grid);
    layout->addWidget(m_add, 0, Qt::AlignLeft);
    showPlan();
}

void CapitalPlanEditor::commit()
{
    for (const Row& row : std::as_const(m_rows)) {
        // A field whose text is still the committed one is skipped, so an amount nobody touched is
        // not read back from its formatted text.
        if (row.amount->text() != row.amount->committedText()) {
            row.amount->commit();
        }
    }
}

void CapitalPlanEditor::addEntry()
{
    if (m_plan.size() >= maximumEntries) {
        return;
    }
    // A last entry in year 7 proposes year 8; after one in year 50 the minimum below keeps the new
    // entry at 50.
    const std::int64_t year = m_plan.isEmpty() ? firstYear : m_plan.last().year + 1;
    m_plan.append(CapexEntry{.year = std::min<std::int64_t>(year, lastYear), .amount = 0});
    setRowCount(m_plan.size());
    showPlan();
    m_rows.last().amount->setFocus();
    // Emitted last, when the plan and the rows agree again, so a slot may read either.
    emit planEdited();
}

void CapitalPlanEditor::removeEntry(qsizetype row)
{
    if (row < 0 || row >= m_plan.size()) {
        return;
    }
    // Removing row 1 of A, B, C leaves A, C in the plan; setRowCount drops the third row of
    // widgets, and showPlan puts C into the second.
    m_plan.removeAt(row);
    // The rows keep their titles: the entries below the removed one move up a row, and the
    // last row goes.
    setRowCount(m_plan.size());
    showPlan();
    if (m_rows.isEmpty()) {
        m_add->setFocus();
    } else {
        // Focus goes to the entry that moved up into the gap, or to the new last row: removing row
        // 2 of three gives min(2, 1) = 1.
        m_rows.at(std::min(row, m_rows.size() - 1)).remove->setFocus();
    }
    emit planEdited();
}

void CapitalPlanEditor::showPlan()
{
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        const Row& row = m_rows.at(index);
        const CapexEntry& entry = m_plan.at(index);
        // The entry's year is 64 bits wide and the stepper's an int. Only the value shown is
        // clamped; m_plan keeps its own.
        const int year = static_cast<int>(std::clamp<std::int64_t>(
            entry.year, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        // Setting the range or the value can signal a change, and the stepper's handler would take
        // that for an edit by the user: it writes to m_plan and emits planEdited.
        const QSignalBlocker quiet(row.year);
        // The range widens to take in a year outside 1 to 50, as the stepper would otherwise clamp
        // it: year 60 gives 1 to 60, year -3 gives -3 to 50. It is set before the value for the
        // same reason.
        row.year->setRange(std::min(firstYear, year), std::max(lastYear, year));
        row.year->setValue(year);
        row.amount->setValue(entry.amount);
    }
    m_empty->setVisible(m_plan.isEmpty());
    if (m_add) {
        m_add->setEnabled(m_plan.size() < maximumEntries);
    }
}

// Adds and drops rows only at the end, so a surviving row keeps its index, its title and the
// handlers bound to that index.
void CapitalPlanEditor::setRowCount(qsizetype count)
{
    while (m_rows.size() > count) {
        const Row row = m_rows.takeLast();
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 row.title, row.yearLabel, row.year, row.amountLabel, row.amount, row.remove}) {
            // Out of the editor at once, so nothing finds the row any more; deleted once the
            // click that removed it is over.
            m_grid->removeWidget(widget);
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
    }
    while (m_rows.size() < count) {
        const qsizetype index = m_rows.size();
        const CapexEntry& entry = m_plan.at(index);
        const QString title = tr("Entry %1").arg(index + 1);
        Row row;
        row.title = new QLabel(title, this);
        // The handler captures the index rather than the entry, so after a removal it edits
        // whichever entry now stands in this row.
        row.year = yearsStepper(this, entry.year, firstYear, lastYear, QString(),
                                [this, index](int value) {
                                    m_plan[index].year = value;
                                    emit planEdited();
                                });
        row.year->setAccessibleName(tr("%1 Year").arg(title));
        row.yearLabel = new QLabel(tr("Year"), this);
        row.yearLabel->setBuddy(row.year);
        row.amount = new NumberField(NumberField::Format::Currency, 2, this);
        row.amount->setAccessibleName(tr("%1 Amount").arg(title));
        row.amount->setPlaceholderText(QStringLiteral("$0"));
        row.amount->setFixedWidth(amountWidth);
        row.amount->setAlignment(Qt::AlignRight);
        row.amount->setValue(entry.amount);
        connect(row.amount, &NumberField::valueCommitted, this, [this, index](double value) {
            m_plan[index].amount = value;
            emit planEdited();
        });
        row.amountLabel = new QLabel(tr("Amount"), this);
        row.amountLabel->setBuddy(row.amount);
        row.remove = new QToolButton(this);
        row.remove->setIcon(symbolIcon(u"trash", palette().color(QPalette::ButtonText)));
        row.remove->setToolTip(tr("Remove %1").arg(title));
        row.remove->setAccessibleName(row.remove->toolTip());
        row.remove->setAutoRaise(true);
        connect(row.remove, &QToolButton::clicked, this, [this, index] { removeEntry(index); });

        const int line = static_cast<int>(index);
        m_grid->addWidget(row.title, line, 0);
        m_grid->addWidget(row.yearLabel, line, 2);
        m_grid->addWidget(row.year, line, 3);
        m_grid->addWidget(row.amountLabel, line, 4);
        m_grid->addWidget(row.amount, line, 5);
        m_grid->addWidget(row.remove, line, 6);
        // Tab goes down the rows and on to "Add Entry", not to the end of the window.
        if (m_add) {
            // Qt orders only widgets that take focus: the row follows the last of them before
            // "Add Entry" (the "no capital spending" text takes none).
            QWidget* before = m_add->previousInFocusChain();
            // The focus chain is a ring: if no other widget takes Tab, the walk comes back to the
            // button and stops. With one row present it stops at that row's remove button, and the
            // new row goes between the two.
            while (before != m_add && !(before->focusPolicy() & Qt::TabFocus)) {
                before = before->previousInFocusChain();
            }
            QWidget::setTabOrder(before, row.year);
            QWidget::setTabOrder(row.year, row.amount);
            QWidget::setTabOrder(row.amount, row.remove);
            QWidget::setTabOrder(row.remove, m_add);
        }
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 row.title, row.yearLabel, row.year, row.amountLabel, row.amount, row.remove}) {
            // A child created while its parent is on screen does not appear at once by itself, and
            // addEntry focuses the new amount field right after this.
            widget->show();
        }
        m_rows.append(row);
    }
}

} // namespace glimmox
