#pragma once
// Decorated text: one line of large text whose letters are filled with a colour, a tiled
// picture or a colour gradient, or left hollow, with an optional outline and a solid drop
// shadow, on a transparent or coloured background with an optional border. The letter shapes
// act as a clipping path: the fill covers the whole object but shows only inside the glyphs.
#include "core/colors.h"
#include "core/font.h"
#include "objects/label/labeltypes.h"
#include "objects/label/selfsizing.h"
#include "objects/supertext/supertextbitmap.h"
#include "surface/geometry.h"

#include <QAction>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

namespace orv {

class Canvas;
struct CanvasPlace;

// The direction of the shadow: the same values as a label's shadow direction.
using TShadowOrientation = TShadowDirection;
// Where a gradient starts: gdRight runs from the "from" colour on the left to the "to" colour
// on the right, gdDown from the top; gdLeft and gdUp run the other way.
enum TFillDirection : unsigned char { gdUp, gdDown, gdLeft, gdRight };
// How the letters are filled: their font colour, nothing (hollow), the tiled picture, or the
// gradient.
enum TSurfaceType : unsigned char { stNormal, stBrushTransparent, stBrushImage, stGradientFill };
// The outline pen's style; psClear draws no outline.
enum TPenStyle : unsigned char {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};

// The offset of a shadow of depth d in a direction, in pixels.
QPoint SuperTextShadowOffset(int depth, TShadowOrientation orientation);
// The colour of band i (0..255) of the 256 bands of a gradient in a direction, as RGB.
TColor GradientBandColor(TColor from, TColor to, TFillDirection direction, int band);
// The gradient of the given size: 256 bands of solid colour across it (columns for gdLeft and
// gdRight, rows for gdUp and gdDown). A null image for an empty size.
QImage RenderGradient(QSize size, TColor from, TColor to, TFillDirection direction);

// Where the letters and their shadow go inside the object, and the size the object takes
// around them.
struct TSuperTextLayout
{
    QPoint Margin;
    QPoint TextOrigin;
    QPoint ShadowOrigin;
    TRect ShadowRect;
    TRect TextRect;
    int Width = 0;
    int Height = 0;
};

class TGSuperText : public TGSelfSizingControl
{
    Q_OBJECT
public:
    explicit TGSuperText(QObject* owner = nullptr);

    QByteArray ClassName() const override { return QByteArrayLiteral("TGSuperText"); }

    // --- published properties, in stream order -------------------------------------------
    // Pixels at zoom 1.
    int ShadowDepth() const { return m_shadowDepth; }
    void SetShadowDepth(int v);
    TShadowOrientation ShadowOrientation() const { return m_shadowOrientation; }
    void SetShadowOrientation(TShadowOrientation v);
    TColor Shadowcolor() const { return m_shadowColor; }
    void SetShadowcolor(TColor v);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle v);
    bool ControlTransparent() const { return m_controlTransparent; }
    void SetControlTransparent(bool v);
    TColor BGColor() const { return m_bgColor; }
    void SetBGColor(TColor v);
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    // The letters' font; its colour fills them for stNormal. A change lays out again,
    // repaints and notifies.
    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }
    TFillDirection FillDirection() const { return m_fillDirection; }
    void SetFillDirection(TFillDirection v);
    TColor GradientToColor() const { return m_gradientToColor; }
    void SetGradientToColor(TColor v);
    TColor GradientFromColor() const { return m_gradientFromColor; }
    void SetGradientFromColor(TColor v);
    // The picture tiled into the letters for stBrushImage; empty (0 x 0) when none.
    const TSuperTextBitmap& Image() const { return m_image; }
    // Takes a copy of the bitmap; an empty one clears the picture.
    void SetImage(const TSuperTextBitmap& bitmap);
    TColor OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(TColor v);
    TPenStyle OutlineStyle() const { return m_outlineStyle; }
    void SetOutlineStyle(TPenStyle v);
    // Pixels at zoom 1.
    int OutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(int v);
    TSurfaceType SurfaceType() const { return m_surfaceType; }
    // Any type but stBrushImage discards the picture; stBrushTransparent with no outline gets
    // a solid one, so that hollow letters stay visible.
    void SetSurfaceType(TSurfaceType v);
    const QString& LastBitmapFileNameandPath() const { return m_lastBitmapPath; }
    void SetLastBitmapFileNameandPath(const QString& v);

    // --- derived state ----------------------------------------------------------------------
    const QImage& GradientBitmap() const { return m_gradientBitmap; }
    QPoint Margin() const { return m_layout.Margin; }
    QPoint TextOrigin() const { return m_layout.TextOrigin; }
    QPoint ShadowOrigin() const { return m_layout.ShadowOrigin; }
    QPoint ShadowOffset() const { return m_shadowOffset; }
    TRect ShadowRect() const { return m_layout.ShadowRect; }
    TRect TextRect() const { return m_layout.TextRect; }
    // The font the object lays out and paints with at its zoom.
    QFont CanvasFont() const;
    // Renders the gradient at the object's size.
    void RebuildGradientBitmap();
    // The caption cut, character by character from its end, to what fits beside the text's
    // left edge; empty when not even one character fits. Uses the last layout.
    QString VisibleCaption() const;
    // The caption as the font draws it (a symbol font by its byte codes).
    QString DrawnCaption() const;
    // Sizes the object around its caption (the properties dialog's sample uses it); true
    // when the caption then fits.
    bool FitToText();
    // Takes every setting of another decorated text, its size included, through the setters.
    void CopyFrom(const TGSuperText& source);

    // --- page object protocol -------------------------------------------------------------
    // Also makes the gradient for the new size.
    void BoundsChanged() override;
    void PopupOpening() override;
    void ApplyFont(const TFont& font) override;
    // Draw at the object's place, then the selection marks.
    void Paint(QPainter& painter) override;
    // The same drawing on a paper canvas: the page must be at zoom 1.
    void PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches) override;
    void Loaded() override;
    void StateRestored() override;
    void PrepareToolObject(TGBasePanel& surface) override;
    void EditNewObject() override;
    const TStreamProperties& StreamProperties() const override;

    // The object's drawing on screen in its own pixels ((0, 0) is its top-left corner) on any
    // painter. Drawing changes nothing in the object.
    void Draw(QPainter& painter) const;

    // The "Font" command: the font dialog on the object's font.
    void ChooseFont();
    // The "Background Color" command.
    void ChooseBGColor();
    // The "Properties" command and the step after placing with the tool: the properties dialog
    // on a sample copy, whose settings come back on OK as one step of the document's history.
    void EditProperties();

    // The dialogs, installed by the user interface at start-up; each returns true when the
    // user confirmed. The properties dialog edits `sample` (a copy of the object made with
    // CopyFrom) and the picture file name; on OK the object takes them back.
    static std::function<bool(TGSuperText& object, TGSuperText& sample, QString& lastTexturePath)>
        PropertiesHook;
    static std::function<bool(TGSuperText& object, TFont& font)> ChooseFontHook;
    static std::function<bool(TGSuperText& object, TColor& color)> ChooseColorHook;

    QAction* BorderMenuItem() const { return m_borderItem; }
    QAction* TransparentMenuItem() const { return m_transparentItem; }

private:
    // The layout inside the current bounds; with `resize`, around the size the object takes.
    TSuperTextLayout computeLayout(bool resize) const;
    QSize layOutText(bool resize) override;
    // The layout drawing and printing use: the last one, or while none is valid one made from
    // the current bounds for this drawing only.
    TSuperTextLayout shownLayout() const;
    QString visibleCaption(const TSuperTextLayout& layout) const;
    void fontChanged();
    void recomputeShadowOffset();
    void gradientChanged();
    // The object's drawing on the screen and on paper; changes nothing.
    void draw(Canvas& canvas, const CanvasPlace& place) const;
    void takeSettingsFrom(const TGSuperText& sample, const QString& lastTexturePath);

    int m_shadowDepth = 0;
    TShadowOrientation m_shadowOrientation = sdDownRight;
    TColor m_shadowColor = clGray;
    TBorderStyle m_borderStyle = bsNone;
    bool m_controlTransparent = true;
    TColor m_bgColor = clWhite;
    QString m_caption = QStringLiteral("Text");
    TFont m_font{QStringLiteral("Times New Roman"), 48, 0, clBlack};
    TFillDirection m_fillDirection = gdRight;
    TColor m_gradientToColor = clYellow;
    TColor m_gradientFromColor = clBlue;
    TSuperTextBitmap m_image;
    TColor m_outlineColor = clBlack;
    TPenStyle m_outlineStyle = psSolid;
    int m_outlineWidth = 1;
    TSurfaceType m_surfaceType = stGradientFill;
    QString m_lastBitmapPath;

    QImage m_gradientBitmap;
    QPoint m_shadowOffset;
    TSuperTextLayout m_layout;
    QAction* m_borderItem = nullptr;
    QAction* m_transparentItem = nullptr;
};

// Registers "TGSuperText" with the object stream and as the object of the decorated-text tool.
void RegisterSuperTextClasses();

} // namespace orv
