// The document session without a window: New, Open, Save, Save As, revert and recovery on a
// bare page, the failures that must lose nothing, and one notice per change.
#include "shell/documentsession.h"

#include "calendar/calpanel32.h"
#include "calendar/pagechange.h"
#include "recovery/recovery.h"
#include "surface/history.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/manualclock.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

QByteArray noteRtf(const QByteArray& text)
{
    return "{\\rtf1\\ansi " + text + "}";
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A page and its session; the spies count the session's notices.
struct Session
{
    Session(const QString& folder)
        : session(page, QDir(folder).filePath(QStringLiteral("QV.ini")),
                  QDir(folder).filePath(QStringLiteral("recovery")))
    {
        auto manual = std::make_unique<test::ManualAutosaveClock>();
        clock = manual.get();
        session.useAutosaveClock(std::move(manual));
    }
    // Each spy's count since the last call, in the order fileName, modified, recentFiles,
    // failed.
    std::array<qsizetype, 4> notices()
    {
        std::array<qsizetype, 4> counts{named.count(), modified.count(), recent.count(),
                                        failed.count()};
        for (QSignalSpy* spy : {&named, &modified, &recent, &failed})
            spy->clear();
        return counts;
    }
    // A note typed into the cell, as one step of the history.
    void type(int cell, const QByteArray& text)
    {
        PageChange change(page, QStringLiteral("Cell Text"));
        change.cells({cell});
        page.SetCellRtf(cell, noteRtf(text));
        change.commit();
    }
    bool holds(int cell, const QByteArray& text) const { return page.CellRtf(cell).contains(text); }

    TCalendarPanel32 page;
    DocumentSession session;
    test::ManualAutosaveClock* clock = nullptr;
    QSignalSpy named{&session, &DocumentSession::fileNameChanged};
    QSignalSpy modified{&session, &DocumentSession::modifiedChanged};
    QSignalSpy recent{&session, &DocumentSession::recentFilesChanged};
    QSignalSpy failed{&session, &DocumentSession::failed};
};

using Notices = std::array<qsizetype, 4>;

class DocumentSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        s = std::make_unique<Session>(dir.path());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A new document with a note on cell 5, saved as `name`, then changed on cell 9.
    QString savedThenChanged(const QString& name)
    {
        s->session.newDocument();
        s->type(5, "saved note");
        EXPECT_TRUE(s->session.saveAs(path(name)));
        s->type(9, "unsaved");
        s->notices();
        return path(name);
    }

    QTemporaryDir dir;
    std::unique_ptr<Session> s;
};

} // namespace

TEST_F(DocumentSessionTest, NewSaveAsOpenAndRevertAnnounceEachChangeOnce)
{
    DocumentSession& session = s->session;
    session.newDocument();
    EXPECT_TRUE(s->page.Visible());
    EXPECT_TRUE(session.fileName().isEmpty());
    EXPECT_FALSE(session.isModified());

    s->type(5, "first");
    EXPECT_TRUE(session.isModified());
    s->type(6, "second"); // still modified: no second notice
    EXPECT_EQ(s->notices(), (Notices{0, 1, 0, 0}));

    const QString file = path(QStringLiteral("Dec1997.QVF"));
    ASSERT_TRUE(session.saveAs(file));
    EXPECT_EQ(s->notices(), (Notices{1, 1, 1, 0}));
    EXPECT_EQ(session.fileName(), file);
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(session.recentFiles(), QStringList{file});
    EXPECT_EQ(DocumentSession(s->page, path(QStringLiteral("QV.ini")), path("other")).recentFiles(),
              QStringList{file})
        << "the recent files are kept in the settings file";

    // The open cell editor's typing counts as a change until the editor says it is stored.
    session.setEditorNote(7, [] { return noteRtf("typing"); });
    EXPECT_TRUE(session.isModified());
    session.setEditorNote(0);
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(s->notices(), (Notices{0, 2, 0, 0}));

    session.newDocument();
    EXPECT_TRUE(session.fileName().isEmpty());
    EXPECT_FALSE(s->holds(5, "first"));
    EXPECT_EQ(s->notices(), (Notices{1, 0, 0, 0}));

    ASSERT_TRUE(session.open(file));
    EXPECT_EQ(s->notices(), (Notices{1, 0, 0, 0})) << "already at the top of the recent files";
    EXPECT_EQ(session.fileName(), file);
    EXPECT_FALSE(session.isModified());
    EXPECT_TRUE(s->holds(5, "first"));
    EXPECT_TRUE(s->holds(6, "second"));
    EXPECT_EQ(s->page.History().count(), 0) << "the history goes with the document it was made on";

    // Revert drops the changes and reads the file again.
    s->type(5, "changed");
    s->notices();
    ASSERT_TRUE(session.revert());
    EXPECT_EQ(s->notices(), (Notices{0, 1, 0, 0}));
    EXPECT_TRUE(s->holds(5, "first"));
    EXPECT_FALSE(session.isModified());
}

// A file that cannot be read is reported once and leaves the document, its name, its
// modified state and the recent files as they were.
TEST_F(DocumentSessionTest, ADamagedFileIsReportedAndTheDocumentStays)
{
    const QString good = savedThenChanged(QStringLiteral("good.QVF"));
    const QString garbage = path(QStringLiteral("garbage.QVF"));
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("not a calendar at all");
    g.close();
    const QString half = path(QStringLiteral("half.QVF"));
    QFile h(half);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(readAll(good).left(200));
    h.close();
    const QString folder = path(QStringLiteral("folder.QVF"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = path(QStringLiteral("missing.QVF"));

    for (const QString& bad : {garbage, half, folder, missing}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(s->session.open(bad));
        ASSERT_EQ(s->failed.count(), 1);
        const QString message = s->failed.first().first().toString();
        EXPECT_TRUE(message.contains(bad)) << message.toStdString();
        EXPECT_TRUE(message.contains(bad == missing ? QStringLiteral("no longer exists")
                                                    : QStringLiteral("Unable to open")))
            << message.toStdString();
        EXPECT_EQ(s->notices(), (Notices{0, 0, 0, 1}));
        EXPECT_EQ(s->session.fileName(), good);
        EXPECT_TRUE(s->session.isModified());
        EXPECT_TRUE(s->holds(5, "saved note"));
        EXPECT_TRUE(s->holds(9, "unsaved"));
        EXPECT_EQ(s->session.recentFiles(), QStringList{good});
    }
}

// A write that fails (a full disk, a folder that does not exist) is reported once; the previous
// file stays intact and the document keeps its name and its changes.
TEST_F(DocumentSessionTest, AFailedSaveKeepsTheOldFileAndTheChanges)
{
    const QString file = savedThenChanged(QStringLiteral("good.QVF"));
    const QByteArray before = readAll(file);
    s->type(10, QByteArray(4000, 'x')); // the document outgrows the disk's room below

    const QString nowhere = path(QStringLiteral("no such folder/new.QVF"));
    const struct
    {
        const char* name;
        std::function<bool(DocumentSession&)> save;
        QString target;
    } cases[] = {
        {"full disk",
         [](DocumentSession& session) {
             test::FileSizeLimit full(1024);
             return session.save();
         },
         file},
        {"missing folder", [&](DocumentSession& session) { return session.saveAs(nowhere); },
         nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.save(s->session));
        ASSERT_EQ(s->failed.count(), 1);
        const QString message = s->failed.first().first().toString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to save ") + c.target))
            << message.toStdString();
        EXPECT_EQ(s->notices(), (Notices{0, 0, 0, 1}));
        EXPECT_EQ(s->session.fileName(), file);
        EXPECT_TRUE(s->session.isModified());
        EXPECT_EQ(readAll(file), before);
        EXPECT_FALSE(QFile::exists(nowhere));
        EXPECT_EQ(s->session.recentFiles(), QStringList{file});
    }
    // With room again the same save goes through.
    EXPECT_TRUE(s->session.save());
    EXPECT_FALSE(s->session.isModified());
    EXPECT_NE(readAll(file), before);
}

// Unsaved work, the editor's note included, is copied within the interval; a session started
// after a crash recovers it as a modified document under its own name, and takes the copy over.
TEST_F(DocumentSessionTest, AnAutosaveCopyIsRecoveredAfterACrash)
{
    const QString file = savedThenChanged(QStringLiteral("Dec.QVF"));
    const QByteArray saved = readAll(file);
    s->session.setEditorNote(11, [] { return noteRtf("half typed"); });
    s->clock->advance(AutoSaver::kDefaultIntervalMs - 1);
    s->session.recoveryWriter().waitUntilIdle();
    const QString folder = path(QStringLiteral("recovery"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).filter(".QVF").isEmpty());
    s->clock->advance(1);
    s->session.recoveryWriter().waitUntilIdle();
    s.reset(); // a crash: the copy stays
    EXPECT_EQ(readAll(file), saved) << "the user's own file is not touched";

    s = std::make_unique<Session>(dir.path());
    const QList<RecoveryEntry> entries = RecoveryFolder(folder).scan();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().info.documentPath, file);
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(RecoveryFolder::readDocument(entries.first(), &bytes, &error))
        << error.toStdString();

    // Bytes that are no document leave the page as it is.
    s->session.newDocument();
    s->type(3, "current");
    s->notices();
    EXPECT_FALSE(s->session.recover(entries.first(), "not a calendar", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(s->holds(3, "current"));
    EXPECT_EQ(s->notices(), (Notices{0, 0, 0, 0}));

    ASSERT_TRUE(s->session.recover(entries.first(), bytes, &error));
    EXPECT_EQ(s->notices(), (Notices{1, 0, 0, 0}));
    EXPECT_EQ(s->session.fileName(), file);
    EXPECT_TRUE(s->session.isModified());
    EXPECT_TRUE(s->page.Visible());
    EXPECT_TRUE(s->holds(5, "saved note"));
    EXPECT_TRUE(s->holds(9, "unsaved"));
    EXPECT_TRUE(s->holds(11, "half typed"));
    EXPECT_FALSE(s->holds(3, "current"));
    // The copy now lives in this session's slot; the crashed one's is gone.
    s->session.recoveryWriter().waitUntilIdle();
    EXPECT_TRUE(RecoveryFolder(folder).scan().isEmpty());
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.QVF")}, QDir::Files).size(), 1);

    // Saving writes it back where it belongs and the copy goes.
    ASSERT_TRUE(s->session.save());
    s->session.recoveryWriter().waitUntilIdle();
    EXPECT_TRUE(readAll(file).contains("half typed"));
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.QVF")}, QDir::Files).isEmpty());
}
