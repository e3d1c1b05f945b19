// Painting a whole page: the rectangles every painting writes back for hit testing, the
// planners' cells, the guard, the exported picture and the images kept between paintings.
#include "calendar/calpanel32.h"
#include "calendar/celltext.h"
#include "calendar/drawcache.h"
#include "calendar/names.h"
#include "surface/tggraphiccontrol.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orv;

namespace {

QImage paint(TCalendarPanel32& page, int dpr = 1)
{
    QImage image(page.Width() * dpr, page.Height() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::magenta); // the painting has to cover it all
    QPainter p(&image);
    page.Paint(p);
    return image;
}

QRect ltrb(int l, int t, int r, int b)
{
    return LTRB(l, t, r, b);
}

void useEnglish(TCalendarPanel32& page)
{
    const PageNames& n = LanguageNames(Language::English);
    for (int m = 1; m <= 12; ++m)
        page.SetMonthName(m, n.months[size_t(m - 1)]);
    for (int d = 1; d <= 7; ++d)
        page.SetDayName(d, n.days[size_t(d - 1)]);
}

// The start-up page of the worked example: Letter landscape, margins 0.5 inch.
void workedExample(TCalendarPanel32& page)
{
    page.SetCalendarLayout(loFCMinisInTitleLS);
    page.SetLeftMarginInch(0.5f);
    page.SetTopMarginInch(0.5f);
    page.SetRightMarginInch(0.5f);
    page.SetBottomMarginInch(0.5f);
    page.SetMainCalMonth(12);
    page.SetMainCalYear(1997);
}

// Stands in for the rich text engine: the note's bytes as word-wrapped plain text.
void plainTextRenderer(QPainter& p, const QByteArray& rtf, const QSize& page)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(Qt::darkBlue);
    p.drawText(QRect(QPoint(0, 0), page), Qt::TextWordWrap, QString::fromLatin1(rtf));
}

void fillNotes(TCalendarPanel32& page)
{
    for (int i = 1; i <= 42; ++i)
        page.SetCellRtf(i, QByteArray("note ") + QByteArray::number(i) +
                               " first line second line third line");
}

// A page object that fills its bounds red and may paint its page again from inside.
class Probe : public TGGraphicControl
{
public:
    TCalendarPanel32* reenter = nullptr;
    int paints = 0;
    void Paint(QPainter& painter) override
    {
        ++paints;
        painter.fillRect(BoundsRect(), Qt::red);
        if (reenter)
            reenter->Paint(painter);
    }
};

} // namespace

TEST(PagePaint, WorkedExampleRectanglesAtEveryDensity)
{
    for (int dpr : {1, 2}) {
        TCalendarPanel32 page;
        workedExample(page);
        paint(page, dpr);
        const TCalDrawInfo& d = page.MainDrawInfo();
        EXPECT_EQ(page.Cell(1).rTotal, ltrb(55, 228, 180, 315)) << "dpr " << dpr;
        EXPECT_EQ(page.Cell(42).rTotal, ltrb(871, 673, 996, 760)) << "dpr " << dpr;
        EXPECT_EQ(d.TitleRect, ltrb(50, 51, 1005, 172)) << "dpr " << dpr;
        EXPECT_EQ(d.HeadersRect, ltrb(50, 196, 1005, 227)) << "dpr " << dpr;
        // December 1997 starts on a Monday: Sunday first puts the 1st in cell 2.
        EXPECT_EQ(page.DayOfCell(1), 0);
        EXPECT_EQ(page.CellOfDay(1), 2);
        EXPECT_EQ(page.CellOfDay(31), 32);
        EXPECT_EQ(page.CellAt(60, 230), 1);
    }
}

TEST(PagePaint, EveryPaintingCoversTheWholeWindow)
{
    // Every layout at two zooms: nothing of the magenta underneath may be left.
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        for (float zoom : {1.0f, 0.6f}) {
            TCalendarPanel32 page;
            page.SetCalendarLayout(TCalendarLayout(layout));
            page.SetZoom(zoom);
            const QImage image = paint(page);
            ASSERT_EQ(image.width(), page.Width());
            bool magenta = false;
            for (int y = 0; y < image.height() && !magenta; y += 3)
                for (int x = 0; x < image.width() && !magenta; x += 3)
                    magenta = image.pixel(x, y) == QColor(Qt::magenta).rgb();
            EXPECT_FALSE(magenta) << "layout " << layout << " zoom " << zoom;
        }
    }
}

TEST(PagePaint, DayNumbersFollowMonthAndWeekStart)
{
    // August 1998 starts on a Saturday.
    const struct
    {
        int weekStart;
        int cellOfFirst;
        int cellOfLast;
    } cases[] = {{1, 7, 37}, {2, 6, 36}};
    for (const auto& c : cases) {
        TCalendarPanel32 page;
        page.SetMainCalMonth(8);
        page.SetMainCalYear(1998);
        page.SetStartOfWeek(c.weekStart);
        paint(page);
        EXPECT_EQ(page.CellOfDay(1), c.cellOfFirst);
        EXPECT_EQ(page.CellOfDay(31), c.cellOfLast);
        for (int i = c.cellOfLast + 1; i <= 42; ++i) {
            EXPECT_EQ(page.DayOfCell(i), 0);
            EXPECT_FALSE(page.Cell(i).rTotal.isEmpty()); // still clickable
        }
    }
}

TEST(PagePaint, PlannersOwnOnlyTheirBoxes)
{
    TCalendarPanel32 page;
    useEnglish(page);
    paint(page); // a month grid first: 42 cells and a weekday row
    ASSERT_FALSE(page.HeadersRect().isEmpty());
    ASSERT_FALSE(page.Cell(42).rTotal.isEmpty());

    const struct
    {
        TCalendarLayout layout;
        int boxes;
    } cases[] = {{loWeek, 8}, {lo2Week, 15}, {loDay10, 11}, {loDay15, 16}};
    for (const auto& c : cases) {
        page.SetCalendarLayout(c.layout);
        page.StoreDate(29, 12, 1997);
        paint(page);
        for (int i = 1; i <= 42; ++i) {
            const TCalCell& cell = page.Cell(i);
            EXPECT_EQ(RectIsZero(cell.rFree), i > c.boxes)
                << "layout " << int(c.layout) << " cell " << i;
            EXPECT_EQ(RectIsZero(cell.rTotal), i > c.boxes);
        }
        EXPECT_TRUE(RectIsZero(page.HeadersRect()));
        EXPECT_FALSE(page.TitleRect().isEmpty());
    }
    page.SetCalendarLayout(loWeek);
    paint(page);
    EXPECT_EQ(page.DayOfCell(1), 29);
    EXPECT_EQ(page.DayOfCell(4), 1);
    EXPECT_EQ(page.DayOfCell(8), 0);

    // A sheet of minis has no cells at all.
    page.SetCalendarLayout(loMC12Month);
    paint(page);
    EXPECT_EQ(page.CellOfDay(5), -1);
    EXPECT_EQ(page.CellAt(400, 500), 0);
    EXPECT_TRUE(RectIsZero(page.TitleRect()));
}

TEST(PagePaint, SuspendedAndReenteredPaintingsDoNothing)
{
    TCalendarPanel32 page;
    page.PaintSuspended = true;
    const QImage untouched = paint(page);
    EXPECT_EQ(untouched.pixel(10, 10), QColor(Qt::magenta).rgb());
    // The cells are laid out without any painting.
    EXPECT_FALSE(page.Cell(1).rTotal.isEmpty());
    page.PaintSuspended = false;

    Probe probe;
    probe.SetBounds(100, 100, 40, 30);
    probe.SetParent(&page);
    probe.reenter = &page;
    const QImage image = paint(page);
    EXPECT_EQ(probe.paints, 1);
    EXPECT_EQ(image.pixel(110, 110), QColor(Qt::red).rgb()); // objects lie above the calendar
    paint(page);                                             // the guard was cleared
    EXPECT_EQ(probe.paints, 2);
    probe.SetParent(nullptr);
}

TEST(PagePaint, ExportedPictureHasNoObjectsAndStartsDayPlannersAtEight)
{
    TCalendarPanel32 page;
    page.SetCalendarLayout(loDay10);
    page.StoreDate(5, 1, 1998);
    page.SetPlannerStartTime(8.0 / 24);
    const QImage eightOClock = paint(page).convertToFormat(QImage::Format_RGB32);

    page.SetPlannerStartTime(10.0 / 24);
    Probe probe;
    probe.SetBounds(100, 100, 40, 30);
    probe.SetParent(&page);
    const QImage shown = paint(page).convertToFormat(QImage::Format_RGB32);
    const QImage exported = page.RenderToBitmap();
    probe.SetParent(nullptr);

    EXPECT_EQ(exported.size(), QSize(page.Width(), page.Height()));
    EXPECT_EQ(exported, eightOClock);
    EXPECT_NE(shown, eightOClock);
}

TEST(PageCache, KeptImagesEqualAFreshPainting)
{
    // A page painted from its kept images must equal a page that draws everything afresh,
    // after every kind of change, at every zoom and density.
    TCalendarPanel32 cached;
    TCalendarPanel32 fresh;
    for (TCalendarPanel32* p : {&cached, &fresh}) {
        workedExample(*p);
        // Glyphs over 64 device pixels are filled as outlines, and their edge pixels depend on
        // which glyphs the font engine loaded before: two direct paintings can differ there.
        // A 20 pt title stays below that at a density of 2.
        p->TitleFont().SetSize(20);
        fillNotes(*p);
        p->DrawCache().notes.SetRenderer(plainTextRenderer);
    }
    fresh.DrawCache().SetEnabled(false);

    const std::function<void(TCalendarPanel32&)> changes[] = {
        [](TCalendarPanel32&) {},
        [](TCalendarPanel32& p) { p.SetCellRtf(9, "a changed note"); },
        [](TCalendarPanel32& p) { p.SetZoom(0.6f); },
        [](TCalendarPanel32& p) { p.SetMainCalMonth(2); },
        [](TCalendarPanel32& p) { p.SetStartOfWeek(2); },
        [](TCalendarPanel32& p) { p.SetUserTitle(QStringLiteral("Our & your month")); },
        [](TCalendarPanel32& p) { p.SetHeadersBGColor(clSilver); },
        [](TCalendarPanel32& p) { p.CellFont().SetStyle(fsItalic); },
        [](TCalendarPanel32& p) { p.SetMiniHeadersStyle(dsWhole); },
        [](TCalendarPanel32& p) { p.SetZoom(1.0f); },
        [](TCalendarPanel32& p) { p.SetCalendarLayout(loMC60MonthLS); },
        [](TCalendarPanel32& p) { p.SetMiniCellBorder(cbNone); },
        [](TCalendarPanel32& p) { p.SetCalendarLayout(loFC12After); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change(cached);
        change(fresh);
        for (int dpr : {1, 2}) {
            const QImage first = paint(cached, dpr);
            EXPECT_EQ(first, paint(fresh, dpr)) << "step " << step << " dpr " << dpr;
            EXPECT_EQ(paint(cached, dpr), first) << "step " << step << " dpr " << dpr;
            for (int i = 1; i <= 42; ++i)
                ASSERT_EQ(cached.Cell(i).rFree, fresh.Cell(i).rFree) << "step " << step;
            EXPECT_EQ(cached.TitleRect(), fresh.TitleRect());
        }
        ++step;
    }
}

TEST(PageCache, ARepaintRendersNothingAgain)
{
    TCalendarPanel32 page;
    workedExample(page);
    fillNotes(page);
    PageDrawCache& cache = page.DrawCache();
    cache.notes.SetRenderer(plainTextRenderer);
    paint(page);
    const int notes = cache.notes.Renders();
    const int grids = cache.grids.Renders();
    EXPECT_EQ(notes, 42); // every cell has a text area, with or without a day
    EXPECT_EQ(grids, 3);  // the month and its two minis

    paint(page);
    EXPECT_EQ(cache.notes.Renders(), notes);
    EXPECT_EQ(cache.grids.Renders(), grids);

    page.SetCellRtf(3, "changed");
    paint(page);
    EXPECT_EQ(cache.notes.Renders(), notes + 1);
    EXPECT_EQ(cache.grids.Renders(), grids);
}

TEST(PageCache, ImagesUnusedByThePaintingGoWhenOverBudget)
{
    TCalendarPanel32 page;
    fillNotes(page);
    page.SetCalendarLayout(loFCMinisInTitleLS);
    CellTextCache& notes = page.DrawCache().notes;
    GridImageCache& grids = page.DrawCache().grids;
    notes.SetRenderer(plainTextRenderer);
    notes.SetBudget(1);
    grids.SetBudget(1);
    paint(page);
    const int kept = notes.Count();
    EXPECT_GT(kept, 0);
    EXPECT_EQ(grids.Count(), 3);
    page.SetZoom(0.6f);
    paint(page);
    EXPECT_EQ(notes.Count(), kept); // only the notes at the new zoom remain
    EXPECT_EQ(grids.Count(), 3);
    EXPECT_LE(notes.Bytes(), qint64(kept) * 200 * 200 * 4);
}

TEST(PageNotes, CellsWithoutTextAreaShowNoNote)
{
    TCalendarPanel32 page;
    fillNotes(page);
    page.DrawCache().notes.SetRenderer(plainTextRenderer);
    page.SetNumberPosition(cnpCenter);
    paint(page);
    EXPECT_EQ(page.DrawCache().notes.Renders(), 0);
    EXPECT_TRUE(RectIsZero(page.Cell(10).rFree));
}

TEST(PageNotes, NotesStayInsideTheirCells)
{
    for (TCalendarLayout layout : {loFullCalendar, lo2Week, loDay15}) {
        TCalendarPanel32 blank;
        TCalendarPanel32 page;
        blank.SetCalendarLayout(layout);
        page.SetCalendarLayout(layout);
        blank.StoreDate(1, 1, 1998);
        page.StoreDate(1, 1, 1998);
        for (int i = 1; i <= 42; ++i)
            page.SetCellRtf(i, QByteArray(400, 'W'));
        page.DrawCache().notes.SetRenderer([](QPainter& p, const QByteArray&, const QSize& s) {
            p.fillRect(QRect(QPoint(0, 0), s).adjusted(-50, -50, 50, 50), Qt::green); // spills
        });
        const QImage a = paint(blank);
        const QImage b = paint(page);
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) == b.pixel(x, y))
                    continue;
                // Within a text area, or the one pixel a note reaches beyond it.
                bool inside = false;
                for (int i = 1; i <= 42 && !inside; ++i) {
                    const QRect f = page.Cell(i).rFree;
                    inside = !RectIsZero(f) && x >= f.left() && x <= RightOf(f) && y >= f.top() &&
                             y <= BottomOf(f);
                }
                ASSERT_TRUE(inside) << "layout " << int(layout) << " at " << x << "," << y;
                // The one pixel beyond rFree is white gap, never a grid line.
                ASSERT_NE(a.pixel(x, y), qRgb(0, 0, 0));
            }
        }
    }
}

// Dark grey pixels (the mark of a cut note) in the bottom right corner of a rectangle.
int cutMarkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.bottom() - 7; y <= area.bottom(); ++y)
        for (int x = area.right() - 12; x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 140 && qAbs(c.red() - c.green()) < 8 && qAbs(c.red() - c.blue()) < 8)
                ++n;
        }
    return n;
}

QByteArray linesNote(int lines)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 0; i < lines; ++i)
        rtf += "x\\par ";
    return rtf + "}";
}

TEST(PageNotes, ANoteLongerThanItsCellShowsThatMoreFollows)
{
    for (const float zoom : {1.0f, 0.6f}) {
        SCOPED_TRACE(zoom);
        TCalendarPanel32 page;
        page.SetCalendarLayout(loFullCalendar);
        page.StoreDate(1, 1, 1998);
        page.SetZoom(zoom);
        page.SetCellRtf(10, linesNote(40));
        page.SetCellRtf(11, linesNote(1));
        const QImage image = paint(page);
        // The mark sits in the corner of the note as drawn: its layout at 100 %, scaled.
        auto drawn = [&](int cell) {
            return QRect(page.NoteRect(cell).topLeft(),
                         page.NotePageSize(cell) * page.NoteZoomPercent(cell) / 100);
        };
        // Drawn five page pixels large, the mark has fewer dark pixels when zoomed out.
        EXPECT_GT(cutMarkPixels(image, drawn(10)), zoom < 1 ? 1 : 3);
        EXPECT_EQ(cutMarkPixels(image, drawn(11)), 0);
    }
}

TEST(PageNotes, RichTextNotesWrapInsideTheirCellsAtEveryZoom)
{
    // The rich text engine itself, with a note far longer than a cell is wide.
    const QByteArray note = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 "
                            "Dentist at ten, then the long drive to the garage about the brakes "
                            "and the lights\\par Second paragraph\\par}";
    for (float zoom : {1.0f, 0.6f}) {
        TCalendarPanel32 blank;
        TCalendarPanel32 page;
        TCalendarPanel32 fresh;
        for (TCalendarPanel32* p : {&blank, &page, &fresh}) {
            workedExample(*p);
            p->SetZoom(zoom);
        }
        page.SetCellRtf(10, note);
        fresh.SetCellRtf(10, note);
        fresh.DrawCache().SetEnabled(false);
        const QImage a = paint(blank);
        const QImage b = paint(page);
        EXPECT_EQ(paint(page), b);
        EXPECT_EQ(paint(fresh), b);

        const QRect f = page.Cell(10).rFree;
        int inked = 0;
        int lowest = -1;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) == b.pixel(x, y))
                    continue;
                ASSERT_TRUE(x >= f.left() && x <= RightOf(f) && y >= f.top() && y <= BottomOf(f))
                    << "zoom " << zoom << " at " << x << "," << y;
                ++inked;
                lowest = std::max(lowest, y);
            }
        }
        // Several lines of text: the note wrapped rather than running off to the right.
        EXPECT_GT(inked, 100) << "zoom " << zoom;
        EXPECT_GT(lowest - f.top(), 3 * 10 * zoom) << "zoom " << zoom;
    }
}

TEST(PagePaint, ValuesOnlyADocumentCanHoldStillPaint)
{
    // Settings the properties dialog never offers but a document file can carry: a date out of
    // range, margins wider than the sheet, fonts of no size or of an enormous one.
    const std::function<void(TCalendarPanel32&)> cases[] = {
        [](TCalendarPanel32& p) { p.StoreDate(0, 13, 0); },
        [](TCalendarPanel32& p) { p.StoreDate(40, 0, -7); },
        [](TCalendarPanel32& p) { p.StoreMargins(6.0f, 6.0f, 6.0f, 6.0f); },
        [](TCalendarPanel32& p) {
            p.TitleFont().SetHeight(0);
            p.HeadersFont().SetHeight(0);
            p.CellFont().SetHeight(0);
        },
        [](TCalendarPanel32& p) {
            p.TitleFont().SetHeight(-5000);
            p.HeadersFont().SetHeight(-5000);
            p.MiniCellFont().SetHeight(-5000);
        },
        [](TCalendarPanel32& p) { p.StoreStartOfWeek(-3); },
    };
    for (int layout : {int(loFCMinisInTitleLS), int(loMC60Month), int(loWeek), int(loDay15)}) {
        int n = 0;
        for (const auto& change : cases) {
            TCalendarPanel32 page;
            page.SetCalendarLayout(TCalendarLayout(layout));
            fillNotes(page);
            page.DrawCache().notes.SetRenderer(plainTextRenderer);
            change(page);
            page.Relayout(false);
            const QImage image = paint(page);
            EXPECT_EQ(image.size(), QSize(page.Width(), page.Height()))
                << "layout " << layout << " case " << n;
            EXPECT_EQ(page.RenderToBitmap().size(), image.size());
            ++n;
        }
    }
}

// On a screen scaled by 150 % a kept note is rendered at 1.5 device pixels per pixel: it is as
// sharp as a note painted straight onto that screen, and a repaint copies it unchanged.
TEST(PageNotes, KeptNotesFollowAFractionalDevicePixelRatio)
{
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dentist 9am \\b bold\\b0\\par}";
    const QSize size(120, 40);
    const QSize page(200, 70); // laid out at 100 %, shown at 60 % and cut at the size
    const QPoint at(10, 12);   // whole device pixels at 1.5
    auto canvas = [] {
        QImage image(300, 150, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1.5);
        image.fill(Qt::white);
        return image;
    };
    QImage direct = canvas();
    {
        QPainter p(&direct);
        p.setClipRect(QRect(at, size));
        p.translate(at);
        p.scale(0.6, 0.6);
        DefaultNoteRenderer()(p, rtf, page);
    }
    CellTextCache cache;
    for (int painting = 0; painting < 2; ++painting) {
        SCOPED_TRACE(painting);
        QImage kept = canvas();
        {
            QPainter p(&kept);
            cache.Draw(p, at, rtf, page, size, 60);
        }
        EXPECT_EQ(kept, direct);
    }
    EXPECT_EQ(cache.Renders(), 1);
}
