/*
 * Plays Windows metafile records onto a QPainter, and reads the header and early records to find a
 * metafile's frame and natural size. ParseWmf checks the optional placeable header and the
 * standard header, then scans the records for the mapping mode, window, viewport and the extent of
 * the points drawn. WmfFrame and WmfNaturalSize derive a frame and a page size from that, and
 * PlayWmf picks a frame the same way before a Player walks the records. Player keeps a
 * device-context state and an object table, and maps each record's logical coordinates onto the
 * target through the painter's world transform. PlaceableWmfHeader builds the 22-byte header that
 * ParseWmf reads back.
 */
#include "pictures/wmfplayer.h"

#include "core/win1252.h"
#include "pictures/imageread.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <optional>
#include <vector>

namespace orv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Metafile", text);
}

// Sets the message only when there is a place for it and always returns false, so callers can
// return its result directly.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Record functions.
enum : quint16 {
    // Each value is the 16-bit function word at byte 4 of a record; record() does nothing for any
    // function not listed here.
    rEof = 0x0000,
    rSaveDc = 0x001E,
    rRealizePalette = 0x0035,
    rSetBkMode = 0x0102,
    rSetMapMode = 0x0103,
    rSetRop2 = 0x0104,
    rSetPolyFillMode = 0x0106,
    rRestoreDc = 0x0127,
    rSelectClipRegion = 0x012C,
    rSelectObject = 0x012D,
    rSetTextAlign = 0x012E,
    rDibCreatePatternBrush = 0x0142,
    rDeleteObject = 0x01F0,
    rCreatePalette = 0x00F7,
    rSetBkColor = 0x0201,
    rSetTextColor = 0x0209,
    rSetWindowOrg = 0x020B,
    rSetWindowExt = 0x020C,
    rSetViewportOrg = 0x020D,
    rSetViewportExt = 0x020E,
    rOffsetWindowOrg = 0x020F,
    rOffsetViewportOrg = 0x0211,
    rLineTo = 0x0213,
    rMoveTo = 0x0214,
    rOffsetClipRgn = 0x0220,
    rCreatePenIndirect = 0x02FA,
    rCreateFontIndirect = 0x02FB,
    rCreateBrushIndirect = 0x02FC,
    rPolygon = 0x0324,
    rPolyline = 0x0325,
    rScaleWindowExt = 0x0410,
    rScaleViewportExt = 0x0412,
    rExcludeClipRect = 0x0415,
    rIntersectClipRect = 0x0416,
    rEllipse = 0x0418,
    rRectangle = 0x041B,
    rSetPixel = 0x041F,
    rTextOut = 0x0521,
    rPolyPolygon = 0x0538,
    rRoundRect = 0x061C,
    rPatBlt = 0x061D,
    rCreateRegion = 0x06FF,
    rArc = 0x0817,
    rPie = 0x081A,
    rChord = 0x0830,
    rDibBitBlt = 0x0940,
    rExtTextOut = 0x0A32,
    rDibStretchBlt = 0x0B41,
    rStretchDib = 0x0F43,
};

// These readers do no bounds checking of their own, so each caller must already know that the
// bytes are there.
quint16 u16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}

qint16 s16(const uchar* p)
{
    return qFromLittleEndian<qint16>(p);
}

quint32 u32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}

// Red is in the low byte, then green, then blue, and the top byte is dropped: 0x00FF8000 gives red
// 0x00, green 0x80, blue 0xFF.
QColor colorRef(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A pen as a record creates it; style keeps the raw value, where 5 means no pen and the low four
// bits choose the dash in applyPen.
struct Pen
{
    int style = 0; // PS_SOLID
    int width = 0;
    QColor color = Qt::black;
};

// hatch indexes applyBrush's table of patterns and is clamped there to 0..5; pattern is set only
// for a DIB pattern brush whose tile is at most 256 pixels a side.
struct Brush
{
    int style = 0; // BS_SOLID
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};

// height keeps the record's sign, which drawText uses to tell cell height from character height;
// escapement is in tenths of a degree.
struct Font
{
    int height = 12;
    int escapement = 0;
    int weight = 400;
    bool italic = false, underline = false, strike = false;
    QString face = QStringLiteral("Arial");
};

// One slot of the object table: only the member matching kind is meaningful, and kind None marks a
// free slot that createObject fills first.
struct Object
{
    enum Kind { None, PenKind, BrushKind, FontKind, Other } kind = None;
    Pen pen;
    Brush brush;
    Font font;
};

// The state that SaveDC records copy and RestoreDC records bring back; the world transform and
// clipping are kept on the painter's own save stack alongside it.
struct DcState
{
    int mapMode = 1; // MM_TEXT
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt, viewportExt;
    // These record that an extent record was seen; logicalToTarget takes its viewport route only
    // when both are true.
    bool windowSet = false, viewportSet = false;
    Pen pen;
    Brush brush;
    Font font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    // opaque starts true, so hatched brushes and text fill their background until a SetBkMode
    // record gives another mode.
    bool opaque = true;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF current;
};

// Pixels a pen may be wide; a damaged width would otherwise fill the target.
constexpr qreal kMaxPenWidth = 4096;
// Limits against damaged records: SaveDC beyond 256 saved states is ignored, the object table
// never grows past 65535 slots, and longer texts are not drawn.
constexpr int kMaxSavedStates = 256;
constexpr int kMaxObjects = 65535;
constexpr int kMaxTextLength = 8192;

// One Player plays one metafile: it is built with the painter, the target rectangle and the
// logical frame, then play is called once. The constructor makes the frame the initial window, so
// a metafile that sets no window is still mapped onto the whole target.
class Player
{
public:
    Player(QPainter& painter, const QRectF& target, const QRectF& frame)
        : m_p(painter), m_target(target), m_frame(frame), m_base(painter.worldTransform())
    {
        m_dc.windowOrg = frame.topLeft();
        m_dc.windowExt = frame.size();
    }

    void play(const uchar* data, qsizetype size, int objectCount);

private:
    // The transform from logical coordinates to the painter's.
    QTransform logicalToTarget() const;
    void applyPen();
    void applyBrush();
    void noPen() { m_p.setPen(Qt::NoPen); }
    QRectF rectArg(const uchar* w) const; // bottom, right, top, left
    void record(quint16 fn, const uchar* w, qsizetype words);
    void createObject(const Object& o);
    void selectObject(int index);
    void deleteObject(int index);
    void drawArc(quint16 fn, const uchar* w);
    void drawText(QPointF at, const QByteArray& text, const QVector<qreal>& dx, int options,
                  const QRectF& clip);
    void drawDib(const uchar* dib, qsizetype bytes, QRectF dest, QRect src, quint32 rop);
    void excludeClip(const QRectF& r);

    QPainter& m_p;
    QRectF m_target;
    QRectF m_frame;
    QTransform m_base;        // the painter's own transform, under the metafile's mapping
    QPainterPath m_outerClip; // the target within the painter's clipping, under m_base
    DcState m_dc;
    // Indexed by the numbers that SelectObject and DeleteObject records carry; play sizes it from
    // the header's object count.
    std::vector<Object> m_objects;
    // Runs alongside the painter's stack: each entry pushed matches one m_p.save(), and play pops
    // whatever is left at the end.
    std::vector<DcState> m_saved;
};

QTransform Player::logicalToTarget() const
{
    // The window maps onto the target, whatever the mapping mode: the frame of a metafile is
    // its window, and a viewport only moves or scales the drawing within it.
    QSizeF ext = m_dc.windowExt;
    // An extent of zero is taken as one so the scales below stay finite.
    if (ext.width() == 0)
        ext.setWidth(1);
    if (ext.height() == 0)
        ext.setHeight(1);
    // A target 200 wide and a window extent of 1000 give sx 0.2; a negative extent gives a
    // negative scale, which flips that axis.
    qreal sx = m_target.width() / ext.width();
    qreal sy = m_target.height() / ext.height();
    if (m_dc.mapMode == 7) { // MM_ISOTROPIC keeps the aspect of the window
        // sx 0.2 and sy -0.5 become 0.2 and -0.2: the smaller magnitude on both axes, each keeping
        // its own sign.
        const qreal s = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(s, sx);
        sy = std::copysign(s, sy);
    }
    QTransform t;
    t.translate(m_target.left(), m_target.top());
    // This route is taken only in modes 7 and 8, after both extents have been set by records and
    // with a non-zero viewport extent; the isotropic adjustment above plays no part in it.
    if (m_dc.viewportSet && m_dc.windowSet && (m_dc.mapMode == 7 || m_dc.mapMode == 8) &&
        m_dc.viewportExt.width() != 0 && m_dc.viewportExt.height() != 0) {
        // Window -> viewport, then the viewport's own extent -> target.
        t.scale(m_target.width() / m_dc.viewportExt.width(),
                m_target.height() / m_dc.viewportExt.height());
        t.translate(m_dc.viewportOrg.x(), m_dc.viewportOrg.y());
        t.scale(m_dc.viewportExt.width() / ext.width(), m_dc.viewportExt.height() / ext.height());
        // The steps apply to a point from last to first: with window origin 0 and extent 1000, a
        // viewport 500 wide at origin 0 and a target 100 wide at x 10, logical x 1000 becomes 500,
        // then 100, then 110.
        t.translate(-m_dc.windowOrg.x(), -m_dc.windowOrg.y());
        // m_base is multiplied in last, so the metafile's mapping is applied first and the
        // painter's own transform from before playing then applies on top of it.
        return t * m_base;
    }
    t.scale(sx, sy);
    t.translate(-m_dc.windowOrg.x(), -m_dc.windowOrg.y());
    return t * m_base;
}

void Player::applyPen()
{
    const Pen& pen = m_dc.pen;
    if (pen.style == 5) { // PS_NULL
        m_p.setPen(Qt::NoPen);
        return;
    }
    QPen qp(pen.color);
    // The width is judged against the current world transform, so applyPen must run after the
    // record's mapping has been set, as record() does.
    const QTransform t = m_p.worldTransform();
    // The square root of the determinant is the transform's mean linear scale: scales of 0.2 and
    // 0.5 give the square root of 0.1, about 0.32, so a pen 3 units wide would be under one pixel
    // and is drawn cosmetic.
    const qreal scale = std::sqrt(std::abs(t.determinant()));
    const qreal width = pen.width;
    // A pen is at least one device pixel wide, however small the drawing: thin outlines of
    // clip art drawn below its own size must not vanish.
    if (width <= 0 || scale <= 0 || width * scale < 1) {
        qp.setCosmetic(true);
        qp.setWidthF(1);
    } else {
        // The cap keeps the drawn width at most kMaxPenWidth device pixels: at scale 2, a logical
        // width of 5000 becomes 2048 units, which is 4096 pixels.
        qp.setWidthF(std::min(width, kMaxPenWidth / scale));
    }
    // Only the low four bits choose the dash; 1 to 4 give dashes and dots, and any other value,
    // such as 6, draws solid.
    switch (pen.style & 0x0F) {
    case 1:
        qp.setStyle(Qt::DashLine);
        break;
    case 2:
        qp.setStyle(Qt::DotLine);
        break;
    case 3:
        qp.setStyle(Qt::DashDotLine);
        break;
    case 4:
        qp.setStyle(Qt::DashDotDotLine);
        break;
    default:
        qp.setStyle(Qt::SolidLine);
    }
    qp.setJoinStyle(Qt::MiterJoin);
    qp.setCapStyle(Qt::FlatCap);
    m_p.setPen(qp);
}

void Player::applyBrush()
{
    const Brush& b = m_dc.brush;
    switch (b.style) {
    case 0: // BS_SOLID
        m_p.setBrush(b.color);
        return;
    case 2: { // BS_HATCHED
        // Hatch values 0 to 5 map in order onto these Qt patterns; values outside are clamped, so
        // 9 draws the last one.
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        QBrush qb(b.color, hatches[std::clamp(b.hatch, 0, 5)]);
        // The brush transform undoes the world transform, so the hatch is laid out in device
        // pixels and does not stretch with the mapping.
        qb.setTransform(m_p.worldTransform().inverted());
        m_p.setBrush(qb);
        // Opaque mode makes Qt fill the gaps between hatch lines with the background colour;
        // transparent mode leaves them unpainted.
        if (m_dc.opaque)
            m_p.setBackground(m_dc.bkColor);
        m_p.setBackgroundMode(m_dc.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        return;
    }
    case 3: // BS_PATTERN
    case 5: // BS_DIBPATTERN
        if (!b.pattern.isNull()) {
            QBrush qb(b.pattern);
            qb.setTransform(m_p.worldTransform().inverted());
            m_p.setBrush(qb);
            return;
        }
        // A pattern brush whose tile was missing or refused as too large paints solid black.
        m_p.setBrush(Qt::black);
        return;
    default: // BS_NULL and the rest
        m_p.setBrush(Qt::NoBrush);
    }
}

// The words come in reverse order, bottom first; normalized() lets a rectangle given right to left
// still draw, so left 50 and right 10 give x 10 and width 40.
QRectF Player::rectArg(const uchar* w) const
{
    const qreal bottom = s16(w), right = s16(w + 2), top = s16(w + 4), left = s16(w + 6);
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

// A new object takes the lowest free slot, so the indices that later records select match the
// order of creation and deletion; when no slot is free the table grows up to kMaxObjects, beyond
// which the object is dropped.
void Player::createObject(const Object& o)
{
    for (Object& slot : m_objects)
        if (slot.kind == Object::None) {
            slot = o;
            return;
        }
    if (int(m_objects.size()) < kMaxObjects)
        m_objects.push_back(o);
}

// Out-of-range indices, deleted slots and palette or region slots change nothing; the chosen
// values are copied into the state, so deleting the object later leaves them selected.
void Player::selectObject(int index)
{
    if (index < 0 || index >= int(m_objects.size()))
        return;
    const Object& o = m_objects[size_t(index)];
    switch (o.kind) {
    case Object::PenKind:
        m_dc.pen = o.pen;
        break;
    case Object::BrushKind:
        m_dc.brush = o.brush;
        break;
    case Object::FontKind:
        m_dc.font = o.font;
        break;
    default:
        break;
    }
}

// Resetting the slot to a default Object makes its kind None, free for the next createObject.
void Player::deleteObject(int index)
{
    if (index >= 0 && index < int(m_objects.size()))
        m_objects[size_t(index)] = Object();
}

// Qt's clipping has no exclude operation, so the clip becomes the current clip, or else the
// target's whole area, minus the rectangle; the caller must have set the logical mapping first,
// since the rectangle and clip path are in its coordinates.
void Player::excludeClip(const QRectF& r)
{
    QPainterPath all;
    if (m_p.hasClipping()) {
        all = m_p.clipPath();
    } else {
        // Everything the target can show, in logical coordinates.
        const QRectF device = m_base.mapRect(m_target.adjusted(-1, -1, 1, 1));
        all.addRect(m_p.worldTransform().inverted().mapRect(device));
    }
    QPainterPath hole;
    hole.addRect(r);
    m_p.setClipPath(all.subtracted(hole), Qt::ReplaceClip);
}

void Player::drawArc(quint16 fn, const uchar* w)
{
    // The arguments run end point, start point, then the bounding box, each point with y before x.
    const qreal yEnd = s16(w), xEnd = s16(w + 2), yStart = s16(w + 4), xStart = s16(w + 6);
    const QRectF box = rectArg(w + 8);
    if (box.isEmpty())
        return;
    const QPointF c = box.center();
    // Angles are measured on the box scaled to a circle, with y negated because Qt's arc angles
    // run counter-clockwise while y points down: the box's right middle gives 0 and its top middle
    // gives 90.
    auto angle = [&](qreal x, qreal y) {
        return std::atan2(-(y - c.y()) / box.height(), (x - c.x()) / box.width()) * 180.0 / M_PI;
    };
    const qreal a0 = angle(xStart, yStart);
    qreal span = angle(xEnd, yEnd) - a0;
    // The arc always runs counter-clockwise from start to end: a start at 90 and an end at 0 give
    // a span of 270, and equal points give a full 360.
    while (span <= 0)
        span += 360;
    QPainterPath path;
    path.arcMoveTo(box, a0);
    // The arc's first point is kept so that a pie can return to it through the centre.
    const QPointF startPoint = path.currentPosition();
    path.arcTo(box, a0, span);
    // An arc is only outlined, so the brush set by the caller is cleared here.
    if (fn == rArc) {
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPath(path);
        return;
    }
    if (fn == rPie) {
        path.lineTo(c);
        path.lineTo(startPoint);
    }
    // A chord closes with a straight line back to the arc's start; a pie has already come back
    // through the centre.
    path.closeSubpath();
    m_p.drawPath(path);
}

void Player::drawText(QPointF at, const QByteArray& text, const QVector<qreal>& dx, int options,
                      const QRectF& clip)
{
    const Font& f = m_dc.font;
    QFont font(f.face);
    // A negative height is the character height, a positive one the cell height.
    const qreal h = std::clamp<qreal>(std::abs(f.height) ? std::abs(f.height) : 12, 1, 4096);
    // A zero height takes 12 pixels and any height is held to 1..4096; a positive cell height is
    // cut to 80% for the character height, so 20 gives a 16-pixel font.
    font.setPixelSize(std::max(1, int(std::lround(f.height > 0 ? h * 0.8 : h))));
    // Weights of 600 and more draw bold; all others, zero included, draw normal.
    font.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strike);
    const QString s = FromWin1252(text);

    // Text is drawn upright and unmirrored at the mapped point, scaled by the mapping.
    const QTransform t = m_p.worldTransform();
    const QPointF p = t.map(at);
    // The row lengths give each axis's scale without sign or rotation: a mapping that scales x by
    // -0.5 gives sx 0.5, so mirrored mappings still draw readable text.
    const qreal sx = std::hypot(t.m11(), t.m12());
    const qreal sy = std::hypot(t.m21(), t.m22());
    m_p.save();
    // The clip is set before the transform is replaced, so the clip rectangle is taken in the
    // record's logical coordinates.
    if (options & 0x0004) // ETO_CLIPPED
        m_p.setClipRect(clip, Qt::IntersectClip);
    m_p.setWorldTransform(QTransform());
    m_p.translate(p);
    // Escapement is in tenths of a degree counter-clockwise, while Qt rotates clockwise, hence the
    // minus: 900 turns the text up by 90 degrees.
    m_p.rotate(-f.escapement / 10.0);
    m_p.scale(sx, sy);
    m_p.setFont(font);
    // Metrics are taken for the painter's device so widths match what drawText lays out there.
    const QFontMetricsF fm(font, m_p.device());
    qreal width = 0;
    // With advances given, the width is their sum over at most as many characters as the text has:
    // advances 10, 12 and 10 for "abc" give 32.
    if (!dx.isEmpty()) {
        for (qsizetype i = 0; i < s.size() && i < dx.size(); ++i)
            width += std::abs(dx[i]);
    } else {
        width = fm.horizontalAdvance(s);
    }
    qreal x = 0;
    // Both bits set centres and 0x02 alone right-aligns; x is the offset from the anchor, so a
    // width of 32 centred starts at -16.
    switch (m_dc.textAlign & 0x06) {
    case 6: // TA_CENTER
        x = -width / 2;
        break;
    case 2: // TA_RIGHT
        x = -width;
        break;
    default:
        break;
    }
    qreal baseline = fm.ascent();      // TA_TOP
    if ((m_dc.textAlign & 0x18) == 24) // TA_BASELINE
        baseline = 0;
    else if (m_dc.textAlign & 0x08) // TA_BOTTOM
        baseline = -fm.descent();
    // The background box covers the whole line height from the top of the ascent, across the
    // laid-out width.
    if ((options & 0x0002) || m_dc.opaque) { // ETO_OPAQUE or an opaque background
        const QRectF box(x, baseline - fm.ascent(), width, fm.height());
        m_p.fillRect(box, m_dc.bkColor);
    }
    m_p.setPen(m_dc.textColor);
    if (dx.isEmpty()) {
        m_p.drawText(QPointF(x, baseline), s);
    } else {
        // Each character is drawn at its own advance; characters beyond the advance list fall back
        // to the font's advance.
        for (qsizetype i = 0; i < s.size(); ++i) {
            m_p.drawText(QPointF(x, baseline), QString(s[i]));
            x += i < dx.size() ? dx[i] : fm.horizontalAdvance(s[i]);
        }
    }
    m_p.restore();
}

// A packed DIB as an image; `rows` is the height the header gives.
QImage dibImage(const uchar* dib, qsizetype bytes, int* rows)
{
    // The DIB is wrapped without copying and given a BMP file header so Qt's BMP reader can decode
    // it; a record shorter than its fixed part gives a negative length, taken here as zero.
    const QByteArray file = BmpFileFromDib(
        QByteArray::fromRawData(reinterpret_cast<const char*>(dib), std::max<qsizetype>(bytes, 0)));
    if (file.isEmpty())
        return {};
    // A 12-byte header is the core form with a 16-bit height at byte 6; otherwise the height is
    // the signed 32-bit value at byte 8, whose sign gives row order, so its magnitude is used,
    // capped at kMaxImageSide.
    const quint32 headerSize = u32(dib);
    *rows = headerSize == 12
                ? u16(dib + 6)
                : int(std::min<qint64>(qAbs(qint64(qFromLittleEndian<qint32>(dib + 8))),
                                       kMaxImageSide));
    return ReadQtImage(file, "bmp", nullptr);
}

void Player::drawDib(const uchar* dib, qsizetype bytes, QRectF dest, QRect src, quint32 rop)
{
    int height = 0;
    const QImage image = dibImage(dib, bytes, &height);
    if (image.isNull())
        return;
    // Source rows count from the bottom of the bitmap.
    if (src.isEmpty())
        src = image.rect();
    else
        src.moveTop(height - src.top() - src.height());
    // Clipping the source to the image keeps damaged coordinates from reading outside it; nothing
    // is drawn when no part is left.
    src = src.intersected(image.rect());
    if (src.isEmpty())
        return;
    m_p.save();
    // Raster operations are applied only on Qt's raster engine; elsewhere, and for any other
    // operation code, the bitmap is drawn over what is there.
    if (m_p.paintEngine() && m_p.paintEngine()->type() == QPaintEngine::Raster) {
        switch (rop) {
        case 0x008800C6: // SRCAND
            m_p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            break;
        case 0x00EE0086: // SRCPAINT
            m_p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            break;
        case 0x00660046: // SRCINVERT
            m_p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            break;
        default:
            break;
        }
    }
    // Pixels are scaled without smoothing, so stretched bitmaps keep hard edges.
    m_p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_p.drawImage(dest.normalized(), image, src);
    m_p.restore();
}

void Player::record(quint16 fn, const uchar* w, qsizetype words)
{
    // State records change the context, the object table or the clip and return from the first
    // switch; every other function falls through to the drawing switch with the current mapping
    // set. need(n) guards each read, so a record shorter than its arguments is ignored.
    const qsizetype bytes = words * 2;
    auto need = [&](qsizetype n) { return words >= n; };
    switch (fn) {
    case rSaveDc:
        if (int(m_saved.size()) < kMaxSavedStates) {
            m_saved.push_back(m_dc);
            m_p.save();
        }
        return;
    case rRestoreDc: {
        if (!need(1))
            return;
        int n = s16(w);
        // A negative argument steps back that many states; a positive one names an absolute saved
        // level: with 3 states saved, 2 pops 2 and -1 pops 1. Each pop also restores the painter
        // once, keeping both stacks in step.
        n = n < 0 ? -n : int(m_saved.size()) - n + 1;
        while (n-- > 0 && !m_saved.empty()) {
            m_dc = m_saved.back();
            m_saved.pop_back();
            m_p.restore();
        }
        return;
    }
    case rSetMapMode:
        if (need(1))
            m_dc.mapMode = s16(w);
        return;
    case rSetBkMode:
        // Only mode 2 is opaque; any other value makes the background transparent.
        if (need(1))
            m_dc.opaque = s16(w) == 2;
        return;
    case rSetPolyFillMode:
        // Mode 2 fills by winding; any other value fills even-odd.
        if (need(1))
            m_dc.fillRule = s16(w) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return;
    case rSetTextAlign:
        if (need(1))
            m_dc.textAlign = u16(w);
        return;
    case rSetBkColor:
        if (need(2))
            m_dc.bkColor = colorRef(u32(w));
        return;
    case rSetTextColor:
        if (need(2))
            m_dc.textColor = colorRef(u32(w));
        return;
    case rSetWindowOrg:
        // Point and size arguments in these records come y first, then x.
        if (need(2)) {
            m_dc.windowOrg = QPointF(s16(w + 2), s16(w));
        }
        return;
    case rSetWindowExt:
        if (need(2)) {
            // Only the extent records mark the window or viewport as set; an origin alone leaves
            // logicalToTarget on its plain route.
            m_dc.windowExt = QSizeF(s16(w + 2), s16(w));
            m_dc.windowSet = true;
        }
        return;
    case rSetViewportOrg:
        if (need(2))
            m_dc.viewportOrg = QPointF(s16(w + 2), s16(w));
        return;
    case rSetViewportExt:
        if (need(2)) {
            m_dc.viewportExt = QSizeF(s16(w + 2), s16(w));
            m_dc.viewportSet = true;
        }
        return;
    case rOffsetWindowOrg:
        if (need(2))
            m_dc.windowOrg += QPointF(s16(w + 2), s16(w));
        return;
    case rOffsetViewportOrg:
        if (need(2))
            m_dc.viewportOrg += QPointF(s16(w + 2), s16(w));
        return;
    case rScaleWindowExt:
    case rScaleViewportExt:
        if (need(4)) {
            // The arguments run y denominator, y numerator, x denominator, x numerator: a window
            // 1000 wide scaled by 3/2 becomes 1500, and a zero denominator drops the record.
            const qreal yd = s16(w), yn = s16(w + 2), xd = s16(w + 4), xn = s16(w + 6);
            if (xd == 0 || yd == 0)
                return;
            QSizeF& ext = fn == rScaleWindowExt ? m_dc.windowExt : m_dc.viewportExt;
            ext = QSizeF(ext.width() * xn / xd, ext.height() * yn / yd);
        }
        return;
    case rCreatePenIndirect:
        if (need(5)) {
            Object o;
            o.kind = Object::PenKind;
            // The width is the first word of a point; the word at byte 4 is not read, and the
            // colour follows at byte 6.
            o.pen.style = u16(w);
            o.pen.width = s16(w + 2);
            o.pen.color = colorRef(u32(w + 6));
            createObject(o);
        }
        return;
    case rCreateBrushIndirect:
        if (need(4)) {
            Object o;
            o.kind = Object::BrushKind;
            o.brush.style = u16(w);
            o.brush.color = colorRef(u32(w + 2));
            o.brush.hatch = u16(w + 6);
            createObject(o);
        }
        return;
    case rDibCreatePatternBrush:
        if (need(2)) {
            Object o;
            o.kind = Object::BrushKind;
            // Style 5 makes applyBrush use the tile, or solid black when the tile was refused.
            o.brush.style = 5;
            int rows = 0;
            // The DIB follows two 16-bit words, which are skipped.
            const QImage img = dibImage(w + 4, bytes - 4, &rows);
            // A pattern is a small tile; anything larger is damage.
            if (!img.isNull() && img.width() <= 256 && img.height() <= 256)
                o.brush.pattern = img;
            // The object is created even without a tile, so the indices of later objects stay in
            // step.
            createObject(o);
        }
        return;
    case rCreateFontIndirect:
        // The face name starts at byte 18, after the fixed fields, and is read up to a zero byte,
        // 32 bytes or the record's end; an empty name keeps Arial.
        if (need(9)) {
            Object o;
            o.kind = Object::FontKind;
            o.font.height = s16(w);
            o.font.escapement = s16(w + 4);
            o.font.weight = s16(w + 8);
            o.font.italic = w[10] != 0;
            o.font.underline = w[11] != 0;
            o.font.strike = w[12] != 0;
            QByteArray face;
            for (qsizetype i = 18; i < bytes && i < 18 + 32 && w[i]; ++i)
                face.append(char(w[i]));
            if (!face.isEmpty())
                o.font.face = FromWin1252(face);
            createObject(o);
        }
        return;
    case rCreatePalette:
    // Palettes and regions are not used in drawing but still take a slot, so the indices that
    // follow keep the numbers the metafile gives them.
    case rCreateRegion: {
        Object o;
        o.kind = Object::Other;
        createObject(o);
        return;
    }
    case rSelectObject:
        if (need(1))
            selectObject(u16(w));
        return;
    case rDeleteObject:
        if (need(1))
            deleteObject(u16(w));
        return;
    case rSelectClipRegion:
        // Selecting no region (the only one a player can tell) removes the metafile's own
        // clipping; the drawing stays within its target and whatever clipped it before.
        m_p.setWorldTransform(m_base);
        m_p.setClipPath(m_outerClip, Qt::ReplaceClip);
        return;
    case rIntersectClipRect:
        if (need(4)) {
            // Clip rectangles are in logical units, so the mapping is set first; an intersection
            // needs an existing clip, hence a replacement when there is none.
            m_p.setWorldTransform(logicalToTarget());
            m_p.setClipRect(rectArg(w), m_p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        return;
    case rExcludeClipRect:
        if (need(4)) {
            m_p.setWorldTransform(logicalToTarget());
            excludeClip(rectArg(w));
        }
        return;
    default:
        break;
    }

    // Drawing records.
    m_p.setWorldTransform(logicalToTarget());
    switch (fn) {
    case rMoveTo:
        // MoveTo only sets the point that the next LineTo starts from; nothing is drawn.
        if (need(2))
            m_dc.current = QPointF(s16(w + 2), s16(w));
        return;
    case rLineTo:
        if (need(2)) {
            const QPointF to(s16(w + 2), s16(w));
            applyPen();
            m_p.drawLine(m_dc.current, to);
            m_dc.current = to;
        }
        return;
    case rRectangle:
    case rEllipse:
        if (need(4)) {
            applyPen();
            applyBrush();
            const QRectF r = rectArg(w);
            if (fn == rRectangle)
                m_p.drawRect(r);
            else
                m_p.drawEllipse(r);
        }
        return;
    case rRoundRect:
        if (need(6)) {
            applyPen();
            applyBrush();
            const qreal ch = s16(w), cw = s16(w + 2);
            // The corner ellipse's width and height are halved into radii, in the logical units of
            // the mapping.
            m_p.drawRoundedRect(rectArg(w + 4), std::abs(cw) / 2, std::abs(ch) / 2);
        }
        return;
    case rArc:
    case rPie:
    case rChord:
        if (need(8)) {
            applyPen();
            applyBrush();
            drawArc(fn, w);
        }
        return;
    case rPolygon:
    case rPolyline: {
        if (!need(1))
            return;
        const int n = s16(w);
        // n points need 1 + 2n words, so a count of 3 needs 7; a count that does not fit drops the
        // record.
        if (n <= 0 || words < 1 + 2 * qsizetype(n))
            return;
        QPolygonF poly;
        poly.reserve(n);
        for (int i = 0; i < n; ++i)
            poly << QPointF(s16(w + 2 + 4 * i), s16(w + 4 + 4 * i));
        applyPen();
        if (fn == rPolygon) {
            applyBrush();
            m_p.drawPolygon(poly, m_dc.fillRule);
        } else {
            m_p.drawPolyline(poly);
        }
        return;
    }
    case rPolyPolygon: {
        if (!need(1))
            return;
        const int count = s16(w);
        // The polygon sizes come first, then all their points in turn; a polygon that runs past
        // the record drops the whole record, and nothing is drawn.
        if (count <= 0 || words < 1 + qsizetype(count))
            return;
        qsizetype at = 1 + count;
        QPainterPath path;
        path.setFillRule(m_dc.fillRule);
        for (int k = 0; k < count; ++k) {
            const int n = s16(w + 2 + 2 * k);
            if (n <= 0 || at + 2 * qsizetype(n) > words)
                return;
            QPolygonF poly;
            for (int i = 0; i < n; ++i)
                poly << QPointF(s16(w + 2 * (at + 2 * i)), s16(w + 2 * (at + 2 * i + 1)));
            path.addPolygon(poly);
            // Every polygon is closed into one path, so the fill rule works across all of them and
            // inner polygons can cut holes.
            path.closeSubpath();
            at += 2 * n;
        }
        applyPen();
        applyBrush();
        m_p.drawPath(path);
        return;
    }
    case rSetPixel:
        if (need(4)) {
            // The colour comes first, then y and x; the pixel is filled one device pixel wide at
            // the mapped point, whatever the mapping's scale.
            const QPointF at = m_p.worldTransform().map(QPointF(s16(w + 6), s16(w + 4)));
            m_p.save();
            m_p.setWorldTransform(QTransform());
            m_p.fillRect(QRectF(at, QSizeF(1, 1)), colorRef(u32(w)));
            m_p.restore();
        }
        return;
    case rPatBlt:
        if (need(6)) {
            const quint32 rop = u32(w);
            // The raster operation takes two words, then height, width, y and x.
            const qreal hgt = s16(w + 4), wid = s16(w + 6), y = s16(w + 8), x = s16(w + 10);
            const QRectF r = QRectF(x, y, wid, hgt).normalized();
            if (rop == 0x00000042) // BLACKNESS
                m_p.fillRect(r, Qt::black);
            else if (rop == 0x00FF0062) // WHITENESS
                m_p.fillRect(r, Qt::white);
            else {
                // Every other operation paints the rectangle with the current brush and no
                // outline.
                noPen();
                applyBrush();
                m_p.drawRect(r);
            }
        }
        return;
    case rTextOut: {
        if (!need(1))
            return;
        const int len = s16(w);
        // The string is padded to an even byte count and followed by y, then x: a 5-byte string
        // takes 6 bytes, so y is at byte 8 and x at byte 10.
        const qsizetype padded = (qsizetype(len) + 1) / 2 * 2;
        if (len <= 0 || len > kMaxTextLength || 2 + padded + 4 > bytes)
            return;
        const QByteArray text(reinterpret_cast<const char*>(w + 2), len);
        const QPointF at(s16(w + 2 + padded + 2), s16(w + 2 + padded));
        drawText(at, text, {}, 0, {});
        return;
    }
    case rExtTextOut: {
        if (!need(4))
            return;
        const QPointF at(s16(w + 2), s16(w));
        const int len = s16(w + 4);
        const int options = u16(w + 6);
        qsizetype pos = 8;
        QRectF clip;
        // The rectangle is present only when 0x0002 or 0x0004 is among the options.
        if (options & 0x0006) {
            if (pos + 8 > bytes)
                return;
            const qreal l = s16(w + pos), t = s16(w + pos + 2), r = s16(w + pos + 4),
                        b = s16(w + pos + 6);
            clip = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
            pos += 8;
        }
        if (len <= 0 || len > kMaxTextLength || pos + len > bytes) {
            // Text too long or running past the record is not drawn, but an opaque rectangle is
            // still filled.
            if ((options & 0x0002) && !clip.isEmpty())
                m_p.fillRect(clip, m_dc.bkColor);
            return;
        }
        const QByteArray text(reinterpret_cast<const char*>(w + pos), len);
        // The string is padded to an even length before the optional advances, which are used only
        // when there is one for every character.
        pos += (len + 1) / 2 * 2;
        QVector<qreal> dx;
        if (pos + 2 * qsizetype(len) <= bytes)
            for (int i = 0; i < len; ++i)
                dx.append(s16(w + pos + 2 * i));
        if (options & 0x0002) { // ETO_OPAQUE fills the rectangle
            m_p.fillRect(clip, m_dc.bkColor);
        }
        drawText(at, text, dx, options, clip);
        return;
    }
    case rStretchDib:
        if (need(11)) {
            const quint32 rop = u32(w);
            // After the raster operation the word at byte 4 is skipped; source and destination
            // each run height, width, y, x, and the DIB begins at byte 22.
            const int sh = s16(w + 6), sw = s16(w + 8), sy = s16(w + 10), sx = s16(w + 12);
            const qreal dh = s16(w + 14), dw = s16(w + 16), dy = s16(w + 18), dx = s16(w + 20);
            drawDib(w + 22, bytes - 22, QRectF(dx, dy, dw, dh), QRect(sx, sy, sw, sh), rop);
        }
        return;
    case rDibStretchBlt:
        if (need(10)) {
            const quint32 rop = u32(w);
            const bool noBitmap = words == 11; // a reserved word instead of a bitmap
            const uchar* a = w + (noBitmap ? 6 : 4);
            const int sh = s16(a), sw = s16(a + 2), sy = s16(a + 4), sx = s16(a + 6);
            const qreal dh = s16(a + 8), dw = s16(a + 10), dy = s16(a + 12), dx = s16(a + 14);
            const QRectF dest = QRectF(dx, dy, dw, dh);
            // Without a bitmap the destination is filled with the brush and no outline, as PatBlt
            // does.
            if (noBitmap) {
                noPen();
                applyBrush();
                m_p.drawRect(dest.normalized());
            } else {
                // The DIB starts 20 bytes into the arguments: 4 for the operation and 16 for
                // source and destination.
                drawDib(a + 16, bytes - 20, dest, QRect(sx, sy, sw, sh), rop);
            }
        }
        return;
    case rDibBitBlt:
        if (need(8)) {
            const quint32 rop = u32(w);
            const bool noBitmap = words == 9;
            const uchar* a = w + (noBitmap ? 6 : 4);
            const int sy = s16(a), sx = s16(a + 2);
            const qreal hgt = s16(a + 4), wid = s16(a + 6), dy = s16(a + 8), dx = s16(a + 10);
            const QRectF dest(dx, dy, wid, hgt);
            if (noBitmap) {
                noPen();
                applyBrush();
                m_p.drawRect(dest.normalized());
            } else {
                // A plain blit takes a source of the destination's size, starting at sx, sy; the
                // DIB starts 16 bytes into the arguments.
                drawDib(a + 12, bytes - 16, dest, QRect(sx, sy, int(wid), int(hgt)), rop);
            }
        }
        return;
    default:
        return; // palettes, escapes, raster operations and the rest change nothing drawn
    }
}

// Walks records until the end record, a length that does not fit, or kMaxWmfRecords records. Every
// painter save made here or by SaveDC records is restored before returning, so the painter is left
// as it came.
void Player::play(const uchar* data, qsizetype size, int objectCount)
{
    m_objects.resize(size_t(std::clamp(objectCount, 0, kMaxObjects)));
    m_p.save();
    // Antialiasing is turned off so lines and fills keep hard pixel edges.
    m_p.setRenderHint(QPainter::Antialiasing, false);
    m_p.setClipRect(m_target, m_p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The clip is kept in the coordinates of the painter's transform at this point, which is
    // m_base, for SelectClipRegion to return to.
    m_outerClip = m_p.clipPath();
    m_p.save(); // the clip to the target survives the metafile's own clipping
    qsizetype at = 0;
    for (int n = 0; n < kMaxWmfRecords && at + 6 <= size; ++n) {
        const quint32 words = u32(data + at);
        const quint16 fn = u16(data + at + 4);
        // A record is at least three words, size and function; one that claims to run past the
        // data ends playback.
        if (words < 3 || qint64(words) * 2 > size - at)
            break;
        if (fn == rEof)
            break;
        // record() gets the arguments after the six-byte prefix, counted in words without those
        // three.
        record(fn, data + at + 6, qsizetype(words) - 3);
        at += qsizetype(words) * 2;
    }
    while (!m_saved.empty()) {
        m_saved.pop_back();
        m_p.restore();
    }
    m_p.restore();
    m_p.restore();
}

} // namespace

namespace {

// The smallest rectangle holding a set of points.
struct Extent
{
    // Empty until the first point is added; rect() of no points is a null QRect, which callers
    // treat as empty.
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    void add(int x, int y)
    {
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        top = any ? std::min(top, y) : y;
        bottom = any ? std::max(bottom, y) : y;
        any = true;
    }
    QRect rect() const
    {
        // The size is right minus left, so points at x 10 and 30 give width 20 and the rectangle
        // stops short of its last column and row.
        return any ? QRect(QPoint(left, top), QSize(right - left, bottom - top)) : QRect();
    }
};

// The logical points a drawing record reaches, added to `extent`.
void addDrawnPoints(quint16 fn, const uchar* w, qsizetype words, Extent* extent)
{
    // The argument layouts are those record() reads, but only coordinates are taken, and each read
    // is checked against the word count.
    auto add = [extent](int x, int y) { extent->add(x, y); };
    auto addRect = [&](const uchar* r) { // bottom, right, top, left
        add(s16(r + 6), s16(r + 4));
        add(s16(r + 2), s16(r));
    };
    switch (fn) {
    case rMoveTo:
    case rLineTo:
        if (words >= 2)
            add(s16(w + 2), s16(w));
        return;
    case rRectangle:
    case rEllipse:
        if (words >= 4)
            addRect(w);
        return;
    case rRoundRect:
        if (words >= 6)
            addRect(w + 4);
        return;
    case rArc:
    case rPie:
    case rChord:
        if (words >= 8)
            addRect(w + 8);
        return;
    case rPolygon:
    case rPolyline: {
        const int n = words >= 1 ? s16(w) : 0;
        // Only points whose two words both lie within the record are added.
        for (int i = 0; i < n && 2 + 2 * qsizetype(i) < words; ++i)
            add(s16(w + 2 + 4 * i), s16(w + 4 + 4 * i));
        return;
    }
    case rPolyPolygon: {
        const int count = words >= 1 ? s16(w) : 0;
        if (count <= 0 || words < 1 + qsizetype(count))
            return;
        qsizetype at = 1 + count;
        for (int k = 0; k < count; ++k) {
            const int n = s16(w + 2 + 2 * k);
            // The points of all polygons follow the size list; reading stops at the record's end
            // rather than rejecting the record.
            for (int i = 0; i < n && at + 1 < words; ++i, at += 2)
                add(s16(w + 2 * at), s16(w + 2 * at + 2));
        }
        return;
    }
    case rTextOut: {
        const int len = words >= 1 ? s16(w) : 0;
        const qsizetype padded = (qsizetype(std::max(len, 0)) + 1) / 2 * 2;
        if (len > 0 && 2 + padded + 4 <= words * 2)
            add(s16(w + 2 + padded + 2), s16(w + 2 + padded));
        return;
    }
    case rExtTextOut:
        if (words >= 2)
            add(s16(w + 2), s16(w));
        return;
    case rPatBlt:
        if (words >= 6) {
            const int h = s16(w + 4), wd = s16(w + 6), y = s16(w + 8), x = s16(w + 10);
            add(x, y);
            add(x + wd, y + h);
        }
        return;
    case rStretchDib:
        if (words >= 11) {
            const int h = s16(w + 14), wd = s16(w + 16), y = s16(w + 18), x = s16(w + 20);
            add(x, y);
            add(x + wd, y + h);
        }
        return;
    case rDibStretchBlt:
    case rDibBitBlt: {
        const bool stretch = fn == rDibStretchBlt;
        if (words < (stretch ? 10 : 8))
            return;
        const bool noBitmap = words == (stretch ? 11 : 9);
        // The destination follows the source: 8 bytes of source origin and size for a stretch, 4
        // bytes of origin for a plain blit.
        const uchar* a = w + (noBitmap ? 6 : 4) + (stretch ? 8 : 4);
        const int h = s16(a), wd = s16(a + 2), y = s16(a + 4), x = s16(a + 6);
        add(x, y);
        add(x + wd, y + h);
        return;
    }
    default:
        return;
    }
}

// The first of these records ends the part of the scan in which mapping and window settings count
// toward the frame; MoveTo is not among them.
bool isDrawing(quint16 fn)
{
    switch (fn) {
    case rLineTo:
    case rRectangle:
    case rEllipse:
    case rRoundRect:
    case rArc:
    case rPie:
    case rChord:
    case rPolygon:
    case rPolyline:
    case rPolyPolygon:
    case rTextOut:
    case rExtTextOut:
    case rPatBlt:
    case rStretchDib:
    case rDibStretchBlt:
    case rDibBitBlt:
        return true;
    default:
        return false;
    }
}

} // namespace

// Accepts an optional 22-byte placeable header, then a standard header of type 1 or 2, 9 words and
// version 0x0100 or 0x0300. The record scan after it never fails: it stops at a bad length or the
// end record and reports what it saw.
bool ParseWmf(const QByteArray& bytes, TWmfInfo* info, QString* error)
{
    TWmfInfo out;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype at = 0;
    if (bytes.size() >= 22 && u32(d) == kPlaceableWmfKey) {
        out.placeable = true;
        const int l = s16(d + 6), t = s16(d + 8), r = s16(d + 10), b = s16(d + 12);
        // The right and bottom edges are exclusive, hence the minus one: bounds from 0,0 to 100,50
        // give a 100 by 50 rectangle.
        out.bounds = QRect(QPoint(std::min(l, r), std::min(t, b)),
                           QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
        out.unitsPerInch = u16(d + 14);
        at = 22;
    }
    if (bytes.size() < at + 18)
        return fail(error, tr("This is not a Windows metafile."));
    const quint16 type = u16(d + at);
    const quint16 headerWords = u16(d + at + 2);
    const quint16 version = u16(d + at + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return fail(error, tr("This is not a Windows metafile."));
    // recordsAt marks the standard header, whose 18 bytes the player skips and whose word at byte
    // 10 holds the object count.
    out.recordsAt = at;
    // The window, mapping mode and viewport in force when the drawing begins give the frame of
    // a metafile without placeable header; the points drawn give it when no window is set.
    QPoint org;
    QSize ext(0, 0);
    Extent drawn;
    bool drawing = false;
    qsizetype pos = at + 18;
    for (int n = 0; n < kMaxWmfRecords && pos + 6 <= bytes.size(); ++n) {
        const quint32 words = u32(d + pos);
        const quint16 fn = u16(d + pos + 4);
        if (words < 3 || qint64(words) * 2 > bytes.size() - pos || fn == rEof)
            break;
        const uchar* w = d + pos + 6;
        const qsizetype args = qsizetype(words) - 3;
        // Only settings made before the first drawing record are kept; later changes belong to the
        // drawing, not its frame.
        if (!drawing && args >= 1 && fn == rSetMapMode) {
            out.mapMode = s16(w);
        } else if (!drawing && args >= 2) {
            if (fn == rSetWindowOrg)
                org = QPoint(s16(w + 2), s16(w));
            else if (fn == rSetWindowExt)
                ext = QSize(s16(w + 2), s16(w));
            else if (fn == rSetViewportExt)
                out.viewportExt = QSize(s16(w + 2), s16(w));
        }
        if (isDrawing(fn))
            drawing = true;
        // Points are gathered from every record up to the end, MoveTo included.
        addDrawnPoints(fn, w, args, &drawn);
        pos += qsizetype(words) * 2;
    }
    // A window is reported only when both extents are non-zero; otherwise it stays null.
    if (ext.width() != 0 && ext.height() != 0)
        out.window = QRect(org, ext);
    out.drawn = drawn.rect();
    if (info)
        *info = out;
    return true;
}

// Prefers the placeable bounds, then the window set before drawing, then the extent of the points
// drawn.
QRect WmfFrame(const TWmfInfo& info)
{
    if (info.placeable && !info.bounds.isEmpty())
        return info.bounds;
    if (!info.window.isNull())
        return info.window;
    return info.drawn;
}

QSize WmfNaturalSize(const TWmfInfo& info)
{
    // Placeable bounds convert at 96 pixels per inch: a width of 2880 at 1440 units per inch gives
    // 192 pixels.
    if (info.placeable && info.unitsPerInch > 0 && !info.bounds.isEmpty())
        return QSize(
            std::max(1, int(std::lround(info.bounds.width() * 96.0 / info.unitsPerInch))),
            std::max(1, int(std::lround(info.bounds.height() * 96.0 / info.unitsPerInch))));
    const QRect frame = WmfFrame(info);
    QSizeF ext(std::abs(frame.width()), std::abs(frame.height()));
    if (ext.isEmpty())
        return {};
    // The mapping modes of fixed units give the size; in the others a unit is what the
    // viewport makes of it, and without a viewport it is taken as a pixel.
    static const double kUnitsPerInch[] = {0, 96, 254, 2540, 100, 1000, 1440};
    // Modes 2 to 6 have fixed units, looked up in the table: in mode 4, 100 per inch, an extent of
    // 200 gives 192 pixels.
    if (info.mapMode >= 2 && info.mapMode <= 6) {
        ext /= kUnitsPerInch[info.mapMode] / 96.0;
    } else if ((info.mapMode == 7 || info.mapMode == 8) && !info.window.isNull() &&
               info.viewportExt.width() != 0 && info.viewportExt.height() != 0) {
        // In modes 7 and 8 with a window, the viewport extent is taken as the size in pixels.
        ext = QSizeF(std::abs(info.viewportExt.width()), std::abs(info.viewportExt.height()));
    } else if (std::max(ext.width(), ext.height()) > kMaxUnplacedWmfSide) {
        // Units of unknown size, many of them: a window of hundredths of a millimetre, say.
        // The drawing keeps its shape at a size a page can hold.
        ext *= kMaxUnplacedWmfSide / std::max(ext.width(), ext.height());
    }
    // Sizes are rounded and held to 1..kMaxImageSide pixels a side.
    return QSize(std::clamp(int(std::lround(ext.width())), 1, kMaxImageSide),
                 std::clamp(int(std::lround(ext.height())), 1, kMaxImageSide));
}

// Returns false only when the bytes do not parse or the target is empty; otherwise it plays and
// returns true.
bool PlayWmf(QPainter& painter, const QByteArray& bytes, const QRectF& target,
             const QRect& frameHint)
{
    TWmfInfo info;
    if (!ParseWmf(bytes, &info, nullptr) || target.isEmpty())
        return false;
    // The frame is chosen as WmfFrame chooses it, except that the caller's hint comes before the
    // drawn extent and the whole target is the last resort.
    QRectF frame;
    if (info.placeable && !info.bounds.isEmpty())
        frame = QRectF(info.bounds.topLeft(), QSizeF(info.bounds.width(), info.bounds.height()));
    else if (!info.window.isNull())
        frame = QRectF(info.window.topLeft(), QSizeF(info.window.width(), info.window.height()));
    else if (!frameHint.isEmpty())
        frame = frameHint;
    else if (!info.drawn.isEmpty())
        frame = info.drawn;
    else
        frame = QRectF(0, 0, target.width(), target.height());
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    // The object count is at byte 10 of the standard header, and the records start 18 bytes in.
    const int objects = u16(d + info.recordsAt + 10);
    Player player(painter, target, frame);
    player.play(d + info.recordsAt + 18, bytes.size() - info.recordsAt - 18, objects);
    return true;
}

// Writes the key, the bounds as left, top, right, bottom with right and bottom exclusive as
// ParseWmf reads them, and the units per inch, each cut to 16 bits; bytes 4 to 5 and 16 to 19 stay
// zero.
QByteArray PlaceableWmfHeader(const QRect& bounds, int unitsPerInch)
{
    QByteArray h(22, '\0');
    auto* d = reinterpret_cast<uchar*>(h.data());
    qToLittleEndian<quint32>(kPlaceableWmfKey, d);
    qToLittleEndian<qint16>(qint16(bounds.left()), d + 6);
    qToLittleEndian<qint16>(qint16(bounds.top()), d + 8);
    qToLittleEndian<qint16>(qint16(bounds.left() + bounds.width()), d + 10);
    qToLittleEndian<qint16>(qint16(bounds.top() + bounds.height()), d + 12);
    qToLittleEndian<quint16>(quint16(unitsPerInch), d + 14);
    quint16 sum = 0;
    // The check word at byte 20 is the XOR of the first ten 16-bit words.
    for (int i = 0; i < 20; i += 2)
        sum ^= u16(d + i);
    qToLittleEndian<quint16>(sum, d + 20);
    return h;
}

} // namespace orv
