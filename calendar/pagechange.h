#pragma once
// A change of a calendar page: its objects (see surface/change.h), and also its settings and
// the notes of its cells.
//
//     PageChange change(page, QStringLiteral("Properties"));
//     change.settings();          // everything a style sheet holds, the date, the title...
//     change.allCells();          // the notes, when the command may clear them
//     ...change the page through its setters...
//     change.commit();
#include "surface/change.h"

#include <QList>

namespace orv {

class TCalendarPanel32;

class PageChange : public DocumentChange
{
public:
    PageChange(TCalendarPanel32& page, const QString& text);

    // Records the page's settings: everything a style sheet holds, the date, the week start,
    // the planner start time and the user title.
    void settings();
    // Records the notes of these cells (1..42).
    void cells(const QList<int>& cells);
    void allCells();

private:
    TCalendarPanel32& m_page;
};

} // namespace orv
