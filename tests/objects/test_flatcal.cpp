// The floating calendar as an object: its grid and names, the setters' rules, the shadow,
// the drawn pixels of its areas and borders, its menu command and placing it with the tool.
#include "calendar/calpanel32.h"
#include "objects/flatcal/tgflatcalendar.h"
#include "print/basereport.h"
#include "surface/history.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"
#include "tests/support/menus.h"

#include <QDate>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A surface with one calendar on it, counting change notices.
struct CalendarOnSurface
{
    // The calendar gets this surface as its parent when it is constructed, so the surface is
    // declared as a member and set up first.
    TGBasePanel surface;
    TGFlatCalendar* cal;
    int changes = 0;

    // The default bounds give a 161 x 141 calendar placed 10 pixels in from the surface's corner.
    explicit CalendarOnSurface(QRect bounds = QRect(10, 10, 161, 141))
    {
        surface.SetSize(400, 400);
        cal = new TGFlatCalendar(&surface);
        // Set-up follows a fixed order: load, parent, bounds, and only then hook the object to the
        // surface.
        cal->Loaded();
        cal->SetParent(&surface);
        cal->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        surface.HookObject(cal);
        // The counter is installed after every set-up step, so notices raised while the calendar
        // is being built never reach `changes` and each test starts from zero.
        surface.LabelChangedEvent = [this](QObject*) { ++changes; };
    }
    // The edit hook is static and its lambdas capture a test's locals, so it is reset here to keep
    // it from reaching a later test.
    ~CalendarOnSurface() { TGFlatCalendar::EditFlatCalendarHook = {}; }
};

// The calendar drawn alone on an image of its own size over a magenta background.
QImage draw(const TGFlatCalendar& cal)
{
    QImage image(cal.Width(), cal.Height(), QImage::Format_RGB32);
    // Magenta appears in none of the colours the tests expect, so a magenta pixel shows the
    // calendar left that spot unpainted.
    image.fill(Qt::magenta);
    QPainter p(&image);
    cal.DrawFlatCalendar(p);
    return image;
}

// Returns the exclusive right edge, left + width. `QRect::right()` is one less than this.
int right(const QRect& r)
{
    return r.left() + r.width();
}
// Returns the exclusive bottom edge, top + height, for the same reason as `right`.
int bottom(const QRect& r)
{
    return r.top() + r.height();
}

} // namespace

// Month and year default to today's date, so they are compared with `QDate::currentDate()` rather
// than with fixed numbers.
TEST(FlatCalendar, NewCalendarValues)
{
    TGFlatCalendar c;
    EXPECT_EQ(c.ClassName(), "TGFlatCalendar");
    EXPECT_EQ(c.Month(), QDate::currentDate().month());
    EXPECT_EQ(c.Year(), QDate::currentDate().year());
    EXPECT_EQ(c.StartOfWeek(), 1);
    EXPECT_EQ(c.TitleFont(), TFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(c.DayNameFont(), TFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(c.CellFont(), TFont(QStringLiteral("Arial"), 7));
    EXPECT_EQ(c.CalendarBorderStyle(), fcbAll);
    EXPECT_EQ(c.DayNameBorderStyle(), fcbAll);
    EXPECT_EQ(c.CellBorderStyle(), fcbNone);
    EXPECT_EQ(c.DayNameStyle(), fdsFirstChar);
    EXPECT_EQ(c.ShadowColor(), clBlack);
    EXPECT_EQ(c.ShadowDepth(), 0);
    EXPECT_EQ(c.ShadowPosition(), fcpLowerRight);
    EXPECT_EQ(c.Language(), fclEnglish);
    for (TColor bg : {c.TitleBGcolor(), c.DayNameBGColor(), c.Backgroundcolor()})
        EXPECT_EQ(bg, clWhite);
    EXPECT_FALSE(c.ShowYear());
    EXPECT_FALSE(c.CalTransparent());
}

TEST(FlatCalendar, DaysFillTheSixRowGrid)
{
    const struct
    {
        int year, month, startOfWeek;
        // A cell index is 7 * row + column, so cell 36 is row 5, column 1.
        int firstCell; // cell of day 1 (7r + c)
        int lastDay;   // the month's last day
        int lastCell;  // its cell
    } cases[] = {
        // February 1998 starts on a Sunday: exactly four rows, the last two empty.
        {1998, 2, 1, 0, 28, 27},
        // The same month in Monday-first weeks starts in the last column.
        {1998, 2, 2, 6, 28, 33},
        // January 2000: 31 days from a Saturday need all six rows (30 in row 5, column 0).
        {2000, 1, 1, 6, 31, 36},
        {2000, 2, 1, 2, 29, 30},
        {1900, 2, 1, 4, 28, 31},
    };
    // Every one of the 42 cells is checked, so a stray day outside the month's run fails as well
    // as a misplaced one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " sow " << c.startOfWeek);
        TGFlatCalendar cal;
        cal.SetYear(c.year);
        cal.SetMonth(c.month);
        cal.SetStartOfWeek(c.startOfWeek);
        const TFlatCalLayout lay = cal.Layout();
        for (int i = 0; i < 42; ++i) {
            // Cells inside the run count up from 1. With Monday-first weeks in February 1998, cell
            // 10 holds 10 - 6 + 1 = 5 and cells 34 to 41 hold 0.
            const int want = i >= c.firstCell && i <= c.lastCell ? i - c.firstCell + 1 : 0;
            EXPECT_EQ(lay.Days[size_t(i)], want) << "cell " << i;
        }
        EXPECT_EQ(lay.Days[size_t(c.lastCell)], c.lastDay);
    }
    // No start of week is set here, so this depends on the default of 1 giving January 2000 the
    // same grid as the Sunday-first case above.
    TGFlatCalendar jan;
    jan.SetYear(2000);
    jan.SetMonth(1);
    EXPECT_EQ(jan.Layout().Days[35], 30);
    EXPECT_EQ(jan.Layout().Days[36], 31);
}

// The column depends on the start of week. With Sunday-first weeks, column 5 is Friday and column
// 2 is Tuesday. With Monday-first weeks, column 0 is Monday and column 6 is Sunday.
TEST(FlatCalendar, NamesInFiveLanguages)
{
    const struct
    {
        TFlatCalLanguage language;
        TFlatCalHeadersStyle style;
        int startOfWeek;
        int column;
        QString dayName;
        QString title;
    } cases[] = {
        {fclGerman, fdsWhole, 1, 5, QStringLiteral("Freitag "), QStringLiteral("Februar 1998")},
        {fclGerman, fdsThreeChars, 1, 5, QStringLiteral("Fre"), QStringLiteral("Februar 1998")},
        {fclEnglish, fdsFirstChar, 2, 6, QStringLiteral("S"), QStringLiteral("February 1998")},
        {fclFrench, fdsThreeChars, 2, 0, QStringLiteral("Lun"), QStringLiteral("Février 1998")},
        {fclItalian, fdsWhole, 1, 2, QStringLiteral("Martedì"), QStringLiteral("Febbraio 1998")},
        {fclSpanish, fdsThreeChars, 1, 3, QStringLiteral("Mié"), QStringLiteral("Febrero 1998")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dayName.toStdString());
        TGFlatCalendar cal;
        cal.SetYear(1998);
        cal.SetMonth(2);
        cal.SetShowYear(true);
        cal.SetLanguage(c.language);
        cal.SetDayNameStyle(c.style);
        cal.SetStartOfWeek(c.startOfWeek);
        const TFlatCalLayout lay = cal.Layout();
        // Names are compared exactly, so the whole-word German name's trailing space is part of
        // the expectation.
        EXPECT_EQ(lay.DayNames[size_t(c.column)], c.dayName);
        EXPECT_EQ(lay.Title, c.title);
    }
    // Without `SetShowYear` the title holds only the month name.
    TGFlatCalendar plain;
    plain.SetMonth(3);
    plain.SetLanguage(fclGerman);
    EXPECT_EQ(plain.Layout().Title, QStringLiteral("März"));
}

TEST(FlatCalendar, SettersIgnoreValuesTheCalendarCannotShow)
{
    // Month, year and depth first get values that differ from the defaults, so a rejected value is
    // seen to leave the earlier one in place.
    TGFlatCalendar c;
    c.SetMonth(5);
    c.SetYear(2001);
    c.SetShadowDepth(4);
    const struct
    {
        const char* what;
        // `std::function` lets member-function pointers and lambdas share one table. `StartOfWeek`
        // is wrapped in a lambda so its result is cast to int.
        std::function<void(TGFlatCalendar&, int)> set;
        std::function<int(const TGFlatCalendar&)> get;
        int value;
        int want;
    } cases[] = {
        {"week start 3", &TGFlatCalendar::SetStartOfWeek,
         [](const TGFlatCalendar& o) { return int(o.StartOfWeek()); }, 3, 1},
        {"week start 0", &TGFlatCalendar::SetStartOfWeek,
         [](const TGFlatCalendar& o) { return int(o.StartOfWeek()); }, 0, 1},
        {"week start 2", &TGFlatCalendar::SetStartOfWeek,
         [](const TGFlatCalendar& o) { return int(o.StartOfWeek()); }, 2, 2},
        {"depth 11", &TGFlatCalendar::SetShadowDepth, &TGFlatCalendar::ShadowDepth, 11, 4},
        {"depth 10", &TGFlatCalendar::SetShadowDepth, &TGFlatCalendar::ShadowDepth, 10, 10},
        {"depth -3", &TGFlatCalendar::SetShadowDepth, &TGFlatCalendar::ShadowDepth, -3, -3},
        {"month 13", &TGFlatCalendar::SetMonth, &TGFlatCalendar::Month, 13, 5},
        {"month 0", &TGFlatCalendar::SetMonth, &TGFlatCalendar::Month, 0, 5},
        {"year 0", &TGFlatCalendar::SetYear, &TGFlatCalendar::Year, 0, 2001},
        {"year 10000", &TGFlatCalendar::SetYear, &TGFlatCalendar::Year, 10000, 2001},
        {"year 2500", &TGFlatCalendar::SetYear, &TGFlatCalendar::Year, 2500, 2500},
    };
    // All cases act on one calendar in order, so each expected value depends on the earlier rows.
    // For example, "depth 10" leaves 10 in place just before -3 is tried.
    for (const auto& k : cases) {
        k.set(c, k.value);
        EXPECT_EQ(k.get(c), k.want) << k.what;
    }
}

// Month, depth, colour and language setters raise no label-changed notice. Changing a font through
// the reference its getter returns raises exactly one per change.
TEST(FlatCalendar, OnlyFontChangesNotify)
{
    CalendarOnSurface s;
    TGFlatCalendar& c = *s.cal;
    // `Month() % 12 + 1` always picks a different month, and 12 wraps to 1.
    c.SetMonth(c.Month() % 12 + 1);
    c.SetShadowDepth(3);
    c.SetBackgroundcolor(clYellow);
    c.SetLanguage(fclSpanish);
    EXPECT_EQ(s.changes, 0);
    c.TitleFont().SetSize(14);
    EXPECT_EQ(s.changes, 1);
    c.CellFont().SetStyle(fsBold);
    EXPECT_EQ(s.changes, 2);
}

TEST(FlatCalendar, ShadowAndCalendarRectangles)
{
    const int W = 100, H = 80;
    const struct
    {
        TFlatShadowPosition position;
        int depth;
        float zoom;
        bool transparent;
        // Each expected rectangle stores left, top and exclusive right and bottom in QRect's x, y,
        // width and height slots. It is compared with the `ltrb` form of the layout's rectangle.
        QRect calendar; // (l, t, r, b)
        QRect shadow;
    } cases[] = {
        {fcpLowerRight, 5, 1.0f, false, {0, 0, 95, 75}, {5, 5, 100, 80}},
        {fcpLowerLeft, 5, 1.0f, false, {5, 0, 100, 75}, {0, 5, 95, 80}},
        {fcpUpperRight, 5, 1.0f, false, {0, 5, 95, 80}, {5, 0, 100, 75}},
        {fcpUpperLeft, 5, 1.0f, false, {5, 5, 100, 80}, {0, 0, 95, 75}},
        // Depth times zoom, truncated: 5 x 0.69 is 3.45.
        {fcpLowerRight, 5, 0.69f, false, {0, 0, 97, 77}, {3, 3, 100, 80}},
        {fcpLowerRight, 5, 2.0f, false, {0, 0, 90, 70}, {10, 10, 100, 80}},
        {fcpLowerRight, 0, 1.0f, false, {0, 0, 100, 80}, {}},
        {fcpUpperLeft, -2, 1.0f, false, {0, 0, 100, 80}, {}},
        {fcpUpperLeft, 5, 1.0f, true, {0, 0, 100, 80}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.position) << " depth " << c.depth << " zoom "
                                        << c.zoom << (c.transparent ? " transparent" : ""));
        TGFlatCalendar cal;
        cal.SetBounds(0, 0, W, H);
        cal.SetZoomValue(c.zoom);
        cal.SetShadowPosition(c.position);
        cal.SetShadowDepth(c.depth);
        cal.SetCalTransparent(c.transparent);
        const TFlatCalLayout lay = cal.Layout();
        const auto ltrb = [](const QRect& r) {
            return QRect(r.left(), r.top(), right(r), bottom(r));
        };
        EXPECT_EQ(ltrb(lay.Calendar), c.calendar);
        // A default `QRect()` is null, so an empty expected shadow means the layout must report no
        // shadow.
        EXPECT_EQ(lay.HasShadow, !c.shadow.isNull());
        if (lay.HasShadow) {
            EXPECT_EQ(ltrb(lay.Shadow), c.shadow);
        }
    }
}

TEST(FlatCalendar, AreasOfTheDrawing)
{
    TGFlatCalendar cal;
    cal.SetBounds(0, 0, 150, 130);
    cal.SetYear(1998);
    cal.SetMonth(2);
    cal.SetShadowDepth(4);
    cal.SetShadowColor(clGray);
    cal.SetTitleBGcolor(clRed);
    cal.SetDayNameBGColor(clLime);
    cal.SetBackgroundcolor(clAqua);
    const TFlatCalLayout lay = cal.Layout();
    const int tB = bottom(lay.TitleRect);
    const int hB = bottom(lay.DayNameRect);
    // The depth-4 shadow leaves a calendar 146 pixels wide and 126 high, so the last drawn column
    // is 145 and the last row 125.
    const int R1 = right(lay.Calendar) - 1; // 145
    const int B1 = bottom(lay.Calendar) - 1;
    ASSERT_EQ(R1, 145);
    ASSERT_EQ(B1, 125);
    // The title is 17 % of the calendar's height and the day-name row one and a half lines of
    // its 8-point font (11 pixels).
    EXPECT_EQ(tB, 21);
    EXPECT_EQ(hB, tB + 16);
    EXPECT_EQ(lay.ColumnWidth, 20);
    // With tB 21 and hB 37, this gives (125 - 37) / 6 = 14 pixels per row, by integer division.
    EXPECT_EQ(lay.RowHeight, (B1 - hB) / 6);

    const QImage img = draw(cal);
    const auto at = [&](int x, int y) { return img.pixelColor(x, y); };
    // The test equates clRed, clLime and clAqua with Qt's red, green and cyan.
    EXPECT_EQ(at(2, 2), QColor(Qt::red));
    EXPECT_EQ(at(2, tB + 2), QColor(Qt::green));
    EXPECT_EQ(at(2, hB + 3), QColor(Qt::cyan));
    // Shadow: below and right of the calendar, not above its top-right corner.
    EXPECT_EQ(at(149, 129), QColor(128, 128, 128));
    // The shadow starts 4 pixels down, so x 147 is gray at y 10 but still magenta at y 2. Likewise
    // x 2 lies left of where the shadow starts, so it stays magenta.
    EXPECT_EQ(at(147, 10), QColor(128, 128, 128));
    EXPECT_EQ(at(147, 2), QColor(Qt::magenta));
    EXPECT_EQ(at(2, 128), QColor(Qt::magenta));
    // The outline of the calendar and of the day-name row.
    for (QPoint p : {QPoint(0, 0), QPoint(R1, 60), QPoint(70, B1), QPoint(0, 60), QPoint(70, tB),
                     QPoint(70, hB), QPoint(R1, tB + 3)})
        EXPECT_EQ(at(p.x(), p.y()), QColor(Qt::black)) << p.x() << "," << p.y();
    // The bottom-right corner is checked on its own because both the right edge and the bottom
    // edge pass through it.
    EXPECT_EQ(at(R1, B1), QColor(Qt::black));

    // Transparent: only lines and texts, no backgrounds, no shadow.
    cal.SetCalTransparent(true);
    const QImage clear = draw(cal);
    EXPECT_EQ(clear.pixelColor(2, 2), QColor(Qt::magenta));
    EXPECT_EQ(clear.pixelColor(147, 127), QColor(Qt::magenta));
    // Without a shadow the calendar fills all 150 x 130 pixels, so its outline's corner moves out
    // to (149, 129).
    EXPECT_EQ(clear.pixelColor(149, 129), QColor(Qt::black)); // the outline's corner
    EXPECT_EQ(clear.pixelColor(0, 0), QColor(Qt::black));
}

TEST(FlatCalendar, CellBorderStyles)
{
    const struct
    {
        TFlatCalBorderStyle style;
        bool rows[7]; // y_0 .. y_6
        bool columns;
    } cases[] = {
        {fcbNone, {false, false, false, false, false, false, false}, false},
        {fcbAll, {true, true, true, true, true, true, true}, true},
        {fcbTop, {true, true, true, true, true, true, false}, false},
        {fcbBottom, {false, true, true, true, true, true, true}, false},
        {fcbTopBottom, {true, true, true, true, true, true, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        TGFlatCalendar cal;
        cal.SetBounds(0, 0, 150, 130);
        // The outer and day-name borders are turned off, so any black pixel in the body can only
        // come from a cell line.
        cal.SetCalendarBorderStyle(fcbNone);
        cal.SetDayNameBorderStyle(fcbNone);
        cal.SetCellBorderStyle(c.style);
        const TFlatCalLayout lay = cal.Layout();
        const QImage img = draw(cal);
        const int hB = bottom(lay.DayNameRect);
        const int B1 = bottom(lay.Calendar) - 1;
        const int R1 = right(lay.Calendar) - 1;
        const auto black = [&](int x, int y) { return img.pixelColor(x, y) == QColor(Qt::black); };
        for (int k = 0; k <= 6; ++k) {
            // Row line k lies k row heights below the day-name row. The last one, k = 6, is drawn
            // at the calendar's bottom pixel instead.
            const int y = k == 6 ? B1 : hB + k * lay.RowHeight;
            EXPECT_EQ(black(1, y), c.rows[k]) << "row line " << k;
            // Horizontal lines end one pixel short of R - 1.
            EXPECT_FALSE(black(R1, y) && !c.columns) << "row line " << k;
        }
        for (int j = 0; j <= 7; ++j) {
            // Column line j is at j column widths, and the last one, j = 7, is at the right pixel.
            const int x = j == 7 ? R1 : j * lay.ColumnWidth;
            EXPECT_EQ(black(x, hB + 2), c.columns) << "column line " << j;
        }
    }
}

TEST(FlatCalendar, TitleHoldsOneLineEvenWhenShort)
{
    // At 40 pixels high, 17 % would be only 6 pixels, less than one line of a 14-point font, so
    // the title grows to the font's full height.
    TGFlatCalendar cal;
    cal.SetBounds(0, 0, 140, 40);
    cal.TitleFont().SetSize(14);
    const TFlatCalLayout lay = cal.Layout();
    EXPECT_EQ(lay.TitleRect.height(), QFontMetrics(lay.TitleFont).height());
    // Zoomed, the fonts are drawn at their size times the zoom, truncated: 14 x 0.5 = 7 points.
    cal.SetZoomValue(0.5f);
    // The layout's font carries a pixel size. The test expects 9 pixels for the zoomed 7 points
    // and 8 pixels for 6 points.
    EXPECT_EQ(cal.Layout().TitleFont.pixelSize(), 9);
    cal.SetZoomValue(0.45f); // 6.3 points -> 6
    EXPECT_EQ(cal.Layout().TitleFont.pixelSize(), 8);
}

TEST(FlatCalendar, NothingIsPaintedWhileThePageIsSuspended)
{
    // The bounds are at the origin, so pixel (0, 0) is the outline's corner and turns black only
    // if painting happened.
    CalendarOnSurface s(QRect(0, 0, 100, 100));
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    s.surface.PaintSuspended = true;
    {
        QPainter p(&image);
        s.cal->Paint(p);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::magenta));
    s.surface.PaintSuspended = false;
    {
        QPainter p(&image);
        s.cal->Paint(p);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}

TEST(FlatCalendar, PrintedOverItsPlaceOnTheSheet)
{
    TGFlatCalendar cal;
    // The bounds are in 96-per-inch pixels, so 96 is one inch.
    cal.SetBounds(96, 48, 96, 96); // one inch square, one inch from the page's left edge
    cal.SetTitleBGcolor(clRed);
    cal.SetShadowDepth(5);
    cal.SetShadowColor(clGray);
    QImage sheet(900, 700, QImage::Format_RGB32);
    // 11811 dots per meter is 300 per inch.
    sheet.setDotsPerMeterX(11811); // 300 dpi
    sheet.setDotsPerMeterY(11811);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        TBaseReport report(&painter, 300, 300);
        // The offsets are added in inches: one inch plus 0.5 gives 1.5 inches, which is pixel 450
        // on the sheet.
        cal.PrintTo(&report, 0.5, 0.25);
    }
    // The calendar spans (1.5, 0.75) to (2.5, 1.75) inches: pixels 450..749 and 225..524.
    const auto at = [&](int x, int y) { return sheet.pixelColor(x, y); };
    EXPECT_EQ(at(451, 226), QColor(Qt::black));
    EXPECT_EQ(at(448, 240), QColor(Qt::white));
    EXPECT_EQ(at(456, 240), QColor(Qt::red));
    // A shadow 5/96 inch deep is about 15.6 sheet pixels. It covers (747, 522) but not (747, 230),
    // which lies above the shadow's top.
    EXPECT_EQ(at(747, 522), QColor(128, 128, 128)); // the shadow, 5/96 inch deep
    EXPECT_EQ(at(747, 230), QColor(Qt::white));
    EXPECT_EQ(at(752, 522), QColor(Qt::white));
    EXPECT_EQ(at(600, 527), QColor(Qt::white));
}

TEST(FlatCalendar, PropertiesCommandEditsACopyAtZoomOne)
{
    CalendarOnSurface s(QRect(10, 10, 81, 61));
    TGFlatCalendar& c = *s.cal;
    c.SetZoomValue(0.5f);
    const QStringList captions = orv::test::Captions(c.ObjectMenu());
    ASSERT_GE(captions.size(), 2);
    // The command menu must end with a separator and then "Properties".
    EXPECT_EQ(captions.mid(captions.size() - 2), QStringList({"-", "Properties"}));

    int calls = 0;
    // The hook gets the real calendar and a sample copy. The sample is at zoom 1 and twice the
    // 0.5-zoomed size: 81 / 0.5 = 162 and 61 / 0.5 = 122.
    TGFlatCalendar::EditFlatCalendarHook = [&](TGFlatCalendar& cal, TGFlatCalendar& sample) {
        ++calls;
        EXPECT_EQ(&cal, &c);
        EXPECT_EQ(sample.Zoom(), 1.0f);
        EXPECT_EQ(sample.Width(), 162);
        EXPECT_EQ(sample.Height(), 122);
        EXPECT_TRUE(sample.SameSettings(cal));
        sample.SetMonth(cal.Month() % 12 + 1);
        sample.SetLanguage(fclItalian);
        sample.CellFont().SetSize(11);
        // Returning false stands for Cancel. The sample's changes must then stay in the sample,
        // leaving no change and no notice.
        return false; // Cancel
    };
    TGFlatCalendar before;
    // A settings-only snapshot taken before the command, used to compare after Cancel and after
    // undo.
    before.AssignSettings(c);
    orv::test::FindItem(c.ObjectMenu(), QStringLiteral("Properties"))->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(c.SameSettings(before));
    EXPECT_EQ(s.changes, 0);

    TGFlatCalendar::EditFlatCalendarHook = [&](TGFlatCalendar&, TGFlatCalendar& sample) {
        sample.SetMonth(2);
        sample.SetYear(2024);
        sample.SetLanguage(fclItalian);
        sample.SetShadowDepth(6);
        sample.SetCalTransparent(true);
        sample.CellFont().SetSize(11);
        // The sample's size is changed too, to show that OK copies settings back but not bounds.
        sample.SetBounds(0, 0, 10, 10);
        return true;
    };
    orv::test::FindItem(c.ObjectMenu(), QStringLiteral("Properties"))->trigger();
    EXPECT_EQ(c.Month(), 2);
    EXPECT_EQ(c.Year(), 2024);
    EXPECT_EQ(c.Language(), fclItalian);
    EXPECT_EQ(c.ShadowDepth(), 6);
    EXPECT_TRUE(c.CalTransparent());
    EXPECT_EQ(c.CellFont().Size(), 11);
    EXPECT_EQ(c.BoundsRect(), QRect(10, 10, 81, 61)); // the size is not copied back
    // One step, one notice; undo puts every setting back.
    EXPECT_EQ(s.changes, 1);
    ASSERT_EQ(s.surface.History().count(), 1);
    // A command of an object's menu is one step named after its menu item.
    EXPECT_EQ(s.surface.History().undoText(), "Properties");
    s.surface.History().undo();
    EXPECT_TRUE(c.SameSettings(before));
    EXPECT_EQ(c.BoundsRect(), QRect(10, 10, 81, 61));
    s.surface.History().redo();
    EXPECT_EQ(c.Language(), fclItalian);
    EXPECT_EQ(c.CellFont().Size(), 11);

    // OK without a change records nothing.
    const int changes = s.changes;
    // A hook that accepts without touching the sample must add no history step and no notice.
    TGFlatCalendar::EditFlatCalendarHook = [](TGFlatCalendar&, TGFlatCalendar&) { return true; };
    orv::test::FindItem(c.ObjectMenu(), QStringLiteral("Properties"))->trigger();
    EXPECT_EQ(s.surface.History().count(), 1);
    EXPECT_EQ(s.changes, changes);
}

TEST(FlatCalendar, TheToolPlacesACalendarOfTheCurrentMonth)
{
    // The hook counts dialogs, so the test can show that placing a calendar with the tool opens
    // none.
    RegisterFlatCalendarClasses();
    TCalendarPanel32 page;
    page.SetSize(800, 600);
    int dialogs = 0;
    TGFlatCalendar::EditFlatCalendarHook = [&](TGFlatCalendar&, TGFlatCalendar&) {
        ++dialogs;
        return false;
    };
    page.SetPanelState(psFlatCalendar);
    QRect band(100, 120, 180, 150);
    page.CreateObjectForTool(band);
    // The hook is cleared at once because this test has no `CalendarOnSurface` whose destructor
    // would reset it.
    TGFlatCalendar::EditFlatCalendarHook = {};

    ASSERT_EQ(page.Objects().size(), 1);
    auto* cal = qobject_cast<TGFlatCalendar*>(page.Objects().first());
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->BoundsRect(), QRect(100, 120, 180, 150));
    EXPECT_EQ(cal->Month(), QDate::currentDate().month());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(page.PanelState(), psPointing);
    ASSERT_NE(cal->ObjectMenu(), nullptr);
    EXPECT_NE(orv::test::FindItem(cal->ObjectMenu(), QStringLiteral("Properties")), nullptr);
    // No handler for double-clicks: the surface shows the menu instead.
    EXPECT_FALSE(bool(cal->OnEdit));
    // Placing is one step of the history: undo takes the calendar off, redo puts it back.
    ASSERT_EQ(page.History().count(), 1);
    EXPECT_EQ(page.History().undoText(), "Place");
    // The placement went through the history, so the page must not report a change made outside
    // it.
    EXPECT_FALSE(page.ChangedOutsideHistory());
    page.History().undo();
    EXPECT_TRUE(page.Objects().isEmpty());
    page.History().redo();
    ASSERT_EQ(page.Objects().size(), 1);
    EXPECT_EQ(page.Objects().first()->BoundsRect(), QRect(100, 120, 180, 150));
}
