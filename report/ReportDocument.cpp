/*
 * Lays a report out first and paints it afterwards. Layout code moves a current y down the page
 * and appends drawing steps; `paint` replays them page by page once the page count for the footers
 * is known. Text is measured on the same device it is later painted on, so positions worked out
 * during layout still hold on paper. `addTable` is built on these calls and breaks itself across
 * pages. Because steps run after the layout functions have returned, they must own copies of what
 * they draw.
 */
#include "report/ReportDocument.h"

#include <algorithm>
#include <QPaintDevice>
#include <QPainter>

namespace glimmox::report {

namespace {

// Families tried in order; Qt's per-glyph fallback covers any script the first lacks.
const QStringList& bodyFamilies()
{
    static const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("Helvetica"),
                                      QStringLiteral("Arial")};
    return families;
}

constexpr double titleSize = 16;
constexpr double titleGap = 10;
constexpr double cellSize = 9;
constexpr double rowHeight = 15;
constexpr double cellPadding = 6;

const QColor ruleColor(0xD0, 0xD0, 0xD8);
const QColor headerBackground(0xF0, 0xEE, 0xF6);
const QColor stripeBackground(0xF8, 0xF8, 0xFA);
const QColor headerText(0x44, 0x44, 0x50);

} // namespace

// The device is kept by reference and asked for its resolution again in paint(), so it must
// outlive the document.
ReportDocument::ReportDocument(const QPaintDevice& device, QSizeF area)
    : m_device(device)
    , m_area(QPointF(0, 0), area)
{
}

// At 1200 dpi, 9 points become 9 × 72 / 1200 = 0.54, which the device turns into 9 units; paint()
// scales those by 1200 / 72, giving 9 points on paper. Metrics of this font are therefore in
// points as well.
QFont ReportDocument::font(double points, bool bold) const
{
    QFont result;
    result.setFamilies(bodyFamilies());
    result.setStyleHint(QFont::SansSerif);
    result.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures for scripts that read without them: "fi" stays two letters for search.
    result.setStyleStrategy(QFont::PreferNoShaping);
    // The painter is scaled to points, so the font is sized for that scale.
    result.setPointSizeF(points * 72.0 / m_device.logicalDpiY());
    result.setBold(bold);
    return result;
}

QFontMetricsF ReportDocument::metrics(const QFont& font) const
{
    return QFontMetricsF(font, &m_device);
}

bool ReportDocument::pageIsEmpty() const
{
    // Holds before the first page too, hence the check ahead of last().
    return m_pages.isEmpty() || m_pages.last().isEmpty();
}

void ReportDocument::newPage()
{
    m_pages.append(QList<Step>());
    m_y = 0;
}

// Opens the first page itself when none exists. Steps paint in the order they were added, so a
// background has to go in before the text on it.
void ReportDocument::add(Step step)
{
    if (m_pages.isEmpty()) {
        newPage();
    }
    m_pages.last().append(std::move(step));
}

void ReportDocument::text(const QRectF& rect, const QString& text, const QFont& font,
                          const QColor& color, int flags)
{
    add([rect, text, font, color, flags](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(rect, flags, text);
    });
}

double ReportDocument::textHeight(const QString& text, const QFont& font, double width,
                                  int flags) const
{
    // The height of a million points leaves only the width to limit the text, so a long text is
    // measured in full.
    return metrics(font).boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
}

void ReportDocument::title(const QString& text)
{
    const QFont titleFont = font(titleSize, true);
    const double height = textHeight(text, titleFont, width());
    this->text(QRectF(0, m_y, width(), height), text, titleFont, QColor(0x1C, 0x1C, 0x28),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    m_y += height + titleGap;
}

void ReportDocument::paint(QPainter& painter, const std::function<void()>& nextPage,
                           const std::function<void(QPainter&, qsizetype, qsizetype)>& footer) const
{
    const double scale = m_device.logicalDpiX() / 72.0;
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        if (i > 0) {
            nextPage();
        }
        painter.save();
        painter.scale(scale, scale);
        for (const Step& step : m_pages.at(i)) {
            // Each step gets a saved state of its own, so a clip, pen or font it sets does not
            // reach the next step.
            painter.save();
            step(painter);
            painter.restore();
        }
        footer(painter, i + 1, m_pages.size());
        painter.restore();
    }
}

void addTable(ReportDocument& document, const QString& continuedTitle,
              const QList<TableColumn>& columns, const QList<QList<TableCell>>& rows)
{
    double shares = 0;
    for (const TableColumn& column : columns) {
        shares += column.share;
    }
    QList<double> lefts;
    QList<double> widths;
    double left = 0;
    for (const TableColumn& column : columns) {
        // Shares are relative: 1, 1.5 and 1.5 on a 480-point page give 120, 180 and 180 points.
        // The tiny floor avoids a division by zero.
        const double width = document.width() * column.share / std::max(shares, 1e-9);
        lefts.append(left);
        widths.append(width);
        left += width;
    }
    const QFont regular = document.font(cellSize);
    const QFont bold = document.font(cellSize, true);
    const auto cellRect = [&](qsizetype column, double y) {
        return QRectF(lefts.at(column) + cellPadding, y, widths.at(column) - 2 * cellPadding,
                      rowHeight);
    };
    const auto header = [&] {
        const double y = document.y();
        document.add([y, width = document.width()](QPainter& painter) {
            painter.fillRect(QRectF(0, y, width, rowHeight), headerBackground);
            painter.setPen(QPen(ruleColor, 0.75));
            painter.drawLine(QPointF(0, y + rowHeight), QPointF(width, y + rowHeight));
        });
        for (qsizetype c = 0; c < columns.size(); ++c) {
            document.text(cellRect(c, y), columns.at(c).title, bold, headerText,
                          int(columns.at(c).alignment | Qt::AlignVCenter) | Qt::TextSingleLine);
        }
        document.advance(rowHeight);
    };

    // Asks for two row heights so that the header is not left alone at the foot of a page.
    if (!document.fits(2 * rowHeight)) {
        document.newPage();
        document.title(continuedTitle);
    }
    header();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (!document.fits(rowHeight)) {
            document.newPage();
            document.title(continuedTitle);
            header();
        }
        const double y = document.y();
        // Striping follows the row's index in the whole table, so it carries on across a page
        // break.
        if (r % 2 == 1) {
            document.add([y, width = document.width()](QPainter& painter) {
                painter.fillRect(QRectF(0, y, width, rowHeight), stripeBackground);
            });
        }
        const QList<TableCell>& row = rows.at(r);
        for (qsizetype c = 0; c < columns.size() && c < row.size(); ++c) {
            document.text(cellRect(c, y), row.at(c).text, row.at(c).bold ? bold : regular,
                          row.at(c).color,
                          int(columns.at(c).alignment | Qt::AlignVCenter) | Qt::TextSingleLine);
        }
        document.advance(rowHeight);
    }
    const double end = document.y();
    document.add([end, width = document.width()](QPainter& painter) {
        painter.setPen(QPen(ruleColor, 0.75));
        painter.drawLine(QPointF(0, end), QPointF(width, end));
    });
}

} // namespace glimmox::report
