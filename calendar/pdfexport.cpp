/*
 * Picks A4 or Letter from the page's paper flag and gives a PDF writer the shared resolution and a
 * creator name.
 */
#include "calendar/pdfexport.h"

#include "calendar/calpanel32.h"
#include "print/basereport.h"

#include <QPdfWriter>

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

} // namespace orv
