// Any bytes read as a list of text labels, then each label laid out and painted at two zooms
// and turned through every angle. What reads without error is written again; that writing
// must read back and write the same bytes.
#include "objects/label/tgplabel.h"
#include "surface/stream.h"
#include "surface/streamobjects.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace orv;

void setUp()
{
    static bool done = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_label";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        RegisterLabelClasses();
        return true;
    }();
    (void)done;
}

QByteArray writeList(const QList<TGGraphicControl*>& objects)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TStreamWriter w(&out);
    WriteObjectList(w, objects);
    return out.data();
}

TObjectListResult readList(const QByteArray& bytes, QObject* owner)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    TStreamReader r(&in);
    return ReadObjectList(r, owner, nullptr);
}

void exercise(TGBaseLabel& label)
{
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter p(&image);
    // Keep the drawn text short: the point is the layout arithmetic, not the rasteriser.
    if (label.Caption().size() > 64)
        label.SetCaption(label.Caption().left(64));
    for (float zoom : {1.0f, 1.5f}) {
        label.SetZoomValue(zoom);
        label.SetLayoutDirty();
        label.Paint(p);
        if (label.Width() <= 0 || label.Height() <= 0)
            std::abort();
    }
    for (int angle : {90, 180, 270, 0}) {
        label.SetAngle(angle);
        label.Paint(p);
        label.FitToText();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUp();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    QObject owner;
    const TObjectListResult first = readList(bytes, &owner);
    if (first.error && first.error->isEmpty())
        std::abort();
    const QByteArray written = writeList(first.objects);

    QObject owner2;
    const TObjectListResult second = readList(written, &owner2);
    if (second.error || second.objects.size() != first.objects.size())
        std::abort();
    if (writeList(second.objects) != written)
        std::abort();

    for (TGGraphicControl* o : first.objects)
        if (auto* label = qobject_cast<TGBaseLabel*>(o))
            exercise(*label);
    return 0;
}
