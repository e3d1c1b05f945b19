#pragma once
// The list the recurring dates editor works on: store lines sorted by the whole line without
// regard to case (which orders them by their text), with one selected entry.
#include <QStringList>

namespace orv {

class RecurringEntryList
{
public:
    // Takes the lines of a store, sorted; the first becomes selected when there is one.
    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return m_lines; }
    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }

    // The selected entry, -1 for none.
    int Selected() const { return m_selected; }
    void Select(int index);
    QString SelectedLine() const;

    // Puts a line in its sorted place (after lines equal to it) and selects it.
    int Insert(const QString& line);
    // Replaces the selected line by another, which moves to its own sorted place.
    int ReplaceSelected(const QString& line);
    // Removes the selected line; the first line becomes selected.
    void RemoveSelected();
    // Whether the list holds the line, compared without regard to case.
    bool Contains(const QString& line) const;
    // Adds every line the list does not hold yet; afterwards the first line is selected when
    // nothing was. Returns how many were added.
    int AddMissing(const QStringList& lines);

private:
    QStringList m_lines;
    int m_selected = -1;
};

} // namespace orv
