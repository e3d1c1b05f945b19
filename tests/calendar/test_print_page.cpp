// Printing a whole page: what reaches the PDF (text, sheet size and orientation, notes as
// vector recordings), and where paper differs from the screen (title band fill, shortened
// titles, strike-out, day numbers at the top of their cells, the size notes are laid out at).
#include "almanac/localenames.h"
#include "almanac/moon.h"
#include "calendar/calpanel32.h"
#include "calendar/calrules.h"
#include "calendar/names.h"
#include "calendar/pdfexport.h"
#include "monthrange/monthrange.h"
#include "objects/label/tgplabel.h"
#include "objects/supertext/tgsupertext.h"
#include "print/basereport.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"
#include "surface/history.h"
#include "tests/support/document.h"
#include "tests/support/pdftools.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::PdfImageRows;
using orv::test::PdfPageSizes;
using orv::test::PdfWords;
using orv::test::RunPdfTool;

namespace {

void useEnglish(TCalendarPanel32& page)
{
    const PageNames& n = LanguageNames(Language::English);
    for (int m = 1; m <= 12; ++m)
        page.SetMonthName(m, n.months[size_t(m - 1)]);
    for (int d = 1; d <= 7; ++d)
        page.SetDayName(d, n.days[size_t(d - 1)]);
}

// The default page showing January 1998 (the 1st is a Thursday: cell 1 lies outside it).
void january1998(TCalendarPanel32& page)
{
    page.ResetToDefaults(QDate(1998, 1, 1));
    useEnglish(page);
    page.SetMainCalMonth(1);
    page.SetMainCalYear(1998);
    page.Relayout(false);
}

// The cell showing day d of the page's month (no painting needed).
int cellOf(const TCalendarPanel32& page, int d)
{
    return d + FirstPosition(page.MainCalYear(), page.MainCalMonth(), page.StartOfWeek()) - 1;
}

QByteArray note(const QByteArray& text)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + text + "}";
}

// Prints the page into a PDF file (at the PDF resolution, on the page's paper); returns its path.
QString printPdf(TCalendarPanel32& page, const QTemporaryDir& dir, int months = 1)
{
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QPdfWriter writer(path);
    PreparePdfWriter(writer);
    TPagedReport report(&writer);
    PrintMonthRange(page, MonthRange{page.MainCalYear(), page.MainCalMonth(), months}, {},
                    QTextCharFormat(), writer, report);
    EXPECT_TRUE(report.EndJob());
    return path;
}

// Prints the page onto an image of its sheet at `dpi`, filled with `sheet` first.
// `printed`, when given, receives the layout in printer pixels.
QImage printImage(const TCalendarPanel32& page, int dpi = 100, QColor sheet = Qt::white,
                  PrintedLayout* printed = nullptr)
{
    QSizeF inches = page.PaperA4() ? QSizeF(8.27, 11.69) : QSizeF(8.5, 11);
    if (page.CalendarOrientation() == coLandscape)
        inches.transpose();
    const QSize size(int(inches.width() * dpi), int(inches.height() * dpi));
    QImage image(size, QImage::Format_RGB32);
    image.fill(sheet);
    QPainter painter(&image);
    TBaseReport report(&painter, dpi, dpi);
    page.PrintPage(report, 0, 0, printed);
    return image;
}

// The bounding box of the pixels inside `within` that are not white.
QRect inkBounds(const QImage& image, const QRect& within)
{
    QRect ink;
    const QRect r = within & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

using Word = test::PdfWord;
QList<Word> pdfWordBoxes(const QString& pdf)
{
    return test::PdfWordBoxes(pdf);
}

TGPLabel* addLabel(TCalendarPanel32& page, QObject& owner, const QString& caption, QRect bounds)
{
    RegisterLabelClasses(); // printing reads the page's objects back into a copy
    auto* label = new TGPLabel(&owner);
    label->Loaded();
    label->SetParent(&page);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    page.HookObject(label);
    label->SetCaption(caption);
    return label;
}

} // namespace

TEST(PrintPage, TheTextOfAPrintedMonthCanBeFoundAndCopied)
{
    TCalendarPanel32 page;
    january1998(page);
    page.SetCellRtf(cellOf(page, 14), note("Dentist at ten\\par Bring the forms"));
    QObject owner;
    addLabel(page, owner, QStringLiteral("Party at noon"), QRect(300, 20, 200, 40));

    QTemporaryDir dir;
    const QString pdf = printPdf(page, dir);
    const QString words = PdfWords(pdf);
    for (const char* expected : {"January 1998", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
                                 "Dentist at ten", "Bring the forms", "Party at noon"})
        EXPECT_TRUE(words.contains(QLatin1String(expected))) << expected << "\n"
                                                             << words.toStdString();
    QSet<int> days;
    for (const Word& w : pdfWordBoxes(pdf)) {
        bool ok = false;
        const int d = w.text.toInt(&ok);
        if (ok)
            days.insert(d);
    }
    for (int d = 1; d <= 31; ++d)
        EXPECT_TRUE(days.contains(d)) << d;
    EXPECT_FALSE(days.contains(32));

    // Nothing on the sheet is a picture: the notes are vector recordings.
    EXPECT_TRUE(PdfImageRows(pdf).isEmpty());
}

TEST(PrintPage, EveryLayoutPrintsOnItsPaperInItsOrientation)
{
    // One job of 44 sheets: every layout on Letter and on A4.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("layouts.pdf"));
    QList<QSizeF> expected;
    {
        QPdfWriter writer(pdf);
        PreparePdfWriter(writer);
        TPagedReport report(&writer);
        for (int layout = 0; layout < kLayoutCount; ++layout) {
            for (bool a4 : {false, true}) {
                TCalendarPanel32 page;
                january1998(page);
                page.SetPaperA4(a4);
                page.SetCalendarLayout(TCalendarLayout(layout));
                page.SetMainCalDay(5);
                page.Relayout(false);
                PrintMonthRange(page, MonthRange{page.MainCalYear(), page.MainCalMonth(), 1}, {},
                                QTextCharFormat(), writer, report);
                QSizeF sheet = a4 ? QSizeF(595, 842) : QSizeF(612, 792);
                if (page.CalendarOrientation() == coLandscape)
                    sheet.transpose();
                expected << sheet;
            }
        }
        ASSERT_TRUE(report.EndJob());
    }
    const QList<QSizeF> sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), expected.size());
    const QStringList pages = orv::test::PdfText(pdf).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QString what = QStringLiteral("layout %1 %2").arg(i / 2).arg(i % 2 ? "A4" : "Letter");
        EXPECT_NEAR(sizes[i].width(), expected[i].width(), 1) << what.toStdString();
        EXPECT_NEAR(sizes[i].height(), expected[i].height(), 1) << what.toStdString();
        // Every layout shows January somewhere: in its title, a mini or a planner label.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Jan"))) << what.toStdString();
    }
}

TEST(PrintPage, LandscapeLayoutsTurnTheReportAndPlannersStayPortrait)
{
    const std::pair<TCalendarLayout, TReportOrientation> cases[] = {
        {loFullCalendar, poPortrait}, {LOFullCalendarLS, poLandscape}, {loMC12MonthLS, poLandscape},
        {loWeek, poPortrait},         {lo2Week, poPortrait},           {loDay15, poPortrait},
    };
    for (auto [layout, orientation] : cases) {
        TCalendarPanel32 page;
        january1998(page);
        page.SetCalendarLayout(layout);
        TBaseReport report(nullptr, 600, 600);
        report.SetOrientation(orientation == poPortrait ? poLandscape : poPortrait);
        page.SetReportOrientation(report);
        EXPECT_EQ(report.Orientation(), orientation) << int(layout);
    }
}

TEST(PrintPage, TitleBandIsFilledOnlyWhenNotWhite)
{
    // The sheet is magenta here, so that a white fill would show.
    const QRgb sheet = qRgb(255, 0, 255);
    for (TColor color : {clWhite, clYellow}) {
        TCalendarPanel32 page;
        january1998(page);
        page.SetCalendarLayout(loFullCalendar);
        page.SetTitleBGColor(color);
        page.SetUserTitle(QStringLiteral("."));
        PrintedLayout printed;
        const QImage img = printImage(page, 100, sheet, &printed);
        const QRect title = printed.main.TitleRect;
        // Inside the band, away from the title text.
        const int x = title.left() + 10;
        const QRgb band = color == clWhite ? sheet : qRgb(255, 255, 0);
        EXPECT_EQ(img.pixel(x, title.top() + 5), band) << color;
        // The band reaches from just below the frame down to the weekday row (at least 1.5
        // inch), as on screen.
        EXPECT_EQ(img.pixel(x, title.top()), band) << color;
        EXPECT_EQ(img.pixel(x, title.top() + 150), band) << color;
        EXPECT_EQ(img.pixel(x, title.top() - 2), sheet) << color;
    }
}

TEST(PrintPage, MinisOnAColouredTitleBandKeepTheirBackgroundOthersShowTheSheet)
{
    const QRgb sheet = qRgb(255, 0, 255);
    for (TColor title : {clYellow, clWhite}) {
        TCalendarPanel32 page;
        january1998(page);
        page.SetCalendarLayout(loFCMinisInTitle);
        page.SetTitleBGColor(title);
        page.SetMiniCalBGColor(clAqua);
        PrintedLayout printed;
        const QImage img = printImage(page, 100, sheet, &printed);
        ASSERT_GE(page.MiniCount, 2);
        const QRect mini = printed.lastMini; // the last mini printed, in printer pixels
        // Inside the last, empty cell of the mini.
        const QPoint probe(RightOf(mini) - 4, BottomOf(mini) - 4);
        EXPECT_EQ(img.pixel(probe), title == clYellow ? qRgb(0, 255, 255) : sheet) << title;
    }
}

TEST(PrintPage, ALongTitleIsCutFromTheEndUntilItFitsTheBand)
{
    TCalendarPanel32 page;
    january1998(page);
    QString title = QStringLiteral("Begin");
    for (int i = 0; i < 30; ++i)
        title += QStringLiteral(" word%1").arg(i);
    title += QStringLiteral(" Finish");
    page.SetUserTitle(title);
    QTemporaryDir dir;
    const QString pdf = printPdf(page, dir);
    const QString words = PdfWords(pdf);
    EXPECT_TRUE(words.contains(QStringLiteral("Begin word0 word1"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Finish")));

    // What is left lies within the band's width (the calendar rectangle, in points).
    const QRect cal = page.CalendarRect;
    QRectF titleBox;
    for (const Word& w : pdfWordBoxes(pdf))
        if (w.text.startsWith(QStringLiteral("Begin")) || w.text.startsWith(QStringLiteral("word")))
            titleBox |= w.box;
    EXPECT_GE(titleBox.left(), cal.left() * 0.75 - 1);
    EXPECT_LE(titleBox.right(), (cal.left() + cal.width()) * 0.75 + 1);
    EXPECT_GT(titleBox.width(), cal.width() * 0.75 * 0.8);
}

TEST(PrintPage, StrikeOutShowsOnScreenButNotOnPaper)
{
    auto pageWith = [](bool strike, TCalendarPanel32& page) {
        january1998(page);
        for (TFont* f : {&page.TitleFont(), &page.HeadersFont(), &page.CellFont()})
            f->SetStyle(strike ? TFontStyles(fsStrikeOut) : TFontStyles(0));
        page.Relayout(false);
    };
    TCalendarPanel32 plain;
    TCalendarPanel32 struck;
    pageWith(false, plain);
    pageWith(true, struck);
    EXPECT_EQ(printImage(plain), printImage(struck));
    EXPECT_NE(plain.RenderToBitmap(), struck.RenderToBitmap());
}

TEST(PrintPage, DayNumbersSitAtTheTopOfTheirCellOnPaper)
{
    for (TCalendarNumberPosition position : {cnpCenter, cnpUpperRight}) {
        TCalendarPanel32 page;
        january1998(page);
        page.SetNumberPosition(position);
        PrintedLayout printed;
        const QImage img = printImage(page, 200, Qt::white, &printed);
        const TCalCell& cell = printed.main.Cells[size_t(page.CellOfDay(15) - 1)];
        ASSERT_EQ(cell.iDay, 15);
        const QRect ink = inkBounds(img, cell.rTotal.adjusted(1, 1, -1, -1));
        ASSERT_FALSE(ink.isNull()) << position;
        EXPECT_LT(ink.top() - cell.rTotal.top(), 12) << position;
        if (position == cnpCenter) {
            EXPECT_NEAR(ink.center().x(), cell.rTotal.center().x(), 3);
            EXPECT_TRUE(RectIsZero(cell.rFree));
        } else {
            // Right-aligned 0.05 inch (10 pixels) inside the cell's right edge; the text area
            // starts as far below the cell's top as on screen (200 printer pixels per 96 page
            // pixels).
            EXPECT_NEAR(ink.right() + 1, cell.rTotal.left() + cell.rTotal.width() - 10, 2);
            const int paperDrop = cell.rFree.top() - cell.rTotal.top();
            page.RenderToBitmap();
            const TCalCell& onScreen = page.Cell(page.CellOfDay(15));
            const double screenDrop = onScreen.rFree.top() - onScreen.rTotal.top();
            EXPECT_NEAR(paperDrop, screenDrop * 200 / 96, 3);
        }
    }
}

TEST(PrintPage, NotesAreLaidOutOnTheirTextAreaAtZoomOneWhateverTheZoom)
{
    TCalendarPanel32 page;
    january1998(page);
    page.SetCellRtf(cellOf(page, 20), note("Visit"));
    // The size the screen gives a note at zoom 1, also in cell 1, which shows no day this
    // month.
    QImage screen(page.Width(), page.Height(), QImage::Format_RGB32);
    {
        QPainter p(&screen);
        page.Paint(p);
    }
    ASSERT_EQ(page.Cell(1).iDay, 0);
    std::array<QSize, 43> expected{};
    for (int i = 1; i <= 42; ++i) {
        expected[size_t(i)] = page.NoteRect(i).size();
        ASSERT_FALSE(expected[size_t(i)].isEmpty());
        EXPECT_EQ(page.NotePageSize(i), expected[size_t(i)]) << i;
    }

    // Neither another zoom nor an earlier print (which leaves printer pixels behind) change it.
    page.SetZoom(0.6f);
    {
        QPainter p(&screen);
        page.Paint(p);
    }
    EXPECT_NE(page.NoteRect(20).size(), expected[20]);
    for (int i = 1; i <= 42; ++i)
        EXPECT_EQ(page.NotePageSize(i), expected[size_t(i)]) << i;
    page.SetZoom(1.0f);
    printImage(page, 300);
    for (int i = 1; i <= 42; ++i)
        EXPECT_EQ(page.NotePageSize(i), expected[size_t(i)]) << i;
}

TEST(PrintPage, NotesPrintWhereAndAsLargeAsTheScreenShowsThem)
{
    // A large day number font makes the text area start well below the cell's top; a two-line
    // note whose second line wraps shows whether lines break as on screen.
    TCalendarPanel32 page;
    january1998(page);
    page.SetCalendarLayout(loFullCalendar);
    page.CellFont().SetSize(24);
    page.Relayout(false);
    const int cell = cellOf(page, 14);
    page.SetCellRtf(cell, note("\\fs40 HH\\par Wrapping words here"));

    const QImage screen = page.RenderToBitmap();
    const QRect onScreen = inkBounds(screen, page.Cell(cell).rFree);
    // At 192 dots per inch every page pixel is two printer pixels.
    PrintedLayout printed;
    const QImage paper = printImage(page, 192, Qt::white, &printed);
    const QRect textArea = printed.main.Cells[size_t(cell - 1)].rFree;
    const QRect onPaper = inkBounds(paper, textArea);
    ASSERT_FALSE(onScreen.isNull());
    ASSERT_FALSE(onPaper.isNull());
    // The text keeps the screen's distance from the cell's left line (4 page pixels, not 4
    // printer pixels, which on fine paper is touching it).
    EXPECT_NEAR(onPaper.left(), 2 * onScreen.left(), 2);
    EXPECT_NEAR(onPaper.top(), 2 * onScreen.top(), 4);
    EXPECT_NEAR(onPaper.width(), 2 * onScreen.width(), 4);
    EXPECT_NEAR(onPaper.height(), 2 * onScreen.height(), 4);
}

// The lines of a note laid out on a page `width` page pixels wide, as painting lays it out.
struct LaidOutLine
{
    QString text;
    QRectF box; // page pixels, from the note's top-left corner
};
QList<LaidOutLine> laidOutLines(const QByteArray& rtf, qreal width)
{
    QTextDocument doc;
    EXPECT_TRUE(ReadRtf(rtf, &doc));
    LayoutRtfDocument(doc, width);
    QList<LaidOutLine> lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QPointF at = doc.documentLayout()->blockBoundingRect(b).topLeft();
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << LaidOutLine{b.text().mid(line.textStart(), line.textLength()).trimmed(),
                                 line.naturalTextRect().translated(at)};
        }
    }
    return lines;
}

QStringList textsOf(const QList<LaidOutLine>& lines)
{
    QStringList texts;
    for (const LaidOutLine& l : lines)
        texts << l.text;
    return texts;
}

TEST(PrintPage, ANoteBreaksAsAt100PercentAtEveryZoomAndOnPaper)
{
    // In a cell of the full calendar the note breaks "Room 4B, bring / laptop and / charger"
    // at 100 %; laid out on the text area a zoom of 60 or 75 % gives it (its own width at that
    // zoom in page pixels) the words would break "Room 4B, / bring laptop / and charger".
    TCalendarPanel32 page;
    january1998(page);
    page.SetCalendarLayout(loFullCalendar);
    page.Relayout(false);
    const int cell = cellOf(page, 14);
    const QByteArray rtf = note("Room 4B, bring laptop and charger");
    page.SetCellRtf(cell, rtf);
    const QSize notePage = page.NotePageSize(cell);
    const QList<LaidOutLine> lines = laidOutLines(rtf, notePage.width());
    const QStringList expected = textsOf(lines);
    ASSERT_EQ(expected, QStringList({"Room 4B, bring", "laptop and", "charger"}));
    bool brokeElsewhere = false;
    for (float zoom : {0.6f, 0.75f}) {
        page.SetZoom(zoom);
        const qreal ownWidth = page.NoteRect(cell).width() / zoom;
        brokeElsewhere |= textsOf(laidOutLines(rtf, ownWidth)) != expected;
    }
    ASSERT_TRUE(brokeElsewhere) << "the note must break differently on the zoomed text area";

    // On screen: every line ends where it ends at 100 %, scaled; nothing lies below the last.
    for (float zoom : {1.0f, 0.9f, 0.75f, 0.6f}) {
        SCOPED_TRACE(zoom);
        page.SetZoom(zoom);
        QImage screen(page.Width(), page.Height(), QImage::Format_RGB32);
        {
            QPainter p(&screen);
            page.Paint(p);
        }
        const QRect noteRect = page.NoteRect(cell);
        const qreal scale = page.NoteZoomPercent(cell) / 100.0;
        EXPECT_LE(notePage.width() * scale, noteRect.width());
        EXPECT_LE(notePage.height() * scale, noteRect.height());
        for (const LaidOutLine& line : lines) {
            // The middle of the line: clear of the lines above and below.
            const int top = noteRect.top() + int(std::ceil((line.box.top() + 4) * scale));
            const int bottom = noteRect.top() + int((line.box.bottom() - 4) * scale);
            const QRect ink =
                inkBounds(screen, QRect(noteRect.left(), top, noteRect.width(), bottom - top + 1));
            ASSERT_FALSE(ink.isNull()) << line.text.toStdString();
            EXPECT_NEAR((ink.right() + 1 - noteRect.left()) / scale, line.box.right(), 3)
                << line.text.toStdString();
        }
        const int below = noteRect.top() + int(std::ceil(lines.last().box.bottom() * scale)) + 1;
        EXPECT_TRUE(inkBounds(screen, QRect(noteRect.left(), below, noteRect.width(),
                                            noteRect.bottom() - below + 1))
                        .isNull());
    }

    // On paper, at whatever zoom the page is shown: the words of each line share a baseline.
    QTemporaryDir dir;
    const QString pdf = printPdf(page, dir);
    QList<Word> words;
    for (const Word& w : pdfWordBoxes(pdf))
        if (expected.join(' ').split(' ').contains(w.text))
            words << w;
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return qAbs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top()
                                                   : a.box.left() < b.box.left();
    });
    QStringList printed;
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0 && qAbs(words[i].box.top() - words[i - 1].box.top()) <= 1)
            printed.last() += ' ' + words[i].text;
        else
            printed << words[i].text;
    }
    EXPECT_EQ(printed, expected);
}

TEST(PrintPage, ANoteLongerThanItsCellShowsThatMoreFollowsOnPaper)
{
    TCalendarPanel32 page;
    january1998(page);
    page.SetCalendarLayout(loFullCalendar);
    QByteArray lines;
    for (int i = 0; i < 40; ++i)
        lines += "x\\par ";
    const int full = cellOf(page, 14);
    const int one = cellOf(page, 15);
    page.SetCellRtf(full, note(lines));
    page.SetCellRtf(one, note("x"));
    PrintedLayout printed;
    const QImage paper = printImage(page, 192, Qt::white, &printed);
    auto markPixels = [&](int cell) {
        // The bottom right corner of the note as printed (the text area is one page pixel,
        // two printer pixels, narrower than the note).
        const QRect f = printed.main.Cells[size_t(cell - 1)].rFree;
        int n = 0;
        for (int y = BottomOf(f) - 14; y < BottomOf(f); ++y)
            for (int x = RightOf(f) - 24; x < RightOf(f); ++x) {
                const QColor c = paper.pixelColor(x, y);
                if (c.red() < 140 && qAbs(c.red() - c.blue()) < 8)
                    ++n;
            }
        return n;
    };
    EXPECT_GT(markPixels(full), 6);
    EXPECT_EQ(markPixels(one), 0);
}

TEST(PrintPage, ARangeOfMonthsStopsWhenCancelled)
{
    TCalendarPanel32 page;
    january1998(page);
    page.SetCellRtf(cellOf(page, 3), note("January errand"));
    const QByteArray before = test::DocumentBytes(page);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    PreparePdfWriter(writer);
    TPagedReport report(&writer);
    QList<int> calls;
    MonthRange range;
    range.year = 1998;
    range.month = 1;
    range.count = 12;
    const bool done = PrintMonthRange(page, range, {}, QTextCharFormat(), writer, report,
                                      [&](int sheet, int total) {
                                          EXPECT_EQ(total, 12);
                                          calls << sheet;
                                          return sheet < 2;
                                      });
    EXPECT_FALSE(done);
    EXPECT_EQ(calls, QList<int>({0, 1, 2}));
    EXPECT_EQ(report.PageCount(), 2);
    EXPECT_EQ(test::DocumentBytes(page), before);
}

TEST(PrintPage, PlannerNotesLandInTheirBoxes)
{
    for (TCalendarLayout layout : {loWeek, loDay10}) {
        TCalendarPanel32 page;
        january1998(page);
        page.SetCalendarLayout(layout);
        page.SetMainCalDay(5);
        page.SetCellRtf(2, note("Second box note"));
        page.SetCellRtf(1, note("First box note"));
        QTemporaryDir dir;
        const QString pdf = printPdf(page, dir);
        const QString words = PdfWords(pdf);
        EXPECT_TRUE(words.contains(QStringLiteral("First box note"))) << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("Notes")));
        // The first note lies inside the first box: above the second.
        double first = -1;
        double second = -1;
        for (const Word& w : pdfWordBoxes(pdf)) {
            if (w.text == QLatin1String("First"))
                first = w.box.top();
            if (w.text == QLatin1String("Second"))
                second = w.box.top();
        }
        EXPECT_GT(first, 0);
        EXPECT_GT(second, first);
    }
}

TEST(PrintPage, FollowingMonthsCarryNoNotesAndThePageIsOnlyRead)
{
    TCalendarPanel32 page;
    january1998(page);
    page.SetMainCalMonth(11);
    page.SetMainCalYear(1998);
    page.SetCellRtf(cellOf(page, 3), note("November errand"));
    QObject owner;
    addLabel(page, owner, QStringLiteral("Family"), QRect(300, 20, 200, 40));
    // A label fits its height to its text when it is first laid out, wherever it is drawn.
    printImage(page);
    // Shown at 60 %: the sheets are still drawn at full size, and the page keeps its zoom.
    page.SetZoom(0.6f);
    page.MarkSaved();
    const QByteArray before = test::DocumentBytes(page);
    const QRect labelBounds = page.Objects().first()->BoundsRect();
    QTemporaryDir dir;
    const QString pdf = printPdf(page, dir, 3);
    ASSERT_EQ(PdfPageSizes(pdf).size(), 3);
    const char* titles[] = {"November 1998", "December 1998", "January 1999"};
    for (int p = 1; p <= 3; ++p) {
        const QString words = PdfWords(pdf, p);
        EXPECT_TRUE(words.contains(QLatin1String(titles[p - 1]))) << p;
        EXPECT_EQ(words.contains(QStringLiteral("November errand")), p == 1) << p;
        EXPECT_TRUE(words.contains(QStringLiteral("Family"))) << p;
    }
    // The label lies on paper where it lies at full size: 300..500 page pixels = 225..375 pt.
    for (const Word& w : pdfWordBoxes(pdf))
        if (w.text == QLatin1String("Family")) {
            EXPECT_GE(w.box.left(), 223);
            EXPECT_LE(w.box.right(), 377);
        }
    EXPECT_EQ(page.Zoom(), 0.6f);
    EXPECT_EQ(page.Objects().first()->BoundsRect(), labelBounds);
    EXPECT_EQ(page.MainCalMonth(), 11);
    EXPECT_EQ(page.MainCalYear(), 1998);
    EXPECT_FALSE(page.CellStorage(cellOf(page, 3)).IsEmpty());
    EXPECT_FALSE(page.Printing);
    EXPECT_EQ(test::DocumentBytes(page), before);
    EXPECT_FALSE(page.Modified());
    EXPECT_FALSE(page.History().canUndo());
}

namespace {

// February 2026 in Polish, Sunday first, with week numbers and moon phases: the 1st is a
// Sunday and the 28 days fill rows 0..3 exactly, so rows 4 and 5 have no week number.
void polishFebruary2026(TCalendarPanel32& page)
{
    page.ResetToDefaults(QDate(2026, 2, 1));
    page.SetCalendarLayout(loFullCalendar);
    const LocaleNames n = NamesOfLocale(QLocale(QStringLiteral("pl_PL")));
    for (int m = 1; m <= 12; ++m)
        page.SetMonthName(m, n.months[size_t(m - 1)]);
    for (int d = 1; d <= 7; ++d)
        page.SetDayName(d, n.days[size_t(d - 1)]);
    page.SetNamesLocale(QStringLiteral("pl_PL"));
    page.SetStartOfWeek(1);
    page.SetMainCalMonth(2);
    page.SetMainCalYear(2026);
    page.SetWeekNumbers(true);
    page.SetMoonPhases(true);
    page.Relayout(false);
}

} // namespace

TEST(GridMarks, PolishNamesAndWeekNumbersReachThePdf)
{
    TCalendarPanel32 page;
    polishFebruary2026(page);
    QTemporaryDir dir;
    const QString pdf = printPdf(page, dir);
    const QString words = PdfWords(pdf);
    for (const char16_t* expected : {u"luty 2026", u"niedz.", u"pon.", u"śr.", u"sob."})
        EXPECT_TRUE(words.contains(QString::fromUtf16(expected)))
            << QString::fromUtf16(expected).toStdString() << "\n"
            << words.toStdString();

    // The week numbers are the numbers left of the first column's header: ISO weeks 6 to 9
    // (2 February 2026 is the Monday of week 6).
    const QList<Word> boxes = pdfWordBoxes(pdf);
    double firstHeaderLeft = -1;
    for (const Word& w : boxes)
        if (w.text == QString::fromUtf16(u"niedz."))
            firstHeaderLeft = w.box.left();
    ASSERT_GT(firstHeaderLeft, 0);
    QList<Word> weeks;
    for (const Word& w : boxes) {
        bool number = false;
        (void)w.text.toInt(&number);
        if (number && w.box.right() < firstHeaderLeft)
            weeks << w;
    }
    std::sort(weeks.begin(), weeks.end(),
              [](const Word& a, const Word& b) { return a.box.top() < b.box.top(); });
    QStringList texts;
    for (const Word& w : weeks)
        texts << w.text;
    EXPECT_EQ(texts, QStringList({"6", "7", "8", "9"}));
}

TEST(GridMarks, ScreenAndPaperMarkTheSameRowsAndDays)
{
    TCalendarPanel32 page;
    polishFebruary2026(page);
    page.SetZoom(1.0f);
    std::array<bool, 32> phaseDay{};
    int newMoon = 0, fullMoon = 0;
    for (const MoonDay& m : MoonPhasesInMonth(2026, 2)) {
        phaseDay[size_t(m.date.day())] = true;
        if (m.phase == MoonPhase::New)
            newMoon = m.date.day();
        if (m.phase == MoonPhase::Full)
            fullMoon = m.date.day();
    }
    ASSERT_TRUE(newMoon && fullMoon);

    QImage screen(page.Width(), page.Height(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        page.Paint(p);
    }
    PrintedLayout printed;
    const QImage paper = printImage(page, 96, Qt::white, &printed);

    struct Medium
    {
        const char* name;
        const QImage& image;
        QRect area;
        std::array<QRect, 42> cells;
    };
    Medium screenMedium{"screen", screen, page.CalendarRect, {}};
    Medium paperMedium{"paper", paper, printed.main.Area, {}};
    for (int i = 0; i < 42; ++i) {
        screenMedium.cells[size_t(i)] = page.Cell(i + 1).rTotal;
        paperMedium.cells[size_t(i)] = printed.main.Cells[size_t(i)].rTotal;
    }
    const int first = FirstPosition(2026, 2, 1);
    for (const Medium& m : {screenMedium, paperMedium}) {
        SCOPED_TRACE(m.name);
        for (int row = 0; row < 6; ++row) {
            const QRect cell = m.cells[size_t(7 * row)];
            ASSERT_GT(cell.left() - m.area.left(), 10) << "no room for the week column";
            const QRect week(m.area.left() + 3, cell.top() + 1, cell.left() - m.area.left() - 9,
                             cell.height() - 2);
            EXPECT_EQ(!inkBounds(m.image, week).isNull(), row < 4) << "row " << row;
        }
        for (int day = 1; day <= 28; ++day) {
            const QRect cell = m.cells[size_t(first + day - 2)];
            const QRect corner(cell.left() - 2, cell.top() + 1, 16, 16);
            EXPECT_EQ(!inkBounds(m.image, corner).isNull(), phaseDay[size_t(day)]) << "day " << day;
        }
        // A new moon is a filled disc, a full moon an open one.
        auto centreIsDark = [&](int day) {
            const QRect ink =
                inkBounds(m.image, QRect(m.cells[size_t(first + day - 2)].topLeft() + QPoint(-2, 1),
                                         QSize(16, 16)));
            return qGray(m.image.pixel(ink.center())) < 128;
        };
        EXPECT_TRUE(centreIsDark(newMoon));
        EXPECT_FALSE(centreIsDark(fullMoon));
    }
}

// The page at zoom 1 on screen and on a sheet at 96 dots per inch are one picture: the grid or
// planner, the minis, notes, a label with its shadow and decorated text, for every layout.
// Compared in grey at quarter size (a blur), the pictures differ by a mean of at most 6 %
// (what the media may do differently: a title cut to fit, day numbers at the top of their
// cells, text placed by the print layer), and they match best where they lie on each other:
// paper moved by four page pixels differs more. (Planners only across: on paper their title
// has a height of its own, which moves the boxes down.)
TEST(ScreenAndPaper, EveryLayoutIsOnePicture)
{
    RegisterSuperTextClasses();
    QObject owner;
    TCalendarPanel32 page;
    january1998(page);
    TGPLabel* label = addLabel(page, owner, QStringLiteral("Family birthdays"), {60, 60, 300, 50});
    label->Font().SetSize(24);
    label->SetDepthShadow(3);
    label->SetDirectionShadow(sdDownRight);
    auto* text = new TGSuperText(&owner);
    text->Loaded();
    text->SetParent(&page);
    text->SetBounds(300, 40, 260, 70);
    page.HookObject(text);
    text->Font().SetSize(36);
    text->SetCaption(QStringLiteral("Holidays"));
    text->SetShadowDepth(4);

    auto blurredGrey = [](const QImage& image, QSize size) {
        return image.copy(QRect(QPoint(0, 0), size))
            .convertToFormat(QImage::Format_Grayscale8)
            .scaled(size / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // The mean difference where `b` moved by (dx, dy) lies on `a`.
    auto difference = [](const QImage& a, const QImage& b, int dx, int dy) {
        double sum = 0;
        qint64 n = 0;
        for (int y = std::max(0, dy); y < std::min(a.height(), b.height() + dy); ++y) {
            const uchar* ra = a.constScanLine(y);
            const uchar* rb = b.constScanLine(y - dy);
            for (int x = std::max(0, dx); x < std::min(a.width(), b.width() + dx); ++x, ++n)
                sum += std::abs(int(ra[x]) - int(rb[x - dx]));
        }
        return n ? sum / (255.0 * double(n)) : 1.0;
    };
    for (int lo = 0; lo < kLayoutCount; ++lo) {
        SCOPED_TRACE(lo);
        page.SetCalendarLayout(TCalendarLayout(lo));
        page.Relayout(false);
        page.SetCellRtf(cellOf(page, 14), note("Dentist 9:30, bring the forms"));

        QImage screen(page.WindowSize(), QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            QPainter p(&screen);
            page.Paint(p);
        }
        const QImage paper = printImage(page, 96);
        const QSize common = screen.size().boundedTo(paper.size());
        ASSERT_GT(common.width(), 400);
        ASSERT_GT(common.height(), 400);
        const QImage a = blurredGrey(screen, common);
        const QImage b = blurredGrey(paper, common);
        const double onTop = difference(a, b, 0, 0);
        EXPECT_LE(onTop, 0.06);
        const bool planner = lo >= loWeek;
        for (const QPoint moved : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            if (!planner || moved.y() == 0) {
                EXPECT_LT(onTop, difference(a, b, moved.x(), moved.y()))
                    << moved.x() << "," << moved.y();
            }
        }
    }
}
