// The store file: exact bytes, damaged and foreign files, safe replacement, and the
// conversion of the older format.
#include "recurring/convert.h"
#include "recurring/formula.h"
#include "recurring/store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace orv;

namespace {

// Returns the whole file, or the marker "<missing>" if it cannot be opened, so a comparison with
// expected bytes fails visibly instead of matching an empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces any earlier content, since WriteOnly truncates. An ASSERT inside this void helper
// returns only from the helper, so the calling test keeps running after a failed write.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(RecurringStore, BytesAreCrLfWindows1252)
{
    // MakeEntryLine pads the text to 120 columns and the "@0704" date field to 10, which makes 130
    // characters; the second line is 120 + 7 = 127 characters.
    const QStringList lines = {MakeEntryLine(QString::fromUtf8("Café €5"), "@0704"),
                               FixWidth("Easter", 120) + "#EASTER"};
    const QByteArray bytes = StoreBytes(lines);
    // Each line is followed by CR LF, and each character takes one byte, so the size is 130 + 2 +
    // 127 + 2.
    EXPECT_EQ(bytes.size(), 130 + 2 + 127 + 2);
    // In Windows-1252, "é" is the single byte 0xE9 and "€" is 0x80.
    EXPECT_TRUE(bytes.startsWith("Caf\xE9 \x80"
                                 "5 "));
    // The date field starts at byte 120, right after the 120 text columns, and is padded to 10
    // bytes before the line end.
    EXPECT_EQ(bytes.mid(120, 12), QByteArray("@0704     \r\n"));
    EXPECT_TRUE(bytes.endsWith("#EASTER\r\n"));
    // Reading the bytes back gives the same strings, trailing padding included.
    const StoreReadResult back = ParseStoreBytes(bytes);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.lines, lines);
}

TEST(RecurringStore, LineEnds)
{
    struct Case
    {
        QByteArray bytes;
        QStringList lines;
    };
    // CR LF, LF alone and CR alone each end a line. A final line end adds no empty line, but
    // "\r\n" on its own is one empty line. Tabs and trailing spaces stay in the text.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\tb \r\n", {"a\tb "}},
    };
    for (const Case& c : cases) {
        const StoreReadResult r = ParseStoreBytes(c.bytes);
        ASSERT_TRUE(r.ok) << c.bytes.toStdString();
        EXPECT_EQ(r.lines, c.lines) << c.bytes.toStdString();
    }
}

TEST(RecurringStore, DamagedOrForeignFilesAreRefusedWithTheReason)
{
    struct Case
    {
        QByteArray bytes;
        const char* reason;
    };
    QByteArray manyLines;
    // The loop runs kMaxStoreLines + 1 times, one line over the limit.
    for (int i = 0; i <= kMaxStoreLines; ++i)
        manyLines += "x\r\n";
    // A single line of kMaxStoreBytes + 1 spaces is also over the line length limit, yet the
    // expected reason is the file size. The size is therefore checked before the lines. Line
    // numbers in the reasons count from 1.
    const Case cases[] = {
        {QByteArray("ok\r\nPK\x03\x04", 8), "line 2 holds a byte no text file holds (0x03)"},
        {QByteArray("abc\0def", 7), "line 1 holds a byte no text file holds (0x00)"},
        {QByteArray(kMaxStoreLineLength + 1, 'a'), "line 1 is longer than 1024 characters"},
        {QByteArray(kMaxStoreBytes + 1, ' '), "the file is larger than 4 MB"},
        {manyLines, "the file holds more than 65536 lines"},
    };
    for (const Case& c : cases) {
        const StoreReadResult r = ParseStoreBytes(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.reason);
    }
    // The longest allowed line and file still read.
    EXPECT_TRUE(ParseStoreBytes(QByteArray(kMaxStoreLineLength, 'a')).ok);
}

TEST(RecurringStore, ReadingStopsAtTheLimitWhateverTheDeviceSays)
{
    // The buffer holds 100 bytes more than the limit.
    QByteArray big(kMaxStoreBytes + 100, 'a');
    QBuffer buffer(&big);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const StoreReadResult r = ReadStore(buffer);
    EXPECT_FALSE(r.ok);
    // The reader stops one byte past the limit, which is enough to tell "too large" from "exactly
    // at the limit", and it leaves the rest of the device unread.
    EXPECT_EQ(buffer.pos(), kMaxStoreBytes + 1);
}

TEST(RecurringStore, FilesThatAreNoStores)
{
    QTemporaryDir dir;
    // A directory, a named pipe and /dev/zero are all refused by their file type. Reading
    // /dev/zero would never end.
    EXPECT_EQ(ReadStoreFile(dir.filePath("none.dax")).error, "the file does not exist");
    EXPECT_EQ(ReadStoreFile(dir.path()).error, "it is not a regular file");
    // A pipe without a writer would block a plain open.
    const QString fifo = dir.filePath("fifo");
    // mkfifo creates the named pipe. The test expects a refusal rather than a hang, so the type
    // check comes before any open.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadStoreFile(fifo).error, "it is not a regular file");
    EXPECT_EQ(ReadStoreFile("/dev/zero").error, "it is not a regular file");
}

TEST(RecurringStore, WriteReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kStoreFileName);
    writeBytes(path, "old\r\n");
    QString error;
    ASSERT_TRUE(WriteStoreFile(path, {"a", "b"}, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "a\r\nb\r\n");
    // An empty list writes a file of zero bytes, not a lone line end.
    ASSERT_TRUE(WriteStoreFile(path, {}, &error));
    EXPECT_EQ(readAll(path), "");
}

// A write that fails part-way (here at a file size limit, as on a full disk) leaves the old
// store as it was and says so.
TEST(RecurringStore, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kStoreFileName);
    writeBytes(path, "kept\r\n");
    QStringList lines;
    // 200 lines of at least 132 bytes each come to well over the 4096-byte limit set below.
    for (int i = 0; i < 200; ++i)
        lines << MakeEntryLine(QStringLiteral("Entry %1").arg(i), "@0101");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing the
    // process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = WriteStoreFile(path, lines, &error);
    // The limit and the handler are restored before any check, so later tests run without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), "kept\r\n");
    // Only the store is left in the folder; the failed write leaves no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kStoreFileName});
}

TEST(RecurringConvert, OldLinesKeepTextAndDate)
{
    const QStringList lines =
        ConvertOldLines({"1225Christmas party", "0015Pay rent", "0704" + QString(160, u'x')});
    // The text is cut or padded to 120 columns and followed by "@" + MMDD padded to 11 columns,
    // which makes 131 characters.
    EXPECT_EQ(lines[0], FixWidth("Christmas party", 120) + "@1225      ");
    EXPECT_EQ(lines[0].size(), 131);
    EXPECT_EQ(EntryDisplayText(lines[0]), "Christmas party (25th of December)");
    EXPECT_EQ(EntryDisplayText(lines[1]), "Pay rent (15th of Each Month)");
    // Columns 5 to 154 of the old line, cut to the 120 of the new.
    EXPECT_EQ(lines[2], QString(120, u'x') + "@0704      ");
}

TEST(RecurringConvert, StartUpConversion)
{
    QTemporaryDir dir;
    const QString oldPath = dir.filePath(kOldStoreFileName);
    const QString newPath = dir.filePath(kStoreFileName);

    // No old file: nothing happens.
    EXPECT_FALSE(ConvertOldStoreFile(oldPath, newPath).found);
    // Without an old file, no new store is created.
    EXPECT_FALSE(QFile::exists(newPath));

    // The byte 0xE9 in "Halloween" comes through unchanged, so both files are read as the same
    // single-byte code page.
    writeBytes(oldPath, "0214Valentine\r\n1031Halloween\xE9\r\n");
    OldStoreConversion c = ConvertOldStoreFile(oldPath, newPath);
    EXPECT_TRUE(c.converted);
    EXPECT_TRUE(c.error.isEmpty());
    // No store existed before, so there is nothing to back up.
    EXPECT_TRUE(c.backup.isEmpty());
    // A successful conversion removes the old file.
    EXPECT_FALSE(QFile::exists(oldPath));
    EXPECT_EQ(readAll(newPath), "Valentine" + QByteArray(111, ' ') + "@0214      \r\n" +
                                    "Halloween\xE9" + QByteArray(110, ' ') + "@1031      \r\n");

    // An old file next to a store edited since: the store is kept as a backup.
    const QByteArray edited = StoreBytes({MakeEntryLine("Mine", "%2")});
    writeBytes(newPath, edited);
    writeBytes(oldPath, "0101New Year\r\n");
    // Here a store already exists. It is kept as path + ".bak" before the converted lines replace
    // it.
    c = ConvertOldStoreFile(oldPath, newPath);
    EXPECT_TRUE(c.converted);
    EXPECT_EQ(c.backup, newPath + ".bak");
    EXPECT_EQ(readAll(newPath + ".bak"), edited);
    EXPECT_EQ(ReadStoreFile(newPath).lines, ConvertOldLines({"0101New Year"}));

    // A damaged old file converts nothing and touches nothing.
    const QByteArray garbage("\x7F"
                             "ELF\x02\x01\x01\0\0",
                             9);
    writeBytes(oldPath, garbage);
    const QByteArray before = readAll(newPath);
    c = ConvertOldStoreFile(oldPath, newPath);
    // The damaged old file is found but refused. Both files keep their bytes, and the error says
    // the file was not converted.
    EXPECT_TRUE(c.found);
    EXPECT_FALSE(c.converted);
    EXPECT_NE(c.error.indexOf("was not converted"), -1) << c.error.toStdString();
    EXPECT_EQ(readAll(oldPath), garbage);
    EXPECT_EQ(readAll(newPath), before);
}
