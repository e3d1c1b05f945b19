/*
 * A dialog listing events to import, one row each, with every row selected the first time it is
 * shown. Each row stores the index of its event in m_days, so SelectedEvents returns the stored
 * events themselves rather than anything read back from the row text.
 */
#include "events/ui/importevents.h"

#include <QLocale>

namespace orv {

TImportEvents::TImportEvents(const QList<EventDay>& days, const RecurringDialogServices& services,
                             QWidget* parent)
    : RecurringPickDialog(QStringLiteral("Import Events"), services, parent), m_days(days)
{
    setObjectName(QStringLiteral("TImportEvents"));
    List()->setObjectName(QStringLiteral("Events"));
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        auto* item = new QListWidgetItem(LineText(m_days[i]), List());
        item->setData(Qt::UserRole, int(i));
    }
    resize(480, 420);
}

QString TImportEvents::LineText(const EventDay& day)
{
    // The C locale keeps day names the same in every language, as in "Mon 3".
    const QString date = QLocale::c().toString(day.date, QStringLiteral("ddd d"));
    return date + QStringLiteral(":  ") + EventCellText(day);
}

void TImportEvents::Activate()
{
    // Only the first showing selects everything; later showings keep the user's choice.
    if (m_activated)
        return;
    m_activated = true;
    List()->SetAllSelected(true);
}

QList<EventDay> TImportEvents::SelectedEvents() const
{
    QList<EventDay> days;
    for (int row = 0; row < List()->count(); ++row) {
        const QListWidgetItem* item = List()->item(row);
        if (item->isSelected())
            days << m_days.value(item->data(Qt::UserRole).toInt());
    }
    return days;
}

void TImportEvents::showEvent(QShowEvent* event)
{
    RecurringPickDialog::showEvent(event);
    Activate();
}

} // namespace orv
