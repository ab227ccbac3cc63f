#include "screens/NumberField.h"

#include <cmath>

namespace glimmox {

namespace {

// The symbol of the US dollar as the form writes it, in every locale.
constexpr QStringView dollarSign = u"$";

// 2^53: every whole number up to it is a double of its own.
constexpr double maximumWhole = 9007199254740992.0;

QString stripped(QString text, const QStringList& signs)
{
    for (const QString& sign : signs) {
        if (!sign.isEmpty()) {
            text.remove(sign);
        }
    }
    text.remove(QChar(u'\u00A0'));
    text.remove(QChar(u'\u202F'));
    return text.trimmed().remove(QLatin1Char(' '));
}

} // namespace

NumberField::NumberField(Format format, int fractionDigits, QWidget* parent)
    : QLineEdit(parent)
    , m_format(format)
    , m_fractionDigits(fractionDigits)
{
    setText(textFor(m_value));
    connect(this, &QLineEdit::editingFinished, this, &NumberField::commit);
}

void NumberField::setValue(double value)
{
    m_value = value;
    m_hasValue = true;
    setText(textFor(value));
}

std::optional<double> NumberField::optionalValue() const
{
    return m_hasValue ? std::optional<double>(m_value) : std::nullopt;
}

void NumberField::setOptionalValue(std::optional<double> value)
{
    m_value = value.value_or(0);
    m_hasValue = value.has_value();
    setText(committedText());
}

QString NumberField::committedText() const
{
    return m_hasValue ? textFor(m_value) : QString();
}

void NumberField::commit()
{
    // Leaving a field without typing in it keeps its value as it is, not as rounded for show:
    // a price of $300,000.125 tabbed through stays $300,000.125.
    if (!isModified() && text() == committedText()) {
        return;
    }
    if (m_emptyAllowed && text().trimmed().isEmpty()) {
        m_hasValue = false;
        m_value = 0;
        setText(QString());
        emit optionalValueCommitted(std::nullopt);
        return;
    }
    const std::optional<double> typed = parse(text());
    if (typed) {
        m_value = *typed;
        m_hasValue = true;
    }
    setText(committedText());
    if (typed) {
        emit valueCommitted(m_value);
        emit optionalValueCommitted(m_value);
    }
}

QString NumberField::textFor(double value) const
{
    const QLocale locale = this->locale();
    switch (m_format) {
    case Format::Currency:
        return locale.toCurrencyString(value, dollarSign.toString(), m_fractionDigits);
    case Format::Percent:
        return locale.toString(value, 'f', m_fractionDigits) + locale.percent();
    case Format::Multiple:
        return locale.toString(value, 'f', m_fractionDigits) + QLatin1Char('x');
    case Format::Whole:
        break;
    }
    return locale.toString(value, 'f', 0);
}

std::optional<double> NumberField::parse(const QString& text) const
{
    const QLocale locale = this->locale();
    QStringList signs;
    if (m_format == Format::Currency) {
        signs = {QStringLiteral("US$"), dollarSign.toString(), locale.currencySymbol()};
    } else if (m_format == Format::Percent) {
        signs = {locale.percent(), QStringLiteral("%")};
    } else if (m_format == Format::Multiple) {
        signs = {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("\u00d7")};
    }
    QString bare = stripped(text, signs);
    // Negative amounts may be written in accounting form, "($5.00)".
    if (bare.startsWith(QLatin1Char('(')) && bare.endsWith(QLatin1Char(')'))) {
        bare = QLatin1Char('-') + bare.mid(1, bare.size() - 2);
    }
    if (bare.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    double number = locale.toDouble(bare, &ok);
    if (!ok) {
        number = QLocale::c().toDouble(bare, &ok);
    }
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    // A whole number must be one, and small enough that a double holds it exactly.
    if (m_format == Format::Whole &&
        (number != std::trunc(number) || std::fabs(number) > maximumWhole)) {
        return std::nullopt;
    }
    return number;
}

} // namespace glimmox
