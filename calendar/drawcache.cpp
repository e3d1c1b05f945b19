/*
 * Draws month grids through a hash of kept images whose keys hold every streamed drawing input,
 * and draws directly when caching is off or unsuitable. BeginPaint starts a generation, and each
 * DrawMonthGrid stamps the entry it copies with it. EndPaint evicts the unstamped entries, but
 * only once the kept bytes exceed the budget. m_renders counts every real drawing, whether it was
 * kept or drawn straight to the canvas.
 */
#include "calendar/drawcache.h"

#include "calendar/caldraw.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>

namespace orv {

namespace {

// Larger grids (a page at a very high zoom) are drawn directly rather than kept.
constexpr qint64 kMaxGridPixels = 24 * 1024 * 1024;
// Every input of DrawMonthGrid except the position of the area, which only moves the result.
QByteArray gridKey(const TCalDrawInfo& i, const QString& userTitle, int dpr)
{
    // Fields are streamed in a fixed order, so two infos give equal keys only when every streamed
    // value matches. The moon marks go in as one byte array together with its length.
    QByteArray key;
    key.reserve(512);
    QDataStream s(&key, QIODevice::WriteOnly);
    s << qint32(dpr) << i.Area.size() << qint32(i.BackColor) << qint32(i.TitleBackColor)
      << qint32(i.MinTitleHeight) << qint32(i.Month) << qint32(i.Year) << quint8(i.NumberPosition)
      << qint32(i.StartOfWeek) << quint8(i.CalendarBorder) << i.TitleFontName
      << qint32(i.TitleFontSize) << quint32(i.TitleFontStyle) << qint32(i.TitleFontColor)
      << i.ShowYear << i.HeaderFontName << qint32(i.HeaderFontSize) << quint32(i.HeaderFontStyle)
      << qint32(i.HeaderFontColor) << quint8(i.HeadersBorder) << quint8(i.HeadersStyle)
      << qint32(i.HeadersBackColor) << i.CellFontName << qint32(i.CellFontSize)
      << quint32(i.CellFontStyle) << qint32(i.CellFontColor) << quint8(i.CellBorder) << userTitle;
    for (const QString& n : i.MonthNames)
        s << n;
    for (const QString& n : i.DayNames)
        s << n;
    s << i.Scale << qint32(i.CellFontPoints) << i.WeekNumbers << i.TitleLocale
      << QByteArray(reinterpret_cast<const char*>(i.MoonOfDay.data()), int(i.MoonOfDay.size()));
    for (const auto* names : {&i.ShortDayNames, &i.NarrowDayNames})
        for (const QString& n : *names)
            s << n;
    return key;
}

} // namespace

void GridImageCache::SetEnabled(bool on)
{
    // Turning caching off drops the kept images, so nothing stale is copied once caching is turned
    // on again.
    m_enabled = on;
    if (!on)
        Clear();
}

void GridImageCache::DrawMonthGrid(QPainter& canvas, const TCalDrawInfo& info,
                                   const QString& userTitle)
{
    const int dpr = BlitRatio(canvas);
    const QRect A = info.Area;
    const qint64 pixels = qint64(A.width()) * A.height() * dpr * dpr;
    // Draws directly when caching is disabled, when BlitRatio gives 0, for an empty area, or above
    // the pixel cap. For example, 2000×1600 at ratio 3 is 28,800,000 pixels, which is over
    // 25,165,824.
    if (!m_enabled || dpr == 0 || A.isEmpty() || pixels > kMaxGridPixels) {
        ++m_renders;
        orv::DrawMonthGrid(canvas, info, userTitle);
        return;
    }
    const QByteArray key = gridKey(info, userTitle, dpr);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        ++m_renders;
        Entry e;
        e.image = QImage(A.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        // A failed allocation gives a null image, so the grid is drawn directly and nothing is
        // kept.
        if (e.image.isNull()) {
            orv::DrawMonthGrid(canvas, info, userTitle);
            return;
        }
        e.image.setDevicePixelRatio(dpr);
        e.image.fill(Qt::white);
        TCalDrawInfo local = info;
        // Drawing at the origin of its own image lets one entry serve the grid wherever its area
        // lies; drawImage puts it at the area's corner.
        local.Area = QRect(QPoint(0, 0), A.size());
        {
            // This scope ends the painter before the image is converted and measured.
            QPainter p(&e.image);
            orv::DrawMonthGrid(p, local, userTitle);
        }
        e.image = Opaque(std::move(e.image));
        // Counted after the conversion, so it matches what EndPaint subtracts.
        m_bytes += e.image.sizeInBytes();
        it = m_entries.insert(key, std::move(e));
    }
    // The stamp keeps the entry through this paint's EndPaint.
    it->used = m_generation;
    canvas.drawImage(A.topLeft(), it->image);
}

void GridImageCache::BeginPaint()
{
    ++m_generation;
}

void GridImageCache::EndPaint()
{
    if (m_bytes <= m_budget)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Evicts everything not drawn since the last BeginPaint. Entries drawn in this paint stay,
        // even when the total remains over budget.
        if (it->used != m_generation) {
            m_bytes -= it->image.sizeInBytes();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GridImageCache::Clear()
{
    // m_renders and m_generation are left unchanged.
    m_entries.clear();
    m_bytes = 0;
}

} // namespace orv
