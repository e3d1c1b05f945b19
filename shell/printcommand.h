#pragma once
// The print command, printer setup and print preview of the main window.
//
// Printing only reads the page: the cell editor is committed, the print dialog asks for the
// printer and copies, and a copy of the page at full size draws itself on the printer in its
// own orientation while a small status window tells what happens; the page on screen keeps
// its zoom. A message confirms the job. Printing to a PDF file is offered by the print
// dialog like any printer. The preview shows exactly what the page draws for the printer and
// paper chosen.
#include "monthrange/monthrange.h"

#include <QObject>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QToolButton;
class QWidget;

namespace orv {

class TCalendarMain;
class TPagedReport;
class TPrintMonthsDialog;

// The message that confirms a job: a page sent to a printer (with a note on patience when the
// design holds decorated text), or a page written to the PDF file `pdfFile`.
QString PrintCompletedMessage(bool hasDecoratedText, const QString& pdfFile = QString());

class TPrintCommand : public QObject
{
    Q_OBJECT
public:
    explicit TPrintCommand(TCalendarMain& main);
    ~TPrintCommand() override;

    // "P&rint Calendar" and the print button.
    void Print();
    // "Print Set&up": the page setup dialog on the printer kept for printing.
    void PrinterSetup();
    // "Print Pre&view": the page as it prints, with zoom and a print button.
    void Preview();
    // "Print &Months...": a range of months from the page's design (printmonths.h).
    void PrintMonths();

    // Set when the page was drawn for the printer during the last Print.
    bool PrintGenerated = false;

    // The printer printing goes to; it keeps the choices of the dialogs.
    QPrinter& Printer() { return *m_printer; }

    // Dialogs, replaceable by tests: the print dialog ("Report Setup") returns true to print;
    // the page setup dialog; the preview dialog, already connected, to run modally and return
    // its result (Accepted when its print button printed the page).
    std::function<bool(QPrinter& printer)> RunPrintDialog;
    std::function<void(QPrinter& printer)> RunSetupDialog;
    std::function<int(QPrintPreviewDialog& dialog)> RunPreviewDialog;
    // The "Print Months" dialog, run modally; its buttons do their work while it shows.
    std::function<int(TPrintMonthsDialog& dialog)> RunPrintMonthsDialog;
    // The name of a PDF file to save a range of months as (empty: cancelled).
    std::function<QString(const QString& proposed)> AskPdfFileName;
    // Told before each page of a range and at its end; false cancels. Unset: a progress
    // window with Cancel.
    std::function<bool(int done, int total)> RangeProgress;

    // Draws the page on a printer in a job of its own, from a copy of the page at full size
    // (the page on screen is only read), in the page's orientation, with the status window
    // while it runs. The preview
    // calls it for its own printer. Returns false when the job failed (the user was told).
    bool PrintOn(QPrinter& printer);

    // The actions and the button this command adds (the preview; the others are the main
    // window's).
    QAction* PreviewAction() const { return m_previewAction; }
    QAction* PrintMonthsAction() const { return m_monthsAction; }
    QToolButton* PreviewButton() const { return m_previewButton; }

private:
    void addPreviewCommands();
    // The page's paper, one page, the job's name (the document's), and the PDF file's name
    // when there is no printer.
    void preparePrinter();
    // The job itself on a printer or a PDF writer.
    bool printOnDevice(QPagedPaintDevice& device);
    // Draws a PDF in memory and writes it to `file` through the safe writer when `draw` says
    // it drew every page (a failed write is said); true when written.
    bool writePdf(const QString& file, const QPageLayout* layout,
                  const std::function<bool(QPagedPaintDevice& writer)>& draw);
    // A range of months on a printer or a PDF writer, with progress and Cancel; false when
    // cancelled or failed (a failure was said).
    bool printRangeOn(QPagedPaintDevice& device, const MonthRange& range,
                      const QList<MonthNotes>& sources);
    // The dialog's sources for its range: the recurring lines and the events of its files,
    // read once. False when a file cannot be read (said); warnings are said once.
    bool rangeSources(const TPrintMonthsDialog& dialog, QList<MonthNotes>* sources);
    void previewRange(TPrintMonthsDialog& dialog);
    void printRange(TPrintMonthsDialog& dialog);
    void saveRangePdf(TPrintMonthsDialog& dialog);
    void showStatus(const QString& text);
    void hideStatus();

    TCalendarMain& m_main;
    std::unique_ptr<QPrinter> m_printer;
    QWidget* m_status = nullptr;
    QAction* m_previewAction = nullptr;
    QAction* m_monthsAction = nullptr;
    QToolButton* m_previewButton = nullptr;
    bool m_busy = false;
    QString m_pdfName; // the PDF file name last proposed
    QString m_written; // the PDF file the last job wrote, empty when it went to a printer
    QPageSize m_paper; // the paper last proposed
};

} // namespace orv
