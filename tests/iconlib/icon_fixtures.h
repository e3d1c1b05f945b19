#pragma once
// Pictures for icon tests: patterns with a known number of colours and transparent parts, and
// the pixels a reader must give back for them at each stored colour depth.
#include "iconlib/iconlibrarywriter.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace orv::testing {

// A w × h pattern of at most `colors` colours (black among them when `transparent`), with
// a transparent top-left triangle when `transparent`, and a soft alpha ramp on the right half
// when `softAlpha` (only for images stored with an alpha channel).
inline QImage IconPattern(int w, int h, int colors, bool transparent, bool softAlpha = false,
                          int seed = 0)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int k = (x * 7 + y * 3 + seed) % colors;
            QRgb c = qRgb((k * 73 + seed * 11) % 256, (k * 151) % 256, (k * 37 + 90) % 256);
            if (transparent && k == 0)
                c = qRgb(0, 0, 0);
            if (softAlpha && x >= w / 2)
                c = qRgba(qRed(c), qGreen(c), qBlue(c), 40 + (x * 200) / w);
            if (transparent && x + y < qMin(w, h) / 2)
                c = softAlpha ? qRgba(qRed(c), 0, 0, 0) : 0;
            image.setPixel(x, y, c);
        }
    return image;
}

// What a reader gives for `image` stored at `bpp` (0 for PNG): the alpha channel as it is for
// 32 bits and PNG; below that, the AND mask: transparent pixels are all zero, the rest opaque.
inline QImage ExpectedIconPixels(const QImage& image, int bpp)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (bpp == 0 || bpp == 32)
        return out;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            out.setPixel(x, y, qAlpha(c) >= 128 ? (c | 0xff000000u) : 0u);
        }
    return out;
}

// Empty when both images have the same size and pixels (each channel within `tolerance`);
// else where they first differ.
inline std::string PixelDifference(const QImage& a, const QImage& b, int tolerance = 0)
{
    auto near = [tolerance](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= tolerance &&
               std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
               std::abs(qBlue(p) - qBlue(q)) <= tolerance &&
               std::abs(qAlpha(p) - qAlpha(q)) <= tolerance;
    };
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!near(a.pixel(x, y), b.pixel(x, y)))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       QString::number(a.pixel(x, y), 16).toStdString() + " and " +
                       QString::number(b.pixel(x, y), 16).toStdString();
    return {};
}

struct IconFixtureImage
{
    QImage image;
    int bpp; // 0: PNG
};

inline QByteArray EncodeFixture(const IconFixtureImage& f)
{
    QString error;
    const QByteArray bytes =
        f.bpp == 0 ? EncodeIconImagePng(f.image) : EncodeIconImage(f.image, f.bpp, &error);
    if (bytes.isEmpty())
        ADD_FAILURE() << "encoding a " << f.bpp << "-bit image: " << error.toStdString();
    return bytes;
}

inline QByteArray IcoBytes(const QList<QByteArray>& images)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!WriteIcoFile(buffer, images, &error))
        ADD_FAILURE() << "writing an icon file: " << error.toStdString();
    return bytes;
}

inline QByteArray NeBytes(const QList<IconResourceImages>& icons)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!WriteNeIconLibrary(buffer, icons, QStringLiteral("TESTLIB"), &error))
        ADD_FAILURE() << "writing an icon library: " << error.toStdString();
    return bytes;
}

} // namespace orv::testing
