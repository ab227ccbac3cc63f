#include "ReportPages.h"

#include "DisplayText.h"
#include "MetricTone.h"
#include "Money.h"

#include <algorithm>
#include <cmath>
#include <QPainter>
#include <QPainterPath>

namespace glimmox::report {

namespace {

const QString productName = QStringLiteral("Glimmox Starvel Syndication Analyzer");

// The system colours in their light shades: paper is always light.
const QColor purple(0xAF, 0x52, 0xDE);
const QColor green(0x28, 0xA7, 0x45);
const QColor orange(0xE6, 0x7E, 0x00);
const QColor red(0xE0, 0x34, 0x2B);
const QColor blue(0x00, 0x7A, 0xFF);
const QColor ink(0x1C, 0x1C, 0x28);
const QColor secondary(0x6E, 0x6E, 0x78);
const QColor rule(0xD0, 0xD0, 0xD8);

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

QString paymentText(const DealReportData& data, const QLocale& locale)
{
    return data.monthlyPayment ? wholeDollarText(*data.monthlyPayment, locale)
                               : QStringLiteral("\u2014");
}

QString changeText(double change)
{
    if (change == 0) {
        return QStringLiteral("0%");
    }
    return (change > 0 ? QStringLiteral("+") : QString()) + fixedText(change, 0) + QLatin1Char('%');
}

struct Card
{
    QString title;
    QString value;
    QColor color;
};

QList<Card> metricCards(const CalculationResult& result, const QLocale& locale)
{
    return {
        {QStringLiteral("Cash-on-Cash Return"), percentText(result.cashOnCash(), 1),
         toneColor(metrictone::cashOnCash(result.cashOnCash()))},
        {QStringLiteral("IRR"), percentText(result.irr(), 1),
         toneColor(metrictone::irr(result.irr()))},
        {QStringLiteral("NPV"), wholeDollarText(result.npv(), locale),
         toneColor(metrictone::npv(result.npv()))},
        {QStringLiteral("Cap Rate"), percentText(result.capRate(), 1),
         toneColor(metrictone::capRate(result.capRate()))},
        {QStringLiteral("Debt Coverage Ratio"), fixedText(result.debtCoverageRatio(), 2),
         toneColor(metrictone::debtCoverageRatio(result.debtCoverageRatio()))},
        {QStringLiteral("Glimmox Score"), QString::number(result.glimmoxScore()),
         toneColor(metrictone::glimmoxScore(result.glimmoxScore()))},
    };
}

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

// Label and value rows under a heading, in a column at `x`; returns the height used.
double fieldList(ReportDocument& document, const QString& heading, const QList<Field>& fields,
                 double x, double y, double width)
{
    constexpr double headingHeight = 20;
    constexpr double fieldHeight = 18;
    sectionHeading(document, heading, x, y, width);
    const QFont label = document.font(9.5);
    const QFont value = document.font(9.5, true);
    double at = y + headingHeight;
    for (const Field& field : fields) {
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
        const QRectF box((cardWidth + gap) * double(i % columns),
                         top + (cardHeight + gap) * double(i / columns), cardWidth, cardHeight);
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
    const qsizetype rows = (cards.size() + columns - 1) / columns;
    document.advance(double(rows) * cardHeight + double(rows - 1) * gap);
}

void errorBox(ReportDocument& document, const QString& message)
{
    const QFont headline = document.font(13, true);
    const QFont body = document.font(10);
    const double inner = document.width() - 32;
    const double messageHeight = document.textHeight(message, body, inner);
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

// The underwriting figures of today's engine, read off the projection and the payment.
QList<Field> underwritingFields(const DealReportData& data, const QLocale& locale)
{
    const Deal& deal = data.deal;
    QList<Field> fields{
        {QStringLiteral("Purchase Price"), wholeDollarText(deal.purchasePrice, locale)},
        {QStringLiteral("Loan Amount"), wholeDollarText(deal.loanAmount, locale)},
        {QStringLiteral("Monthly Payment"), paymentText(data, locale)},
    };
    if (data.cashFlows && !data.cashFlows->isEmpty()) {
        const QList<CashFlow>& rows = *data.cashFlows;
        fields.insert(1, {QStringLiteral("Total Cash Invested"),
                          wholeDollarText(-rows.first().cashFlow(), locale)});
        if (rows.size() > 1) {
            fields.append({QStringLiteral("Year 1 Cash Flow"),
                           wholeDollarText(rows.at(1).cashFlow(), locale)});
        }
        fields.append({QStringLiteral("Sale Year Cash Flow"),
                       wholeDollarText(rows.last().cashFlow(), locale)});
        fields.append({QStringLiteral("Total Profit"),
                       wholeDollarText(rows.last().cumulativeCashFlow(), locale)});
    }
    fields.append({QStringLiteral("Hold Period"), yearsText(deal.holdPeriod)});
    return fields;
}

// Tick spacing of 1, 2 or 5 times a power of ten giving about `count` intervals.
double niceStep(double span, int count)
{
    const double raw = span / count;
    if (!(raw > 0) || !std::isfinite(raw)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

void cashFlowChart(ReportDocument& document, const QList<CashFlow>& rows, const QLocale& locale)
{
    constexpr double height = 210;
    constexpr double axisWidth = 64;
    constexpr double yearBand = 18;
    constexpr double topPad = 10;
    const QRectF frame(0, document.y(), document.width(), height);
    const QRectF plot(frame.left() + axisWidth, frame.top() + topPad,
                      frame.width() - axisWidth - 10, frame.height() - topPad - yearBand);

    double low = 0;
    double high = 0;
    for (const CashFlow& row : rows) {
        if (std::isfinite(row.cashFlow())) {
            low = std::min(low, row.cashFlow());
            high = std::max(high, row.cashFlow());
        }
    }
    const double step = niceStep(high - low, 5);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    if (high <= low) {
        high = low + step;
    }
    const auto yOf = [&](double value) {
        return plot.bottom() - (value - low) / (high - low) * plot.height();
    };

    const QFont axisFont = document.font(7);
    document.add([frame](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xF4, 0xF4, 0xF7));
        painter.drawRoundedRect(frame, 8, 8);
    });
    for (double tick = low; tick <= high + step / 2; tick += step) {
        const double y = yOf(tick);
        document.add([plot, y, zero = std::abs(tick) < step / 2](QPainter& painter) {
            painter.setPen(QPen(zero ? QColor(0x80, 0x80, 0x8A) : rule, zero ? 0.9 : 0.5));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        });
        document.text(QRectF(frame.left() + 4, y - 6, axisWidth - 10, 12),
                      wholeDollarText(tick, locale), axisFont, secondary,
                      Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
    }

    const double slot = plot.width() / double(std::max<qsizetype>(rows.size(), 1));
    const double barWidth = std::min(slot * 0.7, 30.0);
    const qsizetype labelEvery = std::max<qsizetype>(1, qsizetype(std::ceil(22 / slot)));
    const double zeroY = yOf(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CashFlow& row = rows.at(i);
        const double centre = plot.left() + slot * (double(i) + 0.5);
        const double value = std::isfinite(row.cashFlow()) ? row.cashFlow() : 0;
        const double y = yOf(value);
        const QRectF bar(centre - barWidth / 2, std::min(y, zeroY), barWidth,
                         std::max(std::abs(zeroY - y), 0.75));
        document.add([bar, color = cashColor(row.cashFlow())](QPainter& painter) {
            painter.fillRect(bar, withAlpha(color, 0.7));
        });
        if (i % labelEvery == 0) {
            document.text(
                QRectF(centre - slot * labelEvery / 2, plot.bottom() + 3, slot * labelEvery, 12),
                QStringLiteral("Yr %1").arg(row.year()), axisFont, secondary,
                Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
        }
    }
    document.advance(height);
}

} // namespace

void addTitlePage(ReportDocument& document, const DealReportData& data, const QLocale& locale,
                  const QDateTime& created)
{
    document.newPage();
    const double width = document.width();
    document.text(QRectF(0, 0, width, 14), productName, document.font(10, true), purple,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    document.text(QRectF(0, 16, width, 16), QStringLiteral("Investor Report"), document.font(11),
                  secondary, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    document.add([](QPainter& painter) { painter.fillRect(QRectF(0, 62, 48, 4), purple); });
    document.setY(80);

    const QString name =
        data.deal.name.isEmpty() ? QStringLiteral("Untitled Deal") : data.deal.name;
    const QFont nameFont = document.font(26, true);
    const int nameFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const double nameHeight = std::min(document.textHeight(name, nameFont, width, nameFlags),
                                       3 * document.metrics(nameFont).lineSpacing());
    document.add([rect = QRectF(0, document.y(), width, nameHeight), name, nameFont,
                  nameFlags](QPainter& painter) {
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
    document.advance(44);

    sectionHeading(document, QStringLiteral("Key Metrics"), 0, document.y(), width);
    document.advance(24);
    if (data.metrics.error()) {
        errorBox(document, *data.metrics.error());
    } else {
        metricCardGrid(document, metricCards(data.metrics, locale));
    }
    document.advance(32);

    const QList<Field> fields = underwritingFields(data, locale);
    const qsizetype half = (fields.size() + 1) / 2;
    constexpr double gutter = 28;
    const double column = (width - gutter) / 2;
    const double top = document.y();
    const double left =
        fieldList(document, QStringLiteral("Underwriting"), fields.mid(0, half), 0, top, column);
    const double right =
        fieldList(document, QString(), fields.mid(half), column + gutter, top, column);
    document.setY(top + std::max(left, right));
}

void addInputsPage(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
    const Deal& deal = data.deal;
    document.newPage();
    document.title(QStringLiteral("Inputs and Assumptions"));
    constexpr double gutter = 28;
    const double column = (document.width() - gutter) / 2;
    const double right = column + gutter;
    constexpr double sectionGap = 18;
    double leftY = document.y();
    double rightY = document.y();
    leftY +=
        fieldList(document, QStringLiteral("Property Details"),
                  {{QStringLiteral("Purchase Price"), wholeDollarText(deal.purchasePrice, locale)},
                   {QStringLiteral("Down Payment"), wholeDollarText(deal.downPayment, locale)},
                   {QStringLiteral("Loan Amount"), wholeDollarText(deal.loanAmount, locale)}},
                  0, leftY, column) +
        sectionGap;
    leftY += fieldList(document, QStringLiteral("Financing"),
                       {{QStringLiteral("Interest Rate"), percentText(deal.interestRate, 2)},
                        {QStringLiteral("Loan Term"), yearsText(deal.loanTerm)},
                        {QStringLiteral("Monthly Payment"), paymentText(data, locale)}},
                       0, leftY, column);
    rightY +=
        fieldList(document, QStringLiteral("Income & Expenses"),
                  {{QStringLiteral("Monthly Rent"), wholeDollarText(deal.monthlyRent, locale)},
                   {QStringLiteral("Vacancy Rate"), percentText(deal.vacancy, 1)},
                   {QStringLiteral("Annual Expenses"), wholeDollarText(deal.expenses, locale)}},
                  right, rightY, column) +
        sectionGap;
    rightY += fieldList(document, QStringLiteral("Investment Assumptions"),
                        {{QStringLiteral("Appreciation Rate"), percentText(deal.appreciation, 1)},
                         {QStringLiteral("Hold Period"), yearsText(deal.holdPeriod)}},
                        right, rightY, column);
    document.setY(std::max(leftY, rightY));
}

void addCashFlowPages(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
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
    addTable(document, QStringLiteral("Cash Flow Projection (continued)"),
             {{QStringLiteral("Year"), 1, Qt::AlignLeft},
              {QStringLiteral("Annual Cash Flow"), 1.5, Qt::AlignRight},
              {QStringLiteral("Cumulative Cash Flow"), 1.5, Qt::AlignRight}},
             cells);
}

void addSensitivityPage(ReportDocument& document, const DealReportData& data, const QLocale& locale)
{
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
        const Deal varied = Sensitivity::varied(deal, grid.columns, change);
        document.text(box.adjusted(0, 2, 0, -headerHeight / 2), changeText(change), smallBold, ink,
                      Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine);
        document.text(box.adjusted(0, headerHeight / 2, 0, -2),
                      wholeDollarText(varied.monthlyRent, locale), small, secondary,
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    }
    QStringList errors;
    for (qsizetype r = 0; r < grid.rowChanges.size(); ++r) {
        const double change = grid.rowChanges.at(r);
        const double y = top + headerHeight + cellHeight * double(r);
        const Deal varied = Sensitivity::varied(deal, grid.rows, change);
        document.text(QRectF(0, y, 30, cellHeight), changeText(change), smallBold, ink,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        document.text(QRectF(30, y, headerWidth - 34, cellHeight),
                      wholeDollarText(varied.purchasePrice, locale), small, secondary,
                      Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
        for (qsizetype c = 0; c < columns && c < grid.cells.at(r).size(); ++c) {
            const SensitivityCell& cell = grid.cells.at(r).at(c);
            const QRectF box(headerWidth + cellWidth * double(c), y, cellWidth, cellHeight);
            const bool centre = grid.rowChanges.at(r) == 0 && grid.columnChanges.at(c) == 0;
            const QColor color = cell ? toneColor(metrictone::irr(*cell)) : secondary;
            document.add([box, color, centre](QPainter& painter) {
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
            document.text(box, cell ? percentText(*cell, 1) : QStringLiteral("\u2014"),
                          centre ? centreFont : cellFont, cell ? ink : secondary,
                          Qt::AlignCenter | Qt::TextSingleLine);
        }
    }
    document.setY(top + headerHeight + cellHeight * double(grid.rowChanges.size()) + 14);
    for (const QString& error : errors) {
        const QString line = QStringLiteral("\u2014 ") + error;
        const double height = document.textHeight(line, note, document.width());
        document.text(QRectF(0, document.y(), document.width(), height), line, note, secondary,
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        document.advance(height + 4);
    }
}

void layOutDealReport(ReportDocument& document, const DealReportData& data, const QLocale& locale,
                      const QDateTime& created)
{
    addTitlePage(document, data, locale, created);
    addInputsPage(document, data, locale);
    addCashFlowPages(document, data, locale);
    addSensitivityPage(document, data, locale);
}

void paintFooter(QPainter& painter, const ReportDocument& document, qsizetype page, qsizetype pages)
{
    const double top = document.bottom() + ReportDocument::footerHeight - 16;
    const double width = document.width();
    painter.setPen(QPen(rule, 0.5));
    painter.drawLine(QPointF(0, top - 4), QPointF(width, top - 4));
    painter.setFont(document.font(8));
    painter.setPen(secondary);
    painter.drawText(QRectF(0, top, width * 0.7, 14),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, productName);
    painter.drawText(QRectF(width * 0.5, top, width * 0.5, 14),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

} // namespace glimmox::report
