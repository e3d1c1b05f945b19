// The print command, printer setup and preview of the main window, printing to PDF files
// through the print dialog's place (no printer is needed).
#include "objects/image/tgimage.h"
#include "pictures/picturefile.h"
#include "recurring/formula.h"
#include "recurring/store.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "shell/mainwindow.h"
#include "shell/printcommand.h"
#include "shell/printmonths.h"
#include "shell/zoom.h"
#include "surface/registry.h"
#include "surface/tggraphiccontrol.h"
#include "surface/ui/surfacewidget.h"
#include "tests/support/document.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/folders.h"
#include "tests/support/menus.h"
#include "tests/support/pdftools.h"
#include "tests/support/testdata.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::PdfPageSizes;
using orv::test::PdfWords;

namespace {

// Stands in for a decorated text object: only its class name matters to the print command.
class DecoratedTextStandIn : public TGGraphicControl
{
public:
    using TGGraphicControl::TGGraphicControl;
    // Returning this class name is what makes the decorated-text test below get the message for
    // complex shapes or text; nothing else of the base object is changed.
    QByteArray ClassName() const override { return QByteArrayLiteral("TGSuperText"); }
};

// Notes, while it prints, what it is printed on and what the page on screen and the status
// window look like. Printing reads the page's objects back into a copy, so the probe is a
// registered kind and keeps its notes where every copy of it finds them.
class PrintProbe : public TGGraphicControl
{
public:
    using TGGraphicControl::TGGraphicControl;
    // Must match the name registered in SetUp, otherwise the printed copy could not recreate this
    // object and PrintTo would never run.
    QByteArray ClassName() const override { return QByteArrayLiteral("TGPrintProbe"); }
    // Runs on the copy made for printing, not on the probe the test holds, so every reading goes
    // into the static fields; each call overwrites the earlier readings except prints, which
    // counts the calls.
    void PrintTo(TBaseReport*, double, double) override
    {
        ++prints;
        // False when the copy has no parent panel, true only when that panel is flagged as
        // printing.
        printing = Parent() && Parent()->Printing;
        // The copy's own zoom; the tests expect 1.0, full size, while the screen page stays at 60
        // percent.
        zoom = Zoom();
        // Compared with the panel recorded by reset, so a copy placed on a separate panel reads
        // false.
        onScreenPage = Parent() == screenPage;
        // Zero when reset recorded no page, which then fails every 60 percent check.
        screenZoom = screenPage ? screenPage->Zoom() : 0;
        screenPrinting = screenPage && screenPage->Printing;
        // Looks through the visible top-level windows for the status window by its title and keeps
        // the text of its label, as shown at the moment this object prints.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Report Status"))
                status = w->findChild<QLabel*>()->text();
    }
    // Called in each SetUp before the probe is made: the fields are static and outlive a test, so
    // without it one test's prints and status would carry into the next.
    static void reset(TGBasePanel* page)
    {
        screenPage = page;
        prints = 0;
        printing = onScreenPage = screenPrinting = false;
        zoom = screenZoom = 0;
        status.clear();
    }
    // Static inline, so every copy made for printing writes where the test reads.
    static inline TGBasePanel* screenPage = nullptr;
    static inline int prints = 0;
    static inline bool printing = false;
    static inline bool onScreenPage = false;
    static inline bool screenPrinting = false;
    static inline float zoom = 0;
    static inline float screenZoom = 0;
    // Stays empty when no status window is visible while PrintTo runs.
    static inline QString status;
};

// Builds a real main window with every dialog replaced by a callback, so printing runs unattended
// into a PDF inside the temporary directory.
class PrintCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Points the program's folders into the temporary directory before the window exists, so
        // what it reads or writes there stays inside this test.
        test::UseProgramFoldersIn(dir.path());
        window = std::make_unique<TCalendarMain>();
        // Collects every message the window would show; the tests check how many there are and
        // their text.
        window->AskInfo = [this](const QString& text) { infos << text; };
        // Every question is answered yes.
        window->AskQuestion = [](const QString&, const QString&) { return true; };
        // The properties dialog is accepted unchanged, so NewCalendar runs through without
        // stopping.
        window->RunPropertiesDialog = [](TCalendarProperties&) { return true; };
        window->RunStartup();
        window->NewCalendar();
        // Rendered once so the page on screen is laid out at its 60 percent zoom before anything
        // prints.
        window->PageView().RenderFrame();
        // Replaces the print dialog: it counts the calls, records the screen page's zoom at the
        // moment the dialog would show, and sends output to the PDF file. Returning answerPrint
        // lets a test act as a user who cancels.
        command().RunPrintDialog = [this](QPrinter& printer) {
            ++dialogs;
            dialogZoom = page().Zoom();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return answerPrint;
        };
        // Registered before the probe joins the page, so the copy that printing builds can
        // recreate it by its class name.
        RegisterObjectClass(QByteArrayLiteral("TGPrintProbe"),
                            [](QObject* owner) { return new PrintProbe(owner); });
        PrintProbe::reset(&page());
        // The window owns the probe as its Qt parent, while SetParent puts it on the page;
        // HookAllObjects follows, as every test here does after adding objects.
        probe = new PrintProbe(window.get());
        probe->SetParent(&page());
        page().HookAllObjects();
        probe->SetBounds(10, 10, 20, 20);
    }
    TCalendarPanel32& page() { return window->CalendarPanel(); }
    TPrintCommand& command() { return window->PrintCommand(); }

    QTemporaryDir dir;
    // dir is declared first so it is constructed before this initializer calls dir.filePath;
    // reordering the members would read an unconstructed directory.
    QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    // Declared after dir, so it is destroyed first, while the folders it points into still exist.
    std::unique_ptr<TCalendarMain> window;
    // Not owned here; the window deletes it.
    PrintProbe* probe = nullptr;
    QStringList infos;
    // What the replaced print dialog answers; false means cancelled.
    bool answerPrint = true;
    int dialogs = 0;
    float dialogZoom = 0;
};

} // namespace

// The print goes to a separate copy at zoom 1 with Printing set, while the page on screen keeps 60
// percent and is never flagged as printing.
TEST_F(PrintCommandTest, PrintsACopyAtFullSizeAndLeavesThePageOnScreenAlone)
{
    // Precondition: the screen zoom differs from full size, so the zoom checks below can tell the
    // copy from the page.
    ASSERT_EQ(ZoomCaptionPercent(page().Zoom()), 60);
    ASSERT_TRUE(test::MenuItem(*window, QStringLiteral("Print Calendar"))->isEnabled());
    test::MenuItem(*window, QStringLiteral("Print Calendar"))->trigger();

    EXPECT_EQ(dialogs, 1);
    // The dialog runs before anything is rezoomed.
    EXPECT_EQ(ZoomCaptionPercent(dialogZoom), 60);
    EXPECT_EQ(probe->prints, 1);
    EXPECT_TRUE(probe->printing);
    EXPECT_EQ(probe->zoom, 1.0f);
    EXPECT_FALSE(probe->onScreenPage);
    EXPECT_EQ(ZoomCaptionPercent(probe->screenZoom), 60);
    EXPECT_FALSE(probe->screenPrinting);
    EXPECT_EQ(probe->status, QStringLiteral("Generating page 1"));
    EXPECT_TRUE(command().PrintGenerated);

    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 60);
    EXPECT_FALSE(page().Printing);
    // Printed to a PDF file: the message names the file, not a printer.
    ASSERT_EQ(infos.size(), 1);
    // The message shows the path in the platform's own separators, so the comparison converts it
    // the same way.
    EXPECT_TRUE(infos[0].contains(QDir::toNativeSeparators(pdf))) << infos[0].toStdString();
    EXPECT_FALSE(infos[0].contains(QStringLiteral("printer"))) << infos[0].toStdString();
    const QString words = PdfWords(pdf);
    // The month name is found as text in the PDF, so the page was printed with its words readable.
    EXPECT_TRUE(words.contains(page().MonthName(page().MainCalMonth()))) << words.toStdString();
}

TEST_F(PrintCommandTest, ThePdfIsTitledWithTheDocumentsName)
{
    // Reads pdfinfo's output and returns what follows "Title:", six characters, trimmed; an empty
    // string when no such line exists.
    auto title = [this] {
        const QString info = test::RunPdfTool(QStringLiteral("pdfinfo"), {pdf});
        for (const QString& line : info.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Title:")))
                return line.mid(6).trimmed();
        return QString();
    };
    command().Print();
    // Before any save the document has no file name, and the title falls back to Untitled.
    EXPECT_EQ(title(), QStringLiteral("Untitled"));
    ASSERT_TRUE(window->Session().saveAs(dir.filePath(QStringLiteral("Family year 2027.cal"))));
    command().Print();
    // After saveAs the title is the file name without its extension.
    EXPECT_EQ(title(), QStringLiteral("Family year 2027"));
    EXPECT_EQ(command().Printer().docName(), QStringLiteral("Family year 2027"));
}

TEST_F(PrintCommandTest, ACancelledDialogPrintsNothingAndSaysNothing)
{
    answerPrint = false;
    command().Print();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(probe->prints, 0);
    EXPECT_FALSE(command().PrintGenerated);
    EXPECT_TRUE(infos.isEmpty());
    // No file at all, because the dialog said no before any output was opened.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 60);
    EXPECT_FALSE(page().Printing);
}

TEST_F(PrintCommandTest, APdfFileThatCannotBeWrittenKeepsTheOldOneAndIsSaid)
{
    // A PDF printed before, then a disk that takes only a few kilobytes more.
    command().Print();
    QFile before(pdf);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // Precondition: the first PDF is larger than the 4096-byte limit, so the second write must be
    // cut short.
    ASSERT_GT(old.size(), 4096);
    infos.clear();
    {
        // The limit holds only inside this block, so reading the file afterwards is not limited.
        orv::test::FileSizeLimit limit(4096);
        command().Print();
    }
    QFile after(pdf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Byte-equal to the first print: the failed write neither truncated nor partly overwrote the
    // existing file.
    EXPECT_EQ(after.readAll(), old);
    ASSERT_EQ(infos.size(), 1) << infos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Cannot write file"))) << infos[0].toStdString();
    EXPECT_TRUE(infos[0].contains(pdf)) << infos[0].toStdString();
    EXPECT_FALSE(command().PrintGenerated);
    // Hidden files are listed too, so a dot-named leftover from the failed write would also be
    // caught.
    const QStringList left =
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("printed"));
    EXPECT_EQ(left, QStringList{QStringLiteral("printed.pdf")}); // no temporary file left
}

TEST_F(PrintCommandTest, APageWithDecoratedTextGetsTheLongerMessage)
{
    auto* decorated = new DecoratedTextStandIn(window.get());
    decorated->SetParent(&page());
    page().HookAllObjects();
    command().Print();
    // Written to a PDF file: no printer to be patient with.
    EXPECT_EQ(infos, QStringList{PrintCompletedMessage(true, pdf)});
    EXPECT_FALSE(infos.value(0).contains(QStringLiteral("patient")));
    // Sent to a printer.
    EXPECT_EQ(PrintCompletedMessage(true),
              QStringLiteral("Print job completed and sent to printer!\n\n"
                             "Note: this design contains complex shapes or text.\n"
                             "Please be patient while the printer produces its\n"
                             "output..."));
    // Without decorated text the message is the short one.
    EXPECT_EQ(PrintCompletedMessage(false),
              QStringLiteral("Print job completed and sent to printer!"));
}

TEST_F(PrintCommandTest, TheJobTakesThePagesOrientationAndPaper)
{
    // Expected page sizes in points: Letter is 612 by 792, landscape swaps them, A4 is about 595
    // by 842. A4 is not a whole number of points, hence the tolerance of one below.
    const struct
    {
        TCalendarLayout layout;
        bool a4;
        QSizeF points;
    } cases[] = {
        {loFullCalendar, false, {612, 792}},
        {LOFullCalendarLS, false, {792, 612}},
        {LOFullCalendarLS, true, {842, 595}},
        {loWeek, true, {595, 842}},
    };
    // Each case prints anew over the same file, so only the last job's page is measured.
    for (const auto& c : cases) {
        page().SetPaperA4(c.a4);
        page().SetCalendarLayout(c.layout);
        command().Print();
        const QList<QSizeF> sizes = PdfPageSizes(pdf);
        ASSERT_EQ(sizes.size(), 1);
        EXPECT_NEAR(sizes[0].width(), c.points.width(), 1) << int(c.layout) << c.a4;
        EXPECT_NEAR(sizes[0].height(), c.points.height(), 1) << int(c.layout) << c.a4;
    }
}

TEST_F(PrintCommandTest, TheTextBeingTypedInACellIsPrinted)
{
    // A positive index is required before the cell is activated.
    const int cell = page().CellOfDay(14);
    ASSERT_GT(cell, 0);
    page().ActivateCell(cell);
    // The editor is left open, with no DoSaveRichtext, so printing must take the text still being
    // typed.
    QTest::keyClicks(&window->CellEditor(), QStringLiteral("Typed just now"));
    command().Print();
    EXPECT_TRUE(PdfWords(pdf).contains(QStringLiteral("Typed just now")));
}

TEST_F(PrintCommandTest, PreviewSitsBesideThePrintCommandsAndShowsThePrintedPage)
{
    // In the File menu after "Print Set&up", and on the tool bar after the print button.
    QMenu* file = window->FileMenu();
    const QList<QAction*> items = file->actions();
    // indexOf gives -1 when the item is missing, which the next assertion catches.
    const qsizetype setup = items.indexOf(test::MenuItem(*window, QStringLiteral("Print Setup")));
    ASSERT_GE(setup, 0);
    // value returns null past the end, so a missing preview entry fails the check instead of
    // crashing.
    EXPECT_EQ(items.value(setup + 1), command().PreviewAction());
    EXPECT_EQ(command().PreviewAction()->text(), QStringLiteral("Print Pre&view"));
    EXPECT_TRUE(command().PreviewAction()->isEnabled());
    ASSERT_NE(command().PreviewButton(), nullptr);
    EXPECT_TRUE(command().PreviewButton()->isEnabled());
    QToolButton* print = test::ToolButtonNamed(*window, QStringLiteral("Printbutton"));
    auto* bar = qobject_cast<QToolBar*>(print->parentWidget());
    ASSERT_NE(bar, nullptr);
    // The widgets are collected in action order, so their indexes compare positions on the bar.
    QList<QWidget*> order;
    for (QAction* a : bar->actions())
        order << bar->widgetForAction(a);
    EXPECT_EQ(order.indexOf(command().PreviewButton()), order.indexOf(print) + 1);

    // Landscape layout, so the orientation check shows the preview took the page's layout.
    page().SetCalendarLayout(LOFullCalendarLS);
    int pages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString title;
    // Replaces running the preview dialog; updatePreview makes it paint, which prints the probe's
    // copy, and Rejected closes it without printing to paper.
    command().RunPreviewDialog = [&](QPrintPreviewDialog& dialog) {
        title = dialog.windowTitle();
        auto* view = dialog.findChild<QPrintPreviewWidget*>();
        if (!view) {
            ADD_FAILURE() << "the preview dialog holds no preview";
            return int(QDialog::Rejected);
        }
        view->updatePreview();
        pages = view->pageCount();
        orientation = dialog.printer()->pageLayout().orientation();
        return int(QDialog::Rejected);
    };
    command().PreviewButton()->click();
    EXPECT_EQ(title, QStringLiteral("Report Preview"));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    // At least once, since the preview may paint its pages more than once.
    EXPECT_GE(probe->prints, 1);
    EXPECT_TRUE(probe->printing);
    EXPECT_EQ(probe->zoom, 1.0f);
    EXPECT_FALSE(probe->onScreenPage);
    EXPECT_EQ(ZoomCaptionPercent(probe->screenZoom), 60);
    EXPECT_FALSE(page().Printing);
    // A preview alone shows no message.
    EXPECT_TRUE(infos.isEmpty());
}

// A picture placed across the sheet's right edge shows in the preview only on the sheet, also
// when the metafile selects no clipping region of its own (which ends its own clipping, not
// the sheet's).
TEST_F(PrintCommandTest, PreviewShowsPicturesOnlyOnTheSheet)
{
    QFile file(test::DataPath(QStringLiteral("images/shapes.wmf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray wmf = file.readAll();
    // After the placeable and the standard header: SelectClipRegion with no region.
    wmf.insert(22 + 18, QByteArray("\x04\x00\x00\x00\x2C\x01\x00\x00", 8));
    // The metafile with the inserted record must still be readable, or the test stops here.
    const auto metafile = TMetafile::FromBytes(wmf, nullptr);
    ASSERT_TRUE(metafile);
    TPictureFile picture;
    picture.metafile = metafile;
    auto* image = new TGImage(window.get());
    image->Loaded();
    // 400 x 200 pixels, its red rectangle (the left quarter) across the sheet's right edge.
    page().PlaceObject(image, QRect(page().Width() - 60, 200, 400, 200));
    image->SetPicture(TPicture::FromFile(picture));
    page().HookAllObjects();
    QImage shot;
    command().RunPreviewDialog = [&](QPrintPreviewDialog& dialog) {
        auto* view = dialog.findChild<QPrintPreviewWidget*>();
        if (!view) {
            ADD_FAILURE() << "the preview dialog holds no preview";
            return int(QDialog::Rejected);
        }
        dialog.resize(900, 700);
        view->updatePreview();
        // Fits the whole sheet in view, so both its right edge and the area beyond it are in the
        // screenshot.
        view->fitInView();
        // RGB32 gives every pixel full alpha, so comparisons with qRgb are exact.
        shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return int(QDialog::Rejected);
    };
    command().Preview();
    ASSERT_FALSE(shot.isNull());
    // The sheet is the white area; its right edge, found in a row above the picture.
    int sheetRight = -1;
    // One sixth of the way down; the rightmost pure white pixel in that row is taken as the
    // sheet's right edge, since each later match overwrites sheetRight.
    const int above = shot.height() / 6;
    for (int x = 0; x < shot.width(); ++x)
        if (shot.pixel(x, above) == qRgb(255, 255, 255))
            sheetRight = x;
    ASSERT_GT(sheetRight, 0);
    int red = 0, beyond = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y);
            // Loose thresholds also count the softened pixels along the rectangle's edges as red.
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                ++red;
                // One pixel of slack past the edge allows for the border's own antialiasing.
                beyond += x > sheetRight + 1;
            }
        }
    EXPECT_GT(red, 0) << "the picture is not shown";
    EXPECT_EQ(beyond, 0);
}

TEST_F(PrintCommandTest, PrinterSetupWorksOnThePrinterPrintingUses)
{
    // The setup dialog opens on the page's paper and orientation; a paper chosen there is
    // kept for the following jobs, whatever the page is laid out for.
    page().SetPaperA4(true);
    page().SetCalendarLayout(LOFullCalendarLS);
    QPrinter* seen = nullptr;
    // Starting values the checks reject, so a dialog that never ran fails the test.
    QPageSize::PageSizeId shown = QPageSize::Custom;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    command().RunSetupDialog = [&](QPrinter& printer) {
        seen = &printer;
        shown = printer.pageLayout().pageSize().id();
        orientation = printer.pageLayout().orientation();
        // The user picks Legal in the setup dialog.
        printer.setPageSize(QPageSize(QPageSize::Legal));
    };
    test::MenuItem(*window, QStringLiteral("Print Setup"))->trigger();
    EXPECT_EQ(seen, &command().Printer());
    EXPECT_EQ(shown, QPageSize::A4);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    // The page now asks for Letter, but the job keeps the Legal chosen in setup.
    page().SetPaperA4(false);
    command().Print();
    const QList<QSizeF> sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1);
    // Legal is 612 by 1008 points; in landscape that is 1008 by 612.
    EXPECT_NEAR(sizes[0].width(), 1008, 1);
    EXPECT_NEAR(sizes[0].height(), 612, 1);

    QPrinter* printed = nullptr;
    command().RunPrintDialog = [&](QPrinter& printer) {
        printed = &printer;
        return false;
    };
    // The print button must hand its dialog the same printer object that setup changed.
    test::ToolButtonNamed(*window, QStringLiteral("Printbutton"))->click();
    EXPECT_EQ(printed, &command().Printer());
}

TEST_F(PrintCommandTest, PrintingFromThePreviewIsConfirmedLikeThePrintCommand)
{
    // What the preview's print button does: the page once more on the printer, then Accepted.
    command().RunPreviewDialog = [&](QPrintPreviewDialog& dialog) {
        auto* view = dialog.findChild<QPrintPreviewWidget*>();
        // The preview opens fitted to its view.
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitInView);
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        // Stands for the preview's print button.
        view->print();
        return int(QDialog::Accepted);
    };
    command().Preview();
    EXPECT_TRUE(command().PrintGenerated);
    // False because this page has no decorated text.
    EXPECT_EQ(infos, QStringList{PrintCompletedMessage(false, pdf)});
    EXPECT_TRUE(PdfWords(pdf).contains(page().MonthName(page().MainCalMonth())));
    EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 60);
    EXPECT_FALSE(page().Printing);
}

TEST_F(PrintCommandTest, WithoutAPrinterThePdfFileIsNamedAfterTheDocumentUntilTheUserRenamesIt)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: the dialog proposes it, not a file";
    QStringList proposed;
    QString rename;
    // Records the file name proposed, then applies the user's rename if a test set one; returning
    // false means nothing is printed.
    command().RunPrintDialog = [&](QPrinter& printer) {
        proposed << printer.outputFileName();
        if (!rename.isEmpty())
            printer.setOutputFileName(rename);
        return false;
    };
    ASSERT_TRUE(window->Session().saveAs(dir.filePath(QStringLiteral("family.qvf"))));
    command().Print();
    ASSERT_TRUE(window->Session().saveAs(dir.filePath(QStringLiteral("club.qvf"))));
    rename = dir.filePath(QStringLiteral("mine.pdf"));
    command().Print();
    ASSERT_TRUE(window->Session().saveAs(dir.filePath(QStringLiteral("school.qvf"))));
    command().Print();
    // family.qvf proposes family.pdf and club.qvf club.pdf; the rename to mine.pdf then sticks, so
    // school.qvf is proposed mine.pdf, not school.pdf.
    EXPECT_EQ(proposed, (QStringList{dir.filePath(QStringLiteral("family.pdf")),
                                     dir.filePath(QStringLiteral("club.pdf")), rename}));
}

TEST_F(PrintCommandTest, PrintMonthsSavesTheRangeFilledWithTheTickedRecurringDates)
{
    QString error;
    // Two entries, Rent and Gym, each a text padded to kEntryTextWidth followed by a formula
    // padded to kFormulaWidth.
    ASSERT_TRUE(WriteStoreFile(window->RecurringStorePath(),
                               {FixWidth(QStringLiteral("Rent"), kEntryTextWidth) +
                                    FixWidth(QStringLiteral("@0015"), kFormulaWidth),
                                FixWidth(QStringLiteral("Gym"), kEntryTextWidth) +
                                    FixWidth(QStringLiteral("@0003"), kFormulaWidth)},
                               &error))
        << error.toStdString();
    ASSERT_TRUE(window->Session().saveAs(dir.filePath(QStringLiteral("family.qvf"))));
    // Snapshot of the document, compared afterwards to prove the page on screen was only read.
    const QByteArray before = test::DocumentBytes(page());
    const float zoom = page().Zoom();
    QList<int> progress;
    bool cancel = false;
    // Called with done at 0 and after each of the three months; returning false once done reaches
    // 1 with cancel set stops the job.
    command().RangeProgress = [&](int done, int total) {
        EXPECT_EQ(total, 3);
        progress << done;
        return !(cancel && done == 1);
    };
    const QString ics = dir.filePath(QStringLiteral("work.ics"));
    {
        QFile f(ics);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One event, a dentist appointment at 09:30 on 1 December 2027, so only the December page
        // should show it.
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\n"
                "UID:b@x\r\nDTSTART:20271201T093000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
                "END:VCALENDAR\r\n");
    }
    command().AskPdfFileName = [this](const QString&) { return pdf; };
    command().RunPrintMonthsDialog = [&ics](TPrintMonthsDialog& dialog) {
        // Three months starting from November 2027: November, December and January 2028.
        dialog.SetRange(2027, 11, 3);
        dialog.SetLineTicked(1, false); // no Gym
        dialog.SetEventFiles({ics});
        // The PDF button does the work inside the dialog; the dialog then returns Rejected, so the
        // result does not depend on accepting it.
        dialog.PdfButton()->click();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(command().PrintMonthsAction());
    command().PrintMonthsAction()->trigger();
    // Four calls for three months: one before the first month, then one after each.
    EXPECT_EQ(progress, QList<int>({0, 1, 2, 3}));
    ASSERT_EQ(test::PdfPageSizes(pdf).size(), 3);
    const char* titles[] = {"November 2027", "December 2027", "January 2028"};
    for (int p = 1; p <= 3; ++p) {
        const QString words = PdfWords(pdf, p);
        EXPECT_TRUE(words.contains(QLatin1String(titles[p - 1]))) << p;
        EXPECT_TRUE(words.contains(QStringLiteral("Rent"))) << p;
        EXPECT_FALSE(words.contains(QStringLiteral("Gym"))) << p;
        EXPECT_EQ(words.contains(QStringLiteral("09:30 Dentist")), p == 2) << p;
    }
    EXPECT_EQ(infos, QStringList{PrintCompletedMessage(false, pdf)});
    // The page on screen was only read.
    EXPECT_EQ(test::DocumentBytes(page()), before);
    EXPECT_EQ(page().Zoom(), zoom);
    // Printing a range leaves the document unmodified.
    EXPECT_FALSE(window->Session().isModified());

    // The event files are remembered for the document.
    QStringList remembered;
    // Reopened only to read which event files it shows.
    command().RunPrintMonthsDialog = [&remembered](TPrintMonthsDialog& dialog) {
        remembered = dialog.EventFiles();
        return int(QDialog::Rejected);
    };
    command().PrintMonthsAction()->trigger();
    EXPECT_EQ(remembered, QStringList{ics});
    command().RunPrintMonthsDialog = [&ics](TPrintMonthsDialog& dialog) {
        dialog.SetRange(2027, 11, 3);
        dialog.SetEventFiles({ics});
        dialog.PdfButton()->click();
        return int(QDialog::Rejected);
    };

    // Cancelled halfway: nothing is written, nothing is said.
    QFile::remove(pdf);
    infos.clear();
    progress.clear();
    cancel = true;
    command().PrintMonthsAction()->trigger();
    // Stopped as soon as the callback returned false at done equal to 1.
    EXPECT_EQ(progress, QList<int>({0, 1}));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(infos.isEmpty());
}
