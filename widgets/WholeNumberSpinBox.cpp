/*
 * Keeps a 64-bit value beside the text of the line edit. Typing updates the value only when the
 * text parses within the range, and leaves the text alone; setting, stepping and the end of
 * editing write the value back as text. The signal is sent only when the value differs from the
 * one before.
 */
#include "widgets/WholeNumberSpinBox.h"

#include <algorithm>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace glimmox {

WholeNumberSpinBox::WholeNumberSpinBox(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    // textEdited comes from the user's edits only, so the setText() in showValue() does not lead
    // back here.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<std::int64_t> typed = parsed(text); typed && *typed != m_value) {
            m_value = *typed;
            emit valueChanged(m_value);
        }
    });
    connect(this, &QAbstractSpinBox::editingFinished, this, &WholeNumberSpinBox::showValue);
    showValue();
}

void WholeNumberSpinBox::setValue(std::int64_t value)
{
    const std::int64_t clamped = std::clamp(value, m_minimum, m_maximum);
    const bool changed = clamped != m_value;
    m_value = clamped;
    // Done even when the value is the same, to replace text left half typed.
    showValue();
    if (changed) {
        emit valueChanged(m_value);
    }
}

void WholeNumberSpinBox::setRange(std::int64_t minimum, std::int64_t maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum is raised to it: a range of 5 to 3 becomes 5 to 5.
    m_maximum = std::max(minimum, maximum);
    // Brings the value into the new range, sending valueChanged if that moves it.
    setValue(m_value);
}

QSize WholeNumberSpinBox::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    // With the default range, the numbers measured are 0 and 2147483647.
    constexpr std::int64_t widestShown = std::numeric_limits<int>::max();
    int width = 0;
    for (const std::int64_t end :
         {std::max(m_minimum, -widestShown), std::min(m_maximum, widestShown)}) {
        width = std::max(width, metrics.horizontalAdvance(QString::number(end)));
    }
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize text(width + 2, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

void WholeNumberSpinBox::stepBy(int steps)
{
    // Steps that would pass an end of the range stop at it, without overflowing.
    std::int64_t next = m_value;
    if (steps > 0) {
        // Compares before adding: at 8 with a maximum of 10, five steps give 8 > 5, so the result
        // is 10.
        next = m_value > m_maximum - steps ? m_maximum : m_value + steps;
    } else if (steps < 0) {
        // `steps` is negative, so subtracting it raises the limit: at 3 with a minimum of 0 and -5
        // steps, 3 < 5 gives 0.
        next = m_value < m_minimum - steps ? m_minimum : m_value + steps;
    }
    setValue(next);
    selectAll();
}

QAbstractSpinBox::StepEnabled WholeNumberSpinBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (m_value < m_maximum) {
        enabled |= StepUpEnabled;
    }
    if (m_value > m_minimum) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

QValidator::State WholeNumberSpinBox::validate(QString& input, int&) const
{
    // Lets the user clear the field or begin a negative number; the value stays as it was
    // meanwhile.
    if (input.isEmpty() || (input == QStringLiteral("-") && m_minimum < 0)) {
        return QValidator::Intermediate;
    }
    if (parsed(input)) {
        return QValidator::Acceptable;
    }
    // Digits past the range may still be cut back to it; anything else is refused.
    bool number = false;
    (void)input.toLongLong(&number);
    // In a range of 10 to 99, "5" has to be let through on the way to "57". Digits too many for 64
    // bits do not parse and are refused.
    return number ? QValidator::Intermediate : QValidator::Invalid;
}

void WholeNumberSpinBox::fixup(QString& input) const
{
    // Falls back to the last value held: with 42 held in that range, a "5" left unfinished becomes
    // 42.
    input = QString::number(m_value);
}

std::optional<std::int64_t> WholeNumberSpinBox::parsed(const QString& text) const
{
    bool number = false;
    const qlonglong value = text.toLongLong(&number);
    if (!number || value < m_minimum || value > m_maximum) {
        return std::nullopt;
    }
    return value;
}

void WholeNumberSpinBox::showValue()
{
    lineEdit()->setText(QString::number(m_value));
}

} // namespace glimmox
