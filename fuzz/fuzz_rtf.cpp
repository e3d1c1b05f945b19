// Any bytes through the RTF reader: it either fails cleanly or gives a document that the
// writer writes and the reader reads back with the same text.
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"
#include "richtext/rtfwriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void ensureApplication()
{
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_rtf";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
} // namespace

// The platform's font configuration keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication();
    // Font caches are trimmed from the event loop, as in the application.
    static unsigned runs = 0;
    if (++runs % 256 == 0)
        QCoreApplication::processEvents();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    QString error;
    if (!orv::ReadRtf(bytes, &doc, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray rtf = orv::WriteRtf(doc);
    QTextDocument back;
    if (!orv::ReadRtf(rtf, &back, &error) || back.toRawText() != doc.toRawText())
        std::abort();
    // Small inputs are also laid out and painted, where formats meet the layout engine.
    if (size < 4096) {
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        orv::PaintRtfDocument(painter, doc, QRect(0, 0, 64, 32), 50, false);
    }
    return 0;
}
