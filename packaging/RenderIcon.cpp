// Renders an SVG drawing to a square PNG of the given size: the build makes the hicolor
// icons of the application from its one SVG with it.
// usage: glimmox_render_icon DRAWING.svg SIZE OUT.png
#include <cstdio>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: glimmox_render_icon DRAWING.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    const QString drawing = QString::fromLocal8Bit(argv[1]);
    bool isNumber = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    const QString out = QString::fromLocal8Bit(argv[3]);
    if (!isNumber || size < 1 || size > 4096) {
        std::fprintf(stderr, "glimmox_render_icon: %s is no size from 1 to 4096\n", argv[2]);
        return 2;
    }
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "glimmox_render_icon: %s is no SVG drawing\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "glimmox_render_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
