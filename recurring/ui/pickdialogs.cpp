/*
 * Builds the shared check-list dialog and its two uses. RecurringPickDialog creates the list and
 * the four buttons, and OkClicked decides whether the dialog is accepted. The subclasses only name
 * the dialog and fill the list: TGetHolidays from BuiltInHolidays, and TSelectRecurringDates from
 * the lines it is given. TSelectRecurringDates also selects every line on its first show through
 * Activate.
 */
#include "recurring/ui/pickdialogs.h"

#include "recurring/holidays.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

RecurringPickDialog::RecurringPickDialog(const QString& caption,
                                         const RecurringDialogServices& services, QWidget* parent)
    : QDialog(parent), m_services(services)
{
    setWindowTitle(caption);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);
    m_list = new RecurringListBox(RecurringListBox::Style::CheckList);
    m_list->setObjectName(QStringLiteral("Holidays"));
    m_ok = new QPushButton(QStringLiteral("&Ok"));
    m_ok->setDefault(true);
    m_all = new QPushButton(QStringLiteral("&All"));
    m_none = new QPushButton(QStringLiteral("&None"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_all);
    buttons->addWidget(m_none);
    buttons->addWidget(m_cancel);
    // Setting the layout on the dialog reparents the list and the buttons, which were created
    // without a parent, to the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(420, 380);

    connect(m_ok, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(m_all, &QPushButton::clicked, this, [this] { m_list->SetAllSelected(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { m_list->SetAllSelected(false); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RecurringPickDialog::OkClicked()
{
    // With nothing selected the dialog beeps and stays open, so an accepted dialog always has at
    // least one selected line.
    if (!m_list->AnySelected()) {
        m_services.beep();
        return;
    }
    accept();
}

TGetHolidays::TGetHolidays(const RecurringDialogServices& services, QWidget* parent)
    : RecurringPickDialog(QStringLiteral("Holidays"), services, parent)
{
    setObjectName(QStringLiteral("TGetHolidays"));
    List()->SetLines(BuiltInHolidays());
}

TSelectRecurringDates::TSelectRecurringDates(const QStringList& offer,
                                             const RecurringDialogServices& services,
                                             QWidget* parent)
    : RecurringPickDialog(QStringLiteral("Select Recurring Dates To Use"), services, parent)
{
    setObjectName(QStringLiteral("TSelectRecurringDates"));
    // Replaces the list name "Holidays" that the base constructor set.
    List()->setObjectName(QStringLiteral("RecurringDates"));
    List()->SetLines(offer);
}

void TSelectRecurringDates::Activate()
{
    // Later shows keep whatever selection the user made.
    if (m_activated)
        return;
    m_activated = true;
    List()->SetAllSelected(true);
}

void TSelectRecurringDates::showEvent(QShowEvent* event)
{
    RecurringPickDialog::showEvent(event);
    Activate();
}

} // namespace orv
