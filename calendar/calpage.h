#pragma once
// The calendar page as a model: one printed sheet holding a calendar of one of 22 layouts and
// the rich text notes of its 42 day cells. It keeps the settings, lays the sheet out (the
// rectangles of the calendars, and the cells, title and weekday row for hit tests, in window
// pixels at its zoom) and paints it; painting reads the page and changes nothing of it.
//
// The page knows nothing of input or page objects: TCalendarPanel32 (calpanel32.h) is the page
// on a design surface. The command line and the properties dialog's example use the page alone.
//
// Setters compare, store, lay out again and then notify once (pageChanged); a command that
// changes many settings at once batches them into one notice (TCalendarPage::Batch).
#include "calendar/caltypes.h"
#include "core/font.h"
#include "richtext/rtfstorage.h"

#include <QDate>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QIODevice;
class QPainter;

namespace orv {

class TStreamReader;
class TStreamWriter;
struct PageDrawCache;

struct TMiniMonth
{
    int Month = 1;
    int Year = 1997;
};

class TCalendarPage
{
public:
    TCalendarPage();
    virtual ~TCalendarPage();
    TCalendarPage(const TCalendarPage&) = delete;
    TCalendarPage& operator=(const TCalendarPage&) = delete;

    // --- published properties -------------------------------------------------------------
    TCalendarLayout CalendarLayout() const { return m_layout; }
    void SetCalendarLayout(TCalendarLayout v);
    TCalendarOrientation CalendarOrientation() const { return m_orientation; }
    void SetCalendarOrientation(TCalendarOrientation v);
    TCalendarLineLayout CalendarLineLayout() const { return m_lineLayout; }
    void SetCalendarLineLayout(TCalendarLineLayout v);
    TMiniCalendarLineLayout MiniCalendarLineLayout() const { return m_miniLineLayout; }
    void SetMiniCalendarLineLayout(TMiniCalendarLineLayout v);

    int MainCalDay() const { return m_day; }
    void SetMainCalDay(int v);
    int MainCalMonth() const { return m_month; }
    void SetMainCalMonth(int v);
    int MainCalYear() const { return m_year; }
    void SetMainCalYear(int v);
    int StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(int v);

    const QString& UserTitle() const { return m_userTitle; }
    void SetUserTitle(const QString& v);
    bool TitleShowYear() const { return m_titleShowYear; }
    void SetTitleShowYear(bool v);
    TColor TitleBGColor() const { return m_titleBG; }
    void SetTitleBGColor(TColor v);

    // The fonts notify as setters do when they change.
    TFont& TitleFont() { return m_titleFont; }
    const TFont& TitleFont() const { return m_titleFont; }
    void SetTitleFont(const TFont* f);
    TFont& HeadersFont() { return m_headersFont; }
    const TFont& HeadersFont() const { return m_headersFont; }
    void SetHeadersFont(const TFont* f);
    TFont& CellFont() { return m_cellFont; }
    const TFont& CellFont() const { return m_cellFont; }
    void SetCellFont(const TFont* f);
    TFont& MiniTitleFont() { return m_miniTitleFont; }
    const TFont& MiniTitleFont() const { return m_miniTitleFont; }
    void SetMiniTitleFont(const TFont* f);
    TFont& MiniHeadersFont() { return m_miniHeadersFont; }
    const TFont& MiniHeadersFont() const { return m_miniHeadersFont; }
    void SetMiniHeadersFont(const TFont* f);
    TFont& MiniCellFont() { return m_miniCellFont; }
    const TFont& MiniCellFont() const { return m_miniCellFont; }
    void SetMiniCellFont(const TFont* f);

    TCalBorderStyle HeadersBorder() const { return m_headersBorder; }
    void SetHeadersBorder(TCalBorderStyle v);
    TCalHeadersStyle HeadersStyle() const { return m_headersStyle; }
    void SetHeadersStyle(TCalHeadersStyle v);
    TColor HeadersBGColor() const { return m_headersBG; }
    void SetHeadersBGColor(TColor v);
    TCalBorderStyle CellBorder() const { return m_cellBorder; }
    void SetCellBorder(TCalBorderStyle v);
    TCalendarNumberPosition NumberPosition() const { return m_numberPosition; }
    void SetNumberPosition(TCalendarNumberPosition v);
    TCalBorderStyle CalendarBorder() const { return m_calendarBorder; }
    void SetCalendarBorder(TCalBorderStyle v);
    TCalBorderStyle MiniCalBorder() const { return m_miniCalBorder; }
    void SetMiniCalBorder(TCalBorderStyle v);
    TCalBorderStyle MiniHeadersBorder() const { return m_miniHeadersBorder; }
    void SetMiniHeadersBorder(TCalBorderStyle v);
    TCalBorderStyle MiniCellBorder() const { return m_miniCellBorder; }
    void SetMiniCellBorder(TCalBorderStyle v);
    bool MiniShowYear() const { return m_miniShowYear; }
    void SetMiniShowYear(bool v);
    TCalHeadersStyle MiniHeadersStyle() const { return m_miniHeadersStyle; }
    void SetMiniHeadersStyle(TCalHeadersStyle v);
    TColor MiniHeadersBGColor() const { return m_miniHeadersBG; }
    void SetMiniHeadersBGColor(TColor v);
    TColor MiniCalBGColor() const { return m_miniCalBG; }
    void SetMiniCalBGColor(TColor v);

    // Options kept after the document's last part, so that readers that stop there open the
    // page as it is without them (calendar/document.cpp).
    // The ISO 8601 week number beside each row of the month grid.
    bool WeekNumbers() const { return m_weekNumbers; }
    void SetWeekNumbers(bool v);
    // A symbol in the cells of the days of new moon, first quarter, full moon and last
    // quarter (in the system's time zone).
    bool MoonPhases() const { return m_moonPhases; }
    void SetMoonPhases(bool v);
    // The locale the month and day names were taken from ("pl_PL"; empty: none): the title is
    // written in its order ("2027年3月") and short day names take its abbreviations.
    const QString& NamesLocale() const { return m_namesLocale; }
    void SetNamesLocale(const QString& v);
    bool HasPageOptions() const
    {
        return m_weekNumbers || m_moonPhases || !m_namesLocale.isEmpty();
    }

    float LeftMarginInch() const { return m_leftMargin; }
    void SetLeftMarginInch(float v);
    float TopMarginInch() const { return m_topMargin; }
    void SetTopMarginInch(float v);
    float RightMarginInch() const { return m_rightMargin; }
    void SetRightMarginInch(float v);
    float BottomMarginInch() const { return m_bottomMargin; }
    void SetBottomMarginInch(float v);

    // --- unpublished page state -----------------------------------------------------------
    bool PaperA4() const { return m_paperA4; }
    void SetPaperA4(bool v);
    TDateTime PlannerStartTime() const { return m_plannerStart; }
    void SetPlannerStartTime(TDateTime v);

    // Whether the page is shown at all (the main window hides it until a calendar is open).
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);

    // Fields stored without notice: used by the style operations and the document reader,
    // which lay the page out once they are done.
    void StoreLayout(TCalendarLayout v) { m_layout = v; }
    void StoreOrientation(TCalendarOrientation v) { m_orientation = v; }
    void StoreStartOfWeek(int v) { m_startOfWeek = v; }
    void StorePaperA4(bool v) { m_paperA4 = v; }
    void StoreMargins(float l, float t, float r, float b);
    void StorePlannerStartTime(TDateTime v) { m_plannerStart = v; }
    void StoreDate(int day, int month, int year);

    // Collects the notices of the setters run while it lives into one, given when the
    // outermost batch ends.
    class Batch
    {
    public:
        explicit Batch(TCalendarPage& page);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TCalendarPage& m_page;
    };

    // --- names ----------------------------------------------------------------------------
    // Leave `s` unchanged for an index out of range.
    void GetMonthName(int m, QString& s) const;
    void GetDayName(int d, QString& s) const;
    QString MonthName(int m) const;
    QString DayName(int d) const;
    void SetMonthName(int m, const QString& s);
    void SetDayName(int d, const QString& s);
    // Takes the system's long month and day names (English where the locale has none).
    void TakeSystemNames();

    // --- cells ----------------------------------------------------------------------------
    // The note of a cell (1..42) as RTF; empty for an empty cell or an index out of range.
    QByteArray CellRtf(int i) const;
    // Stores the note of a cell (empty: the cell is empty), repaints and notifies once. Record
    // the change with a PageChange (calendar/pagechange.h) around it.
    void SetCellRtf(int i, const QByteArray& rtf);
    const TWPRtfStorage& CellStorage(int i) const; // 1..42
    const TWPRtfStorage& BlankStorage() const { return m_blank; }
    bool HasAnyCellText() const;
    // Empties every cell.
    void ClearAllCells();

    int LayoutKind() const;
    bool HasDayCells() const;

    // --- layout ---------------------------------------------------------------------------
    // Lays the sheet out again; ResetMiniFonts sets the mini calendars' font sizes of the
    // layout. Notifies a repaint, not a change of the document.
    void Relayout(bool ResetMiniFonts);
    void ComputePageSize();
    static int InchesToPixels(float x);
    void SetMiniFontSizes(int n);
    void PlaceMiniGrid(int rows, int cols, int first, int last, const QRect& area);

    // The zoom the page is laid out and painted at.
    float Zoom() const { return m_zoom; }
    void SetZoom(float factor);
    // The size of the page in window pixels at the zoom.
    QSize WindowSize() const { return m_windowSize; }

    int PageWidthPx = 0;
    int PageHeightPx = 0;
    bool ShowMonthGrid = true;
    bool ShowMinis = false;
    bool IsPlanner = false;
    QRect CalendarRect;
    int MiniCount = 0;
    std::array<QRect, 61> MiniRects{};       // 1..60
    std::array<TMiniMonth, 61> MiniMonths{}; // 1..60

    // The main calendar as laid out at the zoom: its cells, title and weekday row in window
    // pixels (all zero where the layout has none). Painting lays out a copy of its own from the
    // settings as they are, so fields stored without notice show at the next painting.
    const TCalDrawInfo& MainDrawInfo() const { return m_main; }
    const TCalCell& Cell(int i) const { return m_main.Cells[size_t(i - 1)]; }
    QRect TitleRect() const { return m_main.TitleRect; }
    QRect HeadersRect() const { return m_main.HeadersRect; }
    bool IsPointInCell(int x, int y) const;
    int CellAt(int x, int y) const;
    int DayOfCell(int i) const;
    int CellOfDay(int d) const;

    // --- drawing (calpaint.cpp) -----------------------------------------------------------
    // Paints the page in window pixels at the zoom: the calendar and the notes of the cells.
    void PaintPage(QPainter& painter) const;
    // The calendar of the page at the current zoom; day planners start at 8:00 AM.
    QImage RenderToBitmap() const;
    void PaintMonth(QPainter& canvas) const;
    void PaintMinis(QPainter& canvas) const;
    void PaintWeekPlanner(QPainter& canvas, int days) const;
    void PaintDayPlanner(QPainter& canvas, int rows, TDateTime startTime) const;
    void PaintCellText(QPainter& canvas, int i) const;
    // Where the note of cell i is painted, in window pixels: W = right − left + 1 and
    // H = bottom − top + 1 of its rFree; empty when the cell has no text area. The cell editor
    // shows the note in the same rectangle at the same zoom.
    QRect NoteRect(int i) const;
    // The page the note of cell i is laid out on, in page pixels: the size of its NoteRect at
    // zoom 1, whatever the zoom (empty when the cell has no text area). The note shows the lines
    // of that one layout at every zoom, in the cell editor and on paper.
    QSize NotePageSize(int i) const;
    // The percent the note of cell i is drawn at: its layout on NotePageSize scaled by it
    // fits NoteRect. The zoom (rounded), or less where the zoomed text area has less room than
    // the zoomed page: the note then shrinks evenly and keeps its lines.
    int NoteZoomPercent(int i) const;
    // Month grids and notes kept between paintings.
    PageDrawCache& DrawCache() const;

    // --- styles ---------------------------------------------------------------------------
    void ResetToDefaults();
    void ResetToDefaults(const QDate& today);
    void AssignStyleFrom(const TCalendarPage& other);
    bool SameStyleAs(const TCalendarPage& other) const;

    // --- the calendar part of documents and style sheets (calendar/document.cpp) -----------
    // Failures are EStreamError with the reader's or writer's message. Files are written to a
    // temporary file and renamed over the target only when complete.
    void SaveStyleSheet(const QString& fileName) const;
    // Neither relayouts nor repaints.
    void LoadStyleSheet(const QString& fileName);
    void WriteStyleSheet(QIODevice* device) const;
    void ReadStyleSheet(QIODevice* device);
    // The calendar part of a document up to its list end; returns the format version. Read
    // values are stored without notice.
    int ReadCalendarPart(TStreamReader& reader, int* fileKind = nullptr);
    // `editedCell` (1..42; 0: none) is written with `editedRtf` (empty: no note) in place of
    // its stored note: the note being typed in a cell's editor.
    void WriteCalendarPart(TStreamWriter& writer, int editedCell = 0,
                           const QByteArray& editedRtf = {}) const;
    void WriteStyle(TStreamWriter& writer) const;
    void ReadStyle(TStreamReader& reader);
    // The options of the page after the last part of a document or style sheet: nothing when
    // the page uses none. Reading takes the block when the reader is not at the end (and resets
    // the options when it is); names it does not know are skipped.
    void WritePageOptions(TStreamWriter& writer) const;
    void ReadPageOptions(TStreamReader& reader);
    static void WriteFontRecord(TStreamWriter& writer, const TFont& font);
    static void ReadFontRecord(TStreamReader& reader, TFont& font);
    // The page's settings for the history: the style block, the date, the week start, the
    // planner start and the user title, with margins and time kept exactly.
    QByteArray SettingsState() const;
    // Puts back settings SettingsState wrote, lays the page out and notifies.
    void RestoreSettingsState(const QByteArray& state);

    // For a page on its own: after every change, to repaint its view.
    std::function<void()> OnPageChanged;

protected:
    // After every change: `document` when the page's settings or notes changed, not when only
    // the zoom or the layout did. The page on a surface repaints and tells the document.
    virtual void pageChanged(bool document);
    // After a layout that gave the page a new size in window pixels.
    virtual void pageResized(QSize window);

private:
    friend class Batch;
    void hookFonts();
    // A setter's ending: lays out again (all of it, or only the cells) and notifies, or leaves
    // both to the end of the batch.
    void changed(bool relayout = false);
    void flush();
    // The cells, title and weekday row of the main calendar at the zoom.
    void layoutCells();
    // The main calendar's draw info from the settings as they are, laid out at zoom z.
    TCalDrawInfo laidOutMainInfo(float z) const;
    TCalDrawInfo mainInfo(float z) const;
    TCalDrawInfo miniInfo() const;
    // The main calendar at the zoom (`main`) and at zoom 1 (`natural`: the pages notes are
    // laid out on), for one painting.
    struct PaintedMain
    {
        TCalDrawInfo main;
        TCalDrawInfo natural;
    };
    PaintedMain paintedMain() const;
    void paintCalendar(QPainter& canvas, TDateTime dayPlannerStart) const;
    void paintMonth(QPainter& canvas, const PaintedMain& m) const;
    void paintWeekPlanner(QPainter& canvas, const PaintedMain& m, int days) const;
    void paintDayPlanner(QPainter& canvas, const PaintedMain& m, int rows,
                         TDateTime startTime) const;
    void paintNote(QPainter& canvas, const PaintedMain& m, int i) const;
    void setBorder(TCalBorderStyle& field, TCalBorderStyle v);
    void setColor(TColor& field, TColor v);
    void setBool(bool& field, bool v);
    void setMargin(float& field, float v);
    void setFont(TFont& field, const TFont* f);
    void applyLineLayout();
    void applyMiniLineLayout();

    TCalendarLayout m_layout = loFullCalendar;
    TCalendarOrientation m_orientation = coPortrait;
    TCalendarLineLayout m_lineLayout = llFull;
    TMiniCalendarLineLayout m_miniLineLayout = mllFull;
    int m_day = 0;
    int m_month = 1;
    int m_year = 1997;
    int m_startOfWeek = 1;
    QString m_userTitle;
    bool m_titleShowYear = true;
    TColor m_titleBG = clWhite;
    TFont m_titleFont;
    TFont m_headersFont;
    TFont m_cellFont;
    TFont m_miniTitleFont;
    TFont m_miniHeadersFont;
    TFont m_miniCellFont;
    TCalBorderStyle m_headersBorder = cbAll;
    TCalHeadersStyle m_headersStyle = dsThreeChars;
    TColor m_headersBG = clWhite;
    TCalBorderStyle m_cellBorder = cbAll;
    TCalendarNumberPosition m_numberPosition = cnpUpperRight;
    TCalBorderStyle m_calendarBorder = cbAll;
    TCalBorderStyle m_miniCalBorder = cbAll;
    TCalBorderStyle m_miniHeadersBorder = cbBottom;
    TCalBorderStyle m_miniCellBorder = cbNone;
    bool m_miniShowYear = true;
    bool m_weekNumbers = false;
    bool m_moonPhases = false;
    QString m_namesLocale;
    TCalHeadersStyle m_miniHeadersStyle = dsFirstChar;
    TColor m_miniHeadersBG = clWhite;
    TColor m_miniCalBG = clWhite;
    float m_leftMargin = 0.25f;
    float m_topMargin = 0.25f;
    float m_rightMargin = 0.25f;
    float m_bottomMargin = 0.25f;
    bool m_paperA4 = false;
    TDateTime m_plannerStart = 8.0 / 24.0;
    bool m_visible = true;

    std::array<QString, 12> m_monthNames;
    std::array<QString, 7> m_dayNames;
    TWPRtfStorage m_blank;
    std::array<TWPRtfStorage, 42> m_cells;

    float m_zoom = 1.0f;
    QSize m_windowSize;
    TCalDrawInfo m_main;
    int m_batch = 0;
    bool m_pending = false;
    bool m_pendingRelayout = false;
    mutable std::shared_ptr<PageDrawCache> m_drawCache;
    // A painting that reaches the page again from inside itself draws nothing.
    mutable bool m_inPaint = false;
};

} // namespace orv
