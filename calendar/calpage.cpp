/*
 * Holds the state of one calendar page (layout, date, names, fonts, colours, borders, margins and
 * the rich text of the 42 day cells) and turns every edit into a notice. A setter that alters a
 * value calls changed(), passing true for values that move the cells; changed() marks the work
 * pending and, outside a Batch, flushes at once: Relayout or layoutCells, then OnPageChanged. A
 * Batch holds the flush back until the outermost one ends, so a burst of edits lays out and
 * notifies once. The cell queries map between 1-based cell indices, day numbers and page points
 * through the laid-out cells.
 */
#include "calendar/calpage.h"

#include "calendar/caldraw.h"
#include "calendar/drawcache.h"
#include "calendar/names.h"

namespace orv {

TCalendarPage::TCalendarPage()
{
    // The fonts are assigned before hookFonts runs, so these defaults raise no notice.
    m_titleFont = TFont(QStringLiteral("Times New Roman"), 26, fsBold, clWindowText);
    m_headersFont = TFont(QStringLiteral("Times New Roman"), 16, fsBold, clWindowText);
    m_cellFont = TFont(QStringLiteral("Times New Roman"), 16, fsBold, clWindowText);
    m_miniTitleFont = TFont(QStringLiteral("Times New Roman"), 6, fsBold, clWindowText);
    m_miniHeadersFont = TFont(QStringLiteral("Times New Roman"), 8, 0, clWhite);
    m_miniCellFont = TFont(QStringLiteral("Times New Roman"), 6, 0, clWindowText);
    hookFonts();
    TakeSystemNames();
    // Times are fractions of a day, so 8/24 is 8:00 in the morning.
    m_plannerStart = 8.0 / 24.0;
    Relayout(true);
}

TCalendarPage::~TCalendarPage() = default;

// Each font's OnChange calls changed() without a relayout request, so a font edit runs layoutCells
// and the notice but not Relayout.
void TCalendarPage::hookFonts()
{
    for (TFont* f : {&m_titleFont, &m_headersFont, &m_cellFont, &m_miniTitleFont,
                     &m_miniHeadersFont, &m_miniCellFont})
        f->OnChange = [this] { changed(); };
}

void TCalendarPage::TakeSystemNames()
{
    // Comparing first means an unchanged set of names raises no notice.
    const PageNames names = SystemLongNames();
    if (names.months == m_monthNames && names.days == m_dayNames)
        return;
    m_monthNames = names.months;
    m_dayNames = names.days;
    changed();
}

// --- notices ---------------------------------------------------------------------------------

TCalendarPage::Batch::Batch(TCalendarPage& page) : m_page(page)
{
    // Counts nested batches; changed() flushes only while the count is 0.
    ++m_page.m_batch;
}

TCalendarPage::Batch::~Batch()
{
    // Only the outermost batch flushes, and only if something changed while it was open.
    if (--m_page.m_batch == 0 && m_page.m_pending)
        m_page.flush();
}

void TCalendarPage::pageChanged(bool)
{
    // The flag is not read; both notices end in the same callback, which may be unset.
    if (OnPageChanged)
        OnPageChanged();
}

void TCalendarPage::pageResized(QSize)
{
    if (OnPageChanged)
        OnPageChanged();
}

void TCalendarPage::changed(bool relayout)
{
    m_pending = true;
    // ORing means one relayout request inside a batch wins over the others: SetStartOfWeek then
    // SetMainCalMonth in one batch gives a single Relayout(false) and no separate layoutCells.
    m_pendingRelayout = m_pendingRelayout || relayout;
    if (m_batch == 0)
        flush();
}

void TCalendarPage::flush()
{
    const bool relayout = m_pendingRelayout;
    // The flags are cleared before the layout runs, so a changed() raised during it is recorded
    // again rather than erased.
    m_pending = false;
    m_pendingRelayout = false;
    if (relayout)
        Relayout(false);
    else
        layoutCells();
    pageChanged(true);
}

// --- setters ---------------------------------------------------------------------------------

void TCalendarPage::SetCalendarLayout(TCalendarLayout v)
{
    if (v == m_layout)
        return;
    m_layout = v;
    changed(true);
}

void TCalendarPage::SetCalendarOrientation(TCalendarOrientation v)
{
    if (v == m_orientation)
        return;
    m_orientation = v;
    changed(true);
}

void TCalendarPage::applyLineLayout()
{
    // Writes the three border fields directly rather than through setBorder, so the setter's
    // single changed() is the only notice; llHeadersAndCells drops only the outer border,
    // llCellsOnly keeps only the cell borders.
    switch (m_lineLayout) {
    case llFull:
        m_calendarBorder = cbAll;
        m_headersBorder = cbAll;
        m_cellBorder = cbAll;
        break;
    case llHeadersAndCells:
        m_calendarBorder = cbNone;
        m_headersBorder = cbAll;
        m_cellBorder = cbAll;
        break;
    case llCellsOnly:
        m_calendarBorder = cbNone;
        m_headersBorder = cbNone;
        m_cellBorder = cbAll;
        break;
    }
}

void TCalendarPage::applyMiniLineLayout()
{
    // As above for the mini calendar: mllBoxed keeps the outer box and lines above and below the
    // weekday row, mllMinimal only the line above it.
    switch (m_miniLineLayout) {
    case mllFull:
        m_miniCalBorder = cbAll;
        m_miniCellBorder = cbAll;
        m_miniHeadersBorder = cbAll;
        break;
    case mllBoxed:
        m_miniCalBorder = cbAll;
        m_miniCellBorder = cbNone;
        m_miniHeadersBorder = cbTopBottom;
        break;
    case mllMinimal:
        m_miniCalBorder = cbNone;
        m_miniCellBorder = cbNone;
        m_miniHeadersBorder = cbTop;
        break;
    }
}

void TCalendarPage::SetCalendarLineLayout(TCalendarLineLayout v)
{
    if (v == m_lineLayout)
        return;
    m_lineLayout = v;
    applyLineLayout();
    changed();
}

void TCalendarPage::SetMiniCalendarLineLayout(TMiniCalendarLineLayout v)
{
    if (v == m_miniLineLayout)
        return;
    m_miniLineLayout = v;
    applyMiniLineLayout();
    changed();
}

void TCalendarPage::SetMainCalDay(int v)
{
    if (v == m_day)
        return;
    m_day = v;
    changed(true);
}

void TCalendarPage::SetMainCalMonth(int v)
{
    if (v == m_month)
        return;
    m_month = v;
    changed(true);
}

void TCalendarPage::SetMainCalYear(int v)
{
    if (v == m_year)
        return;
    m_year = v;
    changed(true);
}

void TCalendarPage::SetStartOfWeek(int v)
{
    if (v == m_startOfWeek)
        return;
    m_startOfWeek = v;
    // No relayout is requested here; the flush still runs layoutCells.
    changed();
}

void TCalendarPage::SetUserTitle(const QString& v)
{
    if (v == m_userTitle)
        return;
    m_userTitle = v;
    changed();
}

void TCalendarPage::setBool(bool& field, bool v)
{
    // Shared by the one-line setters below: an equal value raises nothing, any other notifies
    // without a relayout request.
    if (v == field)
        return;
    field = v;
    changed();
}

void TCalendarPage::SetWeekNumbers(bool v)
{
    if (v == m_weekNumbers)
        return;
    m_weekNumbers = v;
    changed(true); // the grid makes room for the week column: the cells move
}

void TCalendarPage::SetNamesLocale(const QString& v)
{
    if (v == m_namesLocale)
        return;
    m_namesLocale = v;
    changed();
}

void TCalendarPage::setColor(TColor& field, TColor v)
{
    if (v == field)
        return;
    field = v;
    changed();
}

void TCalendarPage::setBorder(TCalBorderStyle& field, TCalBorderStyle v)
{
    if (v == field)
        return;
    field = v;
    changed();
}

// clang-format off
void TCalendarPage::SetTitleShowYear(bool v) { setBool(m_titleShowYear, v); }
void TCalendarPage::SetTitleBGColor(TColor v) { setColor(m_titleBG, v); }
void TCalendarPage::SetHeadersBGColor(TColor v) { setColor(m_headersBG, v); }
void TCalendarPage::SetMiniHeadersBGColor(TColor v) { setColor(m_miniHeadersBG, v); }
void TCalendarPage::SetMiniCalBGColor(TColor v) { setColor(m_miniCalBG, v); }
void TCalendarPage::SetMiniShowYear(bool v) { setBool(m_miniShowYear, v); }
void TCalendarPage::SetMoonPhases(bool v) { setBool(m_moonPhases, v); }
void TCalendarPage::SetHeadersBorder(TCalBorderStyle v) { setBorder(m_headersBorder, v); }
void TCalendarPage::SetCellBorder(TCalBorderStyle v) { setBorder(m_cellBorder, v); }
void TCalendarPage::SetCalendarBorder(TCalBorderStyle v) { setBorder(m_calendarBorder, v); }
void TCalendarPage::SetMiniCalBorder(TCalBorderStyle v) { setBorder(m_miniCalBorder, v); }
void TCalendarPage::SetMiniHeadersBorder(TCalBorderStyle v) { setBorder(m_miniHeadersBorder, v); }
void TCalendarPage::SetMiniCellBorder(TCalBorderStyle v) { setBorder(m_miniCellBorder, v); }
// clang-format on

void TCalendarPage::SetHeadersStyle(TCalHeadersStyle v)
{
    if (v == m_headersStyle)
        return;
    m_headersStyle = v;
    changed();
}

void TCalendarPage::SetMiniHeadersStyle(TCalHeadersStyle v)
{
    if (v == m_miniHeadersStyle)
        return;
    m_miniHeadersStyle = v;
    changed();
}

void TCalendarPage::SetNumberPosition(TCalendarNumberPosition v)
{
    if (v == m_numberPosition)
        return;
    m_numberPosition = v;
    changed();
}

// The font's own change notice is the setter's.
void TCalendarPage::setFont(TFont& field, const TFont* f)
{
    // A null pointer or an equal font leaves the field untouched and raises nothing.
    if (f && !(*f == field))
        field.Assign(*f);
}

// clang-format off
void TCalendarPage::SetTitleFont(const TFont* f) { setFont(m_titleFont, f); }
void TCalendarPage::SetHeadersFont(const TFont* f) { setFont(m_headersFont, f); }
void TCalendarPage::SetCellFont(const TFont* f) { setFont(m_cellFont, f); }
void TCalendarPage::SetMiniTitleFont(const TFont* f) { setFont(m_miniTitleFont, f); }
void TCalendarPage::SetMiniHeadersFont(const TFont* f) { setFont(m_miniHeadersFont, f); }
void TCalendarPage::SetMiniCellFont(const TFont* f) { setFont(m_miniCellFont, f); }
// clang-format on

void TCalendarPage::setMargin(float& field, float v)
{
    // Margins change where the grid lies, so each one requests a Relayout.
    if (v == field)
        return;
    field = v;
    changed(true);
}

// clang-format off
void TCalendarPage::SetLeftMarginInch(float v) { setMargin(m_leftMargin, v); }
void TCalendarPage::SetTopMarginInch(float v) { setMargin(m_topMargin, v); }
void TCalendarPage::SetRightMarginInch(float v) { setMargin(m_rightMargin, v); }
void TCalendarPage::SetBottomMarginInch(float v) { setMargin(m_bottomMargin, v); }
// clang-format on

void TCalendarPage::SetPaperA4(bool v)
{
    if (v == m_paperA4)
        return;
    m_paperA4 = v;
    changed(true);
}

void TCalendarPage::SetPlannerStartTime(TDateTime v)
{
    if (v == m_plannerStart)
        return;
    m_plannerStart = v;
    changed(true);
}

void TCalendarPage::SetVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    // Showing the page is no change of the document.
    pageChanged(false);
}

void TCalendarPage::StoreMargins(float l, float t, float r, float b)
{
    // No changed() here, so the cells keep their layout and no notice is sent until a later change
    // flushes.
    m_leftMargin = l;
    m_topMargin = t;
    m_rightMargin = r;
    m_bottomMargin = b;
}

void TCalendarPage::StoreDate(int day, int month, int year)
{
    // Like StoreMargins, this bypasses changed(): the grid is not laid out again for the new date
    // until the next flush with a relayout.
    m_day = day;
    m_month = month;
    m_year = year;
}

// --- names -----------------------------------------------------------------------------------

void TCalendarPage::GetMonthName(int m, QString& s) const
{
    // Months are 1-based; an index outside 1..12 leaves s as it was, so MonthName returns an empty
    // string for it.
    if (m >= 1 && m <= 12)
        s = m_monthNames[size_t(m - 1)];
}

void TCalendarPage::GetDayName(int d, QString& s) const
{
    if (d >= 1 && d <= 7)
        s = m_dayNames[size_t(d - 1)];
}

QString TCalendarPage::MonthName(int m) const
{
    QString s;
    GetMonthName(m, s);
    return s;
}

QString TCalendarPage::DayName(int d) const
{
    QString s;
    GetDayName(d, s);
    return s;
}

void TCalendarPage::SetMonthName(int m, const QString& s)
{
    // An index out of range or an unchanged name raises no notice.
    if (m < 1 || m > 12 || m_monthNames[size_t(m - 1)] == s)
        return;
    m_monthNames[size_t(m - 1)] = s;
    changed();
}

void TCalendarPage::SetDayName(int d, const QString& s)
{
    if (d < 1 || d > 7 || m_dayNames[size_t(d - 1)] == s)
        return;
    m_dayNames[size_t(d - 1)] = s;
    changed();
}

// --- cells -----------------------------------------------------------------------------------

QByteArray TCalendarPage::CellRtf(int i) const
{
    // Cells are numbered 1..42, six rows of seven; any other index gives an empty QByteArray.
    return i >= 1 && i <= 42 ? m_cells[size_t(i - 1)].Rtf() : QByteArray();
}

void TCalendarPage::SetCellRtf(int i, const QByteArray& rtf)
{
    if (i < 1 || i > 42 || m_cells[size_t(i - 1)].Rtf() == rtf)
        return;
    m_cells[size_t(i - 1)].SetRtf(rtf);
    changed();
}

const TWPRtfStorage& TCalendarPage::CellStorage(int i) const
{
    // Unlike CellRtf, an index outside 1..42 is a precondition, checked only by the assert.
    Q_ASSERT(i >= 1 && i <= 42);
    return m_cells[size_t(i - 1)];
}

bool TCalendarPage::HasAnyCellText() const
{
    // Returns at the first cell that is not empty.
    for (const auto& s : m_cells)
        if (!s.IsEmpty())
            return true;
    return false;
}

void TCalendarPage::ClearAllCells()
{
    // The batch makes the up to 42 SetCellRtf calls flush once when it goes out of scope; cells
    // already equal to the blank text raise nothing, so clearing an empty page sends no notice.
    Batch batch(*this);
    for (int i = 1; i <= 42; ++i)
        SetCellRtf(i, m_blank.Rtf());
}

int TCalendarPage::LayoutKind() const
{
    // The ranges rest on the declaration order of TCalendarLayout: every layout up to
    // loFC12AfterLS is kind 0, the next ones up to loMC60MonthLS kind 1, then loWeek 2, lo2Week 3,
    // loDay10 4 and any other 5.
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

bool TCalendarPage::HasDayCells() const
{
    // A hidden page and the layouts between loFC12AfterLS and loWeek (kind 1) have no day cells.
    return m_visible && (m_layout <= loFC12AfterLS || m_layout >= loWeek);
}

// --- hit tests -------------------------------------------------------------------------------

int TCalendarPage::CellAt(int x, int y) const
{
    // Cells are tried in order 1..42, so where rectangles overlap the lowest index wins; 0 means
    // no cell holds the point.
    for (int i = 1; i <= 42; ++i)
        if (RectHolds(Cell(i).rTotal, x, y))
            return i;
    return 0;
}

bool TCalendarPage::IsPointInCell(int x, int y) const
{
    return CellAt(x, y) != 0;
}

int TCalendarPage::DayOfCell(int i) const
{
    // An index outside 1..42 gives 0.
    if (i < 1 || i > 42)
        return 0;
    return Cell(i).iDay;
}

int TCalendarPage::CellOfDay(int d) const
{
    // Gives -1 when no cell holds the day, where DayOfCell uses 0; asking for day 0 finds the
    // first cell whose iDay is 0, if any.
    for (int i = 1; i <= 42; ++i)
        if (Cell(i).iDay == d)
            return i;
    return -1;
}

} // namespace orv
