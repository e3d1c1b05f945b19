#pragma once
// Printing calendar pages onto a paged device (a PDF writer, a printer): the sheet size from
// the page's paper and the PDF writer's settings. A run of months is printed by
// monthrange/monthrange.h.
#include <QPageSize>

class QPdfWriter;

namespace orv {

class TCalendarPanel32;

// The resolution PDF files are drawn at, that of a classic laser printer: the printer pixels
// lines one pixel wide are measured in (a hairline of 0.24 point), and the grid all positions
// round to.
constexpr int kPdfResolution = 300;

// Letter or A4, as the page is laid out for.
QPageSize PaperOf(const TCalendarPanel32& page);

// Sets the writer's resolution and its creator.
void PreparePdfWriter(QPdfWriter& writer);

} // namespace orv
