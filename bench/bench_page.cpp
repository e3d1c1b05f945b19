// Page repaints measured against their floor: filling a Letter landscape page white.
#include "calendar/calpanel32.h"
#include "calendar/drawcache.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

using namespace orv;

static void BM_FillPageFloor(benchmark::State& state)
{
    QImage image(1056, 816, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillPageFloor);

namespace {

// A three-line note as the cell editor stores it.
QByteArray threeLineNote(int cell)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Cell ") +
           QByteArray::number(cell) +
           " first line\\par Dentist at ten\\par Call the garage about the brakes\\par}";
}

// Paints the page repeatedly into one window-sized image, as the surface widget does.
void repaintLoop(benchmark::State& state, TCalendarPanel32& page)
{
    page.SetZoom(float(state.range(0)) / 100.0f);
    QImage image(page.Width(), page.Height(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&image);
        page.Paint(warm);
    }
    for (auto _ : state) {
        QPainter p(&image);
        page.Paint(p);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

// The start-up page: Letter landscape with the two minis in the title, every cell with a note.
static void BM_RepaintDefaultPage(benchmark::State& state)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(1997, 12, 1));
    for (int i = 1; i <= 42; ++i)
        page.SetCellRtf(i, threeLineNote(i));
    repaintLoop(state, page);
}
BENCHMARK(BM_RepaintDefaultPage)->Arg(100)->Arg(60)->Unit(benchmark::kMicrosecond);

// The same page with nothing kept between paintings: what a first painting costs.
static void BM_PaintDefaultPageFresh(benchmark::State& state)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(1997, 12, 1));
    for (int i = 1; i <= 42; ++i)
        page.SetCellRtf(i, threeLineNote(i));
    page.DrawCache().SetEnabled(false);
    repaintLoop(state, page);
}
BENCHMARK(BM_PaintDefaultPageFresh)->Arg(100)->Unit(benchmark::kMicrosecond);

// The first painting after the month changed, with the notes of the new month in all 42 cells:
// no month grid and no note of it was painted before.
static void BM_FirstPaintAfterMonthChange(benchmark::State& state)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(1997, 12, 1));
    page.SetZoom(float(state.range(0)) / 100.0f);
    QImage image(page.Width(), page.Height(), QImage::Format_ARGB32_Premultiplied);
    int months = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++months;
        page.SetMainCalMonth(months % 12 + 1);
        page.SetMainCalYear(2000 + months / 12);
        for (int i = 1; i <= 42; ++i)
            page.SetCellRtf(i, threeLineNote(months * 100 + i));
        state.ResumeTiming();
        QPainter p(&image);
        page.Paint(p);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FirstPaintAfterMonthChange)->Arg(100)->Arg(60)->Unit(benchmark::kMicrosecond);

// The sheet of 60 months.
static void BM_RepaintMiniSheet(benchmark::State& state)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(1997, 12, 1));
    page.SetCalendarLayout(loMC60MonthLS);
    page.Relayout(true);
    repaintLoop(state, page);
}
BENCHMARK(BM_RepaintMiniSheet)->Arg(100)->Arg(60)->Unit(benchmark::kMicrosecond);
