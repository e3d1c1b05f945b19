// The floating calendar's drawing record and its drawing: shadow, title, day-name row, the
// six-row grid and the borders, on any painter.
#include "calendar/caldraw.h"
#include "calendar/calrules.h"
#include "calendar/caltypes.h"
#include "calendar/names.h"
#include "core/font.h"
#include "objects/flatcal/tgflatcalendar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

int trunc(double v)
{
    return int(std::trunc(v));
}

void setFont(QPainter& canvas, const QFont& font, const TFont& source)
{
    canvas.setFont(font);
    canvas.setPen(ColorToQColor(source.Color()));
}

} // namespace

QRect TFlatCalLayout::CellRect(int row, int column) const
{
    const int left = Calendar.left() + column * ColumnWidth + 1;
    const int top = BottomOf(DayNameRect) + row * RowHeight + 1;
    return LTRB(left, top, left + ColumnWidth - 2, top + RowHeight - 1);
}

TFlatCalLayout TGFlatCalendar::Layout() const
{
    TFlatCalLayout out;
    const int W = Width();
    const int H = Height();
    const float z = Zoom();

    // Shadow and calendar rectangle.
    out.Calendar = LTRB(0, 0, W, H);
    if (m_shadowDepth >= 1 && !m_calTransparent) {
        const int d = trunc(double(m_shadowDepth) * double(z));
        out.HasShadow = true;
        switch (m_shadowPosition) {
        case fcpLowerRight:
            out.Calendar = LTRB(0, 0, W - d, H - d);
            out.Shadow = LTRB(d, d, W, H);
            break;
        case fcpLowerLeft:
            out.Calendar = LTRB(d, 0, W, H - d);
            out.Shadow = LTRB(0, d, W - d, H);
            break;
        case fcpUpperRight:
            out.Calendar = LTRB(0, d, W - d, H);
            out.Shadow = LTRB(d, 0, W, H - d);
            break;
        case fcpUpperLeft:
            out.Calendar = LTRB(d, d, W, H);
            out.Shadow = LTRB(0, 0, W - d, H - d);
            break;
        }
    }

    // Names and fonts.
    const PageNames& names = LanguageNames(orv::Language(m_language));
    out.TitleFont = ZoomedCanvasFont(m_titleFont, z);
    out.DayNameFont = ZoomedCanvasFont(m_dayNameFont, z);
    out.CellFont = ZoomedCanvasFont(m_cellFont, z);

    const int L = out.Calendar.left();
    const int T = out.Calendar.top();
    const int R1 = RightOf(out.Calendar) - 1;
    const int B1 = BottomOf(out.Calendar) - 1;

    // The title is never lower than one line of its font.
    int tB = T + trunc((B1 - T) * 0.17);
    const int lineHeight = QFontMetrics(out.TitleFont).height();
    if (lineHeight > tB - T)
        tB = T + lineHeight;
    out.TitleRect = LTRB(L, T, R1, tB);
    out.Title = names.months[size_t(m_month - 1)];
    if (m_showYear)
        out.Title += QLatin1Char(' ') + QString::number(m_year);

    out.ColumnWidth = (R1 - L) / 7;
    const int hB = tB + trunc(FontPixelHeight(ZoomedPoints(m_dayNameFont, z)) * 1.5);
    out.DayNameRect = LTRB(L, tB, R1, hB);
    for (int c = 0; c < 7; ++c)
        out.DayNames[size_t(c)] =
            HeaderText(names.days[size_t(DayNameIndexOfColumn(m_startOfWeek, c) - 1)],
                       TCalHeadersStyle(m_dayNameStyle));

    out.RowHeight = (B1 - hB) / 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            out.Days[size_t(7 * r + c)] = DayAtGrid(m_year, m_month, m_startOfWeek, r, c);
    return out;
}

void TGFlatCalendar::DrawFlatCalendar(QPainter& canvas) const
{
    const int W = Width();
    const int H = Height();
    if (W <= 0 || H <= 0)
        return;
    const TFlatCalLayout lay = Layout();
    const bool opaque = !m_calTransparent;

    canvas.save();
    // The calendar's own canvas: nothing reaches past its bounds (the shadow's extra pixel).
    // Intersected even without a clip of its own, so that a recording played on a report keeps
    // the report's clip.
    canvas.setClipRect(QRect(0, 0, W, H), Qt::IntersectClip);
    canvas.setBrush(Qt::NoBrush);
    if (lay.HasShadow)
        FillLTRB(canvas, lay.Shadow.left(), lay.Shadow.top(), RightOf(lay.Shadow) + 1,
                 BottomOf(lay.Shadow) + 1, ColorToQColor(m_shadowColor));

    const int L = lay.Calendar.left();
    const int T = lay.Calendar.top();
    const int R = RightOf(lay.Calendar);
    const int B = BottomOf(lay.Calendar);
    const int R1 = R - 1;
    const int B1 = B - 1;
    if (opaque)
        OutlinedLTRB(canvas, L, T, R, B, Qt::white);

    // Title.
    const int tB = BottomOf(lay.TitleRect);
    if (opaque)
        FillLTRB(canvas, L, T, R, tB, ColorToQColor(m_titleBGcolor));
    setFont(canvas, lay.TitleFont, m_titleFont);
    TextLTRB(canvas, L, T, R1, tB, Qt::AlignCenter, lay.Title);

    // Day-name row.
    const int cw = lay.ColumnWidth;
    const int hB = BottomOf(lay.DayNameRect);
    if (opaque) {
        FillLTRB(canvas, L, tB, R1, hB + 1, ColorToQColor(m_dayNameBGColor));
        FillLTRB(canvas, L, hB, R, B, ColorToQColor(m_backgroundcolor));
    }
    DrawBorder(canvas, lay.DayNameRect, TCalBorderStyle(m_dayNameBorderStyle));
    setFont(canvas, lay.DayNameFont, m_dayNameFont);
    for (int i = 0; i < 7; ++i)
        TextLTRB(canvas, L + i * cw + 1, tB, L + i * cw + cw - 1, hB, Qt::AlignCenter,
                 lay.DayNames[size_t(i)]);

    // The grid: always six rows.
    setFont(canvas, lay.CellFont, m_cellFont);
    const int rh = lay.RowHeight;
    const TFlatCalBorderStyle cells = m_cellBorderStyle;
    if (cells != fcbNone) {
        const int first = cells == fcbBottom ? 1 : 0;
        const int last = cells == fcbTop ? 5 : 6;
        for (int k = first; k <= last; ++k) {
            const int y = k == 6 ? B1 : hB + k * rh;
            FillLTRB(canvas, L, y, R1, y + 1, Qt::black);
        }
    }
    if (cells == fcbAll)
        for (int j = 0; j <= 7; ++j) {
            const int x = j == 7 ? R1 : L + j * cw;
            FillLTRB(canvas, x, hB, x + 1, B1, Qt::black);
        }
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (const int n = lay.Days[size_t(7 * r + c)]) {
                const QRect cell = lay.CellRect(r, c);
                TextLTRB(canvas, cell.left(), cell.top(), RightOf(cell), BottomOf(cell),
                         Qt::AlignCenter, QString::number(n));
            }

    DrawBorder(canvas, LTRB(L, T, R1, B1), TCalBorderStyle(m_calendarBorderStyle));
    canvas.restore();
}

} // namespace orv
