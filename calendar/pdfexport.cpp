#include "calendar/pdfexport.h"

#include "calendar/calpanel32.h"
#include "calendar/calrules.h"
#include "platform/basereport.h"

#include <QPdfWriter>
#include <array>

namespace orv {

QPageSize PaperOf(const TCalendarPanel32& page)
{
    return QPageSize(page.PaperA4() ? QPageSize::A4 : QPageSize::Letter);
}

void PreparePdfWriter(QPdfWriter& writer)
{
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Orvanel"));
}

namespace {

// Sets Printing for one print run and restores it on every way out.
struct PrintingFlag
{
    TCalendarPanel32& page;
    bool saved;
    explicit PrintingFlag(TCalendarPanel32& p) : page(p), saved(p.Printing) { p.Printing = true; }
    ~PrintingFlag() { page.Printing = saved; }
};

} // namespace

void PrintDocumentPages(TCalendarPanel32& page, QPagedPaintDevice& device, TPagedReport& report,
                        int months)
{
    PrintingFlag printing(page);
    // The later months are drawn by changing the page and putting it back: the document is
    // the same afterwards, and so is whether it counts as modified.
    const bool wasModified = page.Modified();
    const int day = page.MainCalDay();
    const int month = page.MainCalMonth();
    const int year = page.MainCalYear();
    std::array<QByteArray, 42> notes;
    bool cleared = false;
    auto restore = [&] {
        if (!cleared)
            return;
        page.StoreDate(day, month, year);
        for (int i = 1; i <= 42; ++i)
            page.SetCellRtf(i, notes[size_t(i - 1)]);
        page.Relayout(false);
        if (!wasModified)
            page.MarkSaved();
    };
    try {
        for (int m = 0; m < std::max(1, months); ++m) {
            if (m == 1) {
                for (int i = 1; i <= 42; ++i)
                    notes[size_t(i - 1)] = page.CellRtf(i);
                page.ClearAllCells();
                cleared = true;
            }
            if (m > 0) {
                const int index = (month - 1) + m;
                const int y = year + index / 12;
                const int mo = index % 12 + 1;
                page.StoreDate(std::min(day, DaysInMonth(y, mo)), mo, y);
                page.Relayout(false);
            }
            device.setPageSize(PaperOf(page));
            page.SetReportOrientation(report);
            report.BeginPage();
            page.PrintPage(report, 0, 0);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace orv
