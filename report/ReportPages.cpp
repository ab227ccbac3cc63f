/*
 * Turns the figures collected for a deal into the pages of its report. `layOutDealReport` picks
 * the locale and calls the page functions in order; they share one ReportDocument, whose current y
 * is the state passed from one block to the next. Small helpers draw at a given place and return a
 * height or leave the position alone, while tables, charts and boxes move it, so callers must know
 * which kind they use. Nothing is painted here during layout except into queued steps, which is
 * why the lambdas capture by value. `paintFooter` runs later, when the page count is known.
 */
#include "report/ReportPages.h"

#include "model/DealFields.h"
#include "model/DisplayText.h"
#include "model/MetricTone.h"
#include "model/Money.h"
#include "report/ProFormaLines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>
#include <utility>

namespace glimmox::report {

namespace {

// Stands at the head of the title page and on the left of each footer, there behind the sponsor's
// name when one is set.
const QString productName = QStringLiteral("Glimmox Starvel Syndication Analyzer");

// The system colours in their light shades: paper is always light.
const QColor purple(0xAF, 0x52, 0xDE);
const QColor green(0x28, 0xA7, 0x45);
const QColor orange(0xE6, 0x7E, 0x00);
const QColor red(0xE0, 0x34, 0x2B);
const QColor blue(0x00, 0x7A, 0xFF);
// The same shade ReportDocument::title uses for page titles; change the two together to keep
// headings and body text alike.
const QColor ink(0x1C, 0x1C, 0x28);
const QColor secondary(0x6E, 0x6E, 0x78);
const QColor rule(0xD0, 0xD0, 0xD8);

// Red leaves the switch to reach the final return, so that a value outside the listed tones also
// ends up red and the function has a result on each path.
QColor toneColor(MetricTone tone)
{
    switch (tone) {
    case MetricTone::green:
        return green;
    case MetricTone::orange:
        return orange;
    case MetricTone::purple:
        return purple;
    case MetricTone::blue:
        return blue;
    case MetricTone::red:
        break;
    }
    return red;
}

// Works on its own copy of the colour, so the shared constants keep their full opacity.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Green for a cash amount at or above zero, red below (and for NaN), as the Cash Flow tab.
QColor cashColor(double amount)
{
    return amount >= 0 ? green : red;
}

QString yearsText(std::int64_t years)
{
    return QStringLiteral("%1 years").arg(years);
}

// A payment that could not be calculated prints as a dash; the engine's message stays in
// `data.monthlyPayment` and is not written here.
QString paymentText(const DealReportData& data, const QLocale& locale)
{
    return data.monthlyPayment ? wholeDollarText(*data.monthlyPayment, locale)
                               : QStringLiteral("\u2014");
}

// Puts a plus before increases, so that a price change of 2 reads as +2 beside the locale's
// percent sign. Zero is handled first and carries no sign, which marks the deal as entered on the
// sensitivity page's axes.
QString changeText(double change, const QLocale& locale)
{
    if (change == 0) {
        return QStringLiteral("0") + locale.percent();
    }
    return (change > 0 ? QStringLiteral("+") : QString()) + percentText(change, 0, locale);
}

struct Card
{
    QString title;
    QString value;
    QColor color;
};

// Reads the figures of a successful result, so the caller checks `error()` first, as addTitlePage
// does. Each card's colour comes from the same value as its text, through the figure's own tone
// rule. The order here is the order in the grid, three cards to a row.
QList<Card> metricCards(const CalculationResult& result, const QLocale& locale)
{
    return {
        {QStringLiteral("Cash-on-Cash Return"), percentText(result.cashOnCash(), 1, locale),
         toneColor(metrictone::cashOnCash(result.cashOnCash()))},
        {QStringLiteral("IRR"), percentText(result.irr(), 1, locale),
         toneColor(metrictone::irr(result.irr()))},
        {QStringLiteral("NPV"), wholeDollarText(result.npv(), locale),
         toneColor(metrictone::npv(result.npv()))},
        {QStringLiteral("Cap Rate"), percentText(result.capRate(), 1, locale),
         toneColor(metrictone::capRate(result.capRate()))},
        {QStringLiteral("Debt Coverage Ratio"), fixedText(result.debtCoverageRatio(), 2, locale),
         toneColor(metrictone::debtCoverageRatio(result.debtCoverageRatio()))},
        {QStringLiteral("Glimmox Score"), QString::number(result.glimmoxScore()),
         toneColor(metrictone::glimmoxScore(result.glimmoxScore()))},
    };
}

// Draws in a band 16 points high at the given place and leaves the document's position alone;
// callers account for the space themselves.
void sectionHeading(ReportDocument& document, const QString& text, double x, double y, double width)
{
    const QFont font = document.font(11, true);
    document.text(QRectF(x, y, width, 16), text, font, purple,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
}

struct Field
{
    QString label;
    QString value;
};

// A base input of the deal under its label, its value written in the field's unit.
template <typename Member> Field inputField(const Deal& deal, Member member, const QLocale& locale)
{
    // The field's description supplies the label, unit and decimals, so a caller names only the
    // member. A field of years leaves the switch and is read through `field.whole`, as a whole
    // number, while money and percentages go through dealFieldValue.
    const DealField& field = dealField(member);
    const QString label = QString::fromLatin1(field.label);
    switch (field.unit) {
    case DealFieldUnit::money:
        return {label, wholeDollarText(dealFieldValue(deal, field), locale)};
    case DealFieldUnit::percent:
        return {label, percentText(dealFieldValue(deal, field), field.decimals, locale)};
    case DealFieldUnit::years:
        break;
    }
    return {label, yearsText(deal.*field.whole)};
}

// Label and value rows under a heading, in a column at `x`; returns the height used.
double fieldList(ReportDocument& document, const QString& heading, const QList<Field>& fields,
                 double x, double y, double width, double fieldHeight = 18)
{
    // The heading's 20 points are used even when the heading is empty, which keeps the rows of a
    // headless right column level with those on its left. Three fields of the default height
    // return 20 + 3 × 18 = 74. The document's position is not moved: callers draw two lists side
    // by side and then set y below the taller one.
    constexpr double headingHeight = 20;
    sectionHeading(document, heading, x, y, width);
    const QFont label = document.font(9.5);
    const QFont value = document.font(9.5, true);
    double at = y + headingHeight;
    for (const Field& field : fields) {
        // The label takes 55 % of the width and the value the other 45 %, right-aligned, so the
        // two boxes meet without overlapping.
        document.text(QRectF(x, at, width * 0.55, fieldHeight), field.label, label, secondary,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        document.text(QRectF(x + width * 0.55, at, width * 0.45, fieldHeight), field.value, value,
                      ink, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
        const double line = at + fieldHeight;
        document.add([x, line, width](QPainter& painter) {
            painter.setPen(QPen(rule, 0.5));
            painter.drawLine(QPointF(x, line), QPointF(x + width, line));
        });
        at += fieldHeight;
    }
    return at - y;
}

// Places the cards row by row from the current position and moves the document below the last row.
// On a page 504 points wide, each card is (504 - 2 × 12) / 3 = 160 points wide.
void metricCardGrid(ReportDocument& document, const QList<Card>& cards)
{
    constexpr int columns = 3;
    constexpr double gap = 12;
    constexpr double cardHeight = 74;
    const double cardWidth = (document.width() - gap * (columns - 1)) / columns;
    const QFont titleFont = document.font(9);
    const QFont valueFont = document.font(20, true);
    const double top = document.y();
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const Card& card = cards.at(i);
        // Index 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, the middle card of the second row. The
        // row must stay an integer division before the conversion to double.
        const QRectF box((cardWidth + gap) * double(i % columns),
                         top + (cardHeight + gap) * double(i / columns), cardWidth, cardHeight);
        // The frame and its dot go in before the title and value, which are then painted on top of
        // the tint.
        document.add([box, color = card.color](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(withAlpha(color, 0.3), 1));
            painter.setBrush(withAlpha(color, 0.05));
            painter.drawRoundedRect(box, 8, 8);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(QRectF(box.left() + 12, box.top() + 12, 9, 9));
        });
        document.text(QRectF(box.left() + 28, box.top() + 9, box.width() - 40, 15), card.title,
                      titleFont, secondary, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        document.text(QRectF(box.left() + 12, box.top() + 30, box.width() - 24, 34), card.value,
                      valueFont, card.color, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    }
    // Rounds up to whole rows, with gaps only between them: six cards give (6 + 2) / 3 = 2 rows
    // and 2 × 74 + 12 = 160 points.
    const qsizetype rows = (cards.size() + columns - 1) / columns;
    document.advance(double(rows) * cardHeight + double(rows - 1) * gap);
}

// Measures the message first, because the frame is painted beneath the text and needs its final
// height. The box is not split or moved to another page, so it is meant for a place with room
// below it.
void errorBox(ReportDocument& document, const QString& message)
{
    const QFont headline = document.font(13, true);
    const QFont body = document.font(10);
    const double inner = document.width() - 32;
    const double messageHeight = document.textHeight(message, body, inner);
    // Padding, headline, gap, message, padding. The first three add up to 42, the offset at which
    // the message is drawn below; keep the two in step.
    const QRectF box(0, document.y(), document.width(), 16 + 20 + 6 + messageHeight + 16);
    document.add([box](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withAlpha(orange, 0.6), 1));
        painter.setBrush(withAlpha(orange, 0.06));
        painter.drawRoundedRect(box, 8, 8);
    });
    document.text(QRectF(16, box.top() + 16, inner, 20), QStringLiteral("Calculation Error"),
                  headline, orange, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    document.text(QRectF(16, box.top() + 42, inner, messageHeight), message, body, ink,
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    document.advance(box.height());
}

QString optionalMoney(const std::optional<double>& amount, const QLocale& locale)
{
    return amount ? wholeDollarText(*amount, locale) : QStringLiteral("\u2014");
}

// The title page's figures: the price and the loan, then the engine's underwriting results
// ("—" for one whose denominator is 0), then the hold.
QList<Field> underwritingFields(const DealReportData& data, const QLocale& locale)
{
    const Deal& deal = data.deal;
    // These three rows need no successful calculation: the payment brings its own dash, and the
    // price and the loan come from the deal. With the hold period at the end they are all that a
    // failed deal lists.
    QList<Field> fields{
        inputField(deal, &Deal::purchasePrice, locale),
        inputField(deal, &Deal::loanAmount, locale),
        {QStringLiteral("Monthly Payment"), paymentText(data, locale)},
    };
    // The underwriting results are read only from a successful calculation.
    if (!data.calculationFailed()) {
        const UnderwritingMetrics& figures = data.metrics.underwriting();
        const auto ratio = [&](const std::optional<double>& value, const QString& suffix) {
            return value ? fixedText(*value, 2, locale) + suffix : QStringLiteral("\u2014");
        };
        // Goes in at index 1, between the price and the loan, and not at the end. A calculated
        // deal then has 3 + 1 + 8 + 1 = 13 rows, which the title page splits seven and six.
        fields.insert(1, {QStringLiteral("Total Cash Invested"),
                          optionalMoney(figures.totalCashInvested, locale)});
        fields.append({
            {QStringLiteral("Net Operating Income"),
             optionalMoney(figures.netOperatingIncome, locale)},
            {QStringLiteral("Monthly Cash Flow"), optionalMoney(figures.monthlyCashFlow, locale)},
            {QStringLiteral("Gross Rent Multiplier"), ratio(figures.grossRentMultiplier, {})},
            {QStringLiteral("Break-Even Occupancy"),
             figures.breakEvenOccupancy ? percentText(*figures.breakEvenOccupancy, 1, locale)
                                        : QStringLiteral("\u2014")},
            {QStringLiteral("Equity Multiple"), ratio(figures.equityMultiple, QStringLiteral("x"))},
            {QStringLiteral("Total Profit"), optionalMoney(figures.totalProfit, locale)},
            {QStringLiteral("Sale Proceeds"), optionalMoney(figures.saleProceeds, locale)},
            {QStringLiteral("Loan Balance at Sale"),
             optionalMoney(figures.loanBalanceAtSale, locale)},
        });
    }
    // Added last in both cases, so the hold period closes the list whether or not the deal could
    // be calculated.
    fields.append(inputField(deal, &Deal::holdPeriod, locale));
    return fields;
}

// The underwriting assumptions the deal sets, in the order of the deal's fields; those it
// leaves at their defaults are not listed.
QList<Field> assumptionFields(const Deal& deal, const QLocale& locale)
{
    QList<Field> fields;
    for (const DealAssumption& assumption : dealAssumptions) {
        // Tests whether the assumption is set, not whether it is non-zero: one set to 0 is listed,
        // one left unset is skipped.
        if (const std::optional<double>& value = deal.*assumption.field) {
            fields.append({QString::fromLatin1(assumption.label),
                           assumption.money ? wholeDollarText(*value, locale)
                                            : percentText(*value, 1, locale)});
        }
    }
    return fields;
}

// Tick spacing of 1, 2 or 5 times a power of ten giving about `count` intervals.
double niceStep(double span, int count)
{
    // A span of 37,000 over 5 intervals gives 7,400. Its power of ten is 1,000 and the fraction
    // 7.4, above 5, so the step becomes 10 × 1,000 = 10,000.
    const double raw = span / count;
    // Written as a negated comparison so that NaN is caught along with zero and negative spans;
    // the logarithm below needs a positive finite number. A step of 1 keeps the axis usable when
    // all amounts are 0.
    if (!(raw > 0) || !std::isfinite(raw)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    // Rounds up to the next nice figure, so the range is covered by no more than about the wanted
    // number of steps.
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

// The range of a yearly chart's money axis: zero and every finite value shown.
struct ValueRange
{
    double low = 0;
    double high = 0;

    // Both ends start at 0 and only move outwards, which keeps zero on the axis. Infinite and NaN
    // amounts are passed over, since one of them would leave no usable scale for the rest.
    void include(double value)
    {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
};

// The frame, money axis and year slots a yearly chart of the report draws in, across the
// page at the current position: a tinted rounded frame, gridlines at a nice step over the
// range (zero's darker) with their amounts on the left, and one slot a year along the
// bottom. Its constructor paints the frame and the axis; the chart draws into plot() and
// names its years with yearLabel(), then finish() moves the document below it.
class YearChart
{
public:
    // `topPad` and `rightPad` keep room above and right of the plot (for a legend).
    YearChart(ReportDocument& document, const ValueRange& range, qsizetype years, double topPad,
              double rightPad, const QLocale& locale)
        : m_document(document)
        , m_axisFont(document.font(7))
        , m_frame(0, document.y(), document.width(), height)
        , m_plot(m_frame.left() + axisWidth, m_frame.top() + topPad,
                 m_frame.width() - axisWidth - rightPad, m_frame.height() - topPad - yearBand)
    {
        // Widens the range to whole steps. From -12,000 to 25,000 the step is 10,000, so the axis
        // runs from -20,000 to 30,000. Because both ends are multiples of the step, zero falls on
        // a gridline.
        m_step = niceStep(range.high - range.low, 5);
        m_low = std::floor(range.low / m_step) * m_step;
        m_high = std::ceil(range.high / m_step) * m_step;
        // With only zeros both ends meet at 0; one step is added so that yOf() does not divide by
        // zero.
        if (m_high <= m_low) {
            m_high = m_low + m_step;
        }
        // At least one slot is assumed, so a chart without years does not divide by zero.
        m_slot = m_plot.width() / double(std::max<qsizetype>(years, 1));
        // A label needs about 22 points. Thirty years on a plot 480 points wide have slots of 16,
        // and 22 / 16 rounds up to 2, so every second year is named; slots of 22 points or more
        // name each year.
        m_labelEvery = std::max<qsizetype>(1, qsizetype(std::ceil(22 / m_slot)));

        document.add([frame = m_frame](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xF4, 0xF4, 0xF7));
            painter.drawRoundedRect(frame, 8, 8);
        });
        // Adding the step repeatedly gathers rounding errors. The extra half step in the limit
        // keeps the top gridline from being lost to them, yet is too small to let another one in.
        for (double tick = m_low; tick <= m_high + m_step / 2; tick += m_step) {
            const double y = yOf(tick);
            // A tick within half a step of 0 is the zero line, even when the additions have left
            // it slightly off.
            document.add([plot = m_plot, y, zero = std::abs(tick) < m_step / 2](QPainter& painter) {
                painter.setPen(QPen(zero ? QColor(0x80, 0x80, 0x8A) : rule, zero ? 0.9 : 0.5));
                painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            });
            // The amount is centred on its gridline and ends 6 points before the plot, inside the
            // room axisWidth reserves.
            document.text(QRectF(m_frame.left() + 4, y - 6, axisWidth - 10, 12),
                          wholeDollarText(tick, locale), m_axisFont, secondary,
                          Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
        }
    }

    const QRectF& frame() const { return m_frame; }
    const QRectF& plot() const { return m_plot; }
    double slot() const { return m_slot; }
    // The centre of the slot of the chart's year `i` (from 0).
    double xOf(qsizetype i) const { return m_plot.left() + m_slot * (double(i) + 0.5); }
    // Where `value` stands on the axis; a value that is not finite stands at zero.
    double yOf(double value) const
    {
        // Replaces NaN and infinity by 0, in line with ValueRange, which left them out of the
        // scale.
        const double shown = std::isfinite(value) ? value : 0;
        // Page y grows downwards, so the height is taken off the bottom. On an axis from -20,000
        // to 30,000 and a plot 182 points high, 0 stands 20,000 / 50,000 × 182 = 72.8 points above
        // the bottom edge.
        return m_plot.bottom() - (shown - m_low) / (m_high - m_low) * m_plot.height();
    }

    // "Yr N" under the slot of year `i`, when it is one of those there is room to name: every
    // year when the slots are wide enough, else every second, third, ….
    void yearLabel(qsizetype i, std::int64_t year)
    {
        // Counts from the first year, so that one is named whatever the spacing: with a spacing of
        // 2, indices 0, 2 and 4 get a label.
        if (i % m_labelEvery != 0) {
            return;
        }
        // The box spans as many slots as one label stands for, centred on its own year, so
        // neighbouring labels meet but do not overlap.
        m_document.text(QRectF(xOf(i) - m_slot * m_labelEvery / 2, m_plot.bottom() + 3,
                               m_slot * m_labelEvery, 12),
                        QStringLiteral("Yr %1").arg(year), m_axisFont, secondary,
                        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
    }

    // The constructor leaves the document's position where it was, and this moves it past the
    // frame. Call it once, after the last use of the chart; without it the next block would be
    // laid over the chart.
    void finish() { m_document.advance(height); }

private:
    // The whole frame's height. The plot inside is what remains after `topPad` and `yearBand`: the
    // cash flow chart keeps 210 - 10 - 18 = 182 points.
    static constexpr double height = 210;
    static constexpr double axisWidth = 64;
    static constexpr double yearBand = 18;

    // Borrowed for the chart's lifetime, which is one function call in each of its uses.
    ReportDocument& m_document;
    QFont m_axisFont;
    QRectF m_frame;
    QRectF m_plot;
    double m_step = 1;
    double m_low = 0;
    double m_high = 1;
    double m_slot = 1;
    qsizetype m_labelEvery = 1;
};

// One bar a year, green from zero up and red below, as the Cash Flow tab.
void cashFlowChart(ReportDocument& document, const QList<CashFlow>& rows, const QLocale& locale)
{
    // The range has to be complete before the chart is built, since the constructor fixes the
    // scale and queues the gridlines.
    ValueRange range;
    for (const CashFlow& row : rows) {
        range.include(row.cashFlow());
    }
    YearChart chart(document, range, rows.size(), 10, 10, locale);
    // Bars fill 70 % of their slot up to 30 points, so a projection of a few years does not turn
    // into broad blocks.
    const double barWidth = std::min(chart.slot() * 0.7, 30.0);
    // Bars grow from this line upwards or downwards. ValueRange contains 0, so the line lies
    // within the plot.
    const double zeroY = chart.yOf(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CashFlow& row = rows.at(i);
        const double centre = chart.xOf(i);
        const double y = chart.yOf(row.cashFlow());
        // The smaller y is the top edge whichever way the bar grows. A height of at least 0.75
        // points leaves a visible mark for a year whose cash flow is 0 or too small for the scale.
        const QRectF bar(centre - barWidth / 2, std::min(y, zeroY), barWidth,
                         std::max(std::abs(zeroY - y), 0.75));
        document.add([bar, color = cashColor(row.cashFlow())](QPainter& painter) {
            painter.fillRect(bar, withAlpha(color, 0.7));
        });
        chart.yearLabel(i, row.year());
    }
    chart.finish();
}

// A coloured line and its name, for a chart's legend at (x, y); returns the entry's width.
double legendEntry(ReportDocument& document, const QString& name, const QColor& color, double x,
                   double y)
{
    const QFont font = document.font(7.5);
    document.add([x, y, color](QPainter& painter) {
        painter.setPen(QPen(color, 2));
        painter.drawLine(QPointF(x, y + 6), QPointF(x + 14, y + 6));
    });
    // Measured in the font it is drawn with, plus 2 points to spare, since the returned width
    // places the next entry.
    const double textWidth = document.metrics(font).horizontalAdvance(name) + 2;
    document.text(QRectF(x + 18, y, textWidth, 12), name, font, secondary,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    // The line with its gap, the name, and 14 points before the next entry.
    return 18 + textWidth + 14;
}

// Property value, loan balance and equity at the end of each year as three lines over a
// shared money axis, with the area between value and balance (the equity) tinted.
void amortizationChart(ReportDocument& document, const QList<AmortizationYear>& years,
                       const QLocale& locale)
{
    // All three series share one range, so their heights can be compared directly and the tinted
    // area shows true differences.
    ValueRange range;
    for (const AmortizationYear& year : years) {
        for (double value : {year.propertyValue, year.balance, year.equity}) {
            range.include(value);
        }
    }
    // The 22 points above the plot hold the legend, which starts 6 points below the frame's top
    // and is 12 high.
    YearChart chart(document, range, years.size(), 22, 14, locale);

    QPolygonF value;
    QPolygonF balance;
    QPolygonF equity;
    for (qsizetype i = 0; i < years.size(); ++i) {
        const AmortizationYear& year = years.at(i);
        value.append(QPointF(chart.xOf(i), chart.yOf(year.propertyValue)));
        balance.append(QPointF(chart.xOf(i), chart.yOf(year.balance)));
        equity.append(QPointF(chart.xOf(i), chart.yOf(year.equity)));
    }
    // Goes along the values from left to right and back along the balances from right to left, so
    // the outline closes round the area. Appending the balances in forward order would make the
    // outline cross itself.
    QPolygonF between = value;
    for (qsizetype i = balance.size() - 1; i >= 0; --i) {
        between.append(balance.at(i));
    }
    // The tint is painted first, so that the lines stay clear on top of it. The brush is switched
    // off before the lines and the pen before the area, which keeps the tint free of an outline of
    // its own.
    document.add([between, value, balance, equity](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(green, 0.10));
        painter.drawPolygon(between);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(purple, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(value);
        painter.setPen(QPen(orange, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(balance);
        painter.setPen(QPen(green, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(equity);
    });

    for (qsizetype i = 0; i < years.size(); ++i) {
        chart.yearLabel(i, years.at(i).year);
    }
    // Each legend entry starts where the one before it ended, by the width legendEntry returns.
    // The colours repeat those of the three polylines above and must change with them.
    const double top = chart.frame().top() + 6;
    double x = chart.plot().left();
    x += legendEntry(document, QStringLiteral("Property Value"), purple, x, top);
    x += legendEntry(document, QStringLiteral("Loan Balance"), orange, x, top);
    legendEntry(document, QStringLiteral("Equity"), green, x, top);
    chart.finish();
}

// The uses of the purchase in the left column, their sources in the right; the difference
// only when the two do not balance.
std::pair<QList<Field>, QList<Field>> sourcesAndUsesFields(const SourcesAndUses& figures,
                                                           const QLocale& locale)
{
    const auto money = [&](double amount) { return wholeDollarText(amount, locale); };
    QList<Field> uses{
        {QStringLiteral("Purchase Price"), money(figures.purchasePrice)},
        {QStringLiteral("Closing Costs"), money(figures.closingCosts)},
        {QStringLiteral("Rehab Cost"), money(figures.rehabCost)},
    };
    // Only set amounts get a row, so the total can follow three or four uses. The totals are the
    // engine's own figures and are not added up from the rows here.
    if (figures.acquisitionFee) {
        uses.append({QStringLiteral("Acquisition Fee"), money(*figures.acquisitionFee)});
    }
    uses.append({QStringLiteral("Total Uses"), money(figures.totalUses)});
    QList<Field> sources{{QStringLiteral("Loan"), money(figures.loan)}};
    // The three equity rows are tested one by one, and the list shows whichever the engine has
    // filled in.
    if (figures.equity) {
        sources.append({QStringLiteral("Equity"), money(*figures.equity)});
    }
    if (figures.lpEquity) {
        sources.append({QStringLiteral("LP Equity"), money(*figures.lpEquity)});
    }
    if (figures.gpEquity) {
        sources.append({QStringLiteral("GP Equity"), money(*figures.gpEquity)});
    }
    sources.append({QStringLiteral("Total Sources"), money(figures.totalSources)});
    // Compared with 0 exactly and before rounding, so a difference of a few cents still gets its
    // row, though the amount is written in whole dollars.
    if (figures.difference != 0) {
        sources.append({QStringLiteral("Difference"), money(figures.difference)});
    }
    return {uses, sources};
}

// A line's figure in a year as the pro forma page writes it: whole dollars, deductions
// negative, the coverage with two decimals; blank where the year has none, a dash for a
// coverage without debt service.
QString proFormaCellText(const ProFormaLine& line, const ProFormaYear& year, const QLocale& locale)
{
    // Deductions already carry their minus from shownValue, so the text needs no sign of its own.
    const std::optional<double> value = shownValue(line, year);
    // The kind decides how a missing value looks: a dash for a ratio, an empty cell for money such
    // as the sale figures of the years before the sale.
    if (line.kind == ProFormaLine::Kind::ratio) {
        return value ? fixedText(*value, 2, locale) : QStringLiteral("\u2014");
    }
    return value ? wholeDollarText(*value, locale) : QString();
}

QString shareText(double percent, const QLocale& locale)
{
    return percentText(percent, 1, locale);
}

// Drops the error of a figure that could not be calculated and shows a dash. The syndication page
// prints the reasons for its own dashes below the lists; the caller's `text` chooses percent or
// multiple.
QString figureText(const SyndicationResult::Figure& figure,
                   const std::function<QString(double)>& text)
{
    return figure ? text(*figure) : QStringLiteral("\u2014");
}

// A PNG file's first bytes; any other logo is read as SVG.
bool isPng(const QByteArray& bytes)
{
    // Compares the full eight-byte signature and not just the letters, so text that merely
    // mentions PNG is not taken for one.
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

// The logo's box at the top right of the title page, beside the product's name, in points.
constexpr double logoWidth = 150;
// At 40 points high, a logo pushes the sponsor's name to y = 44 at most; with its 14 points the
// name ends at 58, above the coloured bar at 62.
constexpr double logoHeight = 40;

// The logo fitted into its box, aspect kept, against the box's right edge.
QRectF logoRect(QSizeF natural, double pageWidth)
{
    // An image that reports no size is given the whole box, as there is no aspect to keep.
    if (natural.isEmpty()) {
        natural = QSizeF(logoWidth, logoHeight);
    }
    // Scales up as well as down. A logo of 600 × 200 becomes 120 × 40, since the height is what
    // limits it, and starts 120 points before the right edge.
    const QSizeF fitted = natural.scaled(QSizeF(logoWidth, logoHeight), Qt::KeepAspectRatio);
    return QRectF(pageWidth - fitted.width(), 0, fitted.width(), fitted.height());
}

// The sponsor's logo and name at the top right of the title page; nothing when neither is set.
void addSponsor(ReportDocument& document, const Branding& branding)
{
    const double width = document.width();
    // Stays 0 when there is no logo or it cannot be read, so the name then moves up to the top of
    // the page.
    double nameTop = 0;
    if (!branding.logo.isEmpty()) {
        const QByteArray logo = branding.logo;
        if (!isPng(logo)) {
            // Built here only to check the file and learn its size. The step captures the bytes
            // and builds a renderer of its own, because a QObject cannot be copied into a stored
            // function.
            QSvgRenderer svg(logo);
            if (svg.isValid()) {
                const QRectF rect = logoRect(svg.defaultSize(), width);
                document.add([logo, rect](QPainter& painter) {
                    QSvgRenderer renderer(logo);
                    renderer.render(&painter, rect);
                });
                nameTop = rect.height() + 4;
            }
        } else if (const QImage image = QImage::fromData(logo, "PNG"); !image.isNull()) {
            // The image's pixel size serves only for its aspect. The full image is kept in the
            // step and scaled while painting, so the detail the printer can use is not lost
            // beforehand.
            const QRectF rect = logoRect(image.size(), width);
            document.add([image, rect](QPainter& painter) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(rect, image);
            });
            nameTop = rect.height() + 4;
        }
    }
    if (!branding.sponsorName.isEmpty()) {
        const QFont font = document.font(10, true);
        // A long name is shortened with an ellipsis to the right half of the page, which keeps it
        // away from the product's name on the left.
        const QString name =
            document.metrics(font).elidedText(branding.sponsorName, Qt::ElideRight, width * 0.5);
        document.text(QRectF(width * 0.5, nameTop, width * 0.5, 14), name, font, ink,
                      Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
    }
}

// The disclaimer at the foot of the title page, above the footer; on a page of its own when
// the title page has no room left for it.
void addDisclaimer(ReportDocument& document, const QString& disclaimer)
{
    // A disclaimer of blanks counts as none, so it leaves neither a rule nor an extra page.
    if (disclaimer.trimmed().isEmpty()) {
        return;
    }
    const QFont font = document.font(7.5);
    const double width = document.width();
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // A disclaimer longer than a page is cut at the page's foot.
    const double height =
        std::min(document.textHeight(disclaimer, font, width, flags), document.bottom() - 24);
    constexpr double gap = 16;
    // Needs the gap, the text and 8 points below it. The height was capped at the page's usable
    // height less 24, which is 16 + 8, so on a fresh page the block fits whatever its length.
    if (!document.fits(gap + height + 8)) {
        document.newPage();
    }
    // Placed from the bottom upwards and not at the current y, so the text sits at the foot of the
    // page however little stands above it. The rule lies 6 points higher, inside the 16-point gap.
    const double top = document.bottom() - height - 8;
    document.add([top, width](QPainter& painter) {
        painter.setPen(QPen(rule, 0.5));
        painter.drawLine(QPointF(0, top - 6), QPointF(width, top - 6));
    });
    document.add([rect = QRectF(0, top, width, height), disclaimer, font](QPainter& painter) {
        // Cuts off the part beyond a capped height, which would run into the footer. The 2 points
        // of margin spare glyphs that reach slightly outside the box. The clip ends with this
        // step, because paint() restores the painter after each one.
        painter.setClipRect(rect.adjusted(-2, -2, 2, 2));
        painter.setFont(font);
        painter.setPen(secondary);
        painter.drawText(rect, flags, disclaimer);
    });
    // Marks the page as full, so that later content asking fits() moves to a new page.
    document.setY(document.bottom());
}

} // namespace

// Starts with a masthead at fixed heights: sponsor and product name, subtitle, coloured bar. From
// y = 80 on, each block follows the one before it, because the name, the metrics and the lists
// vary in height. The disclaimer comes last, since it needs to know how much room the others have
// left.
void addTitlePage(ReportDocument& document, const DealReportData& data, const QLocale& locale,
                  const QDateTime& created, const Branding& branding)
{
    document.newPage();
    const double width = document.width();
    addSponsor(document, branding);
    document.text(QRectF(0, 0, width, 14), productName, document.font(10, true), purple,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    document.text(QRectF(0, 16, width, 16), QStringLiteral("Investor Report"), document.font(11),
                  secondary, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    document.add([](QPainter& painter) { painter.fillRect(QRectF(0, 62, 48, 4), purple); });
    document.setY(80);

    const QString name =
        data.deal.name.isEmpty() ? QStringLiteral("Untitled Deal") : data.deal.name;
    const QFont nameFont = document.font(26, true);
    constexpr int nameFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Allows three lines at most, so a very long name cannot push the metrics off the page; the
    // clip below hides the rest. It is drawn by a step of its own because `text` does not clip.
    const double nameHeight = std::min(document.textHeight(name, nameFont, width, nameFlags),
                                       3 * document.metrics(nameFont).lineSpacing());
    document.add(
        [rect = QRectF(0, document.y(), width, nameHeight), name, nameFont](QPainter& painter) {
            painter.setClipRect(rect.adjusted(-2, -2, 2, 2));
            painter.setFont(nameFont);
            painter.setPen(ink);
            painter.drawText(rect, nameFlags, name);
        });
    document.advance(nameHeight + 8);
    document.text(QRectF(0, document.y(), width, 16),
                  QStringLiteral("Prepared on ") +
                      locale.toString(created.toLocalTime().date(), QLocale::LongFormat),
                  document.font(11), secondary,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    // Covers the date's 16 points and 28 points of space before the metrics.
    document.advance(44);

    sectionHeading(document, QStringLiteral("Key Metrics"), 0, document.y(), width);
    document.advance(24);
    // The metrics are read only when there is no error; a failed deal shows its message in their
    // place and still gets the lists below.
    if (data.metrics.error()) {
        errorBox(document, *data.metrics.error());
    } else {
        metricCardGrid(document, metricCards(data.metrics, locale));
    }
    document.advance(32);

    const QList<Field> fields = underwritingFields(data, locale);
    // An odd count gives the left column the extra row: 13 fields split into 7 and 6, the 4 fields
    // of a failed deal into 2 and 2.
    const qsizetype half = (fields.size() + 1) / 2;
    constexpr double gutter = 28;
    const double column = (width - gutter) / 2;
    const double top = document.y();
    const double left =
        fieldList(document, QStringLiteral("Underwriting"), fields.mid(0, half), 0, top, column);
    // The empty heading keeps this column's rows level with the left one's, as the list reserves
    // the heading's height either way.
    const double right =
        fieldList(document, QString(), fields.mid(half), column + gutter, top, column);
    document.setY(top + std::max(left, right));

    // Sources and uses in rows a little tighter than the underwriting's, tighter still under a
    // long name, so that they stay on this page; a page of their own takes them where even
    // that does not fit.
    if (data.sourcesAndUses) {
        const auto [uses, sources] = sourcesAndUsesFields(*data.sourcesAndUses, locale);
        // The longer of the two lists decides the height of the block, since they stand side by
        // side.
        const double rows = double(std::max(uses.size(), sources.size()));
        struct Spacing
        {
            double gap;
            double rowHeight;
        };
        // Five rows need 14 + 20 + 5 × 16 = 114 points at this spacing, and 8 + 20 + 5 × 15 = 103
        // at the tighter one, which is tried next. The 20 is the heading's height in fieldList.
        Spacing spacing{14, 16};
        if (!document.fits(spacing.gap + 20 + spacing.rowHeight * rows)) {
            spacing = {8, 15};
        }
        if (document.fits(spacing.gap + 20 + spacing.rowHeight * rows)) {
            document.advance(spacing.gap);
        } else {
            // The gap above is left out here, as the block then starts at the top of an empty
            // page. The tighter rows stay in use.
            document.newPage();
        }
        const double below = document.y();
        fieldList(document, QStringLiteral("Sources and Uses"), uses, 0, below, column,
                  spacing.rowHeight);
        fieldList(document, QString(), sources, column + gutter, below, column, spacing.rowHeight);
        // Works out the taller list's end from the same sum as the check above, instead of using
        // the heights fieldList returns.
        document.setY(below + 20 + spacing.rowHeight * rows);
    }
    addDisclaimer(document, branding.disclaimer);
}

// Needs no successful calculation: it prints the deal's inputs and the payment or its dash, so a
// failed deal still shows what was entered.
void addInputsPage(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
    const Deal& deal = data.deal;
    document.newPage();
    document.title(QStringLiteral("Inputs and Assumptions"));
    constexpr double gutter = 28;
    const double column = (document.width() - gutter) / 2;
    const double right = column + gutter;
    constexpr double sectionGap = 18;
    // The two columns run down independently and meet again below the longer one, so a section
    // added to one side does not shift the other.
    double leftY = document.y();
    double rightY = document.y();
    // Each list is placed at the current `leftY`, and its returned height, plus the gap, gives the
    // start of the next section.
    leftY += fieldList(document, QStringLiteral("Property Details"),
                       {inputField(deal, &Deal::purchasePrice, locale),
                        inputField(deal, &Deal::downPayment, locale),
                        inputField(deal, &Deal::loanAmount, locale)},
                       0, leftY, column) +
             sectionGap;
    leftY += fieldList(document, QStringLiteral("Financing"),
                       {inputField(deal, &Deal::interestRate, locale),
                        inputField(deal, &Deal::loanTerm, locale),
                        {QStringLiteral("Monthly Payment"), paymentText(data, locale)}},
                       0, leftY, column);
    rightY += fieldList(document, QStringLiteral("Income & Expenses"),
                        {inputField(deal, &Deal::monthlyRent, locale),
                         inputField(deal, &Deal::vacancy, locale),
                         inputField(deal, &Deal::expenses, locale)},
                        right, rightY, column) +
              sectionGap;
    rightY += fieldList(document, QStringLiteral("Investment Assumptions"),
                        {inputField(deal, &Deal::appreciation, locale),
                         inputField(deal, &Deal::holdPeriod, locale)},
                        right, rightY, column);
    document.setY(std::max(leftY, rightY));

    const QList<Field> assumptions = assumptionFields(deal, locale);
    if (!assumptions.isEmpty()) {
        // The optional assumptions start below both columns and are split in halves, the left
        // taking the odd one. Without any, the heading is left out too.
        const double top = document.y() + sectionGap;
        const qsizetype half = (assumptions.size() + 1) / 2;
        const double left = fieldList(document, QStringLiteral("Assumptions"),
                                      assumptions.mid(0, half), 0, top, column);
        const double other =
            fieldList(document, QString(), assumptions.mid(half), right, top, column);
        document.setY(top + std::max(left, other));
    }
}

void addCashFlowPages(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
    // Covers both a failed calculation, which has no rows at all, and an empty projection. It
    // returns before newPage(), so no blank page is left behind.
    if (!data.cashFlows || data.cashFlows->isEmpty()) {
        return;
    }
    const QList<CashFlow>& rows = *data.cashFlows;
    document.newPage();
    document.title(QStringLiteral("Cash Flow Projection"));
    cashFlowChart(document, rows, locale);
    document.advance(20);
    QList<QList<TableCell>> cells;
    cells.reserve(rows.size());
    for (const CashFlow& row : rows) {
        cells.append({{QStringLiteral("Year %1").arg(row.year())},
                      {wholeDollarText(row.cashFlow(), locale), cashColor(row.cashFlow())},
                      {wholeDollarText(row.cumulativeCashFlow(), locale),
                       cashColor(row.cumulativeCashFlow())}});
    }
    // Shares of 1, 1.5 and 1.5 give the year a quarter of the width and each amount three eighths.
    // The title is used only on pages the table runs on to.
    addTable(document, QStringLiteral("Cash Flow Projection (continued)"),
             {{QStringLiteral("Year"), 1, Qt::AlignLeft},
              {QStringLiteral("Annual Cash Flow"), 1.5, Qt::AlignRight},
              {QStringLiteral("Cumulative Cash Flow"), 1.5, Qt::AlignRight}},
             cells);
}

void addProFormaPages(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
    // Tested ahead of the width calculation below, which takes the last year and so needs at least
    // one.
    if (!data.proForma || data.proForma->isEmpty()) {
        return;
    }
    const QList<ProFormaYear>& years = *data.proForma;
    const std::span<const ProFormaLine> lines = shownProFormaLines(years);
    // Every figure is turned into text once, before anything is laid out, because the column width
    // depends on the widest text. `texts` is indexed by line and then by year, and the blocks
    // below read from it.
    QList<QStringList> texts;
    for (const ProFormaLine& line : lines) {
        QStringList row;
        for (const ProFormaYear& year : years) {
            row.append(proFormaCellText(line, year, locale));
        }
        texts.append(row);
    }

    // As many years side by side as the widest figure allows; the rest follow in further
    // blocks of the same column widths, each under the lines' titles again.
    constexpr double padding = 14;
    // Measures with the bold font at the table's own size of 9, as the subtotal lines are set in
    // bold and the plain ones need less room. The padding of 14 covers the 6 points addTable takes
    // off each side of a cell, with 2 to spare.
    const QFontMetricsF bold = document.metrics(document.font(9, true));
    double labelWidth = 0;
    for (const ProFormaLine& line : lines) {
        labelWidth = std::max(labelWidth, bold.horizontalAdvance(QString::fromLatin1(line.title)));
    }
    labelWidth += padding;
    // Starts from the last year's heading, so a column is wide enough for its title even when its
    // figures are short.
    double yearWidth =
        bold.horizontalAdvance(QStringLiteral("Year %1").arg(years.constLast().year));
    for (const QStringList& row : texts) {
        for (const QString& text : row) {
            yearWidth = std::max(yearWidth, bold.horizontalAdvance(text));
        }
    }
    yearWidth += padding;
    // With 500 points, a label column of 120 and years of 70, 380 / 70 = 5.4 is cut to 5 years a
    // block, so ten years take two blocks. At least one year is taken, without which the loop
    // below would not move on.
    const qsizetype perBlock =
        std::max<qsizetype>(1, qsizetype((document.width() - labelWidth) / yearWidth));
    constexpr double proFormaRowHeight = 15;
    constexpr double blockGap = 16;
    // The extra row is the header. Eighteen lines need 19 × 15 = 285 points. The row height
    // repeats the one addTable uses and has to follow it.
    const double blockHeight = double(lines.size() + 1) * proFormaRowHeight;

    document.newPage();
    document.title(QStringLiteral("Pro Forma"));
    for (qsizetype first = 0; first < years.size(); first += perBlock) {
        // The last block holds whatever years are left: twelve years in blocks of five end with a
        // block of two.
        const qsizetype count = std::min(perBlock, years.size() - first);
        if (first > 0) {
            document.advance(blockGap);
            // Asks for room for the whole block, so that a block is not split while it would fit
            // on a page of its own. The first block needs no check, as it starts right under the
            // title.
            if (!document.fits(blockHeight)) {
                document.newPage();
                document.title(QStringLiteral("Pro Forma (continued)"));
            }
        }
        // Widths in points are passed as shares. They come out unchanged because the filler column
        // below brings their sum up to the page's width.
        QList<TableColumn> columns{{QString(), labelWidth, Qt::AlignLeft}};
        for (qsizetype i = first; i < first + count; ++i) {
            columns.append(
                {QStringLiteral("Year %1").arg(years.at(i).year), yearWidth, Qt::AlignRight});
        }
        // The columns keep their widths in a block of fewer years.
        const double rest = document.width() - labelWidth - double(count) * yearWidth;
        // Fills what the years leave over: 500 - 120 - 5 × 70 = 30 points. Without it addTable
        // would stretch a block of fewer years across the page. The rows have no cell for this
        // column, which addTable allows. A remainder of half a point or less is ignored.
        if (rest > 0.5) {
            columns.append({QString(), rest, Qt::AlignLeft});
        }
        QList<QList<TableCell>> cells;
        for (qsizetype l = 0; l < qsizetype(lines.size()); ++l) {
            const ProFormaLine& line = lines[std::size_t(l)];
            QList<TableCell> row{{QString::fromLatin1(line.title), ink, line.subtotal}};
            for (qsizetype i = first; i < first + count; ++i) {
                // Found by its title in `proFormaLines`, so renaming the line there without
                // changing this text would lose the green and red.
                const bool cash = std::strcmp(line.title, "Cash Flow") == 0;
                row.append({texts.at(l).at(i), cash ? cashColor(years.at(i).cashFlow) : ink,
                            line.subtotal});
            }
            cells.append(row);
        }
        addTable(document, QStringLiteral("Pro Forma (continued)"), columns, cells);
    }
}

void addSensitivityPage(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
    // The grid is absent when the deal failed, and the page is then left out.
    if (!data.sensitivity) {
        return;
    }
    const SensitivityGrid& grid = *data.sensitivity;
    const Deal& deal = data.deal;
    document.newPage();
    document.title(QStringLiteral("Sensitivity: IRR by Purchase Price and Rent"));
    const QFont note = document.font(9);
    const QString explanation =
        QStringLiteral("Each cell is the deal's IRR with the purchase price (rows) and the monthly "
                       "rent (columns) changed by the "
                       "percentage shown; the down payment and the loan keep their shares of the "
                       "price. The outlined cell is the "
                       "deal as entered.");
    const double explanationHeight = document.textHeight(explanation, note, document.width());
    document.text(QRectF(0, document.y(), document.width(), explanationHeight), explanation, note,
                  secondary, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    document.advance(explanationHeight + 16);

    constexpr double headerWidth = 78;
    constexpr double headerHeight = 32;
    constexpr double cellHeight = 24;
    const qsizetype columns = grid.columnChanges.size();
    // The columns share what the row headings leave: with 11 columns on a 518-point page, (518 -
    // 78) / 11 = 40 points each.
    const double cellWidth =
        (document.width() - headerWidth) / double(std::max<qsizetype>(columns, 1));
    const QFont small = document.font(7.5);
    const QFont smallBold = document.font(7.5, true);
    const QFont cellFont = document.font(8.5);
    const QFont centreFont = document.font(8.5, true);
    const double top = document.y();

    document.text(QRectF(0, top, headerWidth - 4, headerHeight), QStringLiteral("Price \\ Rent"),
                  smallBold, secondary, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    for (qsizetype c = 0; c < columns; ++c) {
        const double change = grid.columnChanges.at(c);
        const QRectF box(headerWidth + cellWidth * double(c), top, cellWidth, headerHeight);
        // Applies the column's change to the deal to learn the rent printed under the percentage,
        // so the heading follows the same rule as the axis itself.
        const Deal varied = Sensitivity::varied(deal, grid.columns, change);
        // The heading is split in two halves of 16 points: the change sits at the bottom of the
        // upper one and the amount at the top of the lower, so the two read as a pair.
        document.text(box.adjusted(0, 2, 0, -headerHeight / 2), changeText(change, locale),
                      smallBold, ink, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine);
        document.text(box.adjusted(0, headerHeight / 2, 0, -2),
                      wholeDollarText(varied.monthlyRent, locale), small, secondary,
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    }
    // Collects each different message once, in the order the cells bring them up, since many cells
    // may fail for the same reason.
    QStringList errors;
    for (qsizetype r = 0; r < grid.rowChanges.size(); ++r) {
        const double change = grid.rowChanges.at(r);
        const double y = top + headerHeight + cellHeight * double(r);
        const Deal varied = Sensitivity::varied(deal, grid.rows, change);
        document.text(QRectF(0, y, 30, cellHeight), changeText(change, locale), smallBold, ink,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        // The change takes the first 30 points of the 78 and the price the next 44, which leaves 4
        // before the cells.
        document.text(QRectF(30, y, headerWidth - 34, cellHeight),
                      wholeDollarText(varied.purchasePrice, locale), small, secondary,
                      Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
        // The second condition covers a row with fewer cells than there are columns.
        for (qsizetype c = 0; c < columns && c < grid.cells.at(r).size(); ++c) {
            const SensitivityCell& cell = grid.cells.at(r).at(c);
            const QRectF box(headerWidth + cellWidth * double(c), y, cellWidth, cellHeight);
            // The cell where both changes are exactly 0 is the deal as entered; it gets the
            // outline and the bold font.
            const bool centre = grid.rowChanges.at(r) == 0 && grid.columnChanges.at(c) == 0;
            const QColor color = cell ? toneColor(metrictone::irr(*cell)) : secondary;
            document.add([box, color, centre](QPainter& painter) {
                // Half a point off each side leaves a thin white line between neighbouring tints.
                // The outline lies just inside the tint, so the next cell's background does not
                // cover it.
                painter.fillRect(box.adjusted(0.5, 0.5, -0.5, -0.5), withAlpha(color, 0.14));
                if (centre) {
                    painter.setPen(QPen(ink, 1.2));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(box.adjusted(0.6, 0.6, -0.6, -0.6));
                }
            });
            if (!cell && !errors.contains(cell.error())) {
                errors.append(cell.error());
            }
            document.text(box, cell ? percentText(*cell, 1, locale) : QStringLiteral("\u2014"),
                          centre ? centreFont : cellFont, cell ? ink : secondary,
                          Qt::AlignCenter | Qt::TextSingleLine);
        }
    }
    // Cells are placed from `top` and do not move the document, so its position is set here:
    // eleven rows end at 32 + 11 × 24 = 296 points below it, followed by a gap of 14.
    document.setY(top + headerHeight + cellHeight * double(grid.rowChanges.size()) + 14);
    // Explains the dashes in the grid under it, one line for each different message; a grid
    // without failed cells prints nothing here.
    for (const QString& error : errors) {
        const QString line = QStringLiteral("\u2014 ") + error;
        const double height = document.textHeight(line, note, document.width());
        document.text(QRectF(0, document.y(), document.width(), height), line, note, secondary,
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        document.advance(height + 4);
    }
}

// A histogram of a risk run's figure: a bar per bin as tall as its count against the fullest,
// the range's ends under it.
void riskHistogram(ReportDocument& document, const QString& heading, const RiskHistogram& bins,
                   double x, double width, double height, const QLocale& locale)
{
    // Reads the current position and leaves it unchanged, so two histograms can stand side by
    // side; the caller moves on by the full height.
    const double top = document.y();
    document.text(QRectF(x, top, width, 14), heading, document.font(9, true), ink,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    // Leaves 18 points above for the heading and 18 below for the two range labels. A height of
    // 170 gives bars of up to 134 points.
    const QRectF plot(x, top + 18, width, height - 36);
    // Without bins the maximum is 0, since there is no largest element to read.
    const std::int64_t fullest =
        bins.counts.isEmpty() ? 0 : *std::max_element(bins.counts.cbegin(), bins.counts.cend());
    const double barWidth = plot.width() / double(std::max<qsizetype>(bins.counts.size(), 1));
    QList<QRectF> bars;
    for (qsizetype bin = 0; bin < bins.counts.size(); ++bin) {
        // Scales to the fullest bin: with 40 as the highest count, a bin of 10 is 134 × 10 / 40 =
        // 33.5 points high. When all counts are 0 the bars have no height and no division takes
        // place.
        const double barHeight =
            fullest > 0 ? plot.height() * double(bins.counts.at(bin)) / double(fullest) : 0;
        // Takes 0.6 points off as a gap between bars, but keeps at least half a point so that very
        // many bins still show.
        bars.append(QRectF(plot.left() + barWidth * double(bin), plot.bottom() - barHeight,
                           std::max(0.5, barWidth - 0.6), barHeight));
    }
    document.add([bars, plot](QPainter& painter) {
        for (const QRectF& bar : bars) {
            painter.fillRect(bar, blue);
        }
        painter.setPen(QPen(rule, 0.8));
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    });
    const QFont small = document.font(7.5);
    const QRectF axis(plot.left(), plot.bottom() + 3, plot.width(), 12);
    document.text(axis, percentText(bins.low, 1, locale), small, secondary,
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    document.text(axis, percentText(bins.high, 1, locale), small, secondary,
                  Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
}

void addRiskPage(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
    // Two levels: an empty optional means the deal has no risk inputs and gets no page, while a
    // stored error gets a page that shows it.
    if (!data.risk) {
        return;
    }
    document.newPage();
    document.title(QStringLiteral("Risk: The Spread of Outcomes"));
    if (!*data.risk) {
        errorBox(document, data.risk->error());
        return;
    }
    const RiskSummary& summary = **data.risk;
    const QFont note = document.font(9);
    // Both numbers go into one arg() call, which replaces the placeholders together. The failure
    // messages below use the same form, so a percent sign followed by a digit inside a message is
    // not filled in by mistake.
    QString explanation =
        QStringLiteral("%1 versions of the deal, each with its uncertain assumptions drawn at "
                       "random from their ranges and analysed in full. %2 of them failed to "
                       "calculate and are left out of the figures.")
            .arg(locale.toString(qlonglong(summary.paths)),
                 locale.toString(qlonglong(summary.failedPaths)));
    for (const RiskFailure& failure : summary.failures) {
        explanation += QStringLiteral(" %1 (%2).")
                           .arg(failure.message, locale.toString(qlonglong(failure.count)));
    }
    const double explanationHeight = document.textHeight(explanation, note, document.width());
    document.text(QRectF(0, document.y(), document.width(), explanationHeight), explanation, note,
                  secondary, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    document.advance(explanationHeight + 16);

    struct Row
    {
        QString name;
        std::optional<RiskPercentiles> values;
        // Chooses the format in the `text` function below, so rows of different units can share
        // one table.
        int kind; // 0 percent, 1 dollars, 2 multiple
    };
    QList<Row> rows{{QStringLiteral("IRR"), summary.irr, 0},
                    {QStringLiteral("NPV"), summary.npv, 1},
                    {QStringLiteral("Equity Multiple"), summary.equityMultiple, 2}};
    // Either LP figure brings in both rows, and the one that is missing shows dashes.
    if (summary.lpIrr || summary.lpMultiple) {
        rows.append({QStringLiteral("LP IRR"), summary.lpIrr, 0});
        rows.append({QStringLiteral("LP Multiple"), summary.lpMultiple, 2});
    }
    const auto text = [&locale](double value, int kind) {
        switch (kind) {
        case 0:
            return percentText(value, 1, locale);
        case 1:
            return wholeDollarText(value, locale);
        default:
            return fixedText(value, 2, locale) + QLatin1Char('x');
        }
    };
    QList<QList<TableCell>> cells;
    for (const Row& row : rows) {
        QList<TableCell> line{{row.name, ink, true}};
        // The order of these members has to match the percentile headings passed to addTable. A
        // row without values still gets five dashes, which keeps the columns filled.
        for (const double RiskPercentiles::*p :
             {&RiskPercentiles::p5, &RiskPercentiles::p25, &RiskPercentiles::p50,
              &RiskPercentiles::p75, &RiskPercentiles::p95}) {
            line.append({row.values ? text((*row.values).*p, row.kind) : QStringLiteral("\u2014")});
        }
        cells.append(line);
    }
    addTable(document, QStringLiteral("Risk (continued)"),
             {{QStringLiteral("Percentile"), 1.4, Qt::AlignLeft},
              {QStringLiteral("5th"), 1, Qt::AlignRight},
              {QStringLiteral("25th"), 1, Qt::AlignRight},
              {QStringLiteral("50th"), 1, Qt::AlignRight},
              {QStringLiteral("75th"), 1, Qt::AlignRight},
              {QStringLiteral("95th"), 1, Qt::AlignRight}},
             cells);
    document.advance(14);

    // Probabilities are kept as fractions, so 0.125 becomes 12.5 percent; a missing one is a dash.
    const auto chance = [&locale](const std::optional<double>& value) {
        return value ? percentText(*value * 100, 1, locale) : QStringLiteral("\u2014");
    };
    QList<Field> chances{{QStringLiteral("Chance of a Loss"), chance(summary.probabilityOfLoss)},
                         {QStringLiteral("Chance of an IRR Below %1")
                              .arg(percentText(summary.discountRate, 1, locale)),
                          chance(summary.probabilityBelowDiscount)}};
    // The third chance needs an LP hurdle to compare with; without one the row is left out and no
    // dash is shown.
    if (summary.hurdle) {
        chances.append({QStringLiteral("Chance of an LP IRR Below %1")
                            .arg(percentText(*summary.hurdle, 1, locale)),
                        chance(summary.probabilityBelowHurdle)});
    }
    // The same sum fieldList arrives at with its default rows: three chances need 20 + 3 × 18 = 74
    // points. The check is needed because fieldList itself does not break pages.
    if (!document.fits(20 + 18.0 * double(chances.size()))) {
        document.newPage();
    }
    const double chancesTop = document.y();
    document.setY(chancesTop +
                  fieldList(document, QStringLiteral("Probabilities"), chances, 0, chancesTop,
                            document.width() * 0.7) +
                  16);

    constexpr double histogramHeight = 170;
    // Checked once for both histograms, as they share a row and must land on the same page.
    if (!document.fits(histogramHeight)) {
        document.newPage();
    }
    constexpr double gutter = 24;
    const double column = (document.width() - gutter) / 2;
    const double top = document.y();
    if (summary.irrHistogram) {
        riskHistogram(document, QStringLiteral("IRR of the Paths"), *summary.irrHistogram, 0,
                      column, histogramHeight, locale);
    }
    // Keeps its place in the right half even when the left histogram is missing.
    if (summary.lpIrrHistogram) {
        document.setY(top);
        riskHistogram(document, QStringLiteral("LP IRR of the Paths"), *summary.lpIrrHistogram,
                      column + gutter, column, histogramHeight, locale);
    }
    document.setY(top + histogramHeight);
}

void addAmortizationPages(ReportDocument& document, const DealReportData& data,
                          const QLocale& locale)
{
    // Returns before a page is opened, so a deal without a schedule leaves no empty page. The
    // chart below also relies on having at least one year to draw.
    if (!data.amortization || data.amortization->isEmpty()) {
        return;
    }
    const QList<AmortizationYear>& years = *data.amortization;
    document.newPage();
    document.title(QStringLiteral("Amortization and Equity"));
    amortizationChart(document, years, locale);
    document.advance(20);
    QList<QList<TableCell>> cells;
    cells.reserve(years.size());
    for (const AmortizationYear& year : years) {
        // Only the equity is coloured by its sign, as it turns negative when the loan balance is
        // above the property's value.
        cells.append({{QStringLiteral("Year %1").arg(year.year)},
                      {wholeDollarText(year.interest, locale)},
                      {wholeDollarText(year.principal, locale)},
                      {wholeDollarText(year.balance, locale)},
                      {wholeDollarText(year.propertyValue, locale)},
                      {wholeDollarText(year.equity, locale), cashColor(year.equity)}});
    }
    addTable(document, QStringLiteral("Amortization and Equity (continued)"),
             {{QStringLiteral("Year"), 0.8, Qt::AlignLeft},
              {QStringLiteral("Interest"), 1, Qt::AlignRight},
              {QStringLiteral("Principal"), 1, Qt::AlignRight},
              {QStringLiteral("Loan Balance"), 1.1, Qt::AlignRight},
              {QStringLiteral("Property Value"), 1.1, Qt::AlignRight},
              {QStringLiteral("Equity"), 1.1, Qt::AlignRight}},
             cells);
}

void addSyndicationPages(ReportDocument& document, const DealReportData& data,
                         const QLocale& locale)
{
    // Needs both the deal's structure, for the terms, and the stored result or message.
    // collectDealReportData fills in the second only when the first is set.
    if (!data.deal.syndication || !data.syndication) {
        return;
    }
    const Syndication& structure = *data.deal.syndication;
    document.newPage();
    document.title(QStringLiteral("Syndication"));
    constexpr double gutter = 28;
    constexpr double sectionGap = 18;
    const double column = (document.width() - gutter) / 2;
    const double right = column + gutter;

    // The top of a side-by-side pair of lists: first the structure and its tiers, later the LP and
    // GP results.
    double top = document.y();
    // The GP's capital is named only when it is carved out, so a structure that pays it pari
    // passu, as every structure once did, reads as it always has.
    QList<Field> structureFields{
        {QStringLiteral("LP Equity Share"), shareText(structure.lpEquityShare, locale)},
        {QStringLiteral("GP Equity Share"), shareText(100 - structure.lpEquityShare, locale)},
        {QStringLiteral("Acquisition Fee"), shareText(structure.acquisitionFeeRate, locale)},
        {QStringLiteral("Asset Management Fee"),
         shareText(structure.assetManagementFeeRate, locale)},
        {QStringLiteral("Residual LP Share"), shareText(structure.residualLpShare, locale)}};
    if (structure.gpCapital == GpCapital::carvedOut) {
        structureFields.append({QStringLiteral("GP Capital"), QStringLiteral("Carved out")});
    }
    const double terms =
        fieldList(document, QStringLiteral("Structure"), structureFields, 0, top, column);
    // Each tier's split of the cash inside it, then the split above the last hurdle.
    const auto splitText = [&](double lpShare) {
        // Takes the LP's percentage and derives the GP's, so the two add up to 100: an LP share of
        // 70 is written as 70 against 30.
        return QStringLiteral("%1 / %2").arg(shareText(lpShare, locale),
                                             shareText(100 - lpShare, locale));
    };
    // Each tier named by what ends it; a catch-up's split is the GP's share of it.
    QList<Field> tiers;
    for (qsizetype k = 0; k < structure.tiers.size(); ++k) {
        const SyndicationTier& tier = structure.tiers.at(k);
        // Tiers are counted from 1 on paper, in the order the structure stores them.
        const QString number = QStringLiteral("Tier %1: ").arg(k + 1);
        switch (tier.kind) {
        case TierKind::pref:
            tiers.append(
                {number + QStringLiteral("%1 pref. return").arg(shareText(tier.rate, locale)),
                 splitText(tier.lpShare)});
            break;
        case TierKind::multiple:
            tiers.append(
                {number + QStringLiteral("%1x multiple").arg(fixedText(tier.multiple, 2, locale)),
                 splitText(tier.lpShare)});
            break;
        case TierKind::catchUp:
            // This kind stores the GP's side, so it is turned round for splitText: a GP share of
            // 100 gives the LP 0 and the GP 100.
            tiers.append(
                {number + QStringLiteral("catch-up to %1").arg(shareText(tier.target, locale)),
                 splitText(100 - tier.gpShare)});
            break;
        case TierKind::irr:
            tiers.append(
                {number + QStringLiteral("up to %1 IRR").arg(shareText(tier.hurdle, locale)),
                 splitText(tier.lpShare)});
            break;
        }
    }
    // The residual split closes the list, and stands alone in it when the structure has no tiers.
    tiers.append({QStringLiteral("Above the last hurdle"), splitText(structure.residualLpShare)});
    const double split =
        fieldList(document, QStringLiteral("Tiers (LP / GP)"), tiers, right, top, column);
    document.setY(top + std::max(terms, split) + sectionGap);

    // Comes after the terms, so that a refused structure can be read above the message that
    // explains why.
    if (!*data.syndication) {
        errorBox(document, data.syndication->error());
        return;
    }
    const SyndicationResult& result = **data.syndication;
    const auto percent = [&](double value) { return percentText(value, 1, locale); };
    const auto multiple = [&](double value) {
        return fixedText(value, 2, locale) + QStringLiteral("x");
    };
    top = document.y();
    // The three LP rows and four GP rows stand level. Profits and the promote are plain amounts,
    // while the rates and multiples may be missing and go through figureText.
    const double lp = fieldList(
        document, QStringLiteral("Investors (LP)"),
        {{QStringLiteral("LP IRR"), figureText(result.lpIrr, percent)},
         {QStringLiteral("LP Equity Multiple"), figureText(result.lpEquityMultiple, multiple)},
         {QStringLiteral("LP Total Profit"), wholeDollarText(result.lpTotalProfit, locale)}},
        0, top, column);
    const double gp = fieldList(
        document, QStringLiteral("Sponsor (GP)"),
        {{QStringLiteral("GP IRR"), figureText(result.gpIrr, percent)},
         {QStringLiteral("GP IRR excl. Fees"), figureText(result.gpIrrExcludingFees, percent)},
         {QStringLiteral("GP Total Profit"), wholeDollarText(result.gpTotalProfit, locale)},
         {QStringLiteral("Promote"), wholeDollarText(result.promote, locale)}},
        right, top, column);
    document.setY(top + std::max(lp, gp) + 6);

    // Why a figure shows "—".
    const QFont note = document.font(8.5);
    QStringList reasons;
    // Holds pointers so that the figures are not copied into the list. A figure shown with a dash
    // above belongs in this list too, or its reason goes unprinted.
    for (const auto& [name, figure] :
         {std::pair{QStringLiteral("LP IRR"), &result.lpIrr},
          std::pair{QStringLiteral("LP Equity Multiple"), &result.lpEquityMultiple},
          std::pair{QStringLiteral("GP IRR"), &result.gpIrr},
          std::pair{QStringLiteral("GP IRR excl. Fees"), &result.gpIrrExcludingFees}}) {
        if (!*figure) {
            // Name and reason are filled in by one call, so text inside the reason is not taken
            // for a placeholder.
            reasons.append(
                QStringLiteral("\u2014 %1: %2").arg(name, figure->error().errorDescription()));
        }
    }
    for (const QString& reason : reasons) {
        const double height = document.textHeight(reason, note, document.width());
        document.text(QRectF(0, document.y(), document.width(), height), reason, note, secondary,
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        document.advance(height + 4);
    }
    document.advance(sectionGap);

    QList<QList<TableCell>> cells;
    cells.reserve(result.years.size());
    // Fees and distributions stay in plain ink; the two cash flows take green or red, as years of
    // paying in and of receiving differ in sign.
    for (const SyndicationYear& year : result.years) {
        cells.append({{QStringLiteral("Year %1").arg(year.year)},
                      {wholeDollarText(year.fees, locale)},
                      {wholeDollarText(year.lpDistribution, locale)},
                      {wholeDollarText(year.gpDistribution, locale)},
                      {wholeDollarText(year.lpCashFlow, locale), cashColor(year.lpCashFlow)},
                      {wholeDollarText(year.gpCashFlow, locale), cashColor(year.gpCashFlow)}});
    }
    addTable(document, QStringLiteral("Syndication (continued)"),
             {{QStringLiteral("Year"), 0.7, Qt::AlignLeft},
              {QStringLiteral("Fees"), 0.9, Qt::AlignRight},
              {QStringLiteral("LP Distribution"), 1.2, Qt::AlignRight},
              {QStringLiteral("GP Distribution"), 1.2, Qt::AlignRight},
              {QStringLiteral("LP Cash Flow"), 1.1, Qt::AlignRight},
              {QStringLiteral("GP Cash Flow"), 1.1, Qt::AlignRight}},
             cells);

    // Each investor's account of the LP side, on a page of its own.
    if (result.investors.isEmpty()) {
        return;
    }
    document.newPage();
    document.title(QStringLiteral("Investors"));
    QList<QList<TableCell>> accounts;
    accounts.reserve(result.investors.size());
    // The share is a fraction here, so 0.25 is printed as 25 percent, unlike the structure's
    // shares above, which are percentages already. Missing IRRs and multiples appear as dashes
    // without a reason below.
    for (const InvestorResult& investor : result.investors) {
        accounts.append({{investor.name},
                         {wholeDollarText(investor.commitment, locale)},
                         {percentText(investor.share * 100, 1, locale)},
                         {wholeDollarText(investor.contributions, locale)},
                         {wholeDollarText(investor.distributions, locale)},
                         {wholeDollarText(investor.profit, locale), cashColor(investor.profit)},
                         {figureText(investor.irr, percent)},
                         {figureText(investor.equityMultiple, multiple)}});
    }
    addTable(document, QStringLiteral("Investors (continued)"),
             {{QStringLiteral("Investor"), 1.5, Qt::AlignLeft},
              {QStringLiteral("Commitment"), 1.1, Qt::AlignRight},
              {QStringLiteral("Share"), 0.7, Qt::AlignRight},
              {QStringLiteral("Contributions"), 1.1, Qt::AlignRight},
              {QStringLiteral("Distributions"), 1.1, Qt::AlignRight},
              {QStringLiteral("Profit"), 1.0, Qt::AlignRight},
              {QStringLiteral("IRR"), 0.7, Qt::AlignRight},
              {QStringLiteral("Multiple"), 0.7, Qt::AlignRight}},
             accounts);
}

void layOutDealReport(ReportDocument& document, const DealReportData& data,
                      const QLocale& userLocale, const QDateTime& created, const Branding& branding)
{
    // Every page function gets this one locale and not the user's own, so numbers and dates are
    // written alike throughout the report.
    const QLocale locale = documentLocale(userLocale);
    // The order of these calls is the order of the pages. The title and inputs pages are laid out
    // for any deal; the others return without adding a page when their figures are absent. Each of
    // them opens its own page, so calls can be reordered without further changes.
    addTitlePage(document, data, locale, created, branding);
    addInputsPage(document, data, locale);
    addCashFlowPages(document, data, locale);
    addAmortizationPages(document, data, locale);
    addProFormaPages(document, data, locale);
    addSyndicationPages(document, data, locale);
    addSensitivityPage(document, data, locale);
    addRiskPage(document, data, locale);
}

// Runs as the footer callback of ReportDocument::paint, with the painter already scaled to points
// and `page` counted from 1. It draws directly and queues no steps, because the page count is
// known by then.
void paintFooter(QPainter& painter, const ReportDocument& document, qsizetype page, qsizetype pages,
                 const QString& sponsorName)
{
    // The footer band begins at bottom() and is 28 points high, so the text starts 12 points into
    // it. Its 14 points end 2 before the edge of the printable area.
    const double top = document.bottom() + ReportDocument::footerHeight - 16;
    const double width = document.width();
    painter.setPen(QPen(rule, 0.5));
    painter.drawLine(QPointF(0, top - 4), QPointF(width, top - 4));
    // Set before the sponsor's name is shortened, since painter.fontMetrics() measures with the
    // font in use at that moment.
    painter.setFont(document.font(8));
    painter.setPen(secondary);
    // Only the sponsor's name is shortened, to 45 % of the width; the product's name follows in
    // full after a dot.
    const QString left = sponsorName.isEmpty()
                             ? productName
                             : painter.fontMetrics().elidedText(sponsorName, Qt::ElideRight,
                                                                static_cast<int>(width * 0.45)) +
                                   QStringLiteral(" \u00B7 ") + productName;
    // This box reaches into the page number's half, as the product's name may run past the middle;
    // the number keeps clear of it at the right edge.
    painter.drawText(QRectF(0, top, width * 0.8, 14),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, left);
    painter.drawText(QRectF(width * 0.5, top, width * 0.5, 14),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

// Applies the same tests as addSponsor, PNG by its signature and anything else as SVG, so a logo
// accepted here is one the title page draws. Keep the two in step when adding a format.
bool isDrawableLogo(const QByteArray& logo)
{
    // No logo counts as not drawable; without this test the empty bytes would be handed to the SVG
    // reader.
    if (logo.isEmpty()) {
        return false;
    }
    return isPng(logo) ? !QImage::fromData(logo, "PNG").isNull() : QSvgRenderer(logo).isValid();
}

} // namespace glimmox::report
