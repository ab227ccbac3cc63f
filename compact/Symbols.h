#pragma once

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringView>

// The symbols of the compact program's screens ("sparkles", "plus", "building.2", ...) as
// small drawings, so they look the same under every icon theme. An unknown name draws a circle.
namespace glimmox::compact {

namespace symbols_detail {

inline void drawSymbol(QPainter& p, QStringView name)
{
    const QColor color = p.pen().color();
    if (name == u"plus") {
        p.drawLine(QPointF(32, 10), QPointF(32, 54));
        p.drawLine(QPointF(10, 32), QPointF(54, 32));
    } else if (name == u"sparkles") {
        const auto star = [&p, &color](QPointF c, qreal r) {
            QPainterPath path;
            path.moveTo(c.x(), c.y() - r);
            path.quadTo(c, QPointF(c.x() + r, c.y()));
            path.quadTo(c, QPointF(c.x(), c.y() + r));
            path.quadTo(c, QPointF(c.x() - r, c.y()));
            path.quadTo(c, QPointF(c.x(), c.y() - r));
            p.fillPath(path, color);
        };
        star({26, 36}, 22);
        star({50, 14}, 11);
        star({52, 50}, 8);
    } else if (name == u"building.2") {
        p.drawRect(QRectF(10, 18, 22, 40));
        p.drawRect(QRectF(32, 8, 22, 50));
        for (int row = 0; row < 4; ++row) {
            p.drawPoint(QPointF(21, 26 + row * 9));
            p.drawPoint(QPointF(43, 18 + row * 9));
        }
    } else if (name == u"percent") {
        p.drawLine(QPointF(50, 12), QPointF(14, 52));
        p.drawEllipse(QPointF(18, 18), 7, 7);
        p.drawEllipse(QPointF(46, 46), 7, 7);
    } else if (name == u"chart.line.uptrend.xyaxis") {
        p.drawLine(QPointF(8, 8), QPointF(8, 56));
        p.drawLine(QPointF(8, 56), QPointF(58, 56));
        QPainterPath path;
        path.moveTo(14, 46);
        path.lineTo(28, 32);
        path.lineTo(38, 40);
        path.lineTo(54, 18);
        p.drawPath(path);
    } else if (name == u"dollarsign.circle") {
        p.drawEllipse(QPointF(32, 32), 25, 25);
        QFont font = p.font();
        font.setPixelSize(34);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("$"));
    } else if (name == u"shield") {
        QPainterPath path;
        path.moveTo(32, 6);
        path.lineTo(54, 14);
        path.cubicTo(54, 38, 44, 52, 32, 58);
        path.cubicTo(20, 52, 10, 38, 10, 14);
        path.closeSubpath();
        p.drawPath(path);
    } else if (name == u"chart.bar.fill") {
        p.fillRect(QRectF(8, 34, 12, 22), color);
        p.fillRect(QRectF(26, 18, 12, 38), color);
        p.fillRect(QRectF(44, 8, 12, 48), color);
    } else if (name == u"list.bullet") {
        for (int row = 0; row < 3; ++row) {
            const qreal y = 16 + row * 16;
            p.drawPoint(QPointF(12, y));
            p.drawLine(QPointF(22, y), QPointF(56, y));
        }
    } else {
        p.drawEllipse(QPointF(32, 32), 24, 24);
    }
}

} // namespace symbols_detail

// The symbol drawn in `color`; without one, in the window's text colour.
inline QIcon symbolIcon(QStringView name, QColor color = {})
{
    if (!color.isValid()) {
        color = QApplication::palette().color(QPalette::WindowText);
    }
    QIcon icon;
    for (int size : {16, 24, 32, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 64.0, size / 64.0);
        painter.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        symbols_detail::drawSymbol(painter, name);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace glimmox::compact
