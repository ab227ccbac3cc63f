#include "widgets/Symbols.h"

#include <algorithm>
#include <array>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

namespace glimmox {

namespace {

struct Symbol
{
    QStringView name;
    const char* themeName;
};

// The one mapping of the design's symbol names to freedesktop theme icons. Every name has
// its drawing in the resources (":/glimmox/symbols/NAME.svg", from assets/symbols/).
constexpr std::array symbols{
    Symbol{u"plus", "list-add"},      Symbol{u"sparkles", "starred"},
    Symbol{u"building.2", "go-home"}, Symbol{u"exclamationmark.triangle", "dialog-warning"},
    Symbol{u"percent", ""},           Symbol{u"chart.line.uptrend.xyaxis", ""},
    Symbol{u"dollarsign.circle", ""}, Symbol{u"shield", "security-high"},
    Symbol{u"chart.bar.fill", ""},    Symbol{u"list.bullet", "view-list-details"},
    Symbol{u"trash", "edit-delete"},  Symbol{u"house", ""},
    Symbol{u"square.grid.3x3", ""},   Symbol{u"tablecells", ""},
};

const Symbol* find(QStringView name)
{
    const auto found = std::find_if(symbols.begin(), symbols.end(),
                                    [name](const Symbol& symbol) { return symbol.name == name; });
    return found == symbols.end() ? nullptr : &*found;
}

QByteArray readDrawing(const QString& resourcePath)
{
    QFile file(resourcePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The drawing of a symbol; an unknown name gets a circle.
QByteArray drawingOf(QStringView name)
{
    return readDrawing(
        QStringLiteral(":/glimmox/symbols/%1.svg").arg(find(name) ? name : u"circle"));
}

// Renders an SVG drawing at the size a widget asks for, when it asks, and keeps each size:
// most symbols are shown at one or two sizes. A drawing made in "currentColor" is tinted
// with the engine's colour, or without one with the window text colour of the palette in
// force when it is drawn, so that it follows a change of palette.
class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(QByteArray drawing, const QColor& color)
        : m_drawing(std::move(drawing))
        , m_color(color)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(rect.width(), rect.height());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap image = pixmapAt(qRound(side * ratio), mode);
        const QRect square(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2, side, side);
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

    QIconEngine* clone() const override { return new SymbolIconEngine(m_drawing, m_color); }

private:
    QPixmap pixmapAt(int side, QIcon::Mode mode)
    {
        side = std::max(side, 1);
        QColor color = m_color;
        if (!color.isValid()) {
            color = qApp ? QApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
        }
        const QString key = QStringLiteral("%1 %2 %3").arg(side).arg(int(mode)).arg(color.rgba());
        if (const auto found = m_pixmaps.constFind(key); found != m_pixmaps.cend()) {
            return *found;
        }
        QByteArray drawing = m_drawing;
        drawing.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
        QPixmap image(side, side);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(mode == QIcon::Disabled ? color.alphaF() * 0.4 : color.alphaF());
        QSvgRenderer(drawing).render(&painter, QRectF(0, 0, side, side));
        painter.end();
        m_pixmaps.insert(key, image);
        return image;
    }

    QByteArray m_drawing;
    QColor m_color;
    QHash<QString, QPixmap> m_pixmaps;
};

// Rows of long lists ask for the same symbol on every paint: each icon is made once, and
// the icons go with the application.
QHash<QString, QIcon>& iconCache()
{
    static QHash<QString, QIcon> cache;
    static const bool clearedWithApplication = [] {
        if (qApp) {
            QObject::connect(qApp, &QObject::destroyed, [] { cache.clear(); });
        }
        return true;
    }();
    Q_UNUSED(clearedWithApplication);
    return cache;
}

QIcon cachedSymbol(QStringView symbolName, const QColor& color)
{
    QHash<QString, QIcon>& cache = iconCache();
    const QString key = symbolName.toString() + QLatin1Char(' ') +
                        (color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("palette"));
    if (const auto found = cache.constFind(key); found != cache.cend()) {
        return *found;
    }
    QIcon icon(new SymbolIconEngine(drawingOf(symbolName), color));
    cache.insert(key, icon);
    return icon;
}

} // namespace

QIcon symbolIcon(QStringView symbolName, const QColor& color)
{
    return cachedSymbol(symbolName, color.isValid() ? color : QColor(Qt::black));
}

QIcon symbolDrawing(QStringView symbolName, const QColor& color)
{
    return cachedSymbol(symbolName, color);
}

QIcon symbolIcon(QStringView symbolName)
{
    const Symbol* symbol = find(symbolName);
    if (symbol && *symbol->themeName && QIcon::hasThemeIcon(QLatin1StringView(symbol->themeName))) {
        return QIcon::fromTheme(QLatin1StringView(symbol->themeName));
    }
    return cachedSymbol(symbolName, QColor());
}

QIcon drawingIcon(const QString& resourcePath)
{
    // The drawing keeps its own colours: no "currentColor" in it, nothing to tint.
    return QIcon(new SymbolIconEngine(readDrawing(resourcePath), QColor(Qt::black)));
}

} // namespace glimmox
