/*
 * Records a calendar page before and after an edit so the edit can be undone and redone.
 * settings() and cells() add parts to the DocumentChange base: SettingsPart keeps the page's
 * serialized settings, and CellsPart keeps the RTF notes of chosen cells. Each part takes its
 * before-snapshot when it is constructed, so these calls must come before the page is changed.
 * takeAfter captures the result, and restoreBefore or restoreAfter writes one snapshot back.
 */
#include "calendar/pagechange.h"

#include "calendar/calpanel32.h"

namespace orv {

namespace {

class SettingsPart : public ChangePart
{
public:
    explicit SettingsPart(TCalendarPanel32& page) : m_page(page), m_before(page.SettingsState()) {}
    void takeAfter() override { m_after = m_page.SettingsState(); }
    // Compares the serialized bytes, so a setting changed and then changed back counts as
    // unchanged.
    bool changed() const override { return m_after != m_before; }
    void restoreBefore() override { m_page.RestoreSettingsState(m_before); }
    void restoreAfter() override { m_page.RestoreSettingsState(m_after); }
    qint64 cost() const override { return m_before.size() + m_after.size(); }

private:
    TCalendarPanel32& m_page;
    QByteArray m_before;
    QByteArray m_after;
};

class CellsPart : public ChangePart
{
public:
    CellsPart(TCalendarPanel32& page, const QList<int>& cells) : m_page(page)
    {
        // Keeps only cell numbers 1..42, once each: cells {3, 3, 50} records cell 3 alone.
        // m_cells[k] stays the cell of m_before[k].
        for (int i : cells)
            if (i >= 1 && i <= 42 && !m_cells.contains(i)) {
                m_cells.append(i);
                m_before.append(page.CellRtf(i));
            }
    }
    void takeAfter() override
    {
        m_after.clear();
        for (int i : std::as_const(m_cells))
            m_after.append(m_page.CellRtf(i));
    }
    bool changed() const override { return m_after != m_before; }
    void restoreBefore() override { put(m_before); }
    void restoreAfter() override { put(m_after); }
    qint64 cost() const override
    {
        qint64 bytes = 0;
        for (const QByteArray& b : m_before)
            bytes += b.size();
        for (const QByteArray& b : m_after)
            bytes += b.size();
        return bytes;
    }

private:
    void put(const QList<QByteArray>& notes)
    {
        // Stops at the shorter list, so restoreAfter before any takeAfter writes nothing.
        for (qsizetype k = 0; k < m_cells.size() && k < notes.size(); ++k)
            m_page.SetCellRtf(m_cells[k], notes[k]);
    }

    TCalendarPanel32& m_page;
    QList<int> m_cells;
    QList<QByteArray> m_before;
    QList<QByteArray> m_after;
};

} // namespace

PageChange::PageChange(TCalendarPanel32& page, const QString& text)
    : DocumentChange(page, text), m_page(page)
{
}

void PageChange::settings()
{
    addPart(std::make_unique<SettingsPart>(m_page));
}

void PageChange::cells(const QList<int>& cells)
{
    addPart(std::make_unique<CellsPart>(m_page, cells));
}

void PageChange::allCells()
{
    QList<int> all;
    for (int i = 1; i <= 42; ++i)
        all.append(i);
    cells(all);
}

} // namespace orv
