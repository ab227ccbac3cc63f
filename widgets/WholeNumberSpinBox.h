#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <QAbstractSpinBox>
#include <QString>

namespace glimmox {

// A spin box of whole numbers over the range of a 64-bit integer, as QSpinBox is of an int: a
// random generator's seed can be any number from 0 to 2^63 − 1, and one the box cannot hold
// would be run as another. Typing changes the value as soon as the text is a number in the
// range; leaving the field shows the value again.
class WholeNumberSpinBox : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit WholeNumberSpinBox(QWidget* parent = nullptr);

    std::int64_t value() const { return m_value; }
    // Clamped to the range.
    void setValue(std::int64_t value);
    void setRange(std::int64_t minimum, std::int64_t maximum);
    std::int64_t minimum() const { return m_minimum; }
    std::int64_t maximum() const { return m_maximum; }

    // As wide as the numbers of an int: wider ones scroll in the field.
    QSize sizeHint() const override;
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

signals:
    void valueChanged(std::int64_t value);

protected:
    StepEnabled stepEnabled() const override;

private:
    // The number the text stands for, when it is one in the range.
    std::optional<std::int64_t> parsed(const QString& text) const;
    void showValue();

    std::int64_t m_minimum = 0;
    std::int64_t m_maximum = std::numeric_limits<std::int64_t>::max();
    std::int64_t m_value = 0;
};

} // namespace glimmox
