// Calendar documents and style sheets: the byte layout, every value in place after loading,
// resaving byte for byte, the older versions and damaged files.
#include "calendar/calpanel32.h"
#include "surface/stream.h"
#include "tests/calendar/document_bytes.h"
#include "tests/support/filesizelimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Writes the page's document into a memory buffer and returns the bytes.
QByteArray saved(const TCalendarPanel32& page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    page.WriteDocument(&buffer);
    return buffer.data();
}

// Writes only the page's style sheet, the same way.
QByteArray savedStyleSheet(const TCalendarPanel32& page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    page.WriteStyleSheet(&buffer);
    return buffer.data();
}

// Loads the bytes as a document; returns the error message, "" when none.
QString load(TCalendarPanel32& page, const QByteArray& bytes, QObject* owner = nullptr)
{
    // The owner is passed to ReadDocument unchanged. Only EStreamError is turned into a message;
    // any other exception still escapes to the test.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        page.ReadDocument(&buffer, owner);
    } catch (const EStreamError& e) {
        return e.message();
    }
    return QString();
}

// Like load(), but reads a style sheet into the page.
QString loadStyleSheet(TCalendarPanel32& page, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        page.ReadStyleSheet(&buffer);
    } catch (const EStreamError& e) {
        return e.message();
    }
    return QString();
}

// The font's name is also printed with each failure to tell the fonts apart.
void expectFont(const TFont& f, const char* name, int size, TFontStyles style, TColor color)
{
    EXPECT_EQ(f.Name(), QString::fromLatin1(name));
    EXPECT_EQ(f.Size(), size) << name;
    EXPECT_EQ(f.Style(), style) << name;
    EXPECT_EQ(f.Color(), color) << name;
}

// The style of styleBlock(), value by value.
void expectStyleBlockValues(const TCalendarPanel32& p)
{
    EXPECT_TRUE(p.PaperA4());
    EXPECT_EQ(p.CalendarOrientation(), coPortrait);
    EXPECT_FLOAT_EQ(p.LeftMarginInch(), 0.25f);
    EXPECT_FLOAT_EQ(p.TopMarginInch(), 0.5f);
    EXPECT_FLOAT_EQ(p.RightMarginInch(), 0.75f);
    EXPECT_FLOAT_EQ(p.BottomMarginInch(), 1.5f);
    EXPECT_EQ(p.CalendarLayout(), loMC24Month);
    EXPECT_EQ(p.CalendarBorder(), cbBottom);
    EXPECT_EQ(p.CalendarLineLayout(), llCellsOnly);
    EXPECT_EQ(p.MonthName(3), QStringLiteral("Mrz"));
    EXPECT_EQ(p.MonthName(12), QStringLiteral("Dez"));
    EXPECT_EQ(p.DayName(1), QStringLiteral("So"));
    EXPECT_EQ(p.DayName(7), QStringLiteral("Sa"));
    EXPECT_EQ(p.TitleBGColor(), 0x123456);
    expectFont(p.TitleFont(), "Times New Roman", 24, fsBold | fsUnderline, 0xFF);
    EXPECT_FALSE(p.TitleShowYear());
    expectFont(p.HeadersFont(), "Arial", 11, fsItalic, clWindowText);
    EXPECT_EQ(p.HeadersBorder(), cbTopBottom);
    EXPECT_EQ(p.HeadersStyle(), dsWhole);
    EXPECT_EQ(p.HeadersBGColor(), clSilver);
    expectFont(p.CellFont(), "Courier New", 9, fsStrikeOut, clGreen);
    EXPECT_EQ(p.CellBorder(), cbNone);
    EXPECT_EQ(p.MiniCalendarLineLayout(), mllMinimal);
    EXPECT_EQ(p.MiniCalBorder(), cbBottom);
    EXPECT_EQ(p.MiniCalBGColor(), clYellow);
    EXPECT_FALSE(p.MiniShowYear());
    expectFont(p.MiniTitleFont(), "Arial", 8, fsBold | fsItalic | fsUnderline | fsStrikeOut,
               clNavy);
    expectFont(p.MiniHeadersFont(), "Arial", 7, 0, clBlack);
    EXPECT_EQ(p.MiniHeadersBGColor(), clAqua);
    EXPECT_EQ(p.MiniHeadersStyle(), dsThreeChars);
    EXPECT_EQ(p.MiniHeadersBorder(), cbTopBottom);
    EXPECT_EQ(p.MiniCellBorder(), cbAll);
    expectFont(p.MiniCellFont(), "Arial", 6, 0, clGray);
    EXPECT_EQ(p.NumberPosition(), cnpCenter);
}

// Notes for cells 1 and 14. A cell with no note, such as cell 2, must stay empty.
const QByteArray kRtf1 = "{\\rtf1\\ansi Dentist 9:00\\par}";
const QByteArray kRtf14 = "{\\rtf1\\ansi\\b Party\\b0\\par}";

} // namespace

TEST(Document, StartUpStyleBeginsWithTheKnownBytes)
{
    TCalendarPanel32 page;
    // Defaults are reset against a fixed date. A month name is set so the first string record is
    // known. Only the bytes up to that name are compared.
    page.ResetToDefaults(QDate(1998, 1, 15));
    page.SetMonthName(1, QStringLiteral("January"));
    const QByteArray expected = QByteArray::fromHex("0102030201020002010232023202320232"
                                                    "020302010200") +
                                QByteArray("\x06\x07January");
    EXPECT_EQ(saved(page).left(expected.size()).toHex(' '), expected.toHex(' '));
}

TEST(Document, LoadsEveryValueAndResavesByteForByte)
{
    DocumentSpec spec;
    spec.cell1 = kRtf1;
    spec.cell14 = kRtf14;
    const QByteArray bytes = documentBytes(spec);

    TCalendarPanel32 page;
    ASSERT_EQ(load(page, bytes), QString());
    expectStyleBlockValues(page);
    EXPECT_EQ(page.MainCalDay(), 0);
    EXPECT_EQ(page.MainCalMonth(), 2);
    EXPECT_EQ(page.MainCalYear(), 1998);
    EXPECT_EQ(page.StartOfWeek(), 2);
    // The planner start is held as a fraction of a day: 9:30 is 570 of 1440 minutes, about 0.396.
    EXPECT_DOUBLE_EQ(page.PlannerStartTime(), (9 * 60 + 30) / 1440.0);
    EXPECT_EQ(page.CellStorage(1).Rtf(), kRtf1);
    EXPECT_EQ(page.CellStorage(14).Rtf(), kRtf14);
    EXPECT_TRUE(page.CellStorage(2).IsEmpty());
    EXPECT_EQ(page.UserTitle(), QStringLiteral("My title"));

    // Resaving the loaded page must give the very bytes that were read.
    EXPECT_EQ(saved(page).toHex(' '), bytes.toHex(' '));
}

TEST(Document, OlderVersionsStopEarlier)
{
    const struct
    {
        int version;
        bool loadsTitle;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    // Every version loads the style block and the year. Only versions 2 and 3 go on to read the
    // title, so version 1 leaves the caller's title in place.
    for (const auto& c : cases) {
        DocumentSpec spec;
        spec.version = c.version;
        TCalendarPanel32 page;
        page.SetUserTitle(QStringLiteral("left by the caller"));
        ASSERT_EQ(load(page, documentBytes(spec)), QString()) << c.version;
        EXPECT_EQ(page.UserTitle(),
                  c.loadsTitle ? QStringLiteral("My title") : QStringLiteral("left by the caller"));
        expectStyleBlockValues(page);
        EXPECT_EQ(page.MainCalYear(), 1998);
    }
}

TEST(Document, EmptyCalendarWritesBareCellsAndAnEmptyObjectList)
{
    TCalendarPanel32 page;
    const QByteArray bytes = saved(page);
    const QByteArray bareCell = cellRecord();
    // A new page writes one bare record for each of its 42 cells.
    EXPECT_EQ(bytes.count(bareCell), 42);
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0600000100"))); // "", list end, 01 00
}

TEST(Document, MarginsAreStoredAsRoundedHundredthsWithoutDrift)
{
    TCalendarPanel32 page;
    // Margins from 0.00 to 4.00 in steps of 0.01 must load back as the same float and resave to
    // the same bytes.
    for (int h = 0; h <= 400; ++h) {
        // The hundredths are divided in double and then narrowed to float.
        const float margin = float(h / 100.0);
        page.StoreMargins(margin, margin, margin, margin);
        const QByteArray first = saved(page);
        // The fourth style entry sits after list begin, 3, 1, paper, orientation, left, top.
        TCalendarPanel32 copy;
        ASSERT_EQ(load(copy, first), QString());
        EXPECT_EQ(copy.LeftMarginInch(), margin) << h;
        EXPECT_EQ(saved(copy), first) << h;
    }
    // The margin 0.29f lies just below 0.29, and times 100 it is just under 29. Rounding gives 29,
    // while truncating would give 28.
    page.StoreMargins(0.29f, 0.25f, 1.5f, 0.5f);
    const QByteArray expected = QByteArray::fromHex("021d021903960002 32");
    // The margin entries start at byte offset 9 of the saved document.
    EXPECT_EQ(saved(page).mid(9, expected.size()).toHex(), expected.toHex());
}

TEST(Document, FontRecordsAndColours)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    // WriteFontRecord is static and is called on a writer over a bare buffer, so only the font
    // record itself is written.
    TCalendarPanel32::WriteFontRecord(
        w, TFont(QStringLiteral("Arial"), 12, fsBold | fsUnderline, clWindowText));
    EXPECT_EQ(buffer.data().toHex(' '),
              QByteArray::fromHex("060541726961 6c 020c 09 08 09 08 04 08000080").toHex(' '));
}

TEST(Document, TextBeyondWindows1252SurvivesASaveAndLoad)
{
    TCalendarPanel32 page;
    // Cyrillic, CJK and the euro sign cannot be stored as single Windows-1252 bytes, yet they must
    // come back unchanged after a save and load.
    page.SetMonthName(1, QStringLiteral("\u042f\u043d\u0432\u0430\u0440\u044c"));
    page.SetUserTitle(QStringLiteral("\u65e5\u672c\u8a9e \u20ac"));
    page.SetMonthName(2, QStringLiteral("F\u00e9vrier"));
    const QByteArray bytes = saved(page);
    // A name that fits Windows-1252 is written one byte per character, with é as the single byte
    // E9 after the string tag and the length 7.
    EXPECT_TRUE(bytes.contains(QByteArray("\x06\x07"
                                          "F\xe9vrier")));
    TCalendarPanel32 copy;
    ASSERT_EQ(load(copy, bytes), QString());
    EXPECT_EQ(copy.MonthName(1), page.MonthName(1));
    EXPECT_EQ(copy.MonthName(2), page.MonthName(2));
    EXPECT_EQ(copy.UserTitle(), page.UserTitle());
}

TEST(Document, BooleanEntriesOfOtherKindsReadAsFalseAndKeepTheRestInStep)
{
    QByteArray bytes = documentBytes(DocumentSpec());
    // The title font's colour 255 (03 FF 00) is followed by the TitleShowYear Boolean; store
    // an integer 1 there instead.
    const int showYear = int(bytes.indexOf(QByteArray("\x03\xff\x00", 3))) + 3;
    ASSERT_EQ(bytes[showYear], char(0x08));
    // The one-byte entry becomes a two-byte integer entry, so every later entry shifts by one. The
    // style block still reading correctly shows the reader consumed the whole integer entry.
    bytes.replace(showYear, 1, QByteArray::fromHex("0201"));
    TCalendarPanel32 page;
    // The page starts with TitleShowYear set to true, so reading false shows the entry was
    // actually read.
    page.SetTitleShowYear(true);
    ASSERT_EQ(load(page, bytes), QString());
    EXPECT_FALSE(page.TitleShowYear());
    expectStyleBlockValues(page);
}

TEST(StyleSheet, WritesOnlyTheStyleAndKeepsThePageOnLoad)
{
    TCalendarPanel32 source;
    ASSERT_EQ(load(source, documentBytes(DocumentSpec())), QString());
    EXPECT_EQ(savedStyleSheet(source).toHex(' '), styleSheetBytes().toHex(' '));

    TCalendarPanel32 page;
    // The date, week start, title and a cell note are set first. A style sheet must leave all of
    // them untouched.
    page.StoreDate(4, 7, 2001);
    page.StoreStartOfWeek(1);
    page.SetUserTitle(QStringLiteral("keep"));
    page.SetCellRtf(5, kRtf1);
    ASSERT_EQ(loadStyleSheet(page, styleSheetBytes()), QString());
    expectStyleBlockValues(page);
    EXPECT_EQ(page.MainCalDay(), 4);
    EXPECT_EQ(page.MainCalMonth(), 7);
    EXPECT_EQ(page.MainCalYear(), 2001);
    EXPECT_EQ(page.StartOfWeek(), 1);
    EXPECT_EQ(page.UserTitle(), QStringLiteral("keep"));
    EXPECT_EQ(page.CellStorage(5).Rtf(), kRtf1);
}

TEST(StyleSheet, AndDocumentsRefuseEachOther)
{
    TCalendarPanel32 page;
    // A style sheet ends where a document's date is expected...
    EXPECT_EQ(load(page, styleSheetBytes()), QStringLiteral("Invalid property value"));
    // ...and a document goes on where a style sheet's list end is expected.
    EXPECT_EQ(loadStyleSheet(page, documentBytes(DocumentSpec())),
              QStringLiteral("Invalid property value"));
}

TEST(Document, DamagedCalendarPartsRaiseTheReadersMessage)
{
    const QByteArray whole = calendarPart(DocumentSpec());
    // Every cut of the calendar part, from empty up to one byte short, fails with the same read
    // error.
    for (int n = 0; n < whole.size(); ++n) {
        TCalendarPanel32 page;
        EXPECT_EQ(load(page, whole.left(n)), QStringLiteral("Stream read error")) << n;
    }
    const struct
    {
        std::function<void(DocumentSpec&)> change;
        const char* message;
    } cases[] = {
        {[](DocumentSpec& s) { s.hour = 24; }, "Invalid property value"},
        {[](DocumentSpec& s) { s.minute = 60; }, "Invalid property value"},
        {[](DocumentSpec& s) { s.hour = 65536 + 7; }, ""}, // the low 16 bits count
    };
    for (const auto& c : cases) {
        DocumentSpec spec;
        c.change(spec);
        TCalendarPanel32 page;
        EXPECT_EQ(load(page, documentBytes(spec)), QString::fromLatin1(c.message));
    }
    // A cell record without its signature, and a cell property of another name.
    QByteArray noSignature = documentBytes(DocumentSpec());
    // Only the first "TPF0" is altered, which is the signature of the first cell record.
    const int cell = noSignature.indexOf("TPF0");
    noSignature.replace(cell, 4, "TPF1");
    TCalendarPanel32 page;
    EXPECT_EQ(load(page, noSignature), QStringLiteral("Invalid stream format"));
    QByteArray otherProperty = documentBytes(DocumentSpec());
    // The bare cell record is swapped for one that carries a Text property, which the cell storage
    // does not have.
    otherProperty.replace(cellRecord().bytes(), Bytes()
                                                    .signature()
                                                    .name("TWPRtfStorage")
                                                    .name("")
                                                    .name("Text")
                                                    .str("x")
                                                    .end()
                                                    .end()
                                                    .bytes());
    EXPECT_EQ(load(page, otherProperty), QStringLiteral("Property does not exist"));
}

TEST(Document, FilesAreWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    // The first save and load go through real files, checked by the title coming back.
    const QString path = dir.filePath(QStringLiteral("cal.qvf"));
    TCalendarPanel32 page;
    page.SetUserTitle(QStringLiteral("first"));
    page.SaveDocument(path);
    TCalendarPanel32 copy;
    copy.LoadDocument(path, nullptr);
    EXPECT_EQ(copy.UserTitle(), QStringLiteral("first"));

    // The folder "none" does not exist, so the file cannot be created for saving or opened for
    // loading.
    const QString missing = dir.filePath(QStringLiteral("none/cal.qvf"));
    try {
        page.SaveDocument(missing);
        FAIL();
    } catch (const EStreamError& e) {
        // Only the start of the message is fixed here, up to the colon, since the reason after it
        // is not checked.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot create file ") + missing + ": "))
            << e.message().toStdString();
    }
    try {
        copy.LoadDocument(missing, nullptr);
        FAIL();
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cannot open file ") + missing + ": " + qt_error_string(ENOENT));
    }
    const QString sheet = dir.filePath(QStringLiteral("look.qvs"));
    page.SaveStyleSheet(sheet);
    QFile f(sheet);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A style sheet saved to a file must hold the same bytes as one written to memory.
    EXPECT_EQ(f.readAll(), savedStyleSheet(page));
}

TEST(Document, ASaveThatFailsPartWayKeepsThePreviousFile)
{
    // A file size limit makes the writes fail as a full disk does; the first two files are
    // smaller than the 16 KB a buffered file holds before its first write reaches the disk.
    QTemporaryDir dir;
    TCalendarPanel32 page;
    page.SetUserTitle(QStringLiteral("second"));
    // A note larger than that goes to the disk in a write of its own, after what came before
    // it was written whole; that write comes back short without an error of the file.
    TCalendarPanel32 large;
    large.SetCellRtf(3, "{\\rtf1\\ansi " + QByteArray(40000, 'x') + "}");
    const struct
    {
        const char* name;
        rlim_t limit;
        std::function<void(const QString&)> save;
    } files[] = {
        {"cal.qvf", 64, [&page](const QString& p) { page.SaveDocument(p); }},
        {"look.qvs", 64, [&page](const QString& p) { page.SaveStyleSheet(p); }},
        {"large.qvf", 16 * 1024, [&large](const QString& p) { large.SaveDocument(p); }},
    };
    for (const auto& file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the previous file");
        }
        try {
            // The size limit lasts only for the save inside this block, so the checks after it run
            // without the limit.
            FileSizeLimit limit(file.limit);
            file.save(path);
            ADD_FAILURE() << file.name << ": no error";
        } catch (const EStreamError& e) {
            // Each kind of failure, early or part way through, must surface as the same "Cannot
            // write file" message with the EFBIG text.
            EXPECT_EQ(e.message().toStdString(), QStringLiteral("Cannot write file %1: %2")
                                                     .arg(path, qt_error_string(EFBIG))
                                                     .toStdString());
        }
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "the previous file") << file.name;
        // Hidden entries are counted too, so a leftover file from the failed save would make the
        // count exceed one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << file.name;
        // The file is removed so the next case starts with an empty folder.
        kept.remove();
    }
}
