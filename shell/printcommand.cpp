#include "shell/printcommand.h"

#include "calendar/pagecopy.h"
#include "calendar/pdfexport.h"
#include "core/safefile.h"
#include "events/icsreader.h"
#include "monthrange/monthrange.h"
#include "print/basereport.h"
#include "recurring/store.h"
#include "richtext/rtfformat.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "shell/mainwindow.h"
#include "shell/printmonths.h"
#include "shell/toolicons.h"
#include "widgets/messages.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The name of a job and the title of a PDF: the document's name.
QString documentTitle(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(fileName).completeBaseName();
}

} // namespace

QString PrintCompletedMessage(bool hasDecoratedText, const QString& pdfFile)
{
    if (!pdfFile.isEmpty())
        return QStringLiteral("The calendar was saved as the PDF file\n%1")
            .arg(QDir::toNativeSeparators(pdfFile));
    QString text = QStringLiteral("Print job completed and sent to printer!");
    if (hasDecoratedText)
        text += QStringLiteral("\n\nNote: this design contains complex shapes or text.\n"
                               "Please be patient while the printer produces its\n"
                               "output...");
    return text;
}

TPrintCommand::TPrintCommand(TCalendarMain& main)
    : QObject(&main), m_main(main), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setDocName(documentTitle(QString()));
    RunPrintDialog = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, &m_main);
        dialog.setWindowTitle(QStringLiteral("Report Setup"));
        // One page: no page ranges, but copies, printer choice and its properties.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize);
        dialog.setMinMax(1, 1);
        CenterForm(&dialog);
        return dialog.exec() == QDialog::Accepted;
    };
    RunSetupDialog = [this](QPrinter& printer) {
        QPageSetupDialog dialog(&printer, &m_main);
        CenterForm(&dialog);
        dialog.exec();
    };
    RunPreviewDialog = [this](QPrintPreviewDialog& dialog) {
        dialog.resize(m_main.size() * 0.9);
        CenterForm(&dialog);
        return dialog.exec();
    };
    RunPrintMonthsDialog = [](TPrintMonthsDialog& dialog) { return dialog.exec(); };
    AskPdfFileName = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(&m_main, QStringLiteral("Save as PDF"), proposed,
                                            QStringLiteral("PDF files (*.pdf)"));
    };
    addPreviewCommands();
}

TPrintCommand::~TPrintCommand() = default;

void TPrintCommand::addPreviewCommands()
{
    // In the File menu right after "Print Set&up", and on the tool bar beside the print button.
    QAction* setup = m_main.Action(TCalendarMain::Command::PrintSetup);
    m_previewAction = new QAction(QStringLiteral("Print Pre&view"), &m_main);
    connect(m_previewAction, &QAction::triggered, this, [this] { Preview(); });
    if (QMenu* file = m_main.FileMenu()) {
        const QList<QAction*> items = file->actions();
        const qsizetype at = items.indexOf(setup);
        file->insertAction(at >= 0 ? items.value(at + 1) : nullptr, m_previewAction);
        m_monthsAction = new QAction(QStringLiteral("Print &Months..."), &m_main);
        connect(m_monthsAction, &QAction::triggered, this, [this] { PrintMonths(); });
        const QList<QAction*> now = file->actions();
        file->insertAction(now.value(now.indexOf(m_previewAction) + 1), m_monthsAction);
    }
    QToolButton* print = m_main.ToolButton(TCalendarMain::Button::Print);
    auto* bar = print ? qobject_cast<QToolBar*>(print->parentWidget()) : nullptr;
    if (bar) {
        m_previewButton = new QToolButton(bar);
        m_previewButton->setObjectName(QStringLiteral("PreviewButton"));
        m_previewButton->setIcon(MakeToolIcon(ToolIcon::Preview));
        m_previewButton->setToolTip(QStringLiteral("Preview the printed calendar"));
        m_previewButton->setAutoRaise(true);
        connect(m_previewButton, &QToolButton::clicked, this, [this] { Preview(); });
        QAction* after = nullptr;
        const QList<QAction*> actions = bar->actions();
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (bar->widgetForAction(actions[i]) == print)
                after = actions.value(i + 1);
        bar->insertWidget(after, m_previewButton);
    }
}

void TPrintCommand::showStatus(const QString& text)
{
    if (!m_status) {
        m_status = new QWidget(&m_main, Qt::Dialog);
        m_status->setWindowTitle(QStringLiteral("Report Status"));
        m_status->setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QVBoxLayout(m_status);
        auto* label = new QLabel(m_status);
        label->setObjectName(QStringLiteral("StatusLine"));
        label->setMinimumWidth(240);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    m_status->findChild<QLabel*>(QStringLiteral("StatusLine"))->setText(text);
    if (!m_status->isVisible()) {
        m_status->adjustSize();
        CenterForm(m_status);
        m_status->show();
    }
    // The job runs without the event loop: the window is drawn now. Events are not processed
    // here: a command must not let queued work (such as the deferred delete of the menu it
    // was started from) run in its middle.
    m_status->repaint();
}

void TPrintCommand::hideStatus()
{
    if (m_status)
        m_status->hide();
}

bool TPrintCommand::PrintOn(QPrinter& printer)
{
    // Printing to a PDF file (the print dialog's file printer, or the only choice when no
    // printer is installed): the file is drawn in memory and written through the safe writer,
    // so a full disk or a failing device leaves the file that was there as it was, and is said.
    // The preview draws on its own engine and is not a file.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat &&
                        !printer.outputFileName().isEmpty() && printer.paintEngine() &&
                        printer.paintEngine()->type() == QPaintEngine::Pdf;
    m_written.clear();
    if (!toFile) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            printer.setResolution(kPdfResolution);
        return printOnDevice(printer);
    }
    const QPageLayout layout = printer.pageLayout();
    if (!writePdf(printer.outputFileName(), &layout,
                  [this](QPagedPaintDevice& writer) { return printOnDevice(writer); }))
        return false;
    m_written = printer.outputFileName();
    return true;
}

bool TPrintCommand::writePdf(const QString& file, const QPageLayout* layout,
                             const std::function<bool(QPagedPaintDevice& writer)>& draw)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&pdf);
        PreparePdfWriter(writer);
        writer.setTitle(documentTitle(m_main.FileName()));
        if (layout)
            writer.setPageLayout(*layout);
        drawn = draw(writer);
    }
    if (!drawn)
        return false;
    QString error;
    if (!WriteFileSafely(file, pdf.data(), &error)) {
        m_main.AskInfo(error);
        return false;
    }
    return true;
}

bool TPrintCommand::printOnDevice(QPagedPaintDevice& device)
{
    try {
        // Drawn from a copy at full size: the page on screen keeps its zoom and everything
        // else while the job runs.
        PageCopy copy(m_main.CalendarPanel());
        TPagedReport report(&device);
        copy.page().SetReportOrientation(report);
        showStatus(QStringLiteral("Generating page %1").arg(1));
        report.BeginPage();
        PrintGenerated = true;
        copy.page().PrintPage(report, 0, 0);
        showStatus(QStringLiteral("Printing page %1").arg(1));
        const bool sent = report.EndJob();
        hideStatus();
        if (!sent)
            m_main.AskInfo(QStringLiteral("The page could not be sent to the printer."));
        return sent;
    } catch (const EReportError& e) {
        hideStatus();
        m_main.AskInfo(QString::fromUtf8(e.what()));
        return false;
    }
}

void TPrintCommand::Print()
{
    if (m_busy)
        return;
    m_busy = true;
    const TCalendarPanel32& page = m_main.CalendarPanel();
    m_main.DoSaveRichtext();
    try {
        PrintGenerated = false;
        preparePrinter();
        // The hourglass while the page is generated and sent, not over the dialog.
        if (RunPrintDialog(*m_printer)) {
            BusyCursorScope busy;
            // A job that failed was said; it is not confirmed as sent as well.
            if (!PrintOn(*m_printer))
                PrintGenerated = false;
        }
    } catch (...) {
        m_busy = false;
        throw;
    }
    if (PrintGenerated)
        m_main.AskInfo(PrintCompletedMessage(page.HasDecoratedText(), m_written));
    m_busy = false;
}

void TPrintCommand::PrinterSetup()
{
    m_main.DoSaveRichtext();
    // The dialog opens on what the page prints on: its paper and its orientation.
    preparePrinter();
    m_printer->setPageOrientation(m_main.CalendarPanel().CalendarOrientation() == coLandscape
                                      ? QPageLayout::Landscape
                                      : QPageLayout::Portrait);
    RunSetupDialog(*m_printer);
}

void TPrintCommand::Preview()
{
    if (m_busy)
        return;
    m_busy = true;
    m_main.DoSaveRichtext();
    TCalendarPanel32& page = m_main.CalendarPanel();
    preparePrinter();
    QPrintPreviewDialog dialog(m_printer.get(), &m_main);
    dialog.setWindowTitle(QStringLiteral("Report Preview"));
    bool printed = false;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, &printed](QPrinter* printer) {
                BusyCursorScope busy;
                printed = PrintOn(*printer);
            });
    // The whole sheet in view as the dialog opens; its zoom buttons go on from there.
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->setZoomMode(QPrintPreviewWidget::FitInView);
    PrintGenerated = false;
    // The dialog's print button prints the page once more on the printer chosen and closes
    // it with Accepted: that job is confirmed like one of the print command.
    const bool accepted = RunPreviewDialog(dialog) == QDialog::Accepted;
    m_busy = false;
    if (accepted && printed) {
        PrintGenerated = true;
        m_main.AskInfo(PrintCompletedMessage(page.HasDecoratedText(), m_written));
    }
}

void TPrintCommand::preparePrinter()
{
    TCalendarPanel32& page = m_main.CalendarPanel();
    // The paper the page is laid out for, unless the user picked another in printer setup or
    // in the print dialog: that choice stays with the printer.
    const QPageSize paper = PaperOf(page);
    if (!m_paper.isValid() || m_printer->pageLayout().pageSize().isEquivalentTo(m_paper)) {
        m_printer->setPageSize(paper);
        m_paper = paper;
    }
    m_printer->setFromTo(1, 1);
    m_printer->setDocName(documentTitle(m_main.FileName()));
    // Without a printer the dialog offers a PDF file only: name it after the document, beside
    // it, unless the user chose another name since.
    if (!m_main.FileName().isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty() &&
        (m_printer->outputFileName().isEmpty() || m_printer->outputFileName() == m_pdfName)) {
        const QFileInfo document(m_main.FileName());
        m_pdfName =
            document.absoluteDir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
        m_printer->setOutputFileName(m_pdfName);
    }
}

} // namespace orv

namespace orv {

void TCalendarMain::makePrintCommand()
{
    m_printCommand = new TPrintCommand(*this);
}

} // namespace orv

namespace orv {

void TPrintCommand::PrintMonths()
{
    if (m_busy)
        return;
    m_main.DoSaveRichtext();
    QStringList lines;
    const QString path = m_main.RecurringStorePath();
    if (QFileInfo::exists(path)) {
        const StoreReadResult store = ReadStoreFile(path);
        if (store.ok)
            lines = store.lines;
        else
            m_main.AskWarning(QStringLiteral("The recurring dates in %1 cannot be read: %2\r\n"
                                             "The months are printed without them.")
                                  .arg(QDir::toNativeSeparators(path), store.error));
    }
    m_busy = true;
    TPrintMonthsDialog dialog(m_main.CalendarPanel(), lines, &m_main);
    dialog.SetEventFiles(ReadDocumentEventFiles(PrefsFileName(), m_main.FileName()));
    const HolidayChoiceSetting holidays = ReadHolidayChoice(PrefsFileName());
    dialog.SetHolidays(holidays.code, holidays.localNames);
    connect(dialog.PreviewButton(), &QPushButton::clicked, &dialog,
            [this, &dialog] { previewRange(dialog); });
    connect(dialog.PrintButton(), &QPushButton::clicked, &dialog,
            [this, &dialog] { printRange(dialog); });
    connect(dialog.PdfButton(), &QPushButton::clicked, &dialog,
            [this, &dialog] { saveRangePdf(dialog); });
    CenterForm(&dialog);
    RunPrintMonthsDialog(dialog);
    // Remembered for the document, outside it: documents stay as other readers know them. A
    // preferences file that cannot be written only loses this convenience.
    WriteDocumentEventFiles(PrefsFileName(), m_main.FileName(), dialog.EventFiles());
    WriteHolidayChoice(PrefsFileName(), {dialog.HolidayCode(), dialog.LocalHolidayNames()});
    m_busy = false;
}

bool TPrintCommand::rangeSources(const TPrintMonthsDialog& dialog, QList<MonthNotes>* sources)
{
    // Holidays first: a cell names its public holiday before the day's own dates.
    *sources = dialog.HolidaySources();
    *sources << dialog.RecurringSources();
    const QStringList files = dialog.EventFiles();
    if (files.isEmpty())
        return true;
    const MonthRange range = dialog.Range();
    QList<EventDay> days;
    QStringList warnings;
    for (const QString& file : files) {
        const EventsRead read = ReadEventsFile(file, FirstDayOf(range), LastDayOf(range));
        if (!read.ok) {
            m_main.AskWarning(read.error);
            return false;
        }
        days << read.days;
        warnings << read.warnings;
    }
    if (!warnings.isEmpty())
        m_main.AskInfo(QStringLiteral("Some events could not be read and are left out:\r\n") +
                       warnings.mid(0, 20).join(QStringLiteral("\r\n")));
    SortEventDays(days);
    *sources << EventNotes(days);
    return true;
}

bool TPrintCommand::printRangeOn(QPagedPaintDevice& device, const MonthRange& range,
                                 const QList<MonthNotes>& sources)
{
    QTextCharFormat noteFormat;
    ApplyFontToFormat(noteFormat, LoadPreferences(PrefsFileName()).DefaultFont());
    try {
        TPagedReport report(&device);
        QProgressDialog progress(QStringLiteral("Generating the pages..."),
                                 QStringLiteral("Cancel"), 0, range.count, &m_main);
        progress.setWindowTitle(QStringLiteral("Print Months"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        // A modal progress window lets only its own Cancel button through while the pages are
        // generated.
        const std::function<bool(int, int)> step =
            RangeProgress ? RangeProgress : [&progress](int done, int total) {
                progress.setLabelText(
                    done < total
                        ? QStringLiteral("Generating page %1 of %2").arg(done + 1).arg(total)
                        : QStringLiteral("Finishing..."));
                progress.setValue(done);
                return !progress.wasCanceled();
            };
        if (!PrintMonthRange(m_main.CalendarPanel(), range, sources, noteFormat, device, report,
                             step)) {
            if (auto* printer = dynamic_cast<QPrinter*>(&device))
                printer->abort();
            return false;
        }
        if (!report.EndJob()) {
            m_main.AskInfo(QStringLiteral("The pages could not be generated."));
            return false;
        }
        return true;
    } catch (const EReportError& e) {
        m_main.AskInfo(QString::fromUtf8(e.what()));
        return false;
    }
}

void TPrintCommand::previewRange(TPrintMonthsDialog& dialog)
{
    QList<MonthNotes> sources;
    if (!rangeSources(dialog, &sources))
        return;
    const MonthRange range = dialog.Range();
    preparePrinter();
    QPrintPreviewDialog preview(m_printer.get(), &dialog);
    preview.setWindowTitle(QStringLiteral("Report Preview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &range, &sources](QPrinter* printer) {
                BusyCursorScope busy;
                printRangeOn(*printer, range, sources);
            });
    if (auto* view = preview.findChild<QPrintPreviewWidget*>())
        view->setZoomMode(QPrintPreviewWidget::FitInView);
    RunPreviewDialog(preview);
}

void TPrintCommand::printRange(TPrintMonthsDialog& dialog)
{
    QList<MonthNotes> sources;
    if (!rangeSources(dialog, &sources))
        return;
    preparePrinter();
    m_printer->setFromTo(0, 0); // every page of the range
    if (!RunPrintDialog(*m_printer))
        return;
    BusyCursorScope busy;
    if (printRangeOn(*m_printer, dialog.Range(), sources))
        m_main.AskInfo(PrintCompletedMessage(m_main.CalendarPanel().HasDecoratedText()));
}

void TPrintCommand::saveRangePdf(TPrintMonthsDialog& dialog)
{
    QString proposed = QStringLiteral("Calendar.pdf");
    if (!m_main.FileName().isEmpty()) {
        const QFileInfo document(m_main.FileName());
        proposed =
            document.absoluteDir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
    }
    QList<MonthNotes> sources;
    if (!rangeSources(dialog, &sources))
        return;
    QString file = AskPdfFileName(proposed);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().toLower() != QLatin1String("pdf"))
        file += QStringLiteral(".pdf");
    // Written only when every page is done: a cancelled or failed run writes nothing.
    const MonthRange range = dialog.Range();
    if (writePdf(file, nullptr, [this, &range, &sources](QPagedPaintDevice& writer) {
            return printRangeOn(writer, range, sources);
        }))
        m_main.AskInfo(PrintCompletedMessage(false, file));
}

} // namespace orv
