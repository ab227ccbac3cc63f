/*
 * Draws the screens' symbols from SVG resources and hands them out as icons that render on demand.
 * symbolIcon finds or creates one shared icon per name and colour; its engine then renders a
 * pixmap when a size is first needed and keeps it for later paints. Neither the icon table nor an
 * engine's pixmaps are locked, so all of this belongs on the GUI thread.
 */
#include "Symbols.h"

#include <algorithm>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

namespace glimmox::compact {

namespace {

// A file that cannot be opened reads as empty, which symbolIcon takes as its cue to use the
// circle.
QByteArray readDrawing(const QString& resourcePath)
{
    QFile file(resourcePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Renders the drawing at each size asked for, its "currentColor" set to the icon's colour
// or, without one, to the window text colour of the palette in force.
class DrawingEngine final : public QIconEngine
{
public:
    DrawingEngine(QByteArray drawing, const QColor& color)
        : m_drawing(std::move(drawing))
        , m_color(color)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::min(rect.width(), rect.height());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The drawing is centred in the largest square that fits: a 30 by 20 area at x 0 gives
        // side 20 at x 5.
        const QRect square(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2, side, side);
        // The pixmap is requested in device pixels: at ratio 2, a side of 20 is rendered at 40 and
        // stays sharp.
        painter->drawPixmap(square, pixmap(QSize(side, side) * ratio, mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // At least 1, because a QPainter cannot begin on a null pixmap.
        const int side = std::max(1, std::min(size.width(), size.height()));
        QColor color = m_color;
        // Looked up at drawing time and made part of the key below, so a changed palette colour
        // misses the old pixmaps.
        if (!color.isValid()) {
            color = QApplication::palette().color(QPalette::WindowText);
        }
        // Rows ask for their symbol on every paint: each size, mode and colour is drawn once.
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
        // The name in HexRgb carries no alpha, so opacity supplies it: alpha 0.5 on a disabled
        // icon gives 0.2.
        painter.setOpacity(color.alphaF() * (mode == QIcon::Disabled ? 0.4 : 1.0));
        QSvgRenderer(drawing).render(&painter, QRectF(0, 0, side, side));
        painter.end();
        m_pixmaps.insert(key, image);
        return image;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QIconEngine* clone() const override { return new DrawingEngine(m_drawing, m_color); }

private:
    QByteArray m_drawing;
    QColor m_color;
    QHash<QString, QPixmap> m_pixmaps;
};

} // namespace

QIcon symbolIcon(QStringView name, const QColor& color)
{
    // One icon per name and colour, so that its drawn sizes are kept between calls; the
    // icons go with the application.
    static QHash<QString, QIcon> icons;
    static const bool clearedWithApplication = [] {
        if (qApp) {
            QObject::connect(qApp, &QObject::destroyed, [] { icons.clear(); });
        }
        return true;
    }();
    Q_UNUSED(clearedWithApplication);
    // The word "palette" keeps an icon that follows the palette apart from one of a fixed colour.
    const QString key = name.toString() + QLatin1Char(' ') +
                        (color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("palette"));
    if (const auto found = icons.constFind(key); found != icons.cend()) {
        return *found;
    }
    QByteArray drawing = readDrawing(QStringLiteral(":/compact/symbols/%1.svg").arg(name));
    if (drawing.isEmpty()) {
        drawing = readDrawing(QStringLiteral(":/compact/symbols/circle.svg"));
    }
    const QIcon icon(new DrawingEngine(std::move(drawing), color));
    // A fallback circle is stored under the requested name too, so a missing drawing is not looked
    // for again.
    icons.insert(key, icon);
    return icon;
}

QIcon applicationIcon()
{
    return QIcon(new DrawingEngine(
        readDrawing(QStringLiteral(":/compact/icons/org.glimmox.GlimmoxStarvelApp.svg")),
        QColor(Qt::black)));
}

} // namespace glimmox::compact
