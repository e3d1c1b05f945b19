#include "surface/history.h"

#include <algorithm>

namespace orv {

namespace {

// Clears the flag on every way out of an undo or redo.
struct ApplyingScope
{
    bool& flag;
    explicit ApplyingScope(bool& f) : flag(f) { flag = true; }
    ~ApplyingScope() { flag = false; }
};

} // namespace

DocumentHistory::DocumentHistory(QObject* parent) : QObject(parent) {}

DocumentHistory::~DocumentHistory() = default;

const HistoryStep* DocumentHistory::step(int i) const
{
    return i >= 0 && i < count() ? m_steps[size_t(i)].get() : nullptr;
}

QString DocumentHistory::undoText() const
{
    return canUndo() ? m_steps[size_t(m_index - 1)]->text() : QString();
}

QString DocumentHistory::redoText() const
{
    return canRedo() ? m_steps[size_t(m_index)]->text() : QString();
}

void DocumentHistory::push(std::unique_ptr<HistoryStep> step)
{
    if (!step || m_applying)
        return;
    const bool wasClean = isClean();
    // The steps that were undone can no longer be redone; a saved state among them is gone.
    m_steps.erase(m_steps.begin() + m_index, m_steps.end());
    if (m_clean > m_index)
        m_clean = -1;
    if (m_index > 0 && !wasClean && m_steps[size_t(m_index - 1)]->mergeWith(*step)) {
        emitChanges(wasClean);
        return;
    }
    m_steps.push_back(std::move(step));
    ++m_index;
    dropOldest();
    emitChanges(wasClean);
}

void DocumentHistory::undo()
{
    if (!canUndo())
        return;
    const bool wasClean = isClean();
    {
        ApplyingScope scope(m_applying);
        m_steps[size_t(m_index - 1)]->undo();
    }
    --m_index;
    emitChanges(wasClean);
}

void DocumentHistory::redo()
{
    if (!canRedo())
        return;
    const bool wasClean = isClean();
    {
        ApplyingScope scope(m_applying);
        m_steps[size_t(m_index)]->redo();
    }
    ++m_index;
    emitChanges(wasClean);
}

void DocumentHistory::applyOutside(const std::function<void()>& apply)
{
    ApplyingScope scope(m_applying);
    apply();
}

void DocumentHistory::setClean()
{
    const bool wasClean = isClean();
    m_clean = m_index;
    emitChanges(wasClean);
}

void DocumentHistory::setNoCleanState()
{
    const bool wasClean = isClean();
    m_clean = -1;
    emitChanges(wasClean);
}

void DocumentHistory::clear()
{
    const bool wasClean = isClean();
    m_steps.clear();
    m_index = 0;
    m_clean = 0;
    emitChanges(wasClean);
}

void DocumentHistory::setLimits(int maximumSteps, qint64 budgetBytes)
{
    m_maximumSteps = std::max(1, maximumSteps);
    m_budget = std::max<qint64>(0, budgetBytes);
    const bool wasClean = isClean();
    dropOldest();
    emitChanges(wasClean);
}

qint64 DocumentHistory::keptBytes() const
{
    qint64 bytes = 0;
    for (const auto& s : m_steps)
        bytes += s->cost();
    return bytes;
}

// Only steps that were done are dropped, oldest first; the newest step always stays.
void DocumentHistory::dropOldest()
{
    qint64 bytes = keptBytes();
    while (m_index > 1 && (count() > m_maximumSteps || bytes > m_budget)) {
        bytes -= m_steps.front()->cost();
        m_steps.erase(m_steps.begin());
        --m_index;
        // The saved state was the document before the dropped step: no step leads back to it.
        m_clean = m_clean > 0 ? m_clean - 1 : -1;
    }
}

void DocumentHistory::emitChanges(bool wasClean)
{
    emit changed();
    if (wasClean != isClean())
        emit cleanChanged(isClean());
}

} // namespace orv
