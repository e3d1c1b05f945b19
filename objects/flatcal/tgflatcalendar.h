#pragma once
// The floating calendar: one month drawn as a small flat calendar anywhere on the page. A
// title with the month name (and the year when asked), a row of day names and a fixed grid
// of six weeks, each with its own font, background and border style, an optional drop
// shadow, and the names in one of five languages. Its month is its own, not the page's.
#include "core/colors.h"
#include "core/font.h"
#include "surface/tggraphiccontrol.h"

#include <QFont>
#include <QPicture>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class QPainter;

namespace orv {

enum TFlatCalBorderStyle : unsigned char { fcbNone, fcbAll, fcbTop, fcbBottom, fcbTopBottom };
enum TFlatCalHeadersStyle : unsigned char { fdsFirstChar, fdsThreeChars, fdsWhole };
enum TFlatCalLanguage : unsigned char { fclEnglish, fclGerman, fclFrench, fclItalian, fclSpanish };
enum TFlatShadowPosition : unsigned char {
    fcpLowerRight,
    fcpLowerLeft,
    fcpUpperRight,
    fcpUpperLeft
};
// 1 = weeks start on Sunday, 2 = on Monday.
using TFCDayOfWeek = unsigned char;

// Everything one drawing of a floating calendar works with, in the object's own pixels at its
// current zoom. Rectangles are (left, top, right, bottom) with right and bottom excluded.
struct TFlatCalLayout
{
    bool HasShadow = false;
    QRect Shadow;   // the shadow rectangle S (painted one pixel wider and taller)
    QRect Calendar; // the calendar rectangle C
    // The three fonts as drawn: each size in points times the zoom, truncated.
    QFont TitleFont;
    QFont DayNameFont;
    QFont CellFont;
    QRect TitleRect;     // (L, T, R - 1, tB)
    QRect DayNameRect;   // (L, tB, R - 1, hB)
    int ColumnWidth = 0; // (R - 1 - L) div 7
    int RowHeight = 0;   // (B - 1 - hB) div 6
    QString Title;
    std::array<QString, 7> DayNames; // as shown in columns 0..6
    std::array<int, 42> Days{};      // the day in row r, column c at 7r + c; 0 for none

    // The text rectangle of a day cell.
    QRect CellRect(int row, int column) const;
};

class TGFlatCalendar : public TGGraphicControl
{
    Q_OBJECT
public:
    explicit TGFlatCalendar(QObject* owner = nullptr);

    QByteArray ClassName() const override { return QByteArrayLiteral("TGFlatCalendar"); }

    // --- published properties, in stream order ---------------------------------------------
    // Any value but 1 and 2 is ignored.
    TFCDayOfWeek StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(int v);
    // A month outside 1..12 is ignored.
    int Month() const { return m_month; }
    void SetMonth(int v);
    // A year outside 1..9999 is ignored.
    int Year() const { return m_year; }
    void SetYear(int v);
    // The three fonts belong to the calendar; a change to any of them repaints and notifies.
    TFont& TitleFont() { return m_titleFont; }
    const TFont& TitleFont() const { return m_titleFont; }
    TFont& DayNameFont() { return m_dayNameFont; }
    const TFont& DayNameFont() const { return m_dayNameFont; }
    TFont& CellFont() { return m_cellFont; }
    const TFont& CellFont() const { return m_cellFont; }
    bool ShowYear() const { return m_showYear; }
    void SetShowYear(bool v);
    TColor DayNameBGColor() const { return m_dayNameBGColor; }
    void SetDayNameBGColor(TColor v);
    TFlatCalBorderStyle CalendarBorderStyle() const { return m_calendarBorderStyle; }
    void SetCalendarBorderStyle(TFlatCalBorderStyle v);
    TFlatCalBorderStyle DayNameBorderStyle() const { return m_dayNameBorderStyle; }
    void SetDayNameBorderStyle(TFlatCalBorderStyle v);
    TFlatCalBorderStyle CellBorderStyle() const { return m_cellBorderStyle; }
    void SetCellBorderStyle(TFlatCalBorderStyle v);
    TFlatCalHeadersStyle DayNameStyle() const { return m_dayNameStyle; }
    void SetDayNameStyle(TFlatCalHeadersStyle v);
    TColor TitleBGcolor() const { return m_titleBGcolor; }
    void SetTitleBGcolor(TColor v);
    TColor Backgroundcolor() const { return m_backgroundcolor; }
    void SetBackgroundcolor(TColor v);
    TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TColor v);
    // Pixels at zoom 1; a value above 10 is ignored, below 1 means no shadow.
    int ShadowDepth() const { return m_shadowDepth; }
    void SetShadowDepth(int v);
    TFlatShadowPosition ShadowPosition() const { return m_shadowPosition; }
    void SetShadowPosition(TFlatShadowPosition v);
    TFlatCalLanguage Language() const { return m_language; }
    void SetLanguage(TFlatCalLanguage v);
    // No backgrounds and no shadow.
    bool CalTransparent() const { return m_calTransparent; }
    void SetCalTransparent(bool v);

    // Takes every published property of another calendar except its position and size,
    // through the setters.
    void AssignSettings(const TGFlatCalendar& other);
    // True when every property AssignSettings copies is equal.
    bool SameSettings(const TGFlatCalendar& other) const;

    // --- drawing ---------------------------------------------------------------------------
    // The drawing record of the current properties, size and zoom.
    TFlatCalLayout Layout() const;
    // Draws the calendar with its shadow in its own coordinates ((0, 0) is its top-left
    // corner), clipped to its size, on any painter: the page, an image, a recording.
    void DrawFlatCalendar(QPainter& canvas) const;

    // --- page object protocol ------------------------------------------------------------
    void Paint(QPainter& painter) override;
    // Records the drawing as vector graphics and stretches the recording onto the report over
    // the calendar's place on the sheet, so it stays lines and text on paper and in PDF files.
    void PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches) override;
    // The drawing as a recording whose bounding rectangle is the calendar's size.
    QPicture Recording() const;
    void Loaded() override;
    const TStreamProperties& StreamProperties() const override;

    // The "Properties" command: the properties dialog on a copy at zoom 1; on OK the
    // calendar takes the copy's settings, as one step of the document's history.
    void EditFlatCalendar();
    // The properties dialog, installed by the user interface at start-up. It edits `sample`
    // (a copy of the calendar's settings at its unzoomed size) and returns true on OK.
    static std::function<bool(TGFlatCalendar& calendar, TGFlatCalendar& sample)>
        EditFlatCalendarHook;

private:
    void fontChanged();
    void changed();
    // Store rules shared by the setters and the stream.
    bool storeStartOfWeek(int v);
    bool storeMonth(int v);
    bool storeYear(int v);
    bool storeShadowDepth(int v);

    TFCDayOfWeek m_startOfWeek = 1;
    int m_month = 1;
    int m_year = 1998;
    TFont m_titleFont{QStringLiteral("Arial"), 8, 0, clBlack};
    TFont m_dayNameFont{QStringLiteral("Arial"), 8, 0, clBlack};
    TFont m_cellFont{QStringLiteral("Arial"), 7, 0, clBlack};
    bool m_showYear = false;
    TColor m_dayNameBGColor = clWhite;
    TFlatCalBorderStyle m_calendarBorderStyle = fcbAll;
    TFlatCalBorderStyle m_dayNameBorderStyle = fcbAll;
    TFlatCalBorderStyle m_cellBorderStyle = fcbNone;
    TFlatCalHeadersStyle m_dayNameStyle = fdsFirstChar;
    TColor m_titleBGcolor = clWhite;
    TColor m_backgroundcolor = clWhite;
    TColor m_shadowColor = clBlack;
    int m_shadowDepth = 0;
    TFlatShadowPosition m_shadowPosition = fcpLowerRight;
    TFlatCalLanguage m_language = fclEnglish;
    bool m_calTransparent = false;
};

// Registers "TGFlatCalendar" with the object stream and as the object of the floating
// calendar tool.
void RegisterFlatCalendarClasses();

} // namespace orv
