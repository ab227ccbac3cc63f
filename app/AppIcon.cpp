/*
 * Draws the application icon with QPainter calls inside an icon engine, so it is rendered afresh
 * at whatever size is asked for. The engine fits a 64-unit square into the target rectangle, and
 * pixmaps go through the same paint method as direct painting.
 */
#include "AppIcon.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace glimmox {

namespace {

// The centre is the control point of all four curves, so the sides bend inward and leave four tips
// at distance radius.
void addSparkle(QPainterPath& path, QPointF centre, qreal radius)
{
    path.moveTo(centre.x(), centre.y() - radius);
    path.quadTo(centre, QPointF(centre.x() + radius, centre.y()));
    path.quadTo(centre, QPointF(centre.x(), centre.y() + radius));
    path.quadTo(centre, QPointF(centre.x() - radius, centre.y()));
    path.quadTo(centre, QPointF(centre.x(), centre.y() - radius));
    path.closeSubpath();
}

// Paints into a 64 × 64 square, as the SVG's view box.
void paintIcon(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 2, 0, 62);
    tile.setColorAt(0, QColor(0xBF, 0x5A, 0xF2));
    tile.setColorAt(1, QColor(0x8E, 0x3B, 0xB8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);

    QPainterPath sparkles;
    addSparkle(sparkles, {26, 36}, 22);
    addSparkle(sparkles, {50, 14}, 11);
    addSparkle(sparkles, {52, 50}, 8);
    // Moves the sparkles only, as the tile is already drawn: the centre (26, 36) lands at (27.72,
    // 34.92).
    painter.translate(9, 9);
    painter.scale(0.72, 0.72);
    painter.fillPath(sparkles, Qt::white);
}

class AppIconEngine final : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        const qreal side = std::min(rect.width(), rect.height());
        // Centres the square: a 100 × 60 rectangle gives side 60 and a shift of 20 to the right.
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 64.0, side / 64.0);
        paintIcon(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap image(size);
        // A new pixmap starts with undefined pixels, and the tile's rounded corners leave some
        // unpainted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return image;
    }

    QIconEngine* clone() const override { return new AppIconEngine; }
};

} // namespace

QIcon applicationIcon()
{
    // QIcon takes ownership of the engine.
    return QIcon(new AppIconEngine);
}

} // namespace glimmox
