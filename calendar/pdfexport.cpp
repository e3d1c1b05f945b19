#include "calendar/pdfexport.h"

#include "calendar/calpanel32.h"
#include "calendar/pagecopy.h"
#include "platform/basereport.h"

#include <QPdfWriter>
#include <algorithm>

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

void PrintDocumentPages(const TCalendarPanel32& page, QPagedPaintDevice& device,
                        TPagedReport& report, int months)
{
    // Every sheet is drawn from a copy of the page: the page the user edits is only read.
    PageCopy copy(page);
    for (int m = 0; m < std::max(1, months); ++m) {
        if (m > 0)
            copy.ShowMonthAfter(m);
        device.setPageSize(PaperOf(copy.page()));
        copy.page().SetReportOrientation(report);
        report.BeginPage();
        copy.page().PrintPage(report, 0, 0);
    }
}

} // namespace orv
