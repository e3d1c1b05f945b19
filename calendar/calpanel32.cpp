#include "calendar/calpanel32.h"

#include "calendar/names.h"

namespace orv {

TCalendarPanel32::TCalendarPanel32(QObject* owner) : TGBasePanel(owner)
{
    PaintSuspended = false;
    m_titleFont = TFont(QStringLiteral("Times New Roman"), 26, fsBold, clWindowText);
    m_headersFont = TFont(QStringLiteral("Times New Roman"), 16, fsBold, clWindowText);
    m_cellFont = TFont(QStringLiteral("Times New Roman"), 16, fsBold, clWindowText);
    m_miniTitleFont = TFont(QStringLiteral("Times New Roman"), 6, fsBold, clWindowText);
    m_miniHeadersFont = TFont(QStringLiteral("Times New Roman"), 8, 0, clWhite);
    m_miniCellFont = TFont(QStringLiteral("Times New Roman"), 6, 0, clWindowText);
    hookFonts();
    TakeSystemNames();
    m_plannerStart = 8.0 / 24.0;
    Relayout(true);
}

TCalendarPanel32::~TCalendarPanel32() = default;

void TCalendarPanel32::hookFonts()
{
    for (TFont* f : {&m_titleFont, &m_headersFont, &m_cellFont, &m_miniTitleFont,
                     &m_miniHeadersFont, &m_miniCellFont})
        f->OnChange = [this] { repaint(); };
}

void TCalendarPanel32::TakeSystemNames()
{
    const PageNames names = SystemLongNames();
    m_monthNames = names.months;
    m_dayNames = names.days;
}

// --- setters ---------------------------------------------------------------------------------

void TCalendarPanel32::SetCalendarLayout(TCalendarLayout v)
{
    if (v == m_layout)
        return;
    m_layout = v;
    Relayout(false);
}

void TCalendarPanel32::SetCalendarOrientation(TCalendarOrientation v)
{
    if (v == m_orientation)
        return;
    m_orientation = v;
    Relayout(false);
}

void TCalendarPanel32::SetCalendarLineLayout(TCalendarLineLayout v)
{
    if (v == m_lineLayout)
        return;
    m_lineLayout = v;
    switch (v) {
    case llFull:
        SetCalendarBorder(cbAll);
        SetHeadersBorder(cbAll);
        SetCellBorder(cbAll);
        break;
    case llHeadersAndCells:
        SetCalendarBorder(cbNone);
        SetHeadersBorder(cbAll);
        SetCellBorder(cbAll);
        break;
    case llCellsOnly:
        SetCalendarBorder(cbNone);
        SetHeadersBorder(cbNone);
        SetCellBorder(cbAll);
        break;
    }
    repaint();
}

void TCalendarPanel32::SetMiniCalendarLineLayout(TMiniCalendarLineLayout v)
{
    if (v == m_miniLineLayout)
        return;
    m_miniLineLayout = v;
    switch (v) {
    case mllFull:
        SetMiniCalBorder(cbAll);
        SetMiniCellBorder(cbAll);
        SetMiniHeadersBorder(cbAll);
        break;
    case mllBoxed:
        SetMiniCalBorder(cbAll);
        SetMiniCellBorder(cbNone);
        SetMiniHeadersBorder(cbTopBottom);
        break;
    case mllMinimal:
        SetMiniCalBorder(cbNone);
        SetMiniCellBorder(cbNone);
        SetMiniHeadersBorder(cbTop);
        break;
    }
    repaint();
}

void TCalendarPanel32::SetMainCalDay(int v)
{
    if (v == m_day)
        return;
    m_day = v;
    Relayout(false);
    repaint();
}

void TCalendarPanel32::SetMainCalMonth(int v)
{
    if (v == m_month)
        return;
    m_month = v;
    Relayout(false);
    repaint();
}

void TCalendarPanel32::SetMainCalYear(int v)
{
    if (v == m_year)
        return;
    m_year = v;
    Relayout(false);
    repaint();
}

void TCalendarPanel32::SetStartOfWeek(int v)
{
    if (v == m_startOfWeek)
        return;
    m_startOfWeek = v;
    repaint();
}

void TCalendarPanel32::SetUserTitle(const QString& v)
{
    if (v == m_userTitle)
        return;
    m_userTitle = v;
    repaint();
}

void TCalendarPanel32::setBool(bool& field, bool v)
{
    if (v == field)
        return;
    field = v;
    repaint();
}

void TCalendarPanel32::setColor(TColor& field, TColor v)
{
    if (v == field)
        return;
    field = v;
    repaint();
}

void TCalendarPanel32::setBorder(TCalBorderStyle& field, TCalBorderStyle v)
{
    if (v == field)
        return;
    field = v;
    repaint();
}

void TCalendarPanel32::SetTitleShowYear(bool v)
{
    setBool(m_titleShowYear, v);
}
void TCalendarPanel32::SetTitleBGColor(TColor v)
{
    setColor(m_titleBG, v);
}
void TCalendarPanel32::SetHeadersBGColor(TColor v)
{
    setColor(m_headersBG, v);
}
void TCalendarPanel32::SetMiniHeadersBGColor(TColor v)
{
    setColor(m_miniHeadersBG, v);
}
void TCalendarPanel32::SetMiniCalBGColor(TColor v)
{
    setColor(m_miniCalBG, v);
}
void TCalendarPanel32::SetMiniShowYear(bool v)
{
    setBool(m_miniShowYear, v);
}
void TCalendarPanel32::SetHeadersBorder(TCalBorderStyle v)
{
    setBorder(m_headersBorder, v);
}
void TCalendarPanel32::SetCellBorder(TCalBorderStyle v)
{
    setBorder(m_cellBorder, v);
}
void TCalendarPanel32::SetCalendarBorder(TCalBorderStyle v)
{
    setBorder(m_calendarBorder, v);
}
void TCalendarPanel32::SetMiniCalBorder(TCalBorderStyle v)
{
    setBorder(m_miniCalBorder, v);
}
void TCalendarPanel32::SetMiniHeadersBorder(TCalBorderStyle v)
{
    setBorder(m_miniHeadersBorder, v);
}
void TCalendarPanel32::SetMiniCellBorder(TCalBorderStyle v)
{
    setBorder(m_miniCellBorder, v);
}

void TCalendarPanel32::SetHeadersStyle(TCalHeadersStyle v)
{
    if (v == m_headersStyle)
        return;
    m_headersStyle = v;
    repaint();
}

void TCalendarPanel32::SetMiniHeadersStyle(TCalHeadersStyle v)
{
    if (v == m_miniHeadersStyle)
        return;
    m_miniHeadersStyle = v;
    repaint();
}

void TCalendarPanel32::SetNumberPosition(TCalendarNumberPosition v)
{
    if (v == m_numberPosition)
        return;
    m_numberPosition = v;
    repaint();
}

// Fonts are copied without comparing; the font's change notice repaints.
void TCalendarPanel32::SetTitleFont(const TFont* f)
{
    if (f)
        m_titleFont.Assign(*f);
}
void TCalendarPanel32::SetHeadersFont(const TFont* f)
{
    if (f)
        m_headersFont.Assign(*f);
}
void TCalendarPanel32::SetCellFont(const TFont* f)
{
    if (f)
        m_cellFont.Assign(*f);
}
void TCalendarPanel32::SetMiniTitleFont(const TFont* f)
{
    if (f)
        m_miniTitleFont.Assign(*f);
}
void TCalendarPanel32::SetMiniHeadersFont(const TFont* f)
{
    if (f)
        m_miniHeadersFont.Assign(*f);
}
void TCalendarPanel32::SetMiniCellFont(const TFont* f)
{
    if (f)
        m_miniCellFont.Assign(*f);
}

void TCalendarPanel32::relayoutIfChanged(float& field, float v)
{
    if (v == field)
        return;
    field = v;
    Relayout(false);
}

void TCalendarPanel32::SetLeftMarginInch(float v)
{
    relayoutIfChanged(m_leftMargin, v);
}
void TCalendarPanel32::SetTopMarginInch(float v)
{
    relayoutIfChanged(m_topMargin, v);
}
void TCalendarPanel32::SetRightMarginInch(float v)
{
    relayoutIfChanged(m_rightMargin, v);
}
void TCalendarPanel32::SetBottomMarginInch(float v)
{
    relayoutIfChanged(m_bottomMargin, v);
}

void TCalendarPanel32::SetPaperA4(bool v)
{
    if (v == m_paperA4)
        return;
    m_paperA4 = v;
    Relayout(false);
}

void TCalendarPanel32::SetPlannerStartTime(TDateTime v)
{
    if (v == m_plannerStart)
        return;
    m_plannerStart = v;
    Relayout(false);
}

void TCalendarPanel32::SetPanelState(TLPanelState v)
{
    if (v == m_panelState)
        return;
    m_panelState = v;
    Pointing = v == psPointing;
    SetAppCursor(v == psPointing ? crDefault : crDrag);
    if (OnPanelStateChanged)
        OnPanelStateChanged(this);
}

void TCalendarPanel32::StoreMargins(float l, float t, float r, float b)
{
    m_leftMargin = l;
    m_topMargin = t;
    m_rightMargin = r;
    m_bottomMargin = b;
}

void TCalendarPanel32::StoreDate(int day, int month, int year)
{
    m_day = day;
    m_month = month;
    m_year = year;
}

void TCalendarPanel32::SetVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    repaint();
}

// --- names -----------------------------------------------------------------------------------

void TCalendarPanel32::GetMonthName(int m, QString& s) const
{
    if (m >= 1 && m <= 12)
        s = m_monthNames[size_t(m - 1)];
}

void TCalendarPanel32::GetDayName(int d, QString& s) const
{
    if (d >= 1 && d <= 7)
        s = m_dayNames[size_t(d - 1)];
}

QString TCalendarPanel32::MonthName(int m) const
{
    QString s;
    GetMonthName(m, s);
    return s;
}

QString TCalendarPanel32::DayName(int d) const
{
    QString s;
    GetDayName(d, s);
    return s;
}

void TCalendarPanel32::SetMonthName(int m, const QString& s)
{
    if (m >= 1 && m <= 12)
        m_monthNames[size_t(m - 1)] = s;
}

void TCalendarPanel32::SetDayName(int d, const QString& s)
{
    if (d >= 1 && d <= 7)
        m_dayNames[size_t(d - 1)] = s;
}

// --- cells -----------------------------------------------------------------------------------

QByteArray TCalendarPanel32::CellRtf(int i) const
{
    return i >= 1 && i <= 42 ? m_cells[size_t(i - 1)].Rtf() : QByteArray();
}

void TCalendarPanel32::SetCellRtf(int i, const QByteArray& rtf)
{
    if (i < 1 || i > 42 || m_cells[size_t(i - 1)].Rtf() == rtf)
        return;
    m_cells[size_t(i - 1)].SetRtf(rtf);
    repaint();
    FireLabelChanged();
}

TWPRtfStorage& TCalendarPanel32::CellStorage(int i)
{
    Q_ASSERT(i >= 1 && i <= 42);
    return m_cells[size_t(i - 1)];
}

const TWPRtfStorage& TCalendarPanel32::CellStorage(int i) const
{
    Q_ASSERT(i >= 1 && i <= 42);
    return m_cells[size_t(i - 1)];
}

int TCalendarPanel32::CellAt(int x, int y) const
{
    for (int i = 1; i <= 42; ++i)
        if (RectHolds(Cell(i).rTotal, x, y))
            return i;
    return 0;
}

bool TCalendarPanel32::IsPointInCell(int x, int y) const
{
    return CellAt(x, y) != 0;
}

void TCalendarPanel32::raiseCell(int i)
{
    if (!ClickedInCellEvent || i < 1 || i > 42)
        return;
    const TCalCell& c = Cell(i);
    ClickedInCellEvent(c.rTotal, c.rFree, i, c.iDay, m_cells[size_t(i - 1)]);
}

void TCalendarPanel32::ClickCellAt(int x, int y)
{
    const int i = CellAt(x, y);
    if (i != 0)
        raiseCell(i);
}

void TCalendarPanel32::ActivateCell(int i)
{
    raiseCell(i);
}

void TCalendarPanel32::ActivatePreviousCell(int i)
{
    if (i <= 1 || i > 42)
        return;
    if (!RectIsZero(Cell(i - 1).rFree))
        raiseCell(i - 1);
}

void TCalendarPanel32::ActivateNextCell(int i)
{
    if (i < 1 || i >= 42)
        return;
    if (!RectIsZero(Cell(i + 1).rFree))
        raiseCell(i + 1);
}

int TCalendarPanel32::DayOfCell(int i) const
{
    if (i < 1 || i > 42)
        return 0;
    return Cell(i).iDay;
}

int TCalendarPanel32::CellOfDay(int d) const
{
    for (int i = 1; i <= 42; ++i)
        if (Cell(i).iDay == d)
            return i;
    return -1;
}

int TCalendarPanel32::LayoutKind() const
{
    if (m_layout <= loFC12AfterLS)
        return 0;
    if (m_layout <= loMC60MonthLS)
        return 1;
    switch (m_layout) {
    case loWeek:
        return 2;
    case lo2Week:
        return 3;
    case loDay10:
        return 4;
    default:
        return 5;
    }
}

bool TCalendarPanel32::HasDayCells() const
{
    return m_visible && (m_layout <= loFC12AfterLS || m_layout >= loWeek);
}

bool TCalendarPanel32::HasAnyCellText() const
{
    for (const auto& s : m_cells)
        if (!s.IsEmpty())
            return true;
    return false;
}

void TCalendarPanel32::ClearAllCells()
{
    for (auto& s : m_cells)
        s.Assign(m_blank);
    for (auto& c : MainDrawInfo.Cells) {
        c.rTotal = QRect();
        c.rFree = QRect();
    }
}

void TCalendarPanel32::Click(int x, int y)
{
    if (m_panelState != psPointing)
        return;
    const int cell = CellAt(x, y);
    if (RectHolds(MainDrawInfo.TitleRect, x, y) && OnClickedHeader)
        OnClickedHeader(this);
    if (RectHolds(MainDrawInfo.HeadersRect, x, y) && OnClickedDaysArea)
        OnClickedDaysArea(this);
    if (cell != 0 && (ShowMonthGrid || IsPlanner)) {
        if (ClickedInCellEvent && !ObjectAt(x, y))
            raiseCell(cell);
    } else if (OnClick) {
        OnClick(this);
    }
}

} // namespace orv
