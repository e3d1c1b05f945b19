/*
 * Implements the test label and registers it so that reading can create it by the stored class
 * name "TGPLabel". Its property table decides which fields are streamed, in what order, and which
 * values count as defaults and are left out. Reads go through SetCaption, whose counter runs only
 * outside loading, and Loaded counts its calls, so tests can check both.
 */
#include "tests/stream/testobjects.h"

#include "surface/registry.h"

namespace orv::test {

TGTestLabel::TGTestLabel(QObject* owner) : TGGraphicControl(owner)
{
    // The constructor sets a 142 by 33 box; the record tests set their own bounds explicitly.
    SetBounds(0, 0, 142, 33);
}

void TGTestLabel::SetCaption(const QString& v)
{
    Caption = v;
    // Counting only when not Loading() lets tests prove that reading stored the value during
    // loading.
    if (!Loading())
        ++sideEffects;
}

void TGTestLabel::Loaded()
{
    ++loadedCalls;
}

const TStreamProperties& TGTestLabel::StreamProperties() const
{
    using C = TGTestLabel;
    // The table is built once on first use: it starts from the base class's properties and appends
    // these in order, which fixes the order they are written in. A trailing value is the default
    // that causes a property to be left out; BorderStyle has none and is always written. Caption's
    // TEmptyString::Written means an empty caption is still written, so it reads back empty rather
    // than as the constructor's "Text".
    static const TStreamProperties list =
        TPropertyListBuilder<C>(TGGraphicControl::StreamProperties())
            .enumeration(
                "Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                [](const C& o) { return o.Alignment; }, [](C& o, qint32 v) { o.Alignment = v; },
                taLeftJustify)
            .integer(
                "DepthShadow", [](const C& o) { return o.DepthShadow; },
                [](C& o, qint32 v) { o.DepthShadow = v; }, 0)
            .enumeration(
                "DirectionShadow",
                {"sdNone", "sdRight", "sdLeft", "sdDownRight", "sdDownLeft", "sdDown"},
                [](const C& o) { return o.DirectionShadow; },
                [](C& o, qint32 v) { o.DirectionShadow = v; }, sdDownRight)
            .color(
                "colorHighlight", [](const C& o) { return o.colorHighlight; },
                [](C& o, TColor v) { o.colorHighlight = v; }, 0xFFFF00)
            .string(
                "Caption", [](const C& o) { return o.Caption; },
                [](C& o, const QString& v) { o.SetCaption(v); }, TEmptyString::Written)
            .font(
                "Font", [](const C& o) -> const TFont& { return o.Font; },
                [](C& o) -> TFont& { return o.Font; })
            .boolean(
                "Transparent", [](const C& o) { return o.Transparent; },
                [](C& o, bool v) { o.Transparent = v; })
            .color(
                "BackColor", [](const C& o) { return o.BackColor; },
                [](C& o, TColor v) { o.BackColor = v; })
            .enumeration(
                "BorderStyle", {"bsNone", "bsSingle"}, [](const C& o) { return o.BorderStyle; },
                [](C& o, qint32 v) { o.BorderStyle = v; })
            .binary(
                "Image.Data", [](const C& o) { return o.ImageData; },
                [](C& o, const QByteArray& v) { o.ImageData = v; })
            .build();
    return list;
}

void RegisterTestObjects()
{
    // The factory gives each new label the owner that reading passes in.
    RegisterObjectClass("TGPLabel", [](QObject* owner) { return new TGTestLabel(owner); });
}

} // namespace orv::test
