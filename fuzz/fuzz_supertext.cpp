// Any bytes read as a list of decorated text objects, then each laid out and drawn at two zooms
// with every surface type, and printed. What reads without error is written again; that writing
// must read back and write the same bytes.
#include "objects/supertext/tgsupertext.h"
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
        static char name[] = "fuzz_supertext";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        RegisterSuperTextClasses();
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

void exercise(TGSuperText& o)
{
    o.Loaded();
    // Keep the drawing small: the point is the layout and clipping arithmetic, not the
    // rasteriser working through a huge area.
    if (o.Caption().size() > 64)
        o.SetCaption(o.Caption().left(64));
    if (o.Font().Height() < -200 || o.Font().Height() > 200)
        o.Font().SetHeight(-40);
    o.SetBounds(o.Left() % 1000, o.Top() % 1000, std::clamp(o.Width(), -10, 400),
                std::clamp(o.Height(), -10, 300));
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter p(&image);
    for (float zoom : {1.0f, 0.25f}) {
        o.SetZoomValue(zoom);
        o.SetLayoutDirty();
        o.Paint(p);
        if (o.Width() <= 0 || o.Height() <= 0)
            std::abort();
    }
    o.SetZoomValue(1.0f);
    QImage sheet(200, 200, QImage::Format_RGB32);
    QPainter sp(&sheet);
    TBaseReport report(&sp, 24, 24);
    for (TSurfaceType type : {stBrushImage, stNormal, stBrushTransparent, stGradientFill}) {
        o.SetSurfaceType(type);
        o.Paint(p);
        o.PrintTo(&report, 0.1, 0.1);
        o.FitToText();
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
        if (auto* text = qobject_cast<TGSuperText*>(o))
            exercise(*text);
    return 0;
}
