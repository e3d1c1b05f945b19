// orvanel-cli image: an image file decoded by the image object's loaders and written as PNG;
// a metafile is drawn at 96 pixels per inch at the size its header gives.
#include "cli/command.h"
#include "cli/json.h"
#include "core/safefile.h"
#include "pictures/picturefile.h"

namespace orv::cli {

namespace {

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
    // Through a temporary file: a failed write leaves an earlier picture of that name intact.
    if (!WriteImageFile(*output, image, "PNG", &error)) {
        err << "orvanel-cli image: " << error << Qt::endl;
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
