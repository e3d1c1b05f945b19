#pragma once
// Autosave: while a document is modified, a copy of it goes to its recovery slot at most one
// interval (a minute) after the first change the copy does not hold yet.
//
// The owner reports every change of the document (changed()) and every moment its changes are
// dealt with otherwise (discard(): saved, reverted, replaced, closed). When the interval is up
// the saver asks whether the document is still modified; if so it takes a snapshot (the bytes
// of the document, taken on the caller's thread and quickly: no layout, no repaint) and hands
// it to a writer thread, which writes it through the safe writer. Typing therefore never
// waits for the disk. A snapshot equal to the last one written is not written again.
//
// Writes and removals are done in the order they were asked for, so a removal after a save
// is never overtaken by an older write still on its way.
#include "recovery/recovery.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QTimer;

namespace orv {

// The time the saver goes by: one pending call. The real clock (SteadyAutosaveClock) runs a
// QTimer in the event loop; tests drive their own.
class AutosaveClock
{
public:
    virtual ~AutosaveClock() = default;
    // Calls `due` once, `ms` milliseconds from now, replacing a call still pending.
    virtual void callAfter(qint64 ms, std::function<void()> due) = 0;
    virtual void cancel() = 0;
};

class SteadyAutosaveClock : public AutosaveClock
{
public:
    SteadyAutosaveClock();
    ~SteadyAutosaveClock() override;
    void callAfter(qint64 ms, std::function<void()> due) override;
    void cancel() override;

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_due;
};

// What a snapshot of the document holds.
struct AutosaveSnapshot
{
    QByteArray document;
    RecoveryInfo info;
};

// Writes and removes the files of one recovery slot on a thread of its own, one job after the
// other. The slot (and its lock file) and the thread come with the first job.
class RecoveryWriter
{
public:
    RecoveryWriter(QString folder, qint64 pid);
    // Finishes the jobs asked for, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    void write(AutosaveSnapshot snapshot);
    void remove();
    // Runs `job` on the writer thread after the jobs asked for before it; it gets the slot.
    void post(std::function<void(RecoverySlot& slot)> job);
    // Blocks until every job asked for so far is done.
    void waitUntilIdle();
    // The failure of the last write (empty when it succeeded), and how many writes succeeded.
    QString lastError() const;
    int writesDone() const;

private:
    void run();

    const QString m_folder;
    const qint64 m_pid;
    std::unique_ptr<RecoverySlot> m_slot; // the writer thread's
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void(RecoverySlot&)>> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    QString m_lastError;
    int m_writesDone = 0;
    std::thread m_thread;
};

class AutoSaver
{
public:
    static constexpr qint64 kDefaultIntervalMs = 60 * 1000;

    AutoSaver(RecoveryWriter& writer, AutosaveClock& clock, qint64 intervalMs = kDefaultIntervalMs);
    ~AutoSaver();
    AutoSaver(const AutoSaver&) = delete;
    AutoSaver& operator=(const AutoSaver&) = delete;

    // Whether the document holds changes that are not saved.
    std::function<bool()> IsModified;
    // The document's bytes and side file now; nullopt when it cannot be written at the moment
    // (the saver tries again at the next change).
    std::function<std::optional<AutosaveSnapshot>()> TakeSnapshot;

    // The document changed (any change, a repeated notice too).
    void changed();
    // The document's changes were saved, dropped or the document replaced: the copy goes.
    void discard();
    // Takes the snapshot now when the document is modified (as when the interval is up).
    void saveNow();
    // Whether a copy is due (the interval is running).
    bool pending() const { return m_pending; }
    qint64 intervalMs() const { return m_intervalMs; }

private:
    void due();

    RecoveryWriter& m_writer;
    AutosaveClock& m_clock;
    qint64 m_intervalMs;
    bool m_pending = false;
    // The bytes of the last copy handed to the writer (none after a removal).
    std::optional<QByteArray> m_written;
};

} // namespace orv
