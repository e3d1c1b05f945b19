#include "calendar/pagecopy.h"

#include "calendar/calrules.h"
#include "platform/basereport.h"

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
}

PageCopy::~PageCopy()
{
    // The objects go before the page they lie on.
    m_page->DeleteAllObjects();
    m_page.reset();
}

void PageCopy::ShowMonthAfter(int months)
{
    const int index = (m_month - 1) + std::max(1, months);
    const int year = m_year + index / 12;
    const int month = index % 12 + 1;
    m_page->ClearAllCells();
    m_page->StoreDate(std::min(m_day, DaysInMonth(year, month)), month, year);
    m_page->Relayout(false);
}

} // namespace orv
