/*
 * Decides whether printing is possible at all: QueryPrinters collects the installed printers, the
 * default printer and whether PDF output can be set, PrinterProblem turns that status into a
 * message or an empty string, and PrinterReady shows any message and returns whether there was
 * none.
 */
#include "shell/printerready.h"

#include "widgets/messages.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace orv {

PrinterStatus QueryPrinters()
{
    PrinterStatus s;
    s.printers = QPrinterInfo::availablePrinterNames();
    s.defaultPrinter = QPrinterInfo::defaultPrinterName();
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // The format is read back after it is set, so pdfAvailable is true only when the printer kept
    // PdfFormat.
    s.pdfAvailable = pdf.outputFormat() == QPrinter::PdfFormat;
    return s;
}

QString PrinterProblem(const PrinterStatus& s)
{
    // Either PDF output or a non-blank default printer is enough; when both are missing, having no
    // printers at all is reported before having no default.
    if (s.pdfAvailable || !s.defaultPrinter.trimmed().isEmpty())
        return {};
    if (s.printers.isEmpty())
        return QStringLiteral("There are no installed printers.\n"
                              "Unable to perform printer related operations");
    return QStringLiteral("There is no default printer selected.\n"
                          "Unable to perform printer related operations");
}

bool PrinterReady(const PrinterStatus& status, QWidget* parent)
{
    const QString problem = PrinterProblem(status);
    if (problem.isEmpty())
        return true;
    ShowInfo(problem, parent);
    return false;
}

bool PrinterReady(QWidget* parent)
{
    return PrinterReady(QueryPrinters(), parent);
}

} // namespace orv
