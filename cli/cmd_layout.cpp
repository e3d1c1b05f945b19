// orvanel-cli layout: the geometry of a new page for the given settings.
#include "calendar/calpage.h"
#include "cli/command.h"
#include "cli/json.h"
#include "cli/pageargs.h"

namespace orv::cli {

namespace {

QString rectJson(const QRect& r)
{
    // A rectangle is written as its left and top edges and the values RightOf and BottomOf give,
    // not as a width and height.
    return Json::rect(r.left(), r.top(), RightOf(r), BottomOf(r));
}

int run(Args& args, QTextStream& out)
{
    TCalendarPage page;
    // --cells is taken before ApplyPageArgs, and finish() runs after it, so any argument neither
    // one took is a usage error.
    const bool cells = args.flag(QStringLiteral("--cells"));
    ApplyPageArgs(args, page);
    args.finish();

    QStringList minis;
    // The minis are listed only when the page shows them. Their arrays are read from index 1 to
    // MiniCount, so index 0 is never written.
    if (page.ShowMinis) {
        for (int k = 1; k <= page.MiniCount; ++k) {
            Json m;
            m.add(QStringLiteral("rect"), rectJson(page.MiniRects[size_t(k)]))
                .add(QStringLiteral("month"), Json::num(page.MiniMonths[size_t(k)].Month))
                .add(QStringLiteral("year"), Json::num(page.MiniMonths[size_t(k)].Year));
            minis << m.text();
        }
    }
    Json j;
    j.add(QStringLiteral("orientation"),
          Json::str(page.CalendarOrientation() == coLandscape ? QStringLiteral("landscape")
                                                              : QStringLiteral("portrait")))
        .add(QStringLiteral("page"),
             Json::array({Json::num(page.PageWidthPx), Json::num(page.PageHeightPx)}))
        .add(QStringLiteral("showMonthGrid"), Json::boolean(page.ShowMonthGrid))
        .add(QStringLiteral("showMinis"), Json::boolean(page.ShowMinis))
        .add(QStringLiteral("isPlanner"), Json::boolean(page.IsPlanner))
        .add(QStringLiteral("calendarRect"), rectJson(page.CalendarRect))
        .add(QStringLiteral("minis"), Json::array(minis))
        .add(QStringLiteral("miniFontSizes"), Json::array({Json::num(page.MiniTitleFont().Size()),
                                                           Json::num(page.MiniHeadersFont().Size()),
                                                           Json::num(page.MiniCellFont().Size())}));
    // The 42 cells run from 1 to 42 in grid order. Each gives its day and two rectangles: rTotal
    // and rFree.
    if (cells) {
        // The cell rectangles, the title and the weekday row come from the layout.
        QStringList list;
        for (int i = 1; i <= 42; ++i) {
            const TCalCell& c = page.Cell(i);
            Json cell;
            cell.add(QStringLiteral("index"), Json::num(i))
                .add(QStringLiteral("day"), Json::num(c.iDay))
                .add(QStringLiteral("rTotal"), rectJson(c.rTotal))
                .add(QStringLiteral("rFree"), rectJson(c.rFree));
            list << cell.text();
        }
        j.add(QStringLiteral("titleRect"), rectJson(page.TitleRect()))
            .add(QStringLiteral("headersRect"), rectJson(page.HeadersRect()))
            .add(QStringLiteral("cells"), Json::array(list));
    }
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("layout",
                              "layout --layout N --paper letter|a4 --margins L,T,R,B --month M "
                              "--year Y [--reset-mini-fonts] [--cells]",
                              run);

} // namespace
} // namespace orv::cli
