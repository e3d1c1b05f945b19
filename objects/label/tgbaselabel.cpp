#include "objects/label/tgbaselabel.h"

#include "canvas/canvas.h"
#include "surface/streamprops.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

std::function<bool(TGBaseLabel& label, TFont& font)> TGBaseLabel::ChooseFontHook;
std::function<bool(TGBaseLabel& label)> TGBaseLabel::Edit3DEffectsHook;
std::function<bool(TGBaseLabel& label, TColor& color)> TGBaseLabel::ChooseColorHook;

namespace {

// Text longer than a page could ever show is still measured; these bounds keep the layout
// arithmetic far from integer overflow.
constexpr int kMaxMetric = 1 << 24;

bool validAngle(int a)
{
    return a == 0 || a == 90 || a == 180 || a == 270;
}

// A copy of a font that is not tied to any object's change notice.
TFont detachedCopy(const TFont& f)
{
    TFont copy = f;
    copy.OnChange = nullptr;
    return copy;
}

} // namespace

TGBaseLabel::TGBaseLabel(QObject* owner) : TGSelfSizingControl(owner)
{
    m_bounds = QRect(0, 0, 142, 33);
    m_font.OnChange = [this] { fontChanged(); };
}

// --- setters ------------------------------------------------------------------------------

void TGBaseLabel::SetAlignment(TAlignment v)
{
    if (v == m_alignment)
        return;
    m_alignment = v;
    relayoutAndNotify(LastBounds());
}

void TGBaseLabel::SetDepthHighlight(int v)
{
    if (v == m_depthHighlight)
        return;
    m_depthHighlight = v;
    recomputeHighlightOffset();
    relayoutAndNotify(LastBounds());
}

void TGBaseLabel::SetDirectionHighlight(THighlightDirection v)
{
    if (v == m_directionHighlight)
        return;
    m_directionHighlight = v;
    recomputeHighlightOffset();
    relayoutAndNotify(LastBounds());
}

void TGBaseLabel::SetDepthShadow(int v)
{
    if (v == m_depthShadow)
        return;
    m_depthShadow = v;
    recomputeShadowOffset();
    relayoutAndNotify(LastBounds());
}

void TGBaseLabel::SetDirectionShadow(TShadowDirection v)
{
    if (v == m_directionShadow)
        return;
    m_directionShadow = v;
    recomputeShadowOffset();
    relayoutAndNotify(LastBounds());
}

void TGBaseLabel::SetcolorHighlight(TColor v)
{
    if (v == m_colorHighlight)
        return;
    m_colorHighlight = v;
    Invalidate();
    NotifyChanged();
}

void TGBaseLabel::SetcolorShadow(TColor v)
{
    if (v == m_colorShadow)
        return;
    m_colorShadow = v;
    Invalidate();
    NotifyChanged();
}

void TGBaseLabel::SetAngle(int a)
{
    if (!validAngle(a) || a == m_angle)
        return;
    const int oldWidth = Width();
    const int oldHeight = Height();
    const TRect announced = LastBounds();
    m_angle = a;
    // Only unturned text is aligned.
    if (a != 0)
        m_alignment = taLeftJustify;
    const bool upright = a == 0 || a == 180;
    if ((upright && oldWidth < oldHeight) || (!upright && oldHeight < oldWidth))
        SetBounds(Left(), Top(), oldHeight, oldWidth);
    // A half turn keeps the size: the notice tells the document it changed.
    relayoutAndNotify(announced);
}

void TGBaseLabel::storeAngle(int a)
{
    // A stored angle is taken as it is (the stored size already fits it); values the label
    // cannot draw are dropped.
    if (validAngle(a))
        m_angle = a;
}

void TGBaseLabel::SetCaption(const QString& v)
{
    if (v == m_caption)
        return;
    m_caption = v;
    relayoutAndNotify(LastBounds());
}

void TGBaseLabel::fontChanged()
{
    if (m_loading)
        return;
    // Laid out at once, so the copies are never clipped to an old font's line.
    relayoutAndNotify(LastBounds());
}

void TGBaseLabel::SetTransparent(bool v)
{
    if (v == m_transparent)
        return;
    m_transparent = v;
    if (m_transparentItem)
        m_transparentItem->setChecked(v);
    Invalidate();
    NotifyChanged();
}

void TGBaseLabel::SetBackColor(TColor v)
{
    if (v == m_backColor)
        return;
    m_backColor = v;
    Invalidate();
    NotifyChanged();
}

void TGBaseLabel::SetBorderStyle(TBorderStyle v)
{
    if (v == m_borderStyle)
        return;
    m_borderStyle = v;
    Invalidate();
    NotifyChanged();
}

void TGBaseLabel::recomputeShadowOffset()
{
    m_shadowOffset = ShadowOffsetFor(m_depthShadow, m_directionShadow);
}

void TGBaseLabel::recomputeHighlightOffset()
{
    m_highlightOffset = HighlightOffsetFor(m_depthHighlight, m_directionHighlight);
}

// --- layout and drawing -------------------------------------------------------------------

QFont TGBaseLabel::CanvasFont() const
{
    return ZoomedCanvasFont(m_font, Zoom());
}

TLabelLayout TGBaseLabel::computeLayout() const
{
    const QFont font = CanvasFont();
    const QFontMetrics fm(font);
    const int cell = fm.ascent() + fm.descent();
    const int internalLeading = std::max(0, cell - font.pixelSize());
    const int externalLeading = std::max(0, fm.leading());

    TLabelLayoutInput in;
    in.Width = Width();
    in.Height = Height();
    in.Angle = m_angle;
    in.Alignment = m_alignment;
    in.ShadowOffset = m_shadowOffset;
    in.HighlightOffset = m_highlightOffset;
    in.LineHeight = std::min(kMaxMetric, cell + internalLeading + externalLeading);
    in.TextWidth = std::clamp(fm.horizontalAdvance(m_caption + QLatin1Char(' ')), 0, kMaxMetric);
    return ComputeLabelLayout(in);
}

QSize TGBaseLabel::layOutText(bool)
{
    m_layout = computeLayout();
    return QSize(m_layout.Width, m_layout.Height);
}

TLabelLayout TGBaseLabel::shownLayout() const
{
    return LayoutDirty() ? computeLayout() : m_layout;
}

void TGBaseLabel::FitToText()
{
    if (m_angle != 0)
        return;
    const TRect& t = m_layout.TextRect;
    const TRect& s = m_layout.ShadowRect;
    const TRect& h = m_layout.HighlightRect;
    const int x0 = std::max({t.Left, s.Left, h.Left});
    const int y0 = std::max({t.Top, s.Top, h.Top});
    const QFontMetrics fm(CanvasFont());
    const int wantWidth = x0 + fm.horizontalAdvance(m_caption + QStringLiteral("     "));
    const int wantHeight = y0 + fm.ascent() + fm.descent();
    const int width = std::max(Width(), wantWidth);
    const int height = std::max(Height(), wantHeight);
    if (width != Width() || height != Height())
        SetBounds(Left(), Top(), width, height);
    layOut(true);
    Invalidate();
}

void TGBaseLabel::draw(Canvas& canvas, const CanvasPlace& place) const
{
    const TLabelLayout layout = shownLayout();
    const QRect box = place.Rect(0, 0, Width(), Height());
    if (!m_transparent)
        canvas.Fill(box, m_backColor);
    // Paper shows each copy 0.03 inch further to the left and up than its rectangle, so that
    // glyphs reaching out of their cell at the printer's resolution are not cut.
    const double widen = canvas.OnPaper() ? 0.03 * kPagePPI : 0;
    auto copy = [&](TColor color, QPoint origin, const TRect& clip) {
        canvas.SetFont(m_font, Zoom(), color);
        canvas.ClippedText(place.Rect(clip.Left - widen, clip.Top - widen, clip.Right, clip.Bottom),
                           place.At(origin), m_angle, m_caption);
    };
    // A copy without an offset lies right under the text, where it would only tint the
    // text's smoothed edges.
    if (!m_shadowOffset.isNull())
        copy(m_colorShadow, layout.ShadowOrigin, layout.ShadowRect);
    if (!m_highlightOffset.isNull())
        copy(m_colorHighlight, layout.HighlightOrigin, layout.HighlightRect);
    copy(m_font.Color(), layout.TextOrigin, layout.TextRect);
    if (m_borderStyle == bsSingle)
        canvas.Frame(box);
}

void TGBaseLabel::Paint(QPainter& painter)
{
    if (Parent() && Parent()->PaintSuspended)
        return;
    painter.save();
    ScreenCanvas canvas(&painter, Zoom());
    draw(canvas, ScreenPlace(QPoint(Left(), Top())));
    painter.restore();
    DrawHandles(painter);
}

void TGBaseLabel::PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches)
{
    if (!report)
        return;
    PaperCanvas canvas(*report);
    draw(canvas, PaperPlace(*report, QPoint(Left(), Top()), offsetXInches, offsetYInches));
}

// --- page object protocol -----------------------------------------------------------------

void TGBaseLabel::ApplyFont(const TFont& font)
{
    // The font's change notice lays the label out, repaints and notifies.
    if (!(font == m_font))
        m_font.Assign(font);
}

void TGBaseLabel::ChooseFont()
{
    TFont font = detachedCopy(m_font);
    bool ok = false;
    if (ChooseFontHook)
        ok = ChooseFontHook(*this, font);
    else if (Surface() && Surface()->ChooseFontEvent)
        ok = Surface()->ChooseFontEvent(font);
    // OK without a change changes nothing.
    if (!ok || font == m_font)
        return;
    m_font.Assign(font);
}

void TGBaseLabel::Edit3DEffects()
{
    if (Edit3DEffectsHook)
        Edit3DEffectsHook(*this);
}

void TGBaseLabel::ChooseBackColor()
{
    TColor color = m_backColor;
    if (!ChooseColorHook || !ChooseColorHook(*this, color))
        return;
    SetBackColor(color);
    SetTransparent(false);
}

void TGBaseLabel::PopupOpening()
{
    if (m_borderItem)
        m_borderItem->setChecked(m_borderStyle == bsSingle);
    if (m_leftItem)
        m_leftItem->setChecked(m_alignment == taLeftJustify);
    if (m_rightItem)
        m_rightItem->setChecked(m_alignment == taRightJustify);
    if (m_centerItem)
        m_centerItem->setChecked(m_alignment == taCenter);
    if (m_transparentItem)
        m_transparentItem->setChecked(m_transparent);
}

void TGBaseLabel::StateRestored()
{
    TGGraphicControl::StateRestored();
    layOutAsRestored();
    PopupOpening();
}

TPopupMenu* TGBaseLabel::AddSubMenu(TPopupMenu* menu, const QString& caption)
{
    auto* sub = new TPopupMenu(this);
    sub->OnPopup = [this] { PopupOpening(); };
    // "Undo Rotation", not "Undo 90 Degrees".
    RecordCommands(sub, caption);
    // The submenu opens where the menu was used, once the menu that holds the opener has
    // closed (a view must not be asked for a new menu from inside the old one's command).
    menu->AddSubMenu(caption, sub, [this, sub] {
        QMetaObject::invokeMethod(
            this,
            [this, sub] {
                if (TGBasePanel* surface = Surface())
                    surface->PopupMenuAt(sub, surface->MousePos());
            },
            Qt::QueuedConnection);
    });
    return sub;
}

void TGBaseLabel::Loaded()
{
    // A record may name no font, or an empty one: a label draws such a font as Arial, so it
    // takes Arial now, quietly, and writes what it shows.
    if (m_font.Name().isEmpty()) {
        const bool loading = m_loading;
        m_loading = true;
        m_font.SetName(QStringLiteral("Arial"));
        m_loading = loading;
    }
    // The menu is built once; a second Loaded leaves it as it is.
    const bool built = ObjectMenu() != nullptr;
    // A label read from a document (or pasted, cloned) keeps the size it was stored with; it
    // is sized around its text again only when something it shows changes.
    if (!built)
        layOutAsRead();
    TGGraphicControl::Loaded();
    TPopupMenu* menu = ObjectMenu();
    if (built || !menu)
        return;
    menu->AddSeparator();
    menu->Add(QStringLiteral("Font"), [this] { ChooseFont(); });
    m_effectsItem = menu->Add(QStringLiteral("3D Effects"), [this] { Edit3DEffects(); });
    m_alignmentMenu = AddSubMenu(menu, QStringLiteral("Alignment"));
    auto align = [this](TAlignment a) { return [this, a] { SetAlignment(a); }; };
    m_leftItem = m_alignmentMenu->Add(QStringLiteral("Left"), align(taLeftJustify));
    m_centerItem = m_alignmentMenu->Add(QStringLiteral("Center"), align(taCenter));
    m_rightItem = m_alignmentMenu->Add(QStringLiteral("Right"), align(taRightJustify));
    m_transparentItem =
        menu->Add(QStringLiteral("Transparent"), [this] { SetTransparent(!m_transparent); });
    m_backColorItem = menu->Add(QStringLiteral("Background Color"), [this] { ChooseBackColor(); });
    m_borderItem = menu->Add(QStringLiteral("Border"), [this] {
        SetBorderStyle(m_borderStyle == bsNone ? bsSingle : bsNone);
    });
    for (QAction* a : {m_leftItem, m_centerItem, m_rightItem, m_transparentItem, m_borderItem})
        a->setCheckable(true);
    PopupOpening();

    // The base menu's OnPopup runs PopupOpening, which sets the check marks.
}

const TStreamProperties& TGBaseLabel::StreamProperties() const
{
    using C = TGBaseLabel;
    static const TStreamProperties list =
        TPropertyListBuilder<C>(WithCheckedBounds(TGGraphicControl::StreamProperties()))
            .enumeration(
                "Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                [](const C& o) { return qint32(o.m_alignment); },
                [](C& o, qint32 v) { o.m_alignment = TAlignment(v); }, taLeftJustify)
            .integer(
                "DepthHighlight", [](const C& o) { return qint32(o.m_depthHighlight); },
                [](C& o, qint32 v) {
                    o.m_depthHighlight = v;
                    o.recomputeHighlightOffset();
                },
                0)
            .integer(
                "DepthShadow", [](const C& o) { return qint32(o.m_depthShadow); },
                [](C& o, qint32 v) {
                    o.m_depthShadow = v;
                    o.recomputeShadowOffset();
                },
                0)
            .enumeration(
                "DirectionHighlight",
                {"hdNone", "hdright", "hdLeft", "hdUpRight", "hdUpLeft", "hdUp"},
                [](const C& o) { return qint32(o.m_directionHighlight); },
                [](C& o, qint32 v) {
                    o.m_directionHighlight = THighlightDirection(v);
                    o.recomputeHighlightOffset();
                },
                hdUpLeft)
            .enumeration(
                "DirectionShadow",
                {"sdNone", "sdRight", "sdLeft", "sdDownRight", "sdDownLeft", "sdDown"},
                [](const C& o) { return qint32(o.m_directionShadow); },
                [](C& o, qint32 v) {
                    o.m_directionShadow = TShadowDirection(v);
                    o.recomputeShadowOffset();
                },
                sdDownRight)
            .color(
                "colorHighlight", [](const C& o) { return o.m_colorHighlight; },
                [](C& o, TColor v) { o.m_colorHighlight = v; }, clAqua)
            .color(
                "colorShadow", [](const C& o) { return o.m_colorShadow; },
                [](C& o, TColor v) { o.m_colorShadow = v; }, clGray)
            .integer(
                "Angle", [](const C& o) { return qint32(o.m_angle); },
                [](C& o, qint32 v) { o.storeAngle(v); }, 0)
            // Written even when empty: a new label's caption is "Text", so leaving an empty
            // caption out would bring it back as "Text".
            .custom(TStreamProperty{
                .name = "Caption",
                .isDefault = {},
                .write =
                    [](TStreamWriter& w, const TGGraphicControl& o) {
                        w.writeString(static_cast<const C&>(o).m_caption);
                    },
                .read = [](TStreamReader& r,
                           TGGraphicControl& o) { static_cast<C&>(o).m_caption = r.readString(); },
                .kind = TPropertyKind::String,
                .group = {}})
            .font(
                "Font", [](const C& o) -> const TFont& { return o.m_font; },
                [](C& o) -> TFont& { return o.m_font; })
            .boolean(
                "Transparent", [](const C& o) { return o.m_transparent; },
                [](C& o, bool v) { o.m_transparent = v; })
            .color(
                "BackColor", [](const C& o) { return o.m_backColor; },
                [](C& o, TColor v) { o.m_backColor = v; })
            .enumeration(
                "BorderStyle", {"bsNone", "bsSingle"},
                [](const C& o) { return qint32(o.m_borderStyle); },
                [](C& o, qint32 v) { o.m_borderStyle = TBorderStyle(v); })
            .build();
    return list;
}

} // namespace orv
