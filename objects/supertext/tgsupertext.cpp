// Decorated text: its properties, setters, layout, menu, stream record and the properties
// command. Drawing, on the screen and on paper, is in tgsupertext_draw.cpp.
#include "objects/supertext/tgsupertext.h"

#include "core/win1252.h"
#include "surface/change.h"
#include "surface/registry.h"
#include "surface/streamprops.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace orv {

// The hooks are empty until user interface code sets them. EditProperties and ChooseBGColor do
// nothing without theirs, and ChooseFont falls back to the surface's ChooseFontEvent.
std::function<bool(TGSuperText& object, TGSuperText& sample, QString& lastTexturePath)>
    TGSuperText::PropertiesHook;
std::function<bool(TGSuperText& object, TFont& font)> TGSuperText::ChooseFontHook;
std::function<bool(TGSuperText& object, TColor& color)> TGSuperText::ChooseColorHook;

namespace {

// Text longer than a page could ever show is still measured; this bound keeps the layout
// arithmetic far from integer overflow.
constexpr int kMaxMetric = 1 << 24;

// A copy of a font that is not tied to any object's change notice.
TFont detachedCopy(const TFont& f)
{
    // With OnChange cleared, edits made to the copy, for example in a font dialog, run no object's
    // fontChanged.
    TFont copy = f;
    copy.OnChange = nullptr;
    return copy;
}

} // namespace

QPoint SuperTextShadowOffset(int depth, TShadowOrientation orientation)
{
    // The depth is applied along the direction: sdDownLeft with depth 4 gives (-4, 4). sdNone, and
    // any value outside the listed cases, gives no offset.
    switch (orientation) {
    case sdRight:
        return {depth, 0};
    case sdLeft:
        return {-depth, 0};
    case sdDownRight:
        return {depth, depth};
    case sdDownLeft:
        return {-depth, depth};
    case sdDown:
        return {0, depth};
    case sdNone:
        break;
    }
    return {0, 0};
}

TGSuperText::TGSuperText(QObject* owner) : TGSelfSizingControl(owner)
{
    // A new object's size; Loaded or a resize can change it.
    m_bounds = QRect(0, 0, 142, 33);
    // Every change to the font, including Assign and SetColor, reaches fontChanged, which lays out
    // again unless m_loading is set.
    m_font.OnChange = [this] { fontChanged(); };
}

// --- setters ------------------------------------------------------------------------------

void TGSuperText::recomputeShadowOffset()
{
    // A depth from a damaged document is held to what a page could show.
    const int depth = std::clamp(m_shadowDepth, -kMaxObjectCoordinate, kMaxObjectCoordinate);
    m_shadowOffset = SuperTextShadowOffset(depth, m_shadowOrientation);
}

void TGSuperText::SetShadowDepth(int v)
{
    if (v == m_shadowDepth)
        return;
    // The shadow setters lay out again because the offset moves the margin and the shadow
    // rectangle; the colour setters below only repaint.
    m_shadowDepth = v;
    recomputeShadowOffset();
    relayoutAndNotify(LastBounds());
}

void TGSuperText::SetShadowOrientation(TShadowOrientation v)
{
    if (v == m_shadowOrientation)
        return;
    m_shadowOrientation = v;
    recomputeShadowOffset();
    relayoutAndNotify(LastBounds());
}

void TGSuperText::SetShadowcolor(TColor v)
{
    if (v == m_shadowColor)
        return;
    m_shadowColor = v;
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetBorderStyle(TBorderStyle v)
{
    if (v == m_borderStyle)
        return;
    m_borderStyle = v;
    // The menu item exists only after Loaded has built the menu, so it may still be null here.
    if (m_borderItem)
        m_borderItem->setChecked(v == bsSingle);
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetControlTransparent(bool v)
{
    if (v == m_controlTransparent)
        return;
    m_controlTransparent = v;
    if (m_transparentItem)
        m_transparentItem->setChecked(v);
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetBGColor(TColor v)
{
    if (v == m_bgColor)
        return;
    m_bgColor = v;
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetCaption(const QString& v)
{
    if (v == m_caption)
        return;
    m_caption = v;
    // A sliver is sized around its caption.
    relayoutAndNotify(LastBounds());
}

void TGSuperText::fontChanged()
{
    // While m_loading is set, for example during the quiet font rename in Loaded, a font change
    // neither lays out nor notifies.
    if (m_loading)
        return;
    relayoutAndNotify(LastBounds());
}

void TGSuperText::gradientChanged()
{
    // The gradient bitmap is kept only for the gradient type, so other types just repaint.
    if (m_surfaceType == stGradientFill)
        RebuildGradientBitmap();
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetFillDirection(TFillDirection v)
{
    if (v == m_fillDirection)
        return;
    m_fillDirection = v;
    gradientChanged();
}

void TGSuperText::SetGradientToColor(TColor v)
{
    if (v == m_gradientToColor)
        return;
    m_gradientToColor = v;
    gradientChanged();
}

void TGSuperText::SetGradientFromColor(TColor v)
{
    if (v == m_gradientFromColor)
        return;
    m_gradientFromColor = v;
    gradientChanged();
}

void TGSuperText::SetImage(const TSuperTextBitmap& bitmap)
{
    if (bitmap == m_image)
        return;
    m_image = bitmap;
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetOutlineColor(TColor v)
{
    if (v == m_outlineColor)
        return;
    m_outlineColor = v;
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetOutlineStyle(TPenStyle v)
{
    if (v == m_outlineStyle)
        return;
    m_outlineStyle = v;
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetOutlineWidth(int v)
{
    if (v == m_outlineWidth)
        return;
    m_outlineWidth = v;
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetSurfaceType(TSurfaceType v)
{
    if (v == m_surfaceType)
        return;
    m_surfaceType = v;
    // Leaving the texture type drops the picture, and only the gradient type keeps a gradient
    // bitmap; every other type frees it.
    if (v != stBrushImage)
        m_image = TSuperTextBitmap();
    if (v == stGradientFill)
        RebuildGradientBitmap();
    else
        m_gradientBitmap = QImage();
    // Hollow letters without an outline would not show at all.
    if (v == stBrushTransparent && m_outlineStyle == psClear)
        m_outlineStyle = psSolid;
    Invalidate();
    NotifyChanged();
}

void TGSuperText::SetLastBitmapFileNameandPath(const QString& v)
{
    // Saved with the document, though nothing on the page shows it.
    if (v == m_lastBitmapPath)
        return;
    m_lastBitmapPath = v;
    NotifyChanged();
}

// --- layout -------------------------------------------------------------------------------

QFont TGSuperText::CanvasFont() const
{
    return ZoomedCanvasFont(m_font, Zoom());
}

TSuperTextLayout TGSuperText::computeLayout(bool resize) const
{
    // The shadow offset is scaled by the zoom and truncated toward zero: (3, 3) at zoom 1.5 gives
    // (4, 4), and (-3, 3) gives (-4, 4).
    QPoint s = m_shadowOffset;
    if (Zoom() != 1.0f)
        s = QPoint(int(std::trunc(s.x() * double(Zoom()))),
                   int(std::trunc(s.y() * double(Zoom()))));
    const QFontMetrics fm(CanvasFont());
    const int th = std::min(kMaxMetric, fm.ascent() + fm.descent());

    TSuperTextLayout out;
    // A shadow to the left or above pushes the text right or down by the same amount, so the
    // shadow stays inside the object: sdDownLeft with depth 4 gives a margin of (4, 0).
    out.Margin = QPoint(s.x() < 0 ? -s.x() : 0, s.y() < 0 ? -s.y() : 0);
    int width = Width();
    int height = Height();
    // Only when resizing: a width of 5 or less becomes the caption's width plus one space, and the
    // height is held to at least f. With a text height of 20 and a shadow of 4, f is 24; a
    // transparent borderless object 40 high shrinks to 28 (from 28.8), and one 20 high grows to
    // 24.
    if (resize) {
        if (width <= 5)
            width =
                std::clamp(fm.horizontalAdvance(DrawnCaption() + QLatin1Char(' ')), 0, kMaxMetric);
        const int f = std::abs(s.y()) + th;
        // A transparent borderless object shows nothing below its text: it hugs the text.
        if (height > 1.2 * f && m_controlTransparent && m_borderStyle == bsNone)
            height = int(std::trunc(1.2 * f));
        if (height < f)
            height = f;
    }
    out.Width = width;
    out.Height = height;
    // The text starts 5 px right of the margin and ends at the object's width; the shadow
    // rectangle is the same rectangle moved by the offset.
    const TRect text(out.Margin.x() + 5, out.Margin.y(), width, out.Margin.y() + th);
    out.TextRect = text;
    out.ShadowRect =
        TRect(text.Left + s.x(), text.Top + s.y(), text.Right + s.x(), text.Bottom + s.y());
    out.TextOrigin = QPoint(text.Left, text.Top);
    out.ShadowOrigin = QPoint(text.Left + s.x(), out.ShadowRect.Top);
    return out;
}

QSize TGSuperText::layOutText(bool resize)
{
    m_layout = computeLayout(resize);
    return QSize(m_layout.Width, m_layout.Height);
}

TSuperTextLayout TGSuperText::shownLayout() const
{
    // While the layout is marked dirty, the stored one may be stale, so a fresh one is computed at
    // the current size without resizing.
    return LayoutDirty() ? computeLayout(false) : m_layout;
}

QString TGSuperText::DrawnCaption() const
{
    // Symbols 128..159 chosen from a symbol font are stored as their Windows-1252 characters
    // (one byte in the document); the font draws them by their codes.
    static QHash<QString, bool> symbolFamilies;
    // Whether a family lists the Symbol writing system is asked of the font database once per
    // family name and cached for the life of the process.
    const QString family = m_font.Name();
    auto it = symbolFamilies.find(family);
    if (it == symbolFamilies.end())
        it = symbolFamilies.insert(
            family, QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol));
    return it.value() ? SymbolFontCodes(m_caption) : m_caption;
}

QString TGSuperText::VisibleCaption() const
{
    return visibleCaption(m_layout);
}

QString TGSuperText::visibleCaption(const TSuperTextLayout& layout) const
{
    // The room runs from whichever starts further right, the text or its shadow, to the object's
    // right edge.
    const int room = Width() - std::max(layout.TextRect.Left, layout.ShadowRect.Left);
    const QString caption = DrawnCaption();
    if (caption.isEmpty() || room <= 0)
        return {};
    const QFontMetrics fm(CanvasFont());
    if (fm.horizontalAdvance(caption) <= room)
        return caption;
    // Characters are dropped from the end until the rest fits. A caption far wider than the
    // object is first cut to what could fit at the narrowest character width, so a long text
    // does not cost one measurement per character.
    const int narrowest = std::max(1, fm.horizontalAdvance(QLatin1Char('.')) / 2);
    // At most room / narrowest + 2 characters are tried: with 100 px of room and a 4 px dot,
    // narrowest is 2, so at most 52.
    qsizetype n = std::min<qsizetype>(caption.size(), qsizetype(room / narrowest) + 2);
    while (n > 0) {
        // A cut on a low surrogate drops it together with the code unit before it; a cut on a lone
        // high surrogate drops one unit. The shorter text is measured again.
        if (caption.at(n - 1).isHighSurrogate() || caption.at(n - 1).isLowSurrogate()) {
            // A character made of two code units goes as a whole.
            n -= caption.at(n - 1).isLowSurrogate() && n >= 2 ? 2 : 1;
            if (n > 0 && fm.horizontalAdvance(caption.left(n)) <= room)
                break;
            continue;
        }
        if (fm.horizontalAdvance(caption.left(n)) <= room)
            break;
        --n;
    }
    return caption.left(n);
}

bool TGSuperText::FitToText()
{
    // Measured at zoom 1: a is the caption's width and b its height; c and e are the further right
    // and further down starts of the text and its shadow. With a = 100, b = 20, c = 5 and e = 0,
    // the object becomes 125 x 24. The result tells whether the bounds that were actually applied
    // hold the text.
    const QFontMetrics fm(ZoomedCanvasFont(m_font, 1.0f));
    const int a = std::clamp(fm.horizontalAdvance(DrawnCaption()), 0, kMaxMetric);
    const int b = std::min(kMaxMetric, fm.ascent() + fm.descent());
    CalcLayout();
    const int c = std::max(m_layout.TextRect.Left, m_layout.ShadowRect.Left);
    const int e = std::max(m_layout.TextRect.Top, m_layout.ShadowRect.Top);
    int width = int(std::trunc(c + 1.2 * a));
    int height = int(std::trunc(1.2 * (b + e)));
    if (height < b)
        height = int(std::trunc(1.5 * b));
    if (width < a)
        width = int(std::trunc(1.5 * a));
    SetBounds(Left(), Top(), width, height);
    Invalidate();
    return Height() >= b && Width() >= a;
}

void TGSuperText::CopyFrom(const TGSuperText& source)
{
    // Every property goes through its setter, so each one lays out, repaints and notifies as it
    // changes; the font's Assign runs fontChanged.
    SetCaption(source.m_caption);
    m_font.Assign(source.m_font);
    SetControlTransparent(source.m_controlTransparent);
    SetBGColor(source.m_bgColor);
    SetBorderStyle(source.m_borderStyle);
    SetGradientFromColor(source.m_gradientFromColor);
    SetFillDirection(source.m_fillDirection);
    SetGradientToColor(source.m_gradientToColor);
    SetImage(source.m_image);
    SetOutlineColor(source.m_outlineColor);
    SetOutlineStyle(source.m_outlineStyle);
    SetOutlineWidth(source.m_outlineWidth);
    SetShadowcolor(source.m_shadowColor);
    SetShadowDepth(source.m_shadowDepth);
    SetShadowOrientation(source.m_shadowOrientation);
    // The picture is set before the type: any type but a texture drops it again.
    SetSurfaceType(source.m_surfaceType);
    // The source's size is taken, but the object keeps its own position.
    SetBounds(Left(), Top(), source.Width(), source.Height());
}

// --- page object protocol -----------------------------------------------------------------

void TGSuperText::BoundsChanged()
{
    // The base class updates the bounds first; the gradient is rebuilt only when its bitmap no
    // longer matches the new size.
    TGSelfSizingControl::BoundsChanged();
    // The gradient covers the object exactly.
    if (m_surfaceType == stGradientFill && m_gradientBitmap.size() != QSize(Width(), Height()))
        RebuildGradientBitmap();
}

void TGSuperText::PopupOpening()
{
    if (m_borderItem)
        m_borderItem->setChecked(m_borderStyle == bsSingle);
    if (m_transparentItem)
        m_transparentItem->setChecked(m_controlTransparent);
}

void TGSuperText::ApplyFont(const TFont& font)
{
    // The font's change notice lays the object out, repaints and notifies.
    if (!(font == m_font))
        m_font.Assign(font);
}

void TGSuperText::ChooseFont()
{
    // The dialog edits a detached copy, so the object changes only after OK with a different font.
    TFont font = detachedCopy(m_font);
    bool ok = false;
    if (ChooseFontHook)
        ok = ChooseFontHook(*this, font);
    else if (Surface() && Surface()->ChooseFontEvent)
        ok = Surface()->ChooseFontEvent(font);
    // OK without a change changes nothing.
    if (!ok || font == m_font)
        return;
    // The change object is constructed before the font is assigned and lives until the method
    // returns, so the assignment falls inside one named history step.
    DocumentChange change(*this, QStringLiteral("Font"));
    m_font.Assign(font);
}

void TGSuperText::ChooseBGColor()
{
    TColor color = m_bgColor;
    // Without a hook, or when the dialog is cancelled, nothing changes.
    if (!ChooseColorHook || !ChooseColorHook(*this, color))
        return;
    DocumentChange change(*this, QStringLiteral("Background Color"));
    SetBGColor(color);
    // Choosing a colour also makes the object opaque, so the colour shows.
    SetControlTransparent(false);
}

// Takes everything the properties dialog edits, and only that: background, transparency, border
// and size stay the object's own. The picture is set before the surface type, which drops it for
// any type but a texture.
void TGSuperText::takeSettingsFrom(const TGSuperText& sample, const QString& lastTexturePath)
{
    SetGradientFromColor(sample.m_gradientFromColor);
    SetFillDirection(sample.m_fillDirection);
    SetGradientToColor(sample.m_gradientToColor);
    SetImage(sample.m_image);
    SetOutlineColor(sample.m_outlineColor);
    SetOutlineStyle(sample.m_outlineStyle);
    SetOutlineWidth(sample.m_outlineWidth);
    SetShadowcolor(sample.m_shadowColor);
    SetShadowDepth(sample.m_shadowDepth);
    SetShadowOrientation(sample.m_shadowOrientation);
    SetSurfaceType(sample.m_surfaceType);
    SetLastBitmapFileNameandPath(lastTexturePath);
    // The font's colour is set first, then the rest of the font through ApplyFont.
    m_font.SetColor(sample.m_font.Color());
    ApplyFont(sample.m_font);
    SetCaption(sample.m_caption);
}

void TGSuperText::EditProperties()
{
    if (!PropertiesHook)
        return;
    // The dialog works on a sample at zoom 1; background, transparency, border and size stay
    // the object's own.
    TGSuperText sample;
    // The sample copies the whole object, and its size is then set to the object's unzoomed size
    // with a position of 0, 0.
    sample.CopyFrom(*this);
    const QRect unzoomed = UnzoomedBounds();
    sample.SetBounds(0, 0, unzoomed.width(), unzoomed.height());
    QString lastTexturePath = m_lastBitmapPath;
    // The dialog may change the sample and the texture path; when it returns false, the object is
    // left untouched.
    if (!PropertiesHook(*this, sample, lastTexturePath))
        return;
    DocumentChange change(*this, QStringLiteral("SuperText Properties"));
    takeSettingsFrom(sample, lastTexturePath);
}

void TGSuperText::PrepareToolObject(TGBasePanel& surface)
{
    // A new object made with the tool starts opaque and white, with a single border.
    SetBorderStyle(bsSingle);
    SetControlTransparent(false);
    SetBGColor(clWhite);
    TGGraphicControl::PrepareToolObject(surface);
}

void TGSuperText::EditNewObject()
{
    EditProperties();
}

void TGSuperText::Loaded()
{
    // A record may name no font (an empty name is not written, so it would read back as a new
    // object's Times New Roman): take that now, quietly, so the object writes what it shows.
    if (m_font.Name().isEmpty()) {
        // The previous m_loading is restored afterwards, so a caller that was already loading
        // stays loading.
        const bool loading = m_loading;
        m_loading = true;
        m_font.SetName(QStringLiteral("Times New Roman"));
        m_loading = loading;
    }
    // Whether the menu existed before the base Loaded ran: if it did, this object was already set
    // up once, so it is neither laid out as read nor given its menu items again.
    const bool built = ObjectMenu() != nullptr;
    TGGraphicControl::Loaded();
    recomputeShadowOffset();
    // An object read from a document (or pasted, cloned) keeps the size it was stored with;
    // it is sized around its text again only when something it shows changes.
    if (!built)
        layOutAsRead();
    if (m_surfaceType == stGradientFill)
        RebuildGradientBitmap();
    TPopupMenu* menu = ObjectMenu();
    if (built || !menu)
        return;
    // Each item is one step of the document's history.
    menu->AddSeparator();
    menu->Add(QStringLiteral("Font"), [this] { ChooseFont(); });
    m_transparentItem = menu->Add(QStringLiteral("Transparent"), [this] {
        DocumentChange change(*this, QStringLiteral("Transparent"));
        SetControlTransparent(!m_controlTransparent);
    });
    menu->Add(QStringLiteral("Background Color"), [this] { ChooseBGColor(); });
    m_borderItem = menu->Add(QStringLiteral("Border"), [this] {
        DocumentChange change(*this, QStringLiteral("Border"));
        SetBorderStyle(m_borderStyle == bsNone ? bsSingle : bsNone);
    });
    menu->Add(QStringLiteral("Properties"), [this] { EditProperties(); });
    m_transparentItem->setCheckable(true);
    m_borderItem->setCheckable(true);
    // Ticks the two checkable items to match the current border and transparency.
    PopupOpening();
}

void TGSuperText::StateRestored()
{
    // Restoring state writes the fields directly, so everything derived from them is rebuilt here:
    // the shadow offset, the layout, the gradient bitmap and the menu ticks.
    TGGraphicControl::StateRestored();
    recomputeShadowOffset();
    layOutAsRestored();
    if (m_surfaceType == stGradientFill)
        RebuildGradientBitmap();
    else
        m_gradientBitmap = QImage();
    PopupOpening();
    Invalidate();
}

const TStreamProperties& TGSuperText::StreamProperties() const
{
    using C = TGSuperText;
    // Built once and shared by all objects. The setters write fields directly, without notices,
    // and only the shadow setters recompute the offset; Loaded and StateRestored rebuild
    // everything else. Enumerations travel as integers cast from and to their enum type.
    // "Image.Data" passes through TSuperTextBitmap::FromData, which can throw on a length
    // mismatch.
    static const TStreamProperties list =
        TPropertyListBuilder<C>(WithCheckedBounds(TGGraphicControl::StreamProperties()))
            .integer(
                "ShadowDepth", [](const C& o) { return qint32(o.m_shadowDepth); },
                [](C& o, qint32 v) {
                    o.m_shadowDepth = v;
                    o.recomputeShadowOffset();
                },
                0)
            .enumeration(
                "ShadowOrientation",
                {"sdNone", "sdRight", "sdLeft", "sdDownRight", "sdDownLeft", "sdDown"},
                [](const C& o) { return qint32(o.m_shadowOrientation); },
                [](C& o, qint32 v) {
                    o.m_shadowOrientation = TShadowOrientation(v);
                    o.recomputeShadowOffset();
                },
                sdDownRight)
            .color(
                "Shadowcolor", [](const C& o) { return o.m_shadowColor; },
                [](C& o, TColor v) { o.m_shadowColor = v; }, clGray)
            .enumeration(
                "BorderStyle", {"bsNone", "bsSingle"},
                [](const C& o) { return qint32(o.m_borderStyle); },
                [](C& o, qint32 v) { o.m_borderStyle = TBorderStyle(v); })
            .boolean(
                "ControlTransparent", [](const C& o) { return o.m_controlTransparent; },
                [](C& o, bool v) { o.m_controlTransparent = v; })
            .color(
                "BGColor", [](const C& o) { return o.m_bgColor; },
                [](C& o, TColor v) { o.m_bgColor = v; })
            // Written even when empty: a new object's caption is "Text".
            .string(
                "Caption", [](const C& o) { return o.m_caption; },
                [](C& o, const QString& v) { o.m_caption = v; }, TEmptyString::Written)
            .font(
                "Font", [](const C& o) -> const TFont& { return o.m_font; },
                [](C& o) -> TFont& { return o.m_font; })
            .enumeration(
                "FillDirection", {"gdUp", "gdDown", "gdLeft", "gdRight"},
                [](const C& o) { return qint32(o.m_fillDirection); },
                [](C& o, qint32 v) { o.m_fillDirection = TFillDirection(v); })
            .color(
                "GradientToColor", [](const C& o) { return o.m_gradientToColor; },
                [](C& o, TColor v) { o.m_gradientToColor = v; })
            .color(
                "GradientFromColor", [](const C& o) { return o.m_gradientFromColor; },
                [](C& o, TColor v) { o.m_gradientFromColor = v; })
            .binary(
                "Image.Data", [](const C& o) { return o.m_image.Data(); },
                [](C& o, const QByteArray& v) { o.m_image = TSuperTextBitmap::FromData(v); },
                TPropertyKind::Bitmap)
            .color(
                "OutlineColor", [](const C& o) { return o.m_outlineColor; },
                [](C& o, TColor v) { o.m_outlineColor = v; })
            .enumeration(
                "OutlineStyle",
                {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                 "psInsideFrame"},
                [](const C& o) { return qint32(o.m_outlineStyle); },
                [](C& o, qint32 v) { o.m_outlineStyle = TPenStyle(v); })
            .integer(
                "OutlineWidth", [](const C& o) { return qint32(o.m_outlineWidth); },
                [](C& o, qint32 v) { o.m_outlineWidth = v; })
            .enumeration(
                "SurfaceType", {"stNormal", "stBrushTransparent", "stBrushImage", "stGradientFill"},
                [](const C& o) { return qint32(o.m_surfaceType); },
                [](C& o, qint32 v) { o.m_surfaceType = TSurfaceType(v); })
            .string(
                "LastBitmapFileNameandPath", [](const C& o) { return o.m_lastBitmapPath; },
                [](C& o, const QString& v) { o.m_lastBitmapPath = v; })
            .build();
    return list;
}

void RegisterSuperTextClasses()
{
    // One factory serves both purposes: under the class name, it creates the objects read from
    // documents, and under psSuperText, it creates the objects made with the tool.
    const ObjectFactory factory = [](QObject* owner) -> TGGraphicControl* {
        return new TGSuperText(owner);
    };
    RegisterObjectClass(QByteArrayLiteral("TGSuperText"), factory);
    RegisterToolFactory(psSuperText, factory);
}

} // namespace orv
