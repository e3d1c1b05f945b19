// Recovery copies on disk (side file, folder, slot) and the autosave that writes them.
#include "recovery/autosave.h"
#include "recovery/recovery.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/manualclock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as <missing>, which no expected content equals, so the
    // comparison fails instead of matching empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

RecoveryInfo infoAt(const QString& document, const QString& isoTime, qint64 pid = 4242)
{
    // The time is parsed with milliseconds and converted to UTC. The pid defaults to 4242.
    return {document, QDateTime::fromString(isoTime, Qt::ISODateWithMs).toUTC(), pid};
}

} // namespace

TEST(RecoveryInfo, RoundTripsAndRefusesWhatItDidNotWrite)
{
    // The document path holds a non-ASCII letter and a newline, and the time has milliseconds. All
    // of them must survive encoding and decoding.
    const RecoveryInfo info =
        infoAt(QStringLiteral("/home/ann/Kalender \u00e4\n2027.QVF"), "2026-12-13T04:31:07.250Z");
    RecoveryInfo back;
    QString error;
    ASSERT_TRUE(DecodeRecoveryInfo(EncodeRecoveryInfo(info), &back, &error)) << error.toStdString();
    EXPECT_EQ(back, info);
    // An untitled document has an empty path, and it still round-trips.
    const RecoveryInfo untitled = infoAt(QString(), "2026-12-13T04:31:07.000Z");
    ASSERT_TRUE(DecodeRecoveryInfo(EncodeRecoveryInfo(untitled), &back, &error));
    EXPECT_EQ(back, untitled);

    const QByteArray good = R"({"kind":"orvanel-recovery","version":1,"pid":17,)"
                            R"("saved":"2026-12-13T04:31:07.250Z","document":"/a.QVF"})";
    // The hand-written record decodes, so each variant below fails because of its one change
    // alone.
    ASSERT_TRUE(DecodeRecoveryInfo(good, &back, &error));
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // Each case breaks one rule. The kind and version must match, the pid must be a whole number
    // that is not negative, the time must be a valid date, the document must be an absolute path
    // string, and the record must fit within kMaxRecoveryInfoBytes.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut short", good.left(good.size() - 2)},
        {"not an object", "[1,2]"},
        {"other kind", QByteArray(good).replace("orvanel-recovery", "something-else")},
        {"other version", QByteArray(good).replace(R"("version":1)", R"("version":2)")},
        {"pid missing", QByteArray(good).replace(R"("pid":17,)", "")},
        {"pid negative", QByteArray(good).replace(R"("pid":17)", R"("pid":-3)")},
        {"pid fraction", QByteArray(good).replace(R"("pid":17)", R"("pid":1.5)")},
        {"pid as text", QByteArray(good).replace(R"("pid":17)", R"("pid":"17")")},
        {"time damaged", QByteArray(good).replace("2026-12-13T", "2026-13-13T")},
        {"relative document", QByteArray(good).replace("/a.QVF", "a.QVF")},
        {"document not text", QByteArray(good).replace(R"("/a.QVF")", "7")},
        {"too large", good + QByteArray(kMaxRecoveryInfoBytes, ' ')},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(DecodeRecoveryInfo(c.bytes, &back, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // Every error must be non-empty and fit on one line.
        EXPECT_FALSE(error.contains(u'\n')) << c.what;
    }
}

class RecoveryFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A pair as a program that ended would have left it.
    void leave(const QString& base, const RecoveryInfo& info, const QByteArray& document)
    {
        // Writes base.QVF and base.info as a readable pair.
        writeFile(path(base + ".QVF"), document);
        writeFile(path(base + ".info"), EncodeRecoveryInfo(info));
    }
    QTemporaryDir dir;
};

TEST_F(RecoveryFolderTest, ScanOffersCopiesNewestFirstThenTheUnreadableOnes)
{
    // Readable copies sort by saved time, newest first: 200 (12-12), 600 (12-11 12:00), 300 (12-11
    // 08:00), then 100 (12-10). The unreadable ones follow: 400 with damaged info, and 500 whose
    // document is missing even though its time is the newest.
    leave("orvanel-100-1", infoAt("/d/old.QVF", "2026-12-10T08:00:00.000Z"), "old");
    leave("orvanel-200-1", infoAt("/d/new.QVF", "2026-12-12T08:00:00.000Z"), "new");
    leave("orvanel-300-2", infoAt(QString(), "2026-12-11T08:00:00.000Z"), "middle");
    writeFile(path("orvanel-400-1.info"), "{ damaged");
    writeFile(path("orvanel-400-1.QVF"), "kept");
    writeFile(path("orvanel-500-1.info"),
              EncodeRecoveryInfo(infoAt("/d/x.QVF", "2026-12-12T09:00:00.000Z")));
    // Only the document copy: the program ended between its two writes.
    writeFile(path("orvanel-600-1.QVF"), "orphan");
    QFile orphan(path("orvanel-600-1.QVF"));
    ASSERT_TRUE(orphan.open(QIODevice::ReadWrite));
    // For a document without info, the scan takes the time from the file's modification time and
    // the pid from the name, and leaves the document path empty.
    const QDateTime orphanTime = QDateTime::fromString("2026-12-11T12:00:00Z", Qt::ISODate);
    ASSERT_TRUE(orphan.setFileTime(orphanTime, QFileDevice::FileModificationTime));
    orphan.close();
    // Names of other files are left alone.
    writeFile(path("notes.QVF"), "x");
    writeFile(path("orvanel-x-1.info"), "x");

    const QList<RecoveryEntry> entries = RecoveryFolder(dir.path()).scan();
    QStringList order;
    for (const RecoveryEntry& e : entries)
        order << QFileInfo(e.documentFile).completeBaseName() +
                     (e.readable() ? QString() : QStringLiteral(" (unreadable)"));
    EXPECT_EQ(order.join(", ").toStdString(),
              "orvanel-200-1, orvanel-600-1, orvanel-300-2, orvanel-100-1, "
              "orvanel-400-1 (unreadable), orvanel-500-1 (unreadable)");
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[1].info.savedAt, orphanTime);
    EXPECT_TRUE(entries[1].info.documentPath.isEmpty());
    EXPECT_EQ(entries[1].info.pid, 600);
    EXPECT_TRUE(entries[4].error.contains("damaged")) << entries[4].error.toStdString();
    EXPECT_TRUE(entries[5].error.contains("missing")) << entries[5].error.toStdString();
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(RecoveryFolder::readDocument(entries[0], &bytes, &error));
    EXPECT_EQ(bytes, "new");
}

TEST_F(RecoveryFolderTest, UnreadableCopiesAreSetAsideUnderFreshNames)
{
    const RecoveryFolder folder(dir.path());
    for (int round = 0; round < 2; ++round) {
        writeFile(path("orvanel-400-1.info"), "{ damaged " + QByteArray::number(round));
        writeFile(path("orvanel-400-1.QVF"), "document " + QByteArray::number(round));
        const QList<RecoveryEntry> entries = folder.scan();
        ASSERT_EQ(entries.size(), 1);
        QString error;
        // setAside moves both files into a damaged subfolder and returns that folder. Afterwards
        // the scan finds nothing.
        const QString where = folder.setAside(entries[0], &error);
        ASSERT_EQ(where, path("damaged")) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("orvanel-400-1.QVF")));
        EXPECT_TRUE(folder.scan().isEmpty());
    }
    // The second copy did not overwrite the first.
    const QDir damaged(path("damaged"));
    EXPECT_EQ(readAll(damaged.filePath("orvanel-400-1.QVF")), "document 0");
    EXPECT_EQ(readAll(damaged.filePath("orvanel-400-1.info")), "{ damaged 0");
    // The second round finds its names taken and inserts .1 before the extension.
    EXPECT_EQ(readAll(damaged.filePath("orvanel-400-1.1.QVF")), "document 1");
    EXPECT_EQ(readAll(damaged.filePath("orvanel-400-1.1.info")), "{ damaged 1");
}

TEST_F(RecoveryFolderTest, SlotTakesAFreeNameAndItsCopiesAreNotOfferedWhileItLives)
{
    // An earlier process with the same number left a copy the user wants later.
    const qint64 pid = QCoreApplication::applicationPid();
    // Number 1 is taken by the earlier copy, so the slot has to choose 2.
    const QString earlier = QStringLiteral("orvanel-%1-1").arg(pid);
    leave(earlier, infoAt("/d/earlier.QVF", "2026-12-10T08:00:00.000Z"), "earlier");
    {
        RecoverySlot slot(dir.path(), pid);
        EXPECT_EQ(slot.documentFile(), path(QStringLiteral("orvanel-%1-2.QVF").arg(pid)));
        QString error;
        ASSERT_TRUE(
            slot.write("mine", infoAt("/d/mine.QVF", "2026-12-13T08:00:00.000Z", pid), &error))
            << error.toStdString();
        // The live slot's own copy is left out of the scan, so only the earlier copy is offered.
        const QList<RecoveryEntry> entries = RecoveryFolder(dir.path()).scan();
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].documentFile, path(earlier + ".QVF"));
        EXPECT_EQ(readAll(slot.infoFile()),
                  EncodeRecoveryInfo(infoAt("/d/mine.QVF", "2026-12-13T08:00:00.000Z", pid)));
    }
    // The program ended without removing its copy: it is offered now, newest first.
    const QList<RecoveryEntry> entries = RecoveryFolder(dir.path()).scan();
    // Once the slot object is gone its copy is offered, and being the newest (12-13) it comes
    // first.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].info.documentPath, "/d/mine.QVF");
    RecoverySlot next(dir.path(), pid);
    // Numbers 1 and 2 are both on disk, so the next slot takes 3.
    EXPECT_EQ(next.documentFile(), path(QStringLiteral("orvanel-%1-3.QVF").arg(pid)));
}

// --- the autosave --------------------------------------------------------------------------

class AutosaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The saver reads the test's state through these callbacks. IsModified returns the flag,
        // and TakeSnapshot counts each call and hands over the current bytes with fixed info.
        saver.IsModified = [this] { return modified; };
        saver.TakeSnapshot = [this]() -> std::optional<AutosaveSnapshot> {
            ++snapshots;
            return AutosaveSnapshot{document, infoAt("/d/doc.QVF", "2026-12-13T08:00:00.000Z")};
        };
    }
    // What the folder offers after the program ended.
    QByteArray copy()
    {
        // Writes may still be pending in the writer, and waiting makes the folder reflect every
        // write handed to it. Anything other than exactly one copy reads as empty.
        writer.waitUntilIdle();
        const QStringList names =
            QDir(dir.path()).entryList({QStringLiteral("orvanel-*.QVF")}, QDir::Files);
        return names.size() == 1 ? readAll(dir.filePath(names[0])) : QByteArray();
    }
    QStringList files()
    {
        writer.waitUntilIdle();
        QStringList names = QDir(dir.path()).entryList(QDir::Files);
        names.sort(Qt::CaseSensitive);
        return names;
    }
    void edit(const QByteArray& text)
    {
        document = text;
        modified = true;
        saver.changed();
    }

    // Declaration order is construction order. The folder exists before the writer uses its path,
    // and the writer and clock exist before the saver that refers to them. The pid 77 gives the
    // names ending in 77-1, and the interval is 60000 ms.
    QTemporaryDir dir;
    RecoveryWriter writer{dir.path(), 77};
    test::ManualAutosaveClock clock;
    AutoSaver saver{writer, clock, 60000};
    QByteArray document;
    bool modified = false;
    int snapshots = 0;
};

TEST_F(AutosaveTest, ACopyFollowsWithinTheIntervalOfTheFirstChangeItLacks)
{
    edit("one");
    // One millisecond short of the interval: no snapshot is taken and no file is written.
    clock.advance(59999);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(snapshots, 0);
    // Typing goes on: the interval still runs from the first change.
    edit("one two");
    clock.advance(1);
    EXPECT_EQ(copy(), "one two");
    // Besides the copy and its info, a .lock file sits in the folder.
    EXPECT_EQ(files(), QStringList({"orvanel-77-1.QVF", "orvanel-77-1.info", "orvanel-77-1.lock"}));

    // The next change starts a new interval; a notice without a change writes nothing again.
    EXPECT_FALSE(clock.pending());
    saver.changed();
    clock.advance(60000);
    // The saver still takes a snapshot, but its bytes equal the last copy, so the writer does no
    // second write.
    EXPECT_EQ(snapshots, 2);
    EXPECT_EQ(writer.writesDone(), 1);
    edit("one two three");
    clock.advance(60000);
    EXPECT_EQ(copy(), "one two three");
    EXPECT_EQ(writer.writesDone(), 2);
}

TEST_F(AutosaveTest, DiscardRemovesTheCopyAndWhatWasDue)
{
    edit("saved soon");
    clock.advance(60000);
    ASSERT_EQ(copy(), "saved soon");
    edit("more");
    saver.discard(); // saved: the pending copy is not written either
    EXPECT_FALSE(clock.pending());
    clock.advance(60000);
    // The copy and its info are gone, and only the lock remains.
    EXPECT_EQ(files(), QStringList({"orvanel-77-1.lock"}));

    // Undone back to the saved state before the interval is up: no copy is left.
    edit("changed again");
    clock.advance(60000);
    ASSERT_EQ(copy(), "changed again");
    // A notice arrives while the document is unmodified, so when the interval is up the existing
    // copy is removed.
    saver.changed();
    modified = false;
    clock.advance(60000);
    EXPECT_EQ(files(), QStringList({"orvanel-77-1.lock"}));
}

TEST_F(AutosaveTest, AFailedWriteKeepsThePreviousCopyAndIsTriedAgain)
{
    edit("first copy");
    clock.advance(60000);
    ASSERT_EQ(copy(), "first copy");
    {
        // While this limit is in scope, no file can grow past 16 bytes, so the 4096-byte copy
        // fails to write.
        const test::FileSizeLimit limit(16);
        edit(QByteArray(4096, 'x'));
        clock.advance(60000);
        writer.waitUntilIdle();
    }
    EXPECT_TRUE(writer.lastError().startsWith("Cannot write file"))
        << writer.lastError().toStdString();
    // The failed write left the earlier copy in place.
    EXPECT_EQ(copy(), "first copy");
    // Nothing changed since, but the copy is still due.
    saver.changed();
    clock.advance(60000);
    // The retry succeeds once the limit is gone, and the success clears the error.
    EXPECT_EQ(copy(), QByteArray(4096, 'x'));
    EXPECT_TRUE(writer.lastError().isEmpty());
}
