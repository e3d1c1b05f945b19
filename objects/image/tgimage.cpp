#include "objects/image/tgimage.h"

#include "print/basereport.h"
#include "surface/change.h"
#include "surface/registry.h"
#include "surface/streamprops.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"

#include <QPainter>
#include <cmath>

namespace orv {

std::function<bool(TGImage& image, TImageChoice& choice)> TGImage::BrowseHook;

namespace {

// Nearest integer, halves to even.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

TGImage::TGImage(QObject* owner) : TGGraphicControl(owner)
{
    m_bounds = QRect(0, 0, 105, 105);
}

void TGImage::SetAutoSize(bool v)
{
    if (v == m_autoSize && m_stretch == !v)
        return;
    m_autoSize = v;
    m_stretch = !v;
    if (m_loading)
        return;
    PictureChanged();
    NotifyChanged();
}

void TGImage::SetStretch(bool v)
{
    if (v == m_stretch && m_autoSize == !v)
        return;
    m_stretch = v;
    m_autoSize = !v;
    if (m_loading)
        return;
    Invalidate();
    // AutoSize changed with it and is saved with the document: the change must count.
    NotifyChanged();
}

void TGImage::SetBorderStyle(TBorderStyle v)
{
    if (v == m_borderStyle)
        return;
    m_borderStyle = v;
    if (m_loading)
        return;
    Invalidate();
    NotifyChanged();
}

void TGImage::SetPicture(const TPicture& picture)
{
    m_picture = picture;
    if (!m_loading)
        PictureChanged();
}

void TGImage::PictureChanged()
{
    BoundsChanged();
    m_opaque =
        m_picture.IsBitmap() && m_picture.Width() == Width() && m_picture.Height() == Height();
    Invalidate();
}

void TGImage::BoundsChanged()
{
    TGGraphicControl::BoundsChanged();
    // A state put back (undo, redo) keeps the size it was recorded with: after Stretch to Fit
    // is turned off, the size follows the picture only at the next change.
    if (m_inBounds || Restoring() || !m_autoSize || m_picture.Width() <= 0 ||
        m_picture.Height() <= 0)
        return;
    m_inBounds = true;
    SetBounds(Left(), Top(), roundEven(m_picture.Width() * double(Zoom())),
              roundEven(m_picture.Height() * double(Zoom())));
    m_inBounds = false;
}

void TGImage::PopupOpening()
{
    if (m_borderItem)
        m_borderItem->setChecked(m_borderStyle == bsSingle);
    if (m_stretchItem)
        m_stretchItem->setChecked(m_stretch);
    if (m_autoSizeItem)
        m_autoSizeItem->setChecked(m_autoSize);
}

QImage TGImage::RenderContent(qreal pixelRatio) const
{
    const int w = std::max(1, int(std::ceil(Width() * pixelRatio)));
    const int h = std::max(1, int(std::ceil(Height() * pixelRatio)));
    // A metafile draws only its shapes: the page shows between them, as on paper. A bitmap
    // covers the object, and an empty picture is a white box.
    const bool see = m_picture.Metafile().has_value();
    QImage image(w, h, see ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(pixelRatio);
    image.fill(see ? Qt::transparent : Qt::white);
    QPainter p(&image);
    // Bitmaps are stretched pixel for pixel, without blending neighbours, as the page always
    // showed them.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF all(0, 0, Width(), Height());
    const QRectF frame(0.5, 0.5, Width() - 1.0, Height() - 1.0);
    QPen pen(Qt::black, 1);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!m_picture.Draw(p, all)) {
        p.setPen(pen);
        p.setBrush(Qt::white);
        p.drawRect(frame);
    }
    if (m_borderStyle == bsSingle) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
    }
    return image;
}

void TGImage::Paint(QPainter& painter)
{
    if (Parent() && Parent()->PaintSuspended)
        return;
    if (Width() > 0 && Height() > 0) {
        // One off-screen image, so the page never shows a half-drawn picture.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QImage content = RenderContent(ratio);
        painter.drawImage(QRectF(Left(), Top(), Width(), Height()), content);
    }
    DrawHandles(painter);
}

void TGImage::Loaded()
{
    const bool built = ObjectMenu() != nullptr;
    TGGraphicControl::Loaded();
    TPopupMenu* menu = ObjectMenu();
    if (built || !menu)
        return;
    // Each item is one step of the document's history.
    menu->AddSeparator();
    menu->Add(QStringLiteral("Load Image From Disk"), [this] { LoadImageFromDisk(); });
    menu->AddSeparator();
    m_borderItem = menu->Add(QStringLiteral("Border"), [this] {
        DocumentChange change(*this, QStringLiteral("Border"));
        SetBorderStyle(m_borderStyle == bsNone ? bsSingle : bsNone);
    });
    m_stretchItem = menu->Add(QStringLiteral("Stretch to Fit"), [this] {
        DocumentChange change(*this, QStringLiteral("Stretch to Fit"));
        SetStretch(!m_stretch);
    });
    m_autoSizeItem = menu->Add(QStringLiteral("AutoSize"), [this] {
        DocumentChange change(*this, QStringLiteral("AutoSize"));
        SetAutoSize(!m_autoSize);
    });
    for (QAction* a : {m_borderItem, m_stretchItem, m_autoSizeItem})
        a->setCheckable(true);
    PopupOpening();
    m_opaque =
        m_picture.IsBitmap() && m_picture.Width() == Width() && m_picture.Height() == Height();
}

void TGImage::StateRestored()
{
    TGGraphicControl::StateRestored();
    m_opaque =
        m_picture.IsBitmap() && m_picture.Width() == Width() && m_picture.Height() == Height();
    PopupOpening();
    Invalidate();
}

void TGImage::PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches)
{
    if (!report)
        return;
    // Page pixels are 1/96 inch.
    constexpr double kPixelsPerInch = 96.0;
    const double x1 = Left() / kPixelsPerInch + offsetXInches;
    const double y1 = Top() / kPixelsPerInch + offsetYInches;
    const double x2 = (Left() + Width()) / kPixelsPerInch + offsetXInches;
    const double y2 = (Top() + Height()) / kPixelsPerInch + offsetYInches;
    const QRect pixels = report->RectToPixels(x1, y1, x2, y2);
    if (m_picture.Metafile()) {
        if (QPainter* p = report->Painter()) {
            p->save();
            p->setRenderHint(QPainter::LosslessImageRendering);
            p->setClipRect(pixels, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            m_picture.Metafile()->draw(*p, QRectF(pixels));
            p->restore();
        }
    } else if (!m_picture.Bitmap().isNull()) {
        report->DrawImage(pixels, m_picture.Bitmap());
    }
    if (m_borderStyle == bsSingle) {
        report->SetPen(clBlack, Qt::SolidLine, 1);
        report->SetBrush(clWhite, Qt::NoBrush);
        report->Rectangle(x1, y1, x2, y2);
    }
}

void TGImage::EditNewObject()
{
    LoadImageFromDisk();
}

void TGImage::LoadImageFromDisk()
{
    if (!BrowseHook)
        return;
    TImageChoice choice;
    choice.stretch = m_stretch;
    choice.autoSize = m_autoSize;
    if (!BrowseHook(*this, choice) || !choice.fileChosen)
        return;
    // Taking the choice is one step of the history (a new image placed by the tool joins the
    // step that placed it).
    DocumentChange change(*this, QStringLiteral("Load Image From Disk"));
    if (choice.error.isEmpty())
        m_picture = choice.picture;
    // Both may end up false: the browser lets the user clear both boxes.
    m_stretch = choice.stretch;
    m_autoSize = choice.autoSize;
    PictureChanged();
    NotifyChanged();
}

const TStreamProperties& TGImage::StreamProperties() const
{
    using C = TGImage;
    static const TStreamProperties list =
        TPropertyListBuilder<C>(TGGraphicControl::StreamProperties())
            .boolean(
                "AutoSize", &C::AutoSize, [](C& o, bool v) { o.m_autoSize = v; }, false)
            .enumeration(
                "BorderStyle", {"bsNone", "bsSingle"},
                [](const C& o) { return qint32(o.m_borderStyle); },
                [](C& o, qint32 v) { o.m_borderStyle = TBorderStyle(v); })
            .binary(
                "Picture.Data", [](const C& o) { return o.m_picture.Data(); },
                [](C& o, const QByteArray& v) { o.m_picture = TPicture::FromData(v); },
                TPropertyKind::Picture)
            .boolean(
                "Stretch", &C::Stretch, [](C& o, bool v) { o.m_stretch = v; }, true)
            .build();
    return list;
}

void RegisterImageClasses()
{
    const ObjectFactory factory = [](QObject* owner) -> TGGraphicControl* {
        return new TGImage(owner);
    };
    RegisterObjectClass(QByteArrayLiteral("TGImage"), factory);
    RegisterToolFactory(psImage, factory);
}

} // namespace orv
