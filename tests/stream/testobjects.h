#pragma once
// A page object kind for tests of the object stream, shaped like the text label: it is
// registered as "TGPLabel" and carries the label's published properties in the label's order.
// Its setters have side effects (a counter) that must not run while it is read.
#include "core/font.h"
#include "surface/streamprops.h"
#include "surface/tggraphiccontrol.h"

#include <QByteArray>
#include <QString>

namespace orv::test {

enum TTestAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTestShadowDirection { sdNone, sdRight, sdLeft, sdDownRight, sdDownLeft, sdDown };
enum TTestBorderStyle { bsNone, bsSingle };

class TGTestLabel : public TGGraphicControl
{
public:
    explicit TGTestLabel(QObject* owner = nullptr);

    QByteArray ClassName() const override { return QByteArrayLiteral("TGPLabel"); }
    const TStreamProperties& StreamProperties() const override;
    void Loaded() override;

    int Alignment = taLeftJustify;
    int DepthShadow = 0;
    int DirectionShadow = sdDownRight;
    TColor colorHighlight = 0xFFFF00;
    QString Caption = QStringLiteral("Text");
    TFont Font{QStringLiteral("Arial"), 10, 0, clBlack};
    bool Transparent = true;
    TColor BackColor = clWhite;
    int BorderStyle = bsNone;
    QByteArray ImageData; // a defined property, written only when not empty

    void SetCursorForTest(int c) { m_cursor = c; }
    // A setter with a side effect, as the real setters have.
    void SetCaption(const QString& v);
    int sideEffects = 0;
    int loadedCalls = 0;
};

// Registers TGTestLabel as "TGPLabel" (once per process).
void RegisterTestObjects();

} // namespace orv::test
