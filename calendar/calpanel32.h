#pragma once
// The calendar page: one printed sheet holding a calendar of one of 22 layouts, the rich text
// notes of its 42 day cells and the page objects on top. It is a design surface; this class
// adds the calendar settings, the cell model, the names and hit testing of cells.
#include "calendar/caltypes.h"
#include "platform/font.h"
#include "platform/rtfstorage.h"
#include "surface/tgbasepanel.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QIODevice;

namespace orv {

class TCalendarPanel32;
class TStreamReader;
class TStreamWriter;
struct PageDrawCache;

using TClickedInCellEvent = std::function<void(const QRect& rTotal, const QRect& rFree, int iCell,
                                               int iDay, TWPRtfStorage& rtfstorage)>;
using TNotifyEvent = std::function<void(QObject* sender)>;

struct TMiniMonth
{
    int Month = 1;
    int Year = 1997;
};

class TCalendarPanel32 : public TGBasePanel
{
    Q_OBJECT
public:
    explicit TCalendarPanel32(QObject* owner = nullptr);
    ~TCalendarPanel32() override;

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

    float LeftMarginInch() const { return m_leftMargin; }
    void SetLeftMarginInch(float v);
    float TopMarginInch() const { return m_topMargin; }
    void SetTopMarginInch(float v);
    float RightMarginInch() const { return m_rightMargin; }
    void SetRightMarginInch(float v);
    float BottomMarginInch() const { return m_bottomMargin; }
    void SetBottomMarginInch(float v);

    TLPanelState PanelState() const { return m_panelState; }
    void SetPanelState(TLPanelState v);

    // --- placing objects with a tool (calpanel_tools.cpp) ---------------------------------
    // Creates the object of the current tool for a dragged band: a plain click gives 50 x 15.
    // A tool whose object kind is not registered places nothing.
    void CreateObjectForTool(QRect& rect) override;
    // A double-click on the page counts as a second click.
    bool WantsDoubleClicks() const override { return false; }

    TClickedInCellEvent ClickedInCellEvent;
    TNotifyEvent OnClickedHeader;
    TNotifyEvent OnClickedDaysArea;
    TNotifyEvent OnClick;
    TNotifyEvent OnPanelStateChanged;

    // --- unpublished page state -----------------------------------------------------------
    bool PaperA4() const { return m_paperA4; }
    void SetPaperA4(bool v);
    TDateTime PlannerStartTime() const { return m_plannerStart; }
    void SetPlannerStartTime(TDateTime v);

    int PageWidthPx = 0;
    int PageHeightPx = 0;
    bool ShowMonthGrid = true;
    bool ShowMinis = false;
    bool IsPlanner = false;
    QRect CalendarRect;
    int MiniCount = 0;
    std::array<QRect, 61> MiniRects{};       // 1..60
    std::array<TMiniMonth, 61> MiniMonths{}; // 1..60
    TCalDrawInfo MainDrawInfo;
    TCalDrawInfo MiniDrawInfo;

    // Fields stored without setters: used by the style operations and the document reader.
    void StoreLayout(TCalendarLayout v) { m_layout = v; }
    void StoreOrientation(TCalendarOrientation v) { m_orientation = v; }
    void StoreStartOfWeek(int v) { m_startOfWeek = v; }
    void StorePaperA4(bool v) { m_paperA4 = v; }
    void StoreMargins(float l, float t, float r, float b);
    void StorePlannerStartTime(TDateTime v) { m_plannerStart = v; }
    void StoreDate(int day, int month, int year);

    // --- names ----------------------------------------------------------------------------
    // Leave `s` unchanged for an index out of range.
    void GetMonthName(int m, QString& s) const;
    void GetDayName(int d, QString& s) const;
    QString MonthName(int m) const;
    QString DayName(int d) const;
    void SetMonthName(int m, const QString& s);
    void SetDayName(int d, const QString& s);

    // --- cells ----------------------------------------------------------------------------
    // The note of a cell (1..42) as RTF; empty for an empty cell or an index out of range.
    QByteArray CellRtf(int i) const;
    // Stores the note of a cell (empty: the cell is empty), repaints and notifies once. Record
    // the change with a PageChange (calendar/pagechange.h) around it.
    void SetCellRtf(int i, const QByteArray& rtf);
    TWPRtfStorage& CellStorage(int i); // 1..42
    const TWPRtfStorage& CellStorage(int i) const;
    const TWPRtfStorage& BlankStorage() const { return m_blank; }
    const TCalCell& Cell(int i) const { return MainDrawInfo.Cells[size_t(i - 1)]; }

    bool IsPointInCell(int x, int y) const;
    int CellAt(int x, int y) const;
    void ClickCellAt(int x, int y);
    void ActivateCell(int i);
    void ActivatePreviousCell(int i);
    void ActivateNextCell(int i);
    int DayOfCell(int i) const;
    int CellOfDay(int d) const;
    int LayoutKind() const;
    bool HasDayCells() const;
    bool HasAnyCellText() const;
    void ClearAllCells();

    // Whether the page is shown at all (the main window hides it until a calendar is open).
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);

    // The platform's click notification after mouse up, at (x, y) in window coordinates.
    void Click(int x, int y) override;

    // --- layout ---------------------------------------------------------------------------
    void Relayout(bool ResetMiniFonts);
    void ComputePageSize();
    static int InchesToPixels(float x);
    void SetMiniFontSizes(int n);
    void PlaceMiniGrid(int rows, int cols, int first, int last, const QRect& area);

    // --- drawing (calpaint.cpp) ---------------------------------------------------------------
    // Paints the page in window pixels at the zoom, then the page objects.
    void Paint(QPainter& painter) override;
    // The calendar of the page at the current zoom, without page objects; day planners start
    // at 8:00 AM.
    QImage RenderToBitmap();
    void PaintMonth(QPainter& canvas);
    void PaintMinis(QPainter& canvas);
    void PaintWeekPlanner(QPainter& canvas, int days);
    void PaintDayPlanner(QPainter& canvas, int rows, TDateTime startTime);
    void PaintCellText(QPainter& canvas, int i);
    // Where the note of cell i is painted, in window pixels: W = right − left + 1 and
    // H = bottom − top + 1 of its rFree; empty when the cell has no text area. The cell editor
    // shows the note in the same rectangle at the same zoom.
    QRect NoteRect(int i) const;
    // The zoom notes are painted at, in percent (truncated).
    int NoteZoomPercent() const;
    // Month grids and notes kept between paintings.
    PageDrawCache& DrawCache();

    // --- printing (calprint.cpp) ------------------------------------------------------------
    // The report's orientation for this page: landscape for a landscape page.
    void SetReportOrientation(TBaseReport& report) const;
    // Draws the whole page on the report: the month grid or planner with the notes of the
    // cells, the mini calendars, then every page object back to front. Page pixels are
    // converted to inches (1/96 inch each) and the offsets, in inches, added to every position.
    // The layout is not recomputed; the draw infos and cell rectangles are left in printer
    // pixels until the next screen painting. Errors of the report propagate (EReportError).
    void PrintPage(TBaseReport& report, double offsetX, double offsetY);
    void PrintMonth(TBaseReport& report);
    void PrintMinis(TBaseReport& report);
    void PrintWeekPlanner(TBaseReport& report, int days);
    void PrintDayPlanner(TBaseReport& report, int rows, TDateTime start);
    void PrintCellText(TBaseReport& report, int i);
    // The size every printed note is laid out at: what the screen lays cell 1's note out at
    // when it paints at zoom 1 (its text area, one pixel wider and higher); empty when cell 1
    // has no text area.
    QSize PrintNoteSize() const;
    // The page holds a decorated text object (printers take long over such pages).
    bool HasDecoratedText() const;

    // --- styles ---------------------------------------------------------------------------
    void ResetToDefaults();
    void ResetToDefaults(const QDate& today);
    void AssignStyleFrom(const TCalendarPanel32& other);
    bool SameStyleAs(const TCalendarPanel32& other) const;

    // Takes the system's long month and day names (English where the locale has none).
    void TakeSystemNames();

    // --- documents and style sheets (calendar/document.cpp) --------------------------------
    // Failures are EStreamError with the reader's or writer's message. Files are written to
    // a temporary file and renamed over the target only when complete.
    void SaveDocument(const QString& fileName) const;
    // Reads a document into the page; page objects get `owner` as owner and the page as
    // surface. The caller clears the cells, objects and user title first. An error inside the
    // object list does not fail the reading: the objects before it stay, and its message is
    // returned (empty when every object was read).
    QString LoadDocument(const QString& fileName, QObject* owner);
    void SaveStyleSheet(const QString& fileName) const;
    // Neither relayouts nor repaints.
    void LoadStyleSheet(const QString& fileName);
    void WriteDocument(QIODevice* device) const;
    QString ReadDocument(QIODevice* device, QObject* owner);
    void WriteStyleSheet(QIODevice* device) const;
    void ReadStyleSheet(QIODevice* device);
    // The calendar part of a document up to its list end; returns the format version.
    int ReadCalendarPart(TStreamReader& reader, int* fileKind = nullptr);
    void WriteStyle(TStreamWriter& writer) const;
    void ReadStyle(TStreamReader& reader);
    static void WriteFontRecord(TStreamWriter& writer, const TFont& font);
    // The page's settings for the history: the style block, the date, the week start, the
    // planner start and the user title, with margins and time kept exactly.
    QByteArray SettingsState() const;
    // Puts back settings SettingsState wrote, lays the page out and repaints.
    void RestoreSettingsState(const QByteArray& state);
    static void ReadFontRecord(TStreamReader& reader, TFont& font);

protected:
    void repaint() { Invalidate(); }

private:
    void hookFonts();
    void setBorder(TCalBorderStyle& field, TCalBorderStyle v);
    void setColor(TColor& field, TColor v);
    void setBool(bool& field, bool v);
    void relayoutIfChanged(float& field, float v);
    void raiseCell(int i);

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
    TCalHeadersStyle m_miniHeadersStyle = dsFirstChar;
    TColor m_miniHeadersBG = clWhite;
    TColor m_miniCalBG = clWhite;
    float m_leftMargin = 0.25f;
    float m_topMargin = 0.25f;
    float m_rightMargin = 0.25f;
    float m_bottomMargin = 0.25f;
    TLPanelState m_panelState = psPointing;
    bool m_paperA4 = false;
    TDateTime m_plannerStart = 8.0 / 24.0;
    bool m_visible = true;

    std::array<QString, 12> m_monthNames;
    std::array<QString, 7> m_dayNames;
    TWPRtfStorage m_blank;
    std::array<TWPRtfStorage, 42> m_cells;
    std::shared_ptr<PageDrawCache> m_drawCache;
    void paintCalendar(QPainter& canvas, TDateTime dayPlannerStart);

protected:
    // Re-entry guards of painting and of object creation.
    bool m_inPaint = false;
    bool m_inCreateObject = false;

private:
    // What one PrintPage hands to its steps.
    struct PrintState
    {
        QRect area;     // CalendarRect in printer pixels
        QSize noteSize; // see PrintNoteSize
        double offsetX = 0;
        double offsetY = 0;
    };
    PrintState m_print;
    QRect printRect(const TBaseReport& report, const QRect& pagePixels, int grow) const;
};

} // namespace orv
