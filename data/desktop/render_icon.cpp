// Draws a scalable icon into a square PNG of the given size, for the icon theme folders:
//   orv_render_icon IN.svg SIZE OUT.png
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: orv_render_icon IN.svg SIZE OUT.png\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    // toInt gives 0 for text that is not a number, which the range check below refuses as too
    // small.
    const int size = QByteArray(argv[2]).toInt();
    if (!svg.isValid() || size < 8 || size > 1024) {
        std::fprintf(stderr, "orv_render_icon: cannot draw %s at %s pixels\n", argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The fill makes every pixel the drawing does not touch fully transparent in the PNG.
    image.fill(Qt::transparent);
    {
        // The painter must end before the image is saved; its block closes it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
    }
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    // QSaveFile writes to a temporary file and commit renames it over OUT.png, so a failed step
    // leaves any earlier file unchanged.
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.flush() ||
        !out.commit()) {
        out.cancelWriting();
        std::fprintf(stderr, "orv_render_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
