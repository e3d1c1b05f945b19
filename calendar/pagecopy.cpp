/*
 * Prepares a separate page for printing by reading the user's page's document bytes into a new
 * page whose objects m_owner owns. The constructor refuses a copy whose object count differs from
 * the source's. It also remembers the copied date, notes and user title. ShowMonth switches the
 * copy to another month, restoring those notes and that title only for the copied month.
 */
#include "calendar/pagecopy.h"

#include "calendar/calrules.h"
#include "print/basereport.h"

#include <QBuffer>
#include <algorithm>

namespace orv {

PageCopy::PageCopy(const TCalendarPanel32& page)
    : m_page(std::make_unique<TCalendarPanel32>(&m_owner))
{
    QByteArray bytes = page.DocumentCopy();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    m_page->Printing = true;
    const QString error = m_page->ReadDocument(&in, &m_owner);
    m_page->HookAllObjects();
    if (!error.isEmpty() || m_page->Objects().size() != page.Objects().size())
        throw EReportError(
            QStringLiteral("The page could not be prepared for printing: %1")
                .arg(error.isEmpty() ? QStringLiteral("an object could not be copied") : error)
                .toStdString());
    m_day = m_page->MainCalDay();
    m_month = m_page->MainCalMonth();
    m_year = m_page->MainCalYear();
    for (int i = 1; i <= 42; ++i)
        m_notes[size_t(i - 1)] = m_page->CellRtf(i);
    m_userTitle = m_page->UserTitle();
}

PageCopy::~PageCopy()
{
    // The objects go before the page they lie on.
    m_page->DeleteAllObjects();
    m_page.reset();
}

void PageCopy::ShowMonth(int year, int month)
{
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    m_page->ClearAllCells();
    // The day is kept where the month has it: a copied 31st shown in February 2025 gives min(31,
    // 28) = 28.
    m_page->StoreDate(std::min(m_day, DaysInMonth(year, month)), month, year);
    // The notes lie in the cells of the copied month's layout, which the date above gives
    // back for the copied month.
    const bool own = year == m_year && month == m_month;
    if (own)
        for (int i = 1; i <= 42; ++i)
            m_page->SetCellRtf(i, m_notes[size_t(i - 1)]);
    m_page->SetUserTitle(own ? m_userTitle : QString());
    m_page->Relayout(false);
}

int PageCopy::MonthsAfterOwn() const
{
    // Example: a page copied in March 2024 and showing January 2025 gives (2025 − 2024) × 12 + (1
    // − 3) = 10.
    return (m_page->MainCalYear() - m_year) * 12 + (m_page->MainCalMonth() - m_month);
}

} // namespace orv
