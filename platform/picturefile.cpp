/*
 * Loads a picture from a path, an open device or raw bytes into a TPictureFile, choosing the
 * decoder from the file name. LoadPictureFile checks the path and opens it, LoadPictureDevice
 * reads the whole device into memory, and LoadPictureBytes decodes the bytes. A failing step
 * returns false and passes its message on through `error`, and `out` is written only on success.
 * Windows and enhanced metafiles keep the metafile itself; every other kind yields a bitmap
 * together with BMP file bytes.
 */
#include "platform/picturefile.h"

#include "platform/imageread.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PictureFile", text);
}

} // namespace

bool LoadPictureBytes(const QByteArray& bytes, const QString& fileName, TPictureFile* out,
                      QString* error)
{
    TPictureFile result;
    result.kind = ImageFileKind(fileName);
    // Names that ImageFileKind does not know are tried by their upper-cased suffix, so "Logo.wmf"
    // is tested as "WMF".
    if (result.kind == ifkUnknown) {
        const QString ext = QFileInfo(fileName).suffix().toUpper();
        if (ext == QLatin1String("WMF") || ext == QLatin1String("EMF")) {
            result.metafile = TMetafile::FromBytes(bytes, error);
            // A null metafile is the failure signal; FromBytes has already filled `error`.
            if (!result.metafile)
                return false;
            *out = std::move(result);
            return true;
        }
        if (ext == QLatin1String("ICO")) {
            result.bitmap = ReadIcoImage(bytes, error);
        } else {
            // The message tells a name without any suffix apart from one with an unrecognised
            // suffix.
            if (error)
                *error = ext.isEmpty() ? tr("The file name has no known picture extension.")
                                       : tr("Unknown picture file extension (.%1).").arg(ext);
            return false;
        }
    } else {
        result.bitmap = ReadBitmapFile(bytes, result.kind, error);
    }
    if (result.bitmap.isNull())
        return false;
    // BMP-family bytes that already begin with the "BM" file header are kept as read; anything
    // else, such as an icon or a headerless DIB, gets BMP bytes built from the decoded bitmap.
    const bool bmp = result.kind == ifkBMP || result.kind == ifkDIB || result.kind == ifkRLE;
    result.bmpBytes = bmp && bytes.startsWith("BM") ? bytes : BmpFileBytes(result.bitmap);
    *out = std::move(result);
    return true;
}

bool LoadPictureDevice(QIODevice& device, const QString& fileName, TPictureFile* out,
                       QString* error)
{
    QByteArray bytes;
    if (!ReadImageFileBytes(device, &bytes, error))
        return false;
    return LoadPictureBytes(bytes, fileName, out, error);
}

bool LoadPictureFile(const QString& path, TPictureFile* out, QString* error)
{
    QFile file(path);
    // A FIFO or device would block or never end: only regular files are read.
    const QFileInfo info(path);
    // A path that does not exist passes this check, so open() fails on it and reports its own
    // error string.
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = tr("%1 is not a file.").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return LoadPictureDevice(file, path, out, error);
}

} // namespace orv
