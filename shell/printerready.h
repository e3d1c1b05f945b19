#pragma once
// Whether the program can print at all, checked once at start-up. Printing to a PDF file is
// always offered by the print dialog, so it stands in for a default printer on a system that
// has none: a user without a physical printer is not greeted by a message at every start.
#include <QString>
#include <QStringList>

class QWidget;

namespace orv {

struct PrinterStatus
{
    QStringList printers;     // installed printers
    QString defaultPrinter;   // empty when none is set or it could not be read
    bool pdfAvailable = true; // printing to a PDF file works
};

PrinterStatus QueryPrinters();

// The message to show for the status, or an empty string when printing is possible.
QString PrinterProblem(const PrinterStatus& status);

// True when printing is possible; otherwise shows why with ShowInfo and returns false.
bool PrinterReady(QWidget* parent = nullptr);
bool PrinterReady(const PrinterStatus& status, QWidget* parent = nullptr);

} // namespace orv
