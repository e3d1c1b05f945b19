#pragma once
// A scratch copy of a page for printing and exporting: the page's design, notes and objects
// read from its document bytes into a page of its own at zoom 1, marked as printing. Whatever
// is done to the copy (another month, its notes cleared) leaves the page the user edits as it
// is: its zoom, flags, notes, history and modified state.
#include "calendar/calpanel32.h"

#include <QByteArray>
#include <QObject>
#include <array>
#include <memory>

namespace orv {

class PageCopy
{
public:
    // Throws EReportError when the page's objects cannot all be read back (an object kind
    // that does not write itself completely): a sheet missing objects is never printed.
    explicit PageCopy(const TCalendarPanel32& page);
    ~PageCopy();
    PageCopy(const PageCopy&) = delete;
    PageCopy& operator=(const PageCopy&) = delete;

    TCalendarPanel32& page() { return *m_page; }
    const TCalendarPanel32& page() const { return *m_page; }

    // Shows any month: the copied month with the copied page's notes and user-defined title,
    // any other with empty cells and its own name as the title (both belong to the copied
    // month).
    void ShowMonth(int year, int month);
    // How many months the month shown lies after the copied page's own month.
    int MonthsAfterOwn() const;

private:
    QObject m_owner; // owns the copy's objects
    std::unique_ptr<TCalendarPanel32> m_page;
    int m_day = 1;
    int m_month = 1;
    int m_year = 2000;
    std::array<QByteArray, 42> m_notes;
    QString m_userTitle;
};

} // namespace orv
