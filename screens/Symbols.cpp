/*
 * Turns a symbol name into a QIcon, from the icon theme or from small vector drawings made with
 * QPainter. A name is looked up in one table that pairs it with a theme name and a drawing
 * function. Drawings are wrapped in SymbolIconEngine, which renders a pixmap when a size is
 * requested and keeps it for the next time. Finished icons are also cached by name and colour, so
 * callers asking for the same tint share one engine and its pixmaps.
 */
#include "Symbols.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace glimmox {

namespace {

// Draws a symbol into a 64 × 64 square with the painter's pen and brush already set.
using Drawing = void (*)(QPainter&);

void drawPlus(QPainter& p)
{
    p.drawLine(QPointF(32, 10), QPointF(32, 54));
    p.drawLine(QPointF(10, 32), QPointF(54, 32));
}

void drawSparkles(QPainter& p)
{
    // Four curves join the tips, with the centre as control point, so the sides bend inwards. The
    // first star, centre (26, 36) and radius 22, has its tips at (26, 14), (48, 36), (26, 58) and
    // (4, 36). The fill takes the pen's colour because the painter's brush is empty.
    const auto star = [&p](QPointF c, qreal r) {
        QPainterPath path;
        path.moveTo(c.x(), c.y() - r);
        path.quadTo(c, QPointF(c.x() + r, c.y()));
        path.quadTo(c, QPointF(c.x(), c.y() + r));
        path.quadTo(c, QPointF(c.x() - r, c.y()));
        path.quadTo(c, QPointF(c.x(), c.y() - r));
        p.fillPath(path, p.pen().color());
    };
    star({26, 36}, 22);
    star({50, 14}, 11);
    star({52, 50}, 8);
}

// Two blocks that share the edge at x = 32 and the ground line at y = 58. A single point drawn
// with the thick round pen comes out as a dot, which makes the windows.
void drawBuilding(QPainter& p)
{
    p.drawRect(QRectF(10, 18, 22, 40));
    p.drawRect(QRectF(32, 8, 22, 50));
    for (int row = 0; row < 4; ++row) {
        p.drawPoint(QPointF(21, 26 + row * 9));
        p.drawPoint(QPointF(43, 18 + row * 9));
    }
}

void drawTriangle(QPainter& p)
{
    QPainterPath path;
    path.moveTo(32, 8);
    path.lineTo(58, 54);
    path.lineTo(6, 54);
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(32, 24), QPointF(32, 38));
    p.drawPoint(QPointF(32, 46));
}

void drawPercent(QPainter& p)
{
    p.drawLine(QPointF(50, 12), QPointF(14, 52));
    p.drawEllipse(QPointF(18, 18), 7, 7);
    p.drawEllipse(QPointF(46, 46), 7, 7);
}

void drawTrend(QPainter& p)
{
    p.drawLine(QPointF(8, 8), QPointF(8, 56));
    p.drawLine(QPointF(8, 56), QPointF(58, 56));
    QPainterPath path;
    path.moveTo(14, 46);
    path.lineTo(28, 32);
    path.lineTo(38, 40);
    path.lineTo(54, 18);
    p.drawPath(path);
}

void drawDollar(QPainter& p)
{
    p.drawEllipse(QPointF(32, 32), 25, 25);
    QFont font = p.font();
    // Measured in units of the 64-unit square, so the text shrinks with the drawing: at 16 pixels
    // a side, 34 becomes 8.5.
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("$"));
}

// The right and left curves mirror each other about x = 32 (44 against 20, 54 against 10), so a
// change to one side needs the same on the other.
void drawShield(QPainter& p)
{
    QPainterPath path;
    path.moveTo(32, 6);
    path.lineTo(54, 14);
    path.cubicTo(54, 38, 44, 52, 32, 58);
    path.cubicTo(20, 52, 10, 38, 10, 14);
    path.closeSubpath();
    p.drawPath(path);
}

// Top and height add up to 56 for the three bars, which puts them on one base line.
void drawBars(QPainter& p)
{
    const QColor color = p.pen().color();
    p.fillRect(QRectF(8, 34, 12, 22), color);
    p.fillRect(QRectF(26, 18, 12, 38), color);
    p.fillRect(QRectF(44, 8, 12, 48), color);
}

void drawList(QPainter& p)
{
    for (int row = 0; row < 3; ++row) {
        const qreal y = 16 + row * 16;
        p.drawPoint(QPointF(12, y));
        p.drawLine(QPointF(22, y), QPointF(56, y));
    }
}

void drawTrash(QPainter& p)
{
    p.drawLine(QPointF(10, 16), QPointF(54, 16));
    p.drawLine(QPointF(26, 8), QPointF(38, 8));
    QPainterPath can;
    // The outline is left open at the top, where the lid line at y = 16 closes it.
    can.moveTo(16, 16);
    can.lineTo(20, 58);
    can.lineTo(44, 58);
    can.lineTo(48, 16);
    p.drawPath(can);
    p.drawLine(QPointF(28, 26), QPointF(28, 48));
    p.drawLine(QPointF(36, 26), QPointF(36, 48));
}

void drawCircle(QPainter& p)
{
    p.drawEllipse(QPointF(32, 32), 24, 24);
}

// The theme name may be empty but not null, since symbolIcon reads its first character to decide
// whether to ask the theme.
struct Symbol
{
    QStringView name;
    const char* themeName;
    Drawing drawing;
};

// The one mapping of the design's symbol names to theme icons and bundled drawings.
constexpr std::array symbols{
    Symbol{u"plus", "list-add", drawPlus},
    Symbol{u"sparkles", "starred", drawSparkles},
    Symbol{u"building.2", "go-home", drawBuilding},
    Symbol{u"exclamationmark.triangle", "dialog-warning", drawTriangle},
    Symbol{u"percent", "", drawPercent},
    Symbol{u"chart.line.uptrend.xyaxis", "", drawTrend},
    Symbol{u"dollarsign.circle", "", drawDollar},
    Symbol{u"shield", "security-high", drawShield},
    Symbol{u"chart.bar.fill", "", drawBars},
    Symbol{u"list.bullet", "view-list-details", drawList},
    Symbol{u"trash", "edit-delete", drawTrash},
};

// Exact, case-sensitive search. The pointer refers to the static table, so it stays valid; null
// means an unknown name.
const Symbol* find(QStringView name)
{
    for (const Symbol& symbol : symbols) {
        if (symbol.name == name) {
            return &symbol;
        }
    }
    return nullptr;
}

// Draws the symbol at the size a widget asks for, when it asks: most symbols are shown at
// one or two sizes, and drawing every size up front made start-up slower.
class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(Drawing drawing, const QColor& color)
        : m_drawing(drawing)
        , m_color(color)
    {
    }

    // Draws a centred square: in a 40 × 24 rectangle the side is 24 and the left edge moves in by
    // 8. On a screen with ratio 2 the pixmap is made 48 pixels wide and drawn into those 24 units,
    // which keeps it sharp.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(rect.width(), rect.height());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap image = pixmapAt(qRound(side * ratio), mode);
        const QRect square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(square, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return pixmapAt(std::min(size.width(), size.height()), mode);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    // The copy starts with no pixmaps and draws its own as needed.
    QIconEngine* clone() const override { return new SymbolIconEngine(m_drawing, m_color); }

private:
    QPixmap pixmapAt(int side, QIcon::Mode mode)
    {
        // A side of 0 would give a null pixmap that cannot be painted on.
        side = std::max(side, 1);
        // The four icon modes fit into the two low bits, so size and mode cannot collide: side 16
        // with Disabled (1) gives 64 | 1 = 65.
        const qint64 key = (static_cast<qint64>(side) << 2) | static_cast<int>(mode);
        if (const auto found = m_pixmaps.constFind(key); found != m_pixmaps.cend()) {
            return *found;
        }
        QColor color = m_color;
        if (mode == QIcon::Disabled) {
            color.setAlphaF(color.alphaF() * 0.4f);
        }
        QPixmap image(side, side);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the 64-unit square onto the pixmap; at 16 pixels the scale is 0.25 and the 5-unit
        // pen becomes 1.25 pixels wide.
        painter.scale(side / 64.0, side / 64.0);
        painter.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        m_drawing(painter);
        // Painting has to end before the pixmap is copied into the cache and returned.
        painter.end();
        m_pixmaps.insert(key, image);
        return image;
    }

    Drawing m_drawing;
    QColor m_color;
    QHash<qint64, QPixmap> m_pixmaps;
};

// The QIcon takes ownership of the engine.
QIcon drawn(Drawing drawing, const QColor& color)
{
    return QIcon(new SymbolIconEngine(drawing, color));
}

} // namespace

QIcon symbolIcon(QStringView symbolName, const QColor& color)
{
    // Rows of long lists ask for the same tinted symbol on every paint; draw each once.
    static QHash<QString, QIcon> cache;
    // Runs once, on the first call. Pixmaps should not outlive the application object, and a
    // static hash would otherwise hold them until the program's statics are destroyed.
    static const bool clearedWithApplication = [] {
        if (qApp) {
            QObject::connect(qApp, &QObject::destroyed, [] { cache.clear(); });
        }
        return true;
    }();
    Q_UNUSED(clearedWithApplication);
    // The colour is written with its alpha, so two tints that differ only in opacity get separate
    // entries.
    const QString key = symbolName.toString() + QLatin1Char(' ') + color.name(QColor::HexArgb);
    if (const auto found = cache.constFind(key); found != cache.cend()) {
        return *found;
    }
    const Symbol* symbol = find(symbolName);
    QIcon icon = drawn(symbol ? symbol->drawing : drawCircle, color);
    cache.insert(key, icon);
    return icon;
}

QIcon symbolIcon(QStringView symbolName)
{
    const Symbol* symbol = find(symbolName);
    if (symbol && *symbol->themeName && QIcon::hasThemeIcon(QLatin1StringView(symbol->themeName))) {
        return QIcon::fromTheme(QLatin1StringView(symbol->themeName));
    }
    // The colour is read at the time of the call and is part of the cache key, so a call made
    // after a palette change gets an icon in the new colour.
    const QColor text = qApp ? QApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
    return symbolIcon(symbolName, text);
}

} // namespace glimmox
