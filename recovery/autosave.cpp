/*
 * Schedules and performs crash-recovery copies of a document. AutoSaver arms a clock on the first
 * unsaved change; when the clock fires it asks IsModified and TakeSnapshot and hands new bytes to
 * RecoveryWriter. The writer queues write and remove jobs under one mutex and runs them in order
 * on a single thread, which it starts with the first job. The last error and the write count are
 * shared with the caller's thread under the same mutex.
 */
#include "recovery/autosave.h"

#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

namespace orv {

// --- the real clock ------------------------------------------------------------------------

SteadyAutosaveClock::SteadyAutosaveClock() : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::CoarseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        // The callback is moved out before it runs, so it may call callAfter again without
        // replacing itself mid-call.
        if (auto due = std::exchange(m_due, nullptr))
            due();
    });
}

SteadyAutosaveClock::~SteadyAutosaveClock() = default;

void SteadyAutosaveClock::callAfter(qint64 ms, std::function<void()> due)
{
    m_due = std::move(due);
    // QTimer takes an int, so the delay is clamped; a negative delay fires at once.
    m_timer->start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
}

void SteadyAutosaveClock::cancel()
{
    m_timer->stop();
    m_due = nullptr;
}

// --- the writer thread ---------------------------------------------------------------------

RecoveryWriter::RecoveryWriter(QString folder, qint64 pid) : m_folder(std::move(folder)), m_pid(pid)
{
}

RecoveryWriter::~RecoveryWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // run() returns only once the queue is empty, so queued jobs finish before the join.
    if (m_thread.joinable())
        m_thread.join();
}

void RecoveryWriter::post(std::function<void(RecoverySlot& slot)> job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // Started under the mutex, so concurrent posts start only one thread.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

void RecoveryWriter::write(AutosaveSnapshot snapshot)
{
    post([this, snapshot = std::move(snapshot)](RecoverySlot& slot) {
        QString error;
        const bool written = slot.write(snapshot.document, snapshot.info, &error);
        const std::lock_guard lock(m_mutex);
        m_lastError = written ? QString() : error;
        if (written)
            ++m_writesDone;
    });
}

void RecoveryWriter::remove()
{
    {
        // Nothing was written yet: no slot to take.
        const std::lock_guard lock(m_mutex);
        // The thread exists once any job was posted, so its absence means no slot was ever made.
        if (!m_thread.joinable())
            return;
    }
    post([](RecoverySlot& slot) { slot.remove(); });
}

void RecoveryWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

QString RecoveryWriter::lastError() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastError;
}

int RecoveryWriter::writesDone() const
{
    const std::lock_guard lock(m_mutex);
    return m_writesDone;
}

void RecoveryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) // stopping, and every job done
            return;
        std::function<void(RecoverySlot&)> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        // Created on the writer thread outside the lock; only that thread touches m_slot.
        if (!m_slot)
            m_slot = std::make_unique<RecoverySlot>(m_folder, m_pid);
        job(*m_slot);
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

// --- the saver -----------------------------------------------------------------------------

AutoSaver::AutoSaver(RecoveryWriter& writer, AutosaveClock& clock, qint64 intervalMs)
    : m_writer(writer), m_clock(clock), m_intervalMs(intervalMs)
{
}

AutoSaver::~AutoSaver()
{
    m_clock.cancel();
}

void AutoSaver::changed()
{
    // The first change the copy does not hold starts the interval; later ones ride along, so
    // continuous typing is still copied once a minute.
    if (m_pending)
        return;
    m_pending = true;
    m_clock.callAfter(m_intervalMs, [this] { due(); });
}

void AutoSaver::discard()
{
    m_clock.cancel();
    m_pending = false;
    // Forgetting the last copy makes the next snapshot write even if its bytes are unchanged.
    m_written.reset();
    m_writer.remove();
}

void AutoSaver::saveNow()
{
    m_clock.cancel();
    due();
}

void AutoSaver::due()
{
    m_pending = false;
    // An unset IsModified counts as modified.
    if (IsModified && !IsModified()) {
        // Undone back to the saved state: nothing to recover.
        if (m_written) {
            m_written.reset();
            m_writer.remove();
        }
        return;
    }
    std::optional<AutosaveSnapshot> snapshot = TakeSnapshot ? TakeSnapshot() : std::nullopt;
    if (!snapshot)
        return;
    // The path and the bytes are joined with a NUL byte, so equal bytes under another path still
    // count as a new copy.
    const QByteArray key = snapshot->info.documentPath.toUtf8() + '\0' + snapshot->document;
    // A failed write is tried again even when nothing changed since.
    if (m_written == key && m_writer.lastError().isEmpty())
        return;
    m_written = key;
    m_writer.write(std::move(*snapshot));
}

} // namespace orv
