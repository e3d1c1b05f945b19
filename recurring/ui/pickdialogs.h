#pragma once
// The two dialogs that pick lines from a check list: the holiday picker TGetHolidays and the
// selection dialog TSelectRecurringDates of the fill command. Both have the buttons "&Ok",
// "&All", "&None" and "&Cancel"; "&Ok" with nothing selected beeps and keeps the dialog open.
#include "recurring/ui/dialogservices.h"
#include "recurring/ui/recurringlist.h"

#include <QDialog>

class QPushButton;

namespace orv {

class RecurringPickDialog : public QDialog
{
    Q_OBJECT
public:
    RecurringListBox* List() const { return m_list; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* AllButton() const { return m_all; }
    QPushButton* NoneButton() const { return m_none; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The selected lines, in list order.
    QStringList SelectedLines() const { return m_list->SelectedLines(); }
    void OkClicked();

protected:
    RecurringPickDialog(const QString& caption, const RecurringDialogServices& services,
                        QWidget* parent);

private:
    RecurringDialogServices m_services;
    RecurringListBox* m_list;
    QPushButton* m_ok;
    QPushButton* m_all;
    QPushButton* m_none;
    QPushButton* m_cancel;
};

// "Holidays": the 26 predefined holidays, sorted, none selected at first.
class TGetHolidays : public RecurringPickDialog
{
    Q_OBJECT
public:
    explicit TGetHolidays(const RecurringDialogServices& services = {}, QWidget* parent = nullptr);
};

// "Select Recurring Dates To Use": the offer in the order given, every line selected when the
// dialog is first shown.
class TSelectRecurringDates : public RecurringPickDialog
{
    Q_OBJECT
public:
    explicit TSelectRecurringDates(const QStringList& offer,
                                   const RecurringDialogServices& services = {},
                                   QWidget* parent = nullptr);
    // The first activation: every line selected.
    void Activate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_activated = false;
};

} // namespace orv
