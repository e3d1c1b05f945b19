#pragma once
// An autosave clock the test moves by hand: the pending call runs when advance() reaches it.
#include "recovery/autosave.h"

#include <utility>

namespace orv::test {

class ManualAutosaveClock : public AutosaveClock
{
public:
    void callAfter(qint64 ms, std::function<void()> due) override
    {
        m_at = m_now + ms;
        m_due = std::move(due);
    }
    void cancel() override { m_due = nullptr; }

    void advance(qint64 ms)
    {
        m_now += ms;
        if (m_due && m_now >= m_at)
            std::exchange(m_due, nullptr)();
    }
    bool pending() const { return bool(m_due); }

private:
    qint64 m_now = 0;
    qint64 m_at = 0;
    std::function<void()> m_due;
};

} // namespace orv::test
