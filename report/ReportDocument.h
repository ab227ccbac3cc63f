#pragma once

#include <functional>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace glimmox::report {

// The pages of a report while they are laid out: each page is a list of drawing steps,
// replayed onto the real device once the page count is known, so every footer can say
// "Page N of M". Coordinates are points (1/72 inch) from the top-left corner of the page's
// printable area; the footer's band at the bottom is kept free.
class ReportDocument
{
public:
    using Step = std::function<void(QPainter&)>;

    // `device` is measured for the text metrics; `area` is the printable area in points.
    ReportDocument(const QPaintDevice& device, QSizeF area);

    // The body font at `points` on the device, without hinting so text measures the same at
    // every resolution.
    QFont font(double points, bool bold = false) const;
    QFontMetricsF metrics(const QFont& font) const;

    double width() const { return m_area.width(); }
    // The lowest y the body may reach: the top of the footer band.
    double bottom() const { return m_area.height() - footerHeight; }
    double y() const { return m_y; }
    void setY(double y) { m_y = y; }
    void advance(double height) { m_y += height; }
    // True when `height` more points fit above the footer on the current page.
    bool fits(double height) const { return m_y + height <= bottom(); }
    bool pageIsEmpty() const;

    // Starts a new page; the first call starts the first.
    void newPage();
    void add(Step step);
    qsizetype pageCount() const { return m_pages.size(); }

    // Draws `text` in `rect` with Qt's alignment and wrapping flags.
    void text(const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
              int flags = Qt::AlignLeft | Qt::AlignTop);
    // The height `text` takes when wrapped to `width`.
    double textHeight(const QString& text, const QFont& font, double width,
                      int flags = Qt::TextWordWrap) const;

    // A page title at the current position, followed by its spacing.
    void title(const QString& text);

    // Replays every page on `painter`, whose device is at `pagesStart`; `nextPage` moves the
    // device to a new page, `footer` draws the footer of page n (1-based) of m.
    void paint(QPainter& painter, const std::function<void()>& nextPage,
               const std::function<void(QPainter&, qsizetype, qsizetype)>& footer) const;

    static constexpr double footerHeight = 28;

private:
    const QPaintDevice& m_device;
    QRectF m_area;
    double m_y = 0;
    QList<QList<Step>> m_pages;
};

// A table column: its share of the table's width and the alignment of its cells.
struct TableColumn
{
    QString title;
    double share = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct TableCell
{
    QString text;
    QColor color = Qt::black;
    bool bold = false;
};

// Lays out a table from the current position; rows that do not fit continue on the next
// page under `continuedTitle` and the repeated header row.
void addTable(ReportDocument& document, const QString& continuedTitle,
              const QList<TableColumn>& columns, const QList<QList<TableCell>>& rows);

} // namespace glimmox::report
