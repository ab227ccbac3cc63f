/*
 * Lays out the label and control rows of a form section and makes the spin box for whole years
 * that such a row can hold.
 */
#include "screens/FormRows.h"

#include <algorithm>
#include <limits>
#include <QBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace glimmox {

void addFormRows(QWidget* box, QBoxLayout* column, const QList<std::pair<QString, QWidget*>>& rows,
                 bool firstRowFills)
{
    bool first = true;
    for (const auto& [labelText, control] : rows) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(labelText, box);
        label->setMinimumWidth(formLabelWidth);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setBuddy(control);
        control->setAccessibleName(labelText);
        row->addWidget(label);
        if (first && firstRowFills) {
            // A factor of 1 gives this control the spare width; in other rows the stretch takes it
            // and pushes the control to the right.
            row->addWidget(control, 1);
        } else {
            row->addStretch(1);
            row->addWidget(control);
        }
        // Stretches stand only between rows: three rows get two.
        if (!first) {
            column->addStretch(1);
        }
        column->addLayout(row);
        first = false;
    }
}

QSpinBox* yearsStepper(QWidget* parent, std::int64_t current, int minimum, int maximum,
                       const QString& suffix, std::function<void(int)> changed)
{
    auto* control = new QSpinBox(parent);
    control->setSuffix(suffix);
    // Brought into the range of int first, as the cast could otherwise change the number.
    const int shown = static_cast<int>(std::clamp<std::int64_t>(
        current, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // setValue() would clamp to the range, so the range takes in the value: 55 with limits 1 to 40
    // gives 1 to 55.
    control->setRange(std::min(minimum, shown), std::max(maximum, shown));
    control->setValue(shown);
    control->setSingleStep(1);
    // Connected after setValue(), so the starting value is not reported as a change.
    QObject::connect(control, &QSpinBox::valueChanged, control,
                     [control, minimum, maximum, changed = std::move(changed)](int value) {
                         // The range shrinks with the value: a step from 55 to 54 leaves 1 to 54,
                         // and from 40 down it is 1 to 40 again.
                         control->setRange(std::min(minimum, value), std::max(maximum, value));
                         changed(value);
                     });
    return control;
}

} // namespace glimmox
