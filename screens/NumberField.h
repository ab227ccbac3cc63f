#pragma once

#include <optional>
#include <QLineEdit>
#include <QLocale>

namespace glimmox {

// A text field bound to one number of the deal form. It shows the value in its format
// (a US dollar amount, a percentage with a fixed number of fraction digits, a whole
// number, or a ratio such as "2.00x") and stores
// what the user typed when the text is committed: Return, leaving the field, or commit().
// Text that does not read as a finite number keeps the last good value, and the field
// shows that value again; a field left without typing in it commits nothing. A field that
// allows no value (setEmptyAllowed) reads an empty text as "no value" and shows it empty,
// its placeholder standing for the default.
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    enum class Format
    {
        Currency,
        Percent,
        // A whole number (units, years); text with a fraction does not read as one.
        Whole,
        // A ratio such as an equity multiple, shown "2.00x".
        Multiple
    };

    NumberField(Format format, int fractionDigits, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Shows the value; emits nothing.
    void setValue(double value);

    // Whether an empty text stands for "no value" instead of being unreadable.
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }
    bool emptyAllowed() const { return m_emptyAllowed; }
    // The value, or nothing while a field that allows it holds no value.
    std::optional<double> optionalValue() const;
    // Shows the value, or an empty text for none; emits nothing.
    void setOptionalValue(std::optional<double> value);
    // The text the field shows for what it holds: what a commit would leave in it.
    QString committedText() const;

    // Stores the typed text now, as Return would. Used before the form saves, so a number
    // typed into the field that still has the focus is not lost.
    void commit();

    // The text for a value in this field's format and locale.
    QString textFor(double value) const;
    // The number the text stands for, or nothing. Accepts the text with or without the
    // currency or percent sign, with or without the locale's grouping.
    std::optional<double> parse(const QString& text) const;

signals:
    // A number was committed.
    void valueCommitted(double value);
    // A number or, in a field that allows it, no value was committed.
    void optionalValueCommitted(std::optional<double> value);

private:
    Format m_format;
    int m_fractionDigits;
    double m_value = 0;
    bool m_hasValue = true;
    bool m_emptyAllowed = false;
};

} // namespace glimmox
