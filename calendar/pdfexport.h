#pragma once
// Printing calendar pages onto a paged device (a PDF writer, a printer): the sheet size from
// the page's paper, the orientation from the page, and a run of following months.
#include <QPageSize>

class QPagedPaintDevice;
class QPdfWriter;

namespace orv {

class TCalendarPanel32;
class TPagedReport;

// The resolution PDF files are drawn at, that of a classic laser printer: the printer pixels
// lines one pixel wide are measured in (a hairline of 0.24 point), and the grid all positions
// round to.
constexpr int kPdfResolution = 300;

// Letter or A4, as the page is laid out for.
QPageSize PaperOf(const TCalendarPanel32& page);

// Sets the writer's resolution and its creator.
void PreparePdfWriter(QPdfWriter& writer);

// Prints `months` sheets of the page: the first as it is, each further one a month later
// without the notes of the cells (the page's objects and style stay). The device gets the
// page's paper size, the report its orientation before every sheet. The sheets are drawn from
// a copy of the page (pagecopy.h): the page itself is only read. Throws EReportError when
// the device fails.
void PrintDocumentPages(const TCalendarPanel32& page, QPagedPaintDevice& device,
                        TPagedReport& report, int months = 1);

} // namespace orv
