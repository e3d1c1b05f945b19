// Any bytes read as a list of rich text objects, then each painted at two zooms and recorded
// for paper. What reads without error is written again; that writing must read back and write
// the same bytes.
#include "objects/richtext/tgprichbaselabel.h"
#include "platform/basereport.h"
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
        static char name[] = "fuzz_richtext";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        RegisterRichTextClasses();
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

void exercise(TGPRichBaseLabel& object)
{
    // Keep the boxes small: the point is the reading and the arithmetic, not the rasteriser.
    object.SetBounds(object.Left() % 64, object.Top() % 64, std::clamp(object.Width(), -8, 96),
                     std::clamp(object.Height(), -8, 96));
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter p(&image);
    for (float zoom : {1.0f, 0.9f}) {
        object.SetZoomValue(zoom);
        object.Paint(p);
    }
    TBaseReport report(&p, 96, 96);
    object.PrintTo(&report, 0.1, 0.1);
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
        if (auto* object = qobject_cast<TGPRichBaseLabel*>(o))
            exercise(*object);
    return 0;
}
