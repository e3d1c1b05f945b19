/*
 * FuzzLabel is a graphic control whose stream properties are backed by plain fields, and
 * ensureSetUp registers a factory for it under its class name. A reader that meets that name in
 * the bytes then builds a FuzzLabel owned by the given owner. Each target must call ensureSetUp
 * before reading, so the application and the registration exist first.
 */
#pragma once
// A page object kind for the stream fuzz targets, registered as "TGPLabel", with one property
// of every kind the stream knows.
#include "core/font.h"
#include "surface/registry.h"
#include "surface/streamprops.h"
#include "surface/tggraphiccontrol.h"

#include <QGuiApplication>

namespace orv::fuzz {

class FuzzLabel : public TGGraphicControl
{
public:
    using TGGraphicControl::TGGraphicControl;
    // This matches the registered name, so a written FuzzLabel reads back as a FuzzLabel.
    QByteArray ClassName() const override { return QByteArrayLiteral("TGPLabel"); }
    const TStreamProperties& StreamProperties() const override
    {
        using C = FuzzLabel;
        // Built once on first call and shared by every instance; the builder starts from the base
        // control's list, so base properties come first.
        static const TStreamProperties list =
            TPropertyListBuilder<C>(TGGraphicControl::StreamProperties())
                .enumeration(
                    "Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                    [](const C& o) { return o.alignment; }, [](C& o, qint32 v) { o.alignment = v; },
                    0)
                .floating(
                    "Scale", [](const C& o) { return o.scale; },
                    [](C& o, double v) { o.scale = v; })
                .string(
                    "Caption", [](const C& o) { return o.caption; },
                    [](C& o, const QString& v) { o.caption = v; }, TEmptyString::Written)
                .font(
                    "Font", [](const C& o) -> const TFont& { return o.font; },
                    [](C& o) -> TFont& { return o.font; })
                .boolean(
                    "Transparent", [](const C& o) { return o.transparent; },
                    [](C& o, bool v) { o.transparent = v; })
                .color(
                    "BackColor", [](const C& o) { return o.back; },
                    [](C& o, TColor v) { o.back = v; })
                .binary(
                    "Picture.Data", [](const C& o) { return o.data; },
                    [](C& o, const QByteArray& v) { o.data = v; })
                .build();
        return list;
    }

    // These defaults are what an object holds for any property the bytes leave out.
    int alignment = 0;
    double scale = 0;
    QString caption = QStringLiteral("Text");
    TFont font{QStringLiteral("Arial"), 10, 0, clBlack};
    bool transparent = true;
    TColor back = clWhite;
    QByteArray data;
};

inline void ensureSetUp(const char* name)
{
    // Runs once per process; a later call with another name keeps the first name and registration.
    static bool done = [name] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // argc and argv are static because QGuiApplication needs them valid for its whole life.
        static int argc = 1;
        static QByteArray n(name);
        static char* argv[] = {n.data(), nullptr};
        // The application is never deleted and lives until the process ends.
        new QGuiApplication(argc, argv);
        RegisterObjectClass("TGPLabel", [](QObject* owner) { return new FuzzLabel(owner); });
        return true;
    }();
    (void)done;
}

} // namespace orv::fuzz
