/*
 * Keeps store lines sorted without regard to case, with m_selected either a valid index or -1.
 * Each change keeps both rules: lines go to their sorted place, and the selection is reset or
 * shifted.
 */
#include "recurring/entrylist.h"

#include <algorithm>

namespace orv {

namespace {

bool lessNoCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

void RecurringEntryList::SetLines(const QStringList& lines)
{
    m_lines = lines;
    // stable_sort keeps lines that are equal without regard to case in their given order.
    std::stable_sort(m_lines.begin(), m_lines.end(), lessNoCase);
    m_selected = m_lines.isEmpty() ? -1 : 0;
}

void RecurringEntryList::Select(int index)
{
    m_selected = index >= 0 && index < Count() ? index : -1;
}

QString RecurringEntryList::SelectedLine() const
{
    return m_selected >= 0 ? m_lines[m_selected] : QString();
}

int RecurringEntryList::Insert(const QString& line)
{
    // upper_bound puts the line after any equal ones: in ["a", "c"], "B" goes to index 1.
    const auto at = std::upper_bound(m_lines.begin(), m_lines.end(), line, lessNoCase);
    const int index = int(at - m_lines.begin());
    m_lines.insert(index, line);
    m_selected = index;
    return index;
}

int RecurringEntryList::ReplaceSelected(const QString& line)
{
    // Removing first means the sorted place is found in the list without the old line.
    if (m_selected >= 0)
        m_lines.removeAt(m_selected);
    return Insert(line);
}

void RecurringEntryList::RemoveSelected()
{
    if (m_selected < 0)
        return;
    m_lines.removeAt(m_selected);
    m_selected = m_lines.isEmpty() ? -1 : 0;
}

bool RecurringEntryList::Contains(const QString& line) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const QString& held) {
        return held.compare(line, Qt::CaseInsensitive) == 0;
    });
}

int RecurringEntryList::AddMissing(const QStringList& lines)
{
    // The selected entry stays selected where the new lines push it.
    int selected = m_selected;
    int added = 0;
    for (const QString& line : lines) {
        if (Contains(line))
            continue;
        const int at = Insert(line);
        // Each Insert moves m_selected, so the earlier selection is tracked here: with 2 selected,
        // an insert at 0 makes it 3. Contains sees lines added earlier in this loop, so a line
        // repeated in the input is added once.
        if (selected >= at)
            ++selected;
        ++added;
    }
    m_selected = selected;
    if (m_selected < 0 && !m_lines.isEmpty())
        m_selected = 0;
    return added;
}

} // namespace orv
