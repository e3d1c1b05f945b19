#pragma once
// Writing icons: one image in the stored form of icons (a bitmap with its AND mask, or PNG),
// icon files (.ico) and 16-bit icon libraries (.icl: an NE module holding only icon
// resources). The program's own icon libraries are made with these.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

class QIODevice;

namespace orv {

// A bitmap of 1, 4, 8, 24 or 32 bits per pixel with its AND mask. Pixels with less than half
// opacity are transparent in the mask; a 32-bit image keeps its alpha channel. Up to 8 bits the
// palette holds the image's colours (and black when some pixel is transparent): empty, with
// `error`, when there are more than the depth can hold.
QByteArray EncodeIconImage(const QImage& image, int bpp, QString* error = nullptr);
// A PNG image, as icons hold large images.
QByteArray EncodeIconImagePng(const QImage& image);

// One icon: its images, each as EncodeIconImage or EncodeIconImagePng made it.
struct IconResourceImages
{
    QString name; // the resource name in a library; empty gives a number
    QList<QByteArray> images;
};

// The directory of one icon as a module holds it; the images are resource numbers firstId,
// firstId + 1, ... in the order given.
QByteArray IconGroupResource(const QList<QByteArray>& images, int firstId);

// An icon file holding the images of one icon. False, with `error`, when an image is not
// readable as an icon image or the device does not take the bytes.
bool WriteIcoFile(QIODevice& out, const QList<QByteArray>& images, QString* error = nullptr);
// A 16-bit icon library with the icons in the given order. `moduleName` names the module
// (letters and digits). False, with `error`, as above or when the icons need more room than
// the format can address.
bool WriteNeIconLibrary(QIODevice& out, const QList<IconResourceImages>& icons,
                        const QString& moduleName, QString* error = nullptr);

} // namespace orv
