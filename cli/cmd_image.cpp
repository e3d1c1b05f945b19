// orvanel-cli image: an image file decoded by the image object's loaders and written as PNG;
// a metafile is drawn at 96 pixels per inch at the size its header gives.
#include "cli/command.h"
#include "cli/json.h"
#include "platform/picturefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace orv::cli {

namespace {

bool savePng(const QImage& image, const QString& path, QString* error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

int run(Args& args, QTextStream& out)
{
    const auto output = args.take(QStringLiteral("-o"));
    if (!output)
        throw UsageError("-o OUT.png is required");
    const QStringList files = args.positionals();
    if (files.size() != 1)
        throw UsageError("one FILE is required");
    QTextStream err(stderr);
    TPictureFile picture;
    QString error;
    if (!LoadPictureFile(files.first(), &picture, &error)) {
        err << "orvanel-cli image: cannot read \"" << files.first() << "\": " << error << Qt::endl;
        return 1;
    }
    const QImage image =
        picture.isMetafile() ? picture.metafile->render(picture.size(), Qt::white) : picture.bitmap;
    if (image.isNull()) {
        err << "orvanel-cli image: \"" << files.first() << "\" is too large to draw" << Qt::endl;
        return 1;
    }
    if (!savePng(image, *output, &error)) {
        err << "orvanel-cli image: cannot write \"" << *output << "\": " << error << Qt::endl;
        return 1;
    }
    Json j;
    j.add(QStringLiteral("kind"), Json::str(QString::fromLatin1(ImageFileKindName(picture.kind))))
        .add(QStringLiteral("width"), Json::num(image.width()))
        .add(QStringLiteral("height"), Json::num(image.height()));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("image", "image FILE -o OUT.png", run);

} // namespace

} // namespace orv::cli
