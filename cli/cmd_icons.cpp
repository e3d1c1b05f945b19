// orvanel-cli icons: the icons of an icon file, icon library or module in file order, each
// with its images; with --png-dir every image is written as a PNG file.
#include "cli/command.h"
#include "cli/json.h"
#include "core/safefile.h"
#include "iconlib/iconlibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv::cli {

namespace {

int run(Args& args, QTextStream& out)
{
    // --png-dir is taken before the positionals, so its folder name is not counted as the icon
    // file.
    const auto pngDir = args.take(QStringLiteral("--png-dir"));
    const QStringList files = args.positionals();
    if (files.size() != 1)
        throw UsageError("one icon file expected");
    args.finish();

    QTextStream err(stderr);
    const QFileInfo fileInfo(files.first());
    QFile file(files.first());
    // The regular-file check runs first. A folder then reports "not a regular file" instead of
    // whatever open error QFile would give.
    if (!fileInfo.isFile() || !file.open(QIODevice::ReadOnly)) {
        err << "orvanel-cli icons: cannot read " << files.first() << ": "
            << (fileInfo.exists() && !fileInfo.isFile() ? QStringLiteral("not a regular file")
                                                        : file.errorString())
            << Qt::endl;
        return 1;
    }
    // mkpath also makes the missing parent folders and succeeds when the folder already exists.
    if (pngDir && !QDir().mkpath(*pngDir)) {
        err << "orvanel-cli icons: cannot make the folder " << *pngDir << Qt::endl;
        return 1;
    }
    // A file without readable icons counts 0; it is no error of this command.
    IconLibrary library;
    library.Open(&file);

    // A failed image sets status to 1, but the loop goes on. The other PNG files are still written
    // and the JSON is still printed.
    int status = 0;
    QStringList icons;
    for (int i = 0; i < library.NumberOfIcons(); ++i) {
        QStringList images;
        const QList<IconImageInfo>& infos = library.Icons()[i].images;
        for (int j = 0; j < infos.size(); ++j) {
            const IconImageInfo& info = infos[j];
            Json image;
            image.add(QStringLiteral("width"), Json::num(info.width))
                .add(QStringLiteral("height"), Json::num(info.height))
                .add(QStringLiteral("bpp"), Json::num(info.bpp));
            images << image.text();
            if (!pngDir)
                continue;
            // For folder "out", icon 2 with a 32×32 image at 8 bits per pixel, the name is
            // "out/2_32x32_8.png". Two images with the same size and depth in one icon get the
            // same name.
            const QString name = QStringLiteral("%1/%2_%3x%4_%5.png")
                                     .arg(*pngDir)
                                     .arg(i)
                                     .arg(info.width)
                                     .arg(info.height)
                                     .arg(info.bpp);
            QString error;
            const QImage decoded = library.DecodeImage(i, j, &error);
            // When decoding fails, WriteImageFile is not called, and the message is the one
            // DecodeImage left in error.
            if (decoded.isNull() || !WriteImageFile(name, decoded, "PNG", &error)) {
                err << "orvanel-cli icons: " << name << ": " << error << Qt::endl;
                status = 1;
            }
        }
        Json icon;
        icon.add(QStringLiteral("images"), Json::array(images));
        icons << icon.text();
    }
    Json j;
    j.add(QStringLiteral("count"), Json::num(library.NumberOfIcons()))
        .add(QStringLiteral("icons"), Json::array(icons));
    out << j.text() << Qt::endl;
    return status;
}

const CommandRegistration reg("icons", "icons FILE [--png-dir DIR]", run);

} // namespace

} // namespace orv::cli
