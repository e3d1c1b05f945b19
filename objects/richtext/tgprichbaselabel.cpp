/*
 * The rich text page object keeps its text as RTF in m_text. document() parses that RTF into a
 * cached QTextDocument and parses again only when the bytes change. paintBox draws the background,
 * the scaled text and the border. Paint uses it on screen at the object's position, and PrintTo
 * uses it for a vector recording at zoom 100 that is stretched over the object's place on paper.
 * The editing commands run through static hooks, and Loaded appends menu items to the object menu
 * once. StreamProperties lists the four saved values after the base class's.
 */
#include "objects/richtext/tgprichbaselabel.h"

#include "print/basereport.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"
#include "surface/change.h"
#include "surface/registry.h"
#include "surface/streamprops.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"

#include <QPainter>
#include <QPicture>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace orv {

// Both start empty; until something assigns them, EditRichText and ChooseBackgroundColor return
// without changes.
std::function<bool(TGPRichBaseLabel& object, QByteArray& rtf)> TGPRichBaseLabel::EditRichTextHook;
std::function<bool(TGPRichBaseLabel& object, TColor& color)> TGPRichBaseLabel::ChooseColorHook;

namespace {

// The zooms painting can scale text by; a surface never comes near either end.
int clampZoomPercent(int percent)
{
    // Keeps the scale factor positive and bounded: a zoom of 0 paints at 1 %, and a zoom of 20
    // (2000 %) paints at 1000 %.
    return std::clamp(percent, 1, 1000);
}

} // namespace

TGPRichBaseLabel::TGPRichBaseLabel(QObject* owner) : TGGraphicControl(owner)
{
    m_bounds = QRect(0, 0, 190, 33);
}

TGPRichBaseLabel::~TGPRichBaseLabel() = default;

// --- setters ------------------------------------------------------------------------------

void TGPRichBaseLabel::SetRTFText(const TWPRtfStorage& text)
{
    // No equality check, so this always repaints and notifies.
    m_text.Assign(text);
    Invalidate();
    NotifyChanged();
}

void TGPRichBaseLabel::SetRtf(const QByteArray& rtf)
{
    TWPRtfStorage text;
    text.SetRtf(rtf);
    SetRTFText(text);
}

void TGPRichBaseLabel::SetBorderStyle(TBorderStyle v)
{
    if (v == m_borderStyle)
        return;
    m_borderStyle = v;
    // The menu item is null until Loaded builds the menu; until then only the field changes.
    if (m_borderItem)
        m_borderItem->setChecked(v == bsSingle);
    Invalidate();
    NotifyChanged();
}

void TGPRichBaseLabel::SetTransparent(bool v)
{
    if (v == m_transparent)
        return;
    m_transparent = v;
    if (m_transparentItem)
        m_transparentItem->setChecked(v);
    Invalidate();
    // Saved with the document like every other value, so the document has changed.
    NotifyChanged();
}

void TGPRichBaseLabel::SetBGColor(TColor v)
{
    if (v == m_bgColor)
        return;
    m_bgColor = v;
    Invalidate();
    NotifyChanged();
}

// --- drawing ------------------------------------------------------------------------------

int TGPRichBaseLabel::PaintZoomPercent() const
{
    return clampZoomPercent(int(std::trunc(double(Zoom()) * 100)));
}

int TGPRichBaseLabel::EditZoomPercent() const
{
    return clampZoomPercent(int(std::nearbyint(double(Zoom()) * 100)));
}

QSize TGPRichBaseLabel::TextPageSize() const
{
    // The unzoomed size, so the layout does not depend on the zoom.
    return UnzoomedBounds().size();
}

QTextDocument* TGPRichBaseLabel::document() const
{
    // An empty text gives no document, and paintBox then skips the text; any cached document is
    // kept.
    if (m_text.IsEmpty())
        return nullptr;
    if (!m_document)
        m_document = std::make_unique<QTextDocument>();
    // The whole RTF is compared on each call, which is cheaper than parsing it again.
    if (!m_documentRead || m_documentRtf != m_text.Rtf()) {
        m_documentRtf = m_text.Rtf();
        // Bytes that are not RTF show no text; they are kept and written back as they came.
        m_documentRead = ReadRtf(m_documentRtf, m_document.get());
        if (!m_documentRead)
            m_document->clear();
        // Marked as read even after a failed parse, so bad bytes are not parsed again until they
        // change.
        m_documentRead = true;
    }
    return m_document.get();
}

namespace {

// The object's look in a box of `box` pixels: background, the text laid out on `page` and
// drawn at `zoomPercent`, border.
void paintBox(QPainter& painter, QTextDocument* doc, QSize box, QSize page, int zoomPercent,
              bool transparent, TColor background, TBorderStyle border)
{
    // An empty box draws nothing, border included.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    painter.save();
    const QRect all(QPoint(0, 0), box);
    // Intersects with any clip already set, so neither the text nor the border spills outside the
    // box or outside the caller's clip.
    painter.setClipRect(all, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (!transparent)
        painter.fillRect(all, ColorToQColor(background));
    if (doc) {
        // Laid out on the page at natural size and drawn scaled: the same line breaks at
        // every zoom.
        const qreal scale = zoomPercent / 100.0;
        painter.save();
        // The page rectangle is given in unscaled coordinates; the scale applied here turns it
        // into the zoomed size.
        painter.scale(scale, scale);
        PaintRtfDocument(painter, *doc, QRect(QPoint(0, 0), page), 100, true);
        painter.restore();
    }
    if (border == bsSingle) {
        QPen pen(Qt::black, 1);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Half-pixel offsets put the one-pixel pen exactly on the outermost rows and columns
        // inside the box.
        painter.drawRect(QRectF(0.5, 0.5, box.width() - 1.0, box.height() - 1.0));
    }
    painter.restore();
}

} // namespace

void TGPRichBaseLabel::PaintTo(QPainter& painter) const
{
    paintBox(painter, document(), BoundsRect().size(), TextPageSize(), PaintZoomPercent(),
             m_transparent, m_bgColor, m_borderStyle);
}

void TGPRichBaseLabel::Paint(QPainter& painter)
{
    // A suspended parent skips everything, handles included.
    if (Parent() && Parent()->PaintSuspended)
        return;
    painter.save();
    // PaintTo draws at the origin, so it is moved to the object's top-left here.
    painter.translate(Left(), Top());
    PaintTo(painter);
    painter.restore();
    // Handles are drawn after restore, in the caller's coordinates.
    DrawHandles(painter);
}

void TGPRichBaseLabel::PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches)
{
    if (!report)
        return;
    // Paper shows the object at zoom 1.0 whatever the screen's zoom is.
    const QRect b = UnzoomedBounds();
    if (b.width() <= 0 || b.height() <= 0)
        return;
    const double ppi = kPagePPI;
    // Arguments are left, top, right and bottom in inches: page pixels divided by kPagePPI, plus
    // the offsets.
    const QRect target = report->RectToPixels(
        b.left() / ppi + offsetXInches, b.top() / ppi + offsetYInches,
        (b.left() + b.width()) / ppi + offsetXInches, (b.top() + b.height()) / ppi + offsetYInches);
    QPicture recording;
    {
        QPainter p(&recording);
        // Zoom 100 with the page equal to the box, so the recording matches the unzoomed object.
        paintBox(p, document(), b.size(), b.size(), 100, m_transparent, m_bgColor, m_borderStyle);
    }
    // Fixes the bounding rect to the full box, so StretchDraw maps the whole box and not just the
    // painted extent.
    recording.setBoundingRect(QRect(QPoint(0, 0), b.size()));
    report->StretchDraw(target, recording);
}

// --- commands -----------------------------------------------------------------------------

void TGPRichBaseLabel::EditRichText()
{
    DocumentChange change(*this, QStringLiteral("Edit Rich Text"));
    QByteArray rtf = m_text.Rtf();
    // A missing hook or a cancelled editor leaves the text unchanged.
    if (!EditRichTextHook || !EditRichTextHook(*this, rtf))
        return;
    SetRtf(rtf);
    Invalidate();
    NotifyChanged();
}

void TGPRichBaseLabel::ChooseBackgroundColor()
{
    DocumentChange change(*this, QStringLiteral("Background Color"));
    // The hook starts from the current colour and writes the chosen one back into it.
    TColor color = m_bgColor;
    if (!ChooseColorHook || !ChooseColorHook(*this, color))
        return;
    SetBGColor(color);
    NotifyChanged();
    // A confirmed colour makes the object opaque so the colour can be seen.
    SetTransparent(false);
    Invalidate();
}

void TGPRichBaseLabel::FinishToolObject()
{
    SetTransparent(false);
    SetBorderStyle(bsSingle);
}

void TGPRichBaseLabel::EditNewObject()
{
    EditRichText();
}

// --- page object protocol -----------------------------------------------------------------

void TGPRichBaseLabel::PopupOpening()
{
    if (m_transparentItem)
        m_transparentItem->setChecked(m_transparent);
    if (m_borderItem)
        m_borderItem->setChecked(m_borderStyle == bsSingle);
}

void TGPRichBaseLabel::Loaded()
{
    // Checked before the base class's Loaded, so items are appended only when that call is the one
    // that creates the menu; a later Loaded call only assigns OnEdit again.
    const bool built = ObjectMenu() != nullptr;
    TGGraphicControl::Loaded();
    // A double-click on the object, when it is the only one selected, opens the editor.
    OnEdit = [this](QObject*) { EditRichText(); };
    TPopupMenu* menu = ObjectMenu();
    if (built || !menu)
        return;
    // Each item is one step of the document's history.
    menu->AddSeparator();
    m_transparentItem = menu->Add(QStringLiteral("Transparent"), [this] {
        DocumentChange change(*this, QStringLiteral("Transparent"));
        SetTransparent(!m_transparent);
    });
    menu->Add(QStringLiteral("Background Color"), [this] { ChooseBackgroundColor(); });
    m_borderItem = menu->Add(QStringLiteral("Border"), [this] {
        DocumentChange change(*this, QStringLiteral("Border"));
        SetBorderStyle(m_borderStyle == bsSingle ? bsNone : bsSingle);
    });
    menu->Add(QStringLiteral("Edit"), [this] { EditRichText(); });
    // Made checkable after adding; PopupOpening then sets the check marks from the fields.
    m_transparentItem->setCheckable(true);
    m_borderItem->setCheckable(true);
    PopupOpening();
}

void TGPRichBaseLabel::StateRestored()
{
    // Brings the menu check marks and the drawing in line with the current fields.
    TGGraphicControl::StateRestored();
    PopupOpening();
    Invalidate();
}

const TStreamProperties& TGPRichBaseLabel::StreamProperties() const
{
    using C = TGPRichBaseLabel;
    // None of the values has a stream default: all are always written, the text whenever it
    // is not empty.
    static const TStreamProperties list =
        TPropertyListBuilder<C>(TGGraphicControl::StreamProperties())
            .binary(
                "RTFText.Data", [](const C& o) { return o.m_text.StreamData(); },
                [](C& o, const QByteArray& v) { o.m_text.SetStreamData(v); },
                TPropertyKind::RichText)
            .enumeration(
                "BorderStyle", {"bsNone", "bsSingle"},
                [](const C& o) { return qint32(o.m_borderStyle); },
                [](C& o, qint32 v) { o.m_borderStyle = TBorderStyle(v); })
            .boolean(
                "Transparent", [](const C& o) { return o.m_transparent; },
                [](C& o, bool v) { o.m_transparent = v; })
            .color(
                "BGColor", [](const C& o) { return o.m_bgColor; },
                [](C& o, TColor v) { o.m_bgColor = v; })
            .build();
    return list;
}

void RegisterRichTextClasses()
{
    // The same factory serves both the stream's class name and the rich text tool.
    const ObjectFactory factory = [](QObject* owner) -> TGGraphicControl* {
        return new TGPRichBaseLabel(owner);
    };
    RegisterObjectClass(QByteArrayLiteral("TGPRichBaseLabel"), factory);
    RegisterToolFactory(psRichLabel, factory);
}

} // namespace orv
