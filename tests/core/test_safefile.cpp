/*
 * Checks the safe-write and bounded-read helpers. Each writer is first run under a temporary
 * 4096-byte file-size limit that makes it fail. The test then checks that the old contents
 * survive, that only the target remains in the folder, and that the error carries the system text
 * for EFBIG. The same writer then runs without the limit and must succeed. Callbacks that give up
 * or throw, and paths that cannot be created, are held to the same guarantees. ReadFileBounded is
 * run against regular, empty, missing and non-regular files and a /proc file.
 */
#include "core/inifile.h"
#include "core/safefile.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

using namespace orv;
using orv::test::FileSizeLimit;

namespace {

// Returns "(missing)" when the file cannot be opened, so a comparison fails with readable output
// instead of matching an empty file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A fatal assertion in a void helper returns only from this helper, so the calling test goes on
// and fails on later checks.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A failed save leaves no temporary file behind.
QStringList names(const QTemporaryDir& dir)
{
    // Hidden makes dot-named leftovers show up, and NoDotAndDotDot drops "." and "..", so a clean
    // folder lists exactly "target".
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SafeFile, AWriteThatFailsKeepsThePreviousFileAndSaysWhy)
{
    // Larger than the limit, smaller than QSaveFile's 16 KB buffer: the size whose failed flush
    // QSaveFile::commit() alone would rename over the target. Larger writes go to the disk at
    // once and come back short.
    const QByteArray bytes(6000, 'x');
    const QByteArray large(40000, 'x');
    // 40 pixels times 3 bytes gives 120 bytes a row, already a multiple of 4; 40 rows make 4800
    // bytes plus headers, which is over the 4096-byte limit.
    QImage picture(40, 40, QImage::Format_RGB888); // a BMP of about 4.9 KB
    picture.fill(Qt::darkCyan);
    IniFile ini;
    // 6000 single-byte characters push the saved INI file past the 4096-byte limit.
    ASSERT_TRUE(ini.WriteString("Recent", "F0", QString(6000, QLatin1Char('a'))));

    const struct
    {
        const char* what;
        // Every writer takes the target path and an error out-parameter and returns success, so
        // one loop can drive them all.
        std::function<bool(const QString& path, QString* error)> write;
    } writers[] = {
        {"bytes", [&](const QString& p, QString* e) { return WriteFileSafely(p, bytes, e); }},
        {"more bytes than a buffer holds",
         [&](const QString& p, QString* e) { return WriteFileSafely(p, large, e); }},
        {"a writer of single bytes",
         [&](const QString& p, QString* e) {
             // The callback ignores what each write returns and still returns true, so the limit's
             // failure must be caught by WriteFileSafely itself.
             return WriteFileSafely(
                 p,
                 [&](QIODevice& d, QString*) {
                     for (char c : bytes)
                         d.write(&c, 1);
                     return true;
                 },
                 e);
         }},
        {"a picture",
         [&](const QString& p, QString* e) { return WriteImageFile(p, picture, "BMP", e); }},
        {"an INI file",
         [&](const QString& p, QString* e) {
             // Save takes no error pointer, so the message is copied from Error() to be compared
             // like the others.
             const bool saved = ini.Save(p);
             *e = ini.Error();
             return saved;
         }},
    };
    for (const auto& w : writers) {
        // A fresh folder for each writer, so names() sees only this writer's leftovers.
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        put(path, "old");
        QString error;
        bool saved = true;
        {
            // The limit lives only in this block, so it is lifted before contents() and the
            // unlimited second write.
            FileSizeLimit limit(4096);
            saved = w.write(path, &error);
        }
        EXPECT_FALSE(saved) << w.what;
        EXPECT_EQ(contents(path), "old") << w.what;
        EXPECT_EQ(names(dir), QStringList{"target"}) << w.what;
        // All five writers must report the same form, "Cannot write file <path>: <EFBIG text>".
        EXPECT_EQ(error.toStdString(), QStringLiteral("Cannot write file %1: %2")
                                           .arg(path, qt_error_string(EFBIG))
                                           .toStdString())
            << w.what;

        // Success without the limit shows that the earlier failure came from the limit alone; on
        // failure the reused error string is printed.
        ASSERT_TRUE(w.write(path, &error)) << w.what << ": " << error.toStdString();
        // More than 4096 bytes shows the whole content arrived: 6000, 40000, 6000, about 4.9 KB,
        // and over 6000.
        EXPECT_GT(contents(path).size(), 4096) << w.what;
        EXPECT_EQ(names(dir), QStringList{"target"}) << w.what;
    }
}

TEST(SafeFile, WritersThatGiveUpLeaveThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("target");
    put(path, "old");
    QString error;

    // The reason the callback gives is appended after "Cannot write file <path>: ", even though
    // "half" was already written.
    EXPECT_FALSE(WriteFileSafely(
        path,
        [](QIODevice& d, QString* reason) {
            d.write("half");
            *reason = QStringLiteral("the picture is empty");
            return false;
        },
        &error));
    EXPECT_EQ(error, "Cannot write file " + path + ": the picture is empty");

    // The exception leaves WriteFileSafely unchanged; the checks after it show the target still
    // holds "old" and no temporary file remains.
    EXPECT_THROW(WriteFileSafely(path,
                                 [](QIODevice& d, QString*) -> bool {
                                     d.write("half");
                                     throw std::runtime_error("stop");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(names(dir), QStringList{"target"});

    // A missing parent folder, a parent that is a regular file, and the folder itself, each with
    // the errno its message must quote.
    const struct
    {
        QString path;
        int reason;
    } uncreatable[] = {
        {dir.filePath("no/such/folder/file"), ENOENT},
        {dir.filePath("target/file"), ENOTDIR},
        {dir.path(), EISDIR},
    };
    for (const auto& c : uncreatable) {
        // Failing to open reads "Cannot create file", not "Cannot write file".
        EXPECT_FALSE(WriteFileSafely(c.path, QByteArray("x"), &error));
        EXPECT_EQ(
            error.toStdString(),
            ("Cannot create file " + c.path + ": " + qt_error_string(c.reason)).toStdString());
    }
    EXPECT_EQ(names(dir), QStringList{"target"});
}

TEST(SafeFile, ReadsOnlyRegularFilesAndNeverPastTheLimit)
{
    QTemporaryDir dir;
    put(dir.filePath("abc"), "abc");
    put(dir.filePath("empty"), "");
    const QString fifo = dir.filePath("fifo");
    // Creates a named pipe with no writer; if this fails, the cases below are not run.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const QString notRegular = QStringLiteral("not a regular file");
    // A limit equal to the size is accepted (3 bytes, limit 3) and one byte less is refused; an
    // empty file with limit 0 reads as empty bytes.
    const struct
    {
        QString path;
        qint64 limit;
        QByteArray expected; // when read
        QString reason;      // when refused
    } cases[] = {
        {dir.filePath("abc"), 3, "abc", {}},
        {dir.filePath("abc"), 2, {}, QStringLiteral("larger than 2 bytes")},
        {dir.filePath("empty"), 0, "", {}},
        {dir.filePath("missing"), 10, {}, qt_error_string(ENOENT)},
        {dir.path(), 10, {}, notRegular},
        {QStringLiteral("/dev/zero"), 10, {}, notRegular},
        // Without a writer, opening it for reading the usual way would wait for ever.
        {fifo, 10, {}, notRegular},
        // The system reports 0 bytes for this file, which holds more.
        {QStringLiteral("/proc/self/maps"), 16, {}, QStringLiteral("larger than 16 bytes")},
    };
    for (const auto& c : cases) {
        // "stale" beforehand proves that a refused read clears the output, as checked below.
        QByteArray bytes("stale");
        QString error;
        const bool read = ReadFileBounded(c.path, c.limit, &bytes, &error);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(read) << c.path.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(bytes, c.expected) << c.path.toStdString();
        } else {
            EXPECT_FALSE(read) << c.path.toStdString();
            EXPECT_TRUE(bytes.isEmpty()) << c.path.toStdString();
            // Every refusal, the size refusals included, uses "Cannot open file <path>: <reason>".
            EXPECT_EQ(error, QStringLiteral("Cannot open file %1: %2").arg(c.path, c.reason));
        }
    }
    QByteArray maps;
    // With 1 << 24 = 16,777,216 bytes of room, the file that reports 0 bytes is read in full; a
    // newline shows real content came back.
    EXPECT_TRUE(ReadFileBounded(QStringLiteral("/proc/self/maps"), 1 << 24, &maps));
    EXPECT_TRUE(maps.contains('\n'));
}
