#include "calendar/calpanel32.h"
#include "calendar/names.h"
#include "surface/tggraphiccontrol.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A point inside a rectangle.
QPoint inside(const QRect& r)
{
    return r.center();
}

struct Recorder
{
    std::vector<int> cells;
    int header = 0;
    int days = 0;
    int click = 0;
    void hook(TCalendarPanel32& page)
    {
        page.ClickedInCellEvent = [this](const QRect&, const QRect&, int i, int,
                                         const TWPRtfStorage&) { cells.push_back(i); };
        page.OnClickedHeader = [this](QObject*) { ++header; };
        page.OnClickedDaysArea = [this](QObject*) { ++days; };
        page.OnClick = [this](QObject*) { ++click; };
    }
};

} // namespace

TEST(Page, ConstructorValues)
{
    TCalendarPanel32 page;
    EXPECT_EQ(page.CalendarLayout(), loFullCalendar);
    EXPECT_EQ(page.CalendarOrientation(), coPortrait);
    EXPECT_EQ(page.MainCalMonth(), 1);
    EXPECT_EQ(page.MainCalYear(), 1997);
    EXPECT_EQ(page.MainCalDay(), 0);
    EXPECT_EQ(page.HeadersStyle(), dsThreeChars);
    EXPECT_EQ(page.MiniCellBorder(), cbNone);
    EXPECT_EQ(page.MiniHeadersBorder(), cbBottom);
    EXPECT_EQ(page.TitleFont().Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(page.TitleFont().Height(), -35);
    EXPECT_EQ(page.HeadersFont().Height(), -21);
    EXPECT_EQ(page.MiniTitleFont().Height(), -8);
    EXPECT_EQ(page.MiniHeadersFont().Color(), clWhite);
    EXPECT_EQ(page.LeftMarginInch(), 0.25f);
    EXPECT_EQ(page.PlannerStartTime(), 8.0 / 24.0);
    EXPECT_TRUE(page.ShowMonthGrid);
    EXPECT_EQ(page.PanelState(), psPointing);
    EXPECT_TRUE(page.Pointing);
}

TEST(Page, SettersCompareFirstAndRepaint)
{
    TCalendarPanel32 page;
    QSignalSpy repaints(&page, &TGBasePanel::repaintRequested);
    page.SetTitleBGColor(clWhite);
    page.SetStartOfWeek(1);
    page.SetCalendarLayout(loFullCalendar);
    page.SetLeftMarginInch(0.25f);
    EXPECT_EQ(repaints.count(), 0);
    page.SetTitleBGColor(clRed);
    EXPECT_EQ(repaints.count(), 1);
    page.TitleFont().SetColor(clBlue); // a change inside a font repaints too
    EXPECT_EQ(repaints.count(), 2);
    page.SetLeftMarginInch(1.0f); // relayout
    EXPECT_EQ(page.CalendarRect.left(), 98);
}

TEST(Page, LineLayoutPresets)
{
    TCalendarPanel32 page;
    page.SetCalendarLineLayout(llCellsOnly);
    EXPECT_EQ(page.CalendarBorder(), cbNone);
    EXPECT_EQ(page.HeadersBorder(), cbNone);
    EXPECT_EQ(page.CellBorder(), cbAll);
    page.SetCalendarLineLayout(llHeadersAndCells);
    EXPECT_EQ(page.HeadersBorder(), cbAll);
    page.SetMiniCalendarLineLayout(mllMinimal);
    EXPECT_EQ(page.MiniCalBorder(), cbNone);
    EXPECT_EQ(page.MiniHeadersBorder(), cbTop);
    // An unchanged preset does not reapply: individual borders survive it.
    page.SetMiniHeadersBorder(cbAll);
    page.SetMiniCalendarLineLayout(mllMinimal);
    EXPECT_EQ(page.MiniHeadersBorder(), cbAll);
}

TEST(Page, NamesOutsideTheirRangeAreIgnored)
{
    TCalendarPanel32 page;
    QString s = QStringLiteral("keep");
    page.GetMonthName(13, s);
    page.GetDayName(0, s);
    EXPECT_EQ(s, QStringLiteral("keep"));
    page.SetDayName(8, QStringLiteral("x"));
    page.SetMonthName(0, QStringLiteral("x"));
    for (int d = 1; d <= 7; ++d)
        EXPECT_NE(page.DayName(d), QStringLiteral("x"));
    page.GetDayName(1, s);
    EXPECT_EQ(s, QStringLiteral("Sunday"));
}

// A new page takes the user's language in the forms a calendar heads its page with: the
// Polish nominative "styczeń", not the "stycznia" of a date.
TEST(Page, SystemNamesAreStandAlone)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const PageNames names = SystemLongNames();
    QLocale::setDefault(before);
    EXPECT_EQ(names.months[0], QString::fromUtf16(u"styczeń"));
    EXPECT_EQ(names.months[11], QString::fromUtf16(u"grudzień"));
    EXPECT_EQ(names.days[0], QStringLiteral("niedziela"));
}

TEST(Page, ClickDispatch)
{
    // The layout gives the rectangles; no painting is needed for hit tests.
    TCalendarPanel32 page;
    Recorder rec;
    rec.hook(page);

    page.Click(inside(page.Cell(2).rTotal).x(), inside(page.Cell(2).rTotal).y());
    EXPECT_EQ(rec.cells, std::vector<int>{2});
    // Left and top edges belong to the cell.
    page.Click(page.Cell(9).rTotal.left(), page.Cell(9).rTotal.top());
    EXPECT_EQ(rec.cells.back(), 9);
    page.Click(inside(page.TitleRect()).x(), inside(page.TitleRect()).y());
    EXPECT_EQ(rec.header, 1);
    EXPECT_EQ(rec.click, 1); // no cell there: OnClick too
    page.Click(inside(page.HeadersRect()).x(), inside(page.HeadersRect()).y());
    EXPECT_EQ(rec.days, 1);
    page.Click(2, 2); // the margin: outside everything
    EXPECT_EQ(rec.click, 3);

    // A tool is active: nothing at all.
    const QPoint cell2 = inside(page.Cell(2).rTotal);
    page.SetPanelState(psLabel);
    page.Click(cell2.x(), cell2.y());
    EXPECT_EQ(rec.cells.size(), 2u);
    page.SetPanelState(psPointing);

    // A cell under a page object raises neither the cell event nor OnClick.
    TGGraphicControl object;
    object.SetBounds(cell2.x() - 10, cell2.y() - 5, 40, 20);
    object.SetParent(&page);
    page.Click(cell2.x(), cell2.y());
    EXPECT_EQ(rec.cells.size(), 2u);
    EXPECT_EQ(rec.click, 3);

    // A multi-month sheet has no day cells: a click there is a page click.
    page.SetCalendarLayout(loMC12Month);
    page.Click(350, 320);
    EXPECT_EQ(rec.cells.size(), 2u);
    EXPECT_EQ(rec.click, 4);
}

TEST(Page, CellNavigationAndLookup)
{
    TCalendarPanel32 page; // January 1997 starts on a Wednesday
    Recorder rec;
    rec.hook(page);

    page.ActivatePreviousCell(1);
    page.ActivateNextCell(42);
    EXPECT_TRUE(rec.cells.empty());
    page.ActivateNextCell(11);
    page.ActivatePreviousCell(13);
    EXPECT_EQ(rec.cells, (std::vector<int>{12, 12}));
    // Centred day numbers leave the cells no text area: nothing to move to.
    page.SetNumberPosition(cnpCenter);
    page.ActivateNextCell(10);
    EXPECT_EQ(rec.cells.size(), 2u);
    page.ActivateCell(11); // raised whatever its rectangles
    EXPECT_EQ(rec.cells.back(), 11);

    EXPECT_EQ(page.CellOfDay(1), 4);
    EXPECT_EQ(page.CellOfDay(32), -1);
    EXPECT_EQ(page.DayOfCell(4), 1);
    const QPoint cell5 = inside(page.Cell(5).rTotal);
    EXPECT_TRUE(page.IsPointInCell(cell5.x(), cell5.y()));
    EXPECT_FALSE(page.IsPointInCell(2, 2));

    int notices = 0;
    page.LabelChangedEvent = [&](QObject*) { ++notices; };
    page.SetCellRtf(5, "{\\rtf1 x}");
    EXPECT_TRUE(page.HasAnyCellText());
    EXPECT_EQ(notices, 1);
    page.ClearAllCells();
    EXPECT_FALSE(page.HasAnyCellText());
    EXPECT_EQ(notices, 2);
    // Emptying the notes leaves the cells where they are.
    EXPECT_EQ(page.CellAt(cell5.x(), cell5.y()), 5);
}

TEST(Page, LayoutKindAndDayCells)
{
    TCalendarPanel32 page;
    const int kinds[22] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5};
    for (int l = 0; l < 22; ++l) {
        page.SetCalendarLayout(TCalendarLayout(l));
        EXPECT_EQ(page.LayoutKind(), kinds[l]) << l;
        EXPECT_EQ(page.HasDayCells(), kinds[l] != 1) << l;
    }
    page.SetVisible(false);
    EXPECT_FALSE(page.HasDayCells());
}

TEST(SurfaceCore, ZoomAndNotifications)
{
    TCalendarPanel32 page;
    int changes = 0;
    page.LabelChangedEvent = [&](QObject*) { ++changes; };
    page.FireLabelChanged();
    EXPECT_EQ(changes, 1);

    QSignalSpy sizes(&page, &TGBasePanel::sizeChanged);
    page.SetZoom(1.0f);
    EXPECT_EQ(sizes.count(), 0);
    page.SetZoom(0.5f);
    EXPECT_EQ(page.Width(), 408);
    EXPECT_EQ(page.Height(), 528);
    page.Zooming = true;
    page.FireLabelChanged();
    EXPECT_EQ(changes, 1);
    page.Zooming = false;

    TGGraphicControl object;
    object.SetBounds(10, 20, 30, 40);
    object.SetParent(&page);
    EXPECT_TRUE(page.ObjectAt(10, 20));
    EXPECT_TRUE(page.ObjectAt(39, 59));
    EXPECT_FALSE(page.ObjectAt(40, 30));
    EXPECT_FALSE(page.ObjectAt(20, 60));
}
