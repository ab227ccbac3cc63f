#pragma once

#include <cstdint>
#include <functional>
#include <QList>
#include <QString>
#include <utility>

class QBoxLayout;
class QSpinBox;
class QWidget;

namespace glimmox {

// The rows of the deal form's sections, in one look: a label of at least formLabelWidth on
// the left, its control on the right (or, for a first row that fills, right after the label),
// the rows spread evenly down the section. Each label is its control's buddy and its
// accessible name.
inline constexpr int formLabelWidth = 150;

void addFormRows(QWidget* box, QBoxLayout* column, const QList<std::pair<QString, QWidget*>>& rows,
                 bool firstRowFills = false);

// A stepper of whole years from `minimum` to `maximum`, with the suffix, showing `current`.
// A value read from a file may lie outside the range: it is shown as it is, not clamped, and
// the stepper only moves it back towards the range. `changed` gets each new value.
QSpinBox* yearsStepper(QWidget* parent, std::int64_t current, int minimum, int maximum,
                       const QString& suffix, std::function<void(int)> changed);

} // namespace glimmox
