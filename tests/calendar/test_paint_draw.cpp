// The drawing routines on their own: lines by border style, planner labels and titles, the
// time rows of day planners.
#include "calendar/caldraw.h"
#include "calendar/names.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Only exact pure black counts, so any grey anti-aliased edge pixel is left out and makes the set
// comparisons fail.
QSet<QPoint> blackPixels(const QImage& image)
{
    QSet<QPoint> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                out.insert(QPoint(x, y));
    return out;
}

// Both ends are inclusive: row(2, 11, 3) holds ten points.
QSet<QPoint> row(int x1, int x2, int y)
{
    QSet<QPoint> s;
    for (int x = x1; x <= x2; ++x)
        s.insert(QPoint(x, y));
    return s;
}

QSet<QPoint> column(int x, int y1, int y2)
{
    QSet<QPoint> s;
    for (int y = y1; y <= y2; ++y)
        s.insert(QPoint(x, y));
    return s;
}

// English names and fixed fonts, so titles and layouts come out the same on each run.
TCalDrawInfo englishInfo()
{
    TCalDrawInfo info;
    const PageNames& n = LanguageNames(Language::English);
    info.MonthNames = n.months;
    info.DayNames = n.days;
    info.TitleFontName = info.HeaderFontName = info.CellFontName =
        QStringLiteral("Times New Roman");
    info.TitleFontSize = 26;
    info.HeaderFontSize = 16;
    info.CellFontSize = 16;
    return info;
}

} // namespace

TEST(DrawBorder, PaintsExactlyTheLinesOfItsStyle)
{
    // rect (L, T, R, B) = (2, 3, 12, 9); a line's end point is not painted, so the closed
    // outline covers L..R and T..B inclusive while the single lines stop before R.
    const QRect rect = LTRB(2, 3, 12, 9);
    const struct
    {
        TCalBorderStyle style;
        QSet<QPoint> expected;
    } cases[] = {
        {cbNone, {}},
        {cbAll, row(2, 12, 3) + row(2, 12, 9) + column(2, 3, 9) + column(12, 3, 9)},
        {cbTop, row(2, 11, 3)},
        {cbBottom, row(2, 11, 9)},
        {cbTopBottom, row(2, 11, 3) + row(2, 11, 9)},
    };
    for (const auto& c : cases) {
        // The 16 by 14 image leaves white room around a rectangle that reaches x 12 and y 9.
        QImage image(16, 14, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            DrawBorder(p, rect, c.style);
        }
        // Comparing whole sets fails on missing pixels and on extra ones, so the style must paint
        // exactly its lines.
        EXPECT_EQ(blackPixels(image), c.expected) << "style " << int(c.style);
    }
}

TEST(DrawBorder, StaysCrispOnADoubleDensityImage)
{
    QImage image(32, 28, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DrawBorder(p, LTRB(2, 3, 12, 9), cbTop);
    }
    // One logical pixel is two full device rows, no grey fringe.
    for (int x = 4; x < 24; ++x) {
        EXPECT_EQ(image.pixel(x, 6), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(x, 7), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(x, 5), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(x, 8), qRgb(255, 255, 255));
    }
}

TEST(DrawMonthGrid, GridLinesFollowTheCellBorder)
{
    // A grid without texts (font colour white on white) so that only lines are black.
    TCalDrawInfo info = englishInfo();
    info.TitleFontColor = info.HeaderFontColor = info.CellFontColor = clWhite;
    info.Area = LTRB(0, 0, 400, 300);
    // With the calendar and header borders off, any black line in the grid comes from the cell
    // border.
    info.CalendarBorder = cbNone;
    info.HeadersBorder = cbNone;
    info.Month = 12;
    info.Year = 1997;

    const struct
    {
        TCalBorderStyle style;
        // rows holds the 7 horizontal lines from the grid's top (k = 0) to its bottom (k = 6):
        // cbTop lacks only the bottom line, cbBottom only the top, and only cbAll draws the column
        // lines.
        std::array<bool, 7> rows;
        bool columns;
    } cases[] = {
        {cbNone, {false, false, false, false, false, false, false}, false},
        {cbAll, {true, true, true, true, true, true, true}, true},
        {cbTop, {true, true, true, true, true, true, false}, false},
        {cbBottom, {false, true, true, true, true, true, true}, false},
        {cbTopBottom, {true, true, true, true, true, true, true}, false},
    };
    for (const auto& c : cases) {
        info.CellBorder = c.style;
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            DrawMonthGrid(p, info, QString());
        }
        // The layout is computed again into info so that HeadersRect is there to find the grid's
        // top.
        LayoutMonthGrid(info);
        const int gTop = BottomOf(info.HeadersRect);
        const int gBottom = 299 - 0; // r.Bottom = Area.Bottom - 1
        // Integer division leaves the remainder below the last row, so the last line is sampled at
        // gBottom, not at gTop + 6 * rowH.
        const int rowH = (gBottom - gTop) / 6;
        // colW is 399 / 7 = 57: column lines at x 0, 57, ... 342 and the last at 399, rows sampled
        // at x 28.
        const int colW = (399 - 0) / 7;
        for (int k = 0; k <= 6; ++k) {
            const int y = k == 6 ? gBottom : gTop + k * rowH;
            EXPECT_EQ(image.pixel(colW / 2, y) == qRgb(0, 0, 0), c.rows[size_t(k)])
                << "style " << int(c.style) << " line " << k;
        }
        for (int k = 0; k <= 7; ++k) {
            const int x = k == 7 ? 399 : k * colW;
            EXPECT_EQ(image.pixel(x, gTop + rowH / 2) == qRgb(0, 0, 0), c.columns)
                << "style " << int(c.style) << " column line " << k;
        }
    }
}

TEST(DrawMonthGrid, CentredNumbersLeaveNoTextArea)
{
    TCalDrawInfo info = englishInfo();
    info.Area = LTRB(10, 10, 310, 260);
    info.Month = 8;
    info.Year = 1998; // starts on a Saturday
    for (TCalendarNumberPosition pos : {cnpCenter, cnpUpperRight}) {
        info.NumberPosition = pos;
        QImage image(320, 270, QImage::Format_RGB32);
        // The image is not filled, since only the laid-out rectangles are checked.
        QPainter p(&image);
        DrawMonthGrid(p, info, QString());
        LayoutMonthGrid(info);
        for (const TCalCell& c : info.Cells) {
            EXPECT_FALSE(c.rTotal.isEmpty());
            if (pos == cnpCenter) {
                EXPECT_TRUE(RectIsZero(c.rFree));
            } else {
                // The text area is the cell below the line of the day number.
                EXPECT_EQ(c.rFree.left(), c.rTotal.left());
                EXPECT_EQ(RightOf(c.rFree), RightOf(c.rTotal));
                EXPECT_EQ(BottomOf(c.rFree), BottomOf(c.rTotal));
                // The text area starts more than 10 pixels below the cell's top, under the day
                // number.
                EXPECT_GT(c.rFree.top(), c.rTotal.top() + 10);
            }
        }
    }
}

TEST(DrawMonthGrid, TitleTextComesFromUserTitleOrMonthAndYear)
{
    TCalDrawInfo info = englishInfo();
    info.Area = LTRB(0, 0, 500, 400);
    info.Month = 3;
    info.Year = 2024;
    // Each call works on a copy, so every drawing starts from the same settings.
    auto draw = [&](bool showYear, const QString& userTitle) {
        TCalDrawInfo i = info;
        i.ShowYear = showYear;
        QImage image(500, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        DrawMonthGrid(p, i, userTitle);
        return image;
    };
    const QImage monthOnly = draw(false, QString());
    // Without a user title and with ShowYear off the title is the month name alone; a user title
    // replaces the title whatever ShowYear says, so a user title of "March" paints the same
    // picture.
    EXPECT_EQ(monthOnly, draw(true, QStringLiteral("March")));
    EXPECT_EQ(draw(true, QString()), draw(false, QStringLiteral("March 2024")));
    // ShowYear adds the year, so the picture must change.
    EXPECT_NE(monthOnly, draw(true, QString()));
}

TEST(PlannerText, HeaderStylesCutTheDayName)
{
    // dsThreeChars keeps three characters, dsFirstChar one, dsWhole the whole name with its
    // trailing space; a name shorter than three stays as it is.
    EXPECT_EQ(HeaderText(QStringLiteral("Freitag "), dsThreeChars), QStringLiteral("Fre"));
    EXPECT_EQ(HeaderText(QStringLiteral("Freitag "), dsWhole), QStringLiteral("Freitag "));
    EXPECT_EQ(HeaderText(QStringLiteral("Freitag "), dsFirstChar), QStringLiteral("F"));
    EXPECT_EQ(HeaderText(QStringLiteral("Mo"), dsThreeChars), QStringLiteral("Mo"));
}

TEST(PlannerText, WeekTitlesNameBothEndsOfTheWeek)
{
    const struct
    {
        int year, month, day, days;
        const char* title;
    } cases[] = {
        {1998, 1, 5, 7, "January 5-11, 1998"},
        {1998, 1, 26, 7, "January 26 - February 1, 1998"},
        {1997, 12, 29, 7, "December 29, 1997 - January 4, 1998"},
        {1998, 2, 16, 14, "February 16 - March 1, 1998"},
        // A start day the month does not have is taken as the 1st.
        {1998, 2, 0, 7, "February 1-7, 1998"},
        {1998, 2, 30, 7, "February 1-7, 1998"},
    };
    for (const auto& c : cases) {
        TCalDrawInfo info = englishInfo();
        info.Year = c.year;
        info.Month = c.month;
        info.Day = c.day;
        info.PlannerDays = c.days;
        EXPECT_EQ(WeekPlannerTitle(info), QString::fromLatin1(c.title));
    }
}

TEST(PlannerText, DayTitleAndTimeRows)
{
    TCalDrawInfo info = englishInfo();
    info.Year = 1998;
    info.Month = 1;
    info.Day = 5;
    EXPECT_EQ(DayPlannerTitle(info), QStringLiteral("Monday, January 5, 1998"));

    const struct
    {
        TDateTime start;
        int rows;
        const char* first;
        const char* last;
    } cases[] = {
        {8.0 / 24, 10, "8:00 AM", "5:00 PM"},
        {8.0 / 24, 15, "8:00 AM", "10:00 PM"},
        {11.5 / 24, 2, "11:30 AM", "12:30 PM"},
        {23.0 / 24, 2, "11:00 PM", "12:00 AM"},
    };
    for (const auto& c : cases) {
        TDateTime t = c.start;
        EXPECT_EQ(FormatPlannerTime(t), QString::fromLatin1(c.first));
        // rows - 1 steps of 60 minutes give the time of the last row.
        for (int r = 1; r < c.rows; ++r)
            t = AddMinutes(60, t);
        EXPECT_EQ(FormatPlannerTime(t), QString::fromLatin1(c.last));
    }
    // Going back 120 minutes from 1:00 AM gives 0.0, not a negative time.
    EXPECT_EQ(AddMinutes(-120, 1.0 / 24), 0.0);
}

TEST(DrawPlannerBoxes, CellsFillTheBodyBelowTheTitle)
{
    TCalDrawInfo info = englishInfo();
    // The area sits inside the 816 by 1056 image, ending at x 790 and y 1030.
    info.Area = LTRB(26, 26, 790, 1030);
    info.Year = 1997;
    info.Month = 12;
    info.Day = 29;
    info.PlannerDays = 14;
    QImage image(816, 1056, QImage::Format_RGB32);
    QPainter p(&image);
    DrawWeekPlanner(p, info, QString());
    LayoutWeekPlanner(info);

    const int bodyTop = BottomOf(info.TitleRect) + 1;
    const int bodyBottom = 1030 - 1;
    // 14 days plus the notes box make 15 boxes; integer division rounds each box's height down.
    const int rowH = (bodyBottom - bodyTop) / 15;
    // From December 29, 1997 the 14 days run 29, 30, 31, then January 1 to 11; the 15th box, the
    // notes box, has day 0.
    const int expectedDays[15] = {29, 30, 31, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    for (int i = 0; i < 15; ++i) {
        const TCalCell& c = info.Cells[size_t(i)];
        EXPECT_EQ(c.iDay, expectedDays[i]) << "box " << i;
        // Planner boxes have no day number line, so the text area is the whole box.
        EXPECT_EQ(c.rTotal, c.rFree);
        // Each text area starts 4 pixels below its box's top.
        EXPECT_EQ(c.rFree.top(), bodyTop + i * rowH + 4);
        // 789 is the area's right edge minus 1, and the text area stays 4 pixels inside it.
        EXPECT_EQ(RightOf(c.rFree), 789 - 4);
    }
    // The notes box reaches to the body's bottom and takes the rounding loss.
    const QRect notes = info.Cells[14].rFree;
    EXPECT_EQ(BottomOf(notes), bodyBottom - 4);
    EXPECT_GE(notes.height(), info.Cells[0].rFree.height());
    // The rounding loss is the remainder of dividing by 15, at most 14 pixels.
    EXPECT_LE(notes.height(), info.Cells[0].rFree.height() + 14);
}
