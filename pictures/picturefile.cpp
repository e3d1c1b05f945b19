/*
 * Turns a picture file's bytes into a bitmap or a metafile, choosing the decoder by the kind the
 * file name gives rather than by the content. The file and device loaders only fetch the bytes
 * within the size limit and pass them to LoadPictureBytes. LoadPictureBytes fills a local
 * TPictureFile and assigns it to `out` only on success, so the caller's value is left as it was
 * after any failure.
 */
#include "pictures/picturefile.h"

#include "core/safefile.h"
#include "pictures/imageread.h"
#include "pictures/wmfplayer.h"

#include <QCoreApplication>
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
    switch (result.kind) {
    case ifkWMF:
    case ifkEMF:
    case ifkSVG:
        // A file named as an enhanced metafile that is none is said to be none; either kind
        // of metafile is read under either name.
        if (result.kind == ifkEMF && !IsEmf(bytes) && !ParseWmf(bytes, nullptr, nullptr))
            return CheckEmf(bytes, error);
        // SVG files go through FromSvg, which wraps the drawing in an enhanced metafile; WMF and
        // EMF bytes go to FromBytes, which takes either kind whatever the name.
        result.metafile = result.kind == ifkSVG ? TMetafile::FromSvg(bytes, error)
                                                : TMetafile::FromBytes(bytes, error);
        if (!result.metafile)
            return false;
        *out = std::move(result);
        return true;
    case ifkUnknown: {
        // The message names the upper-cased suffix, so "photo.xyz" gives "(.XYZ)"; a name with no
        // suffix gets the other message.
        const QString ext = QFileInfo(fileName).suffix().toUpper();
        if (error)
            *error = ext.isEmpty() ? tr("The file name has no known picture extension.")
                                   : tr("Unknown picture file extension (.%1).").arg(ext);
        return false;
    }
    default:
        // Every remaining kind is a bitmap; a null image from the reader is taken as failure just
        // below.
        result.bitmap = ReadBitmapFile(bytes, result.kind, error);
        break;
    }
    if (result.bitmap.isNull())
        return false;
    const bool bmp = result.kind == ifkBMP || result.kind == ifkDIB || result.kind == ifkRLE;
    // Only BMP, DIB and RLE names whose bytes begin with "BM" keep their own bytes; a DIB without
    // a file header, or any other format, is encoded again from the decoded bitmap.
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
    // Only regular files are read, without blocking on a FIFO and never past the size limit.
    QByteArray bytes;
    if (!ReadFileBounded(path, kMaxImageFileBytes, &bytes, error))
        return false;
    return LoadPictureBytes(bytes, path, out, error);
}

} // namespace orv
