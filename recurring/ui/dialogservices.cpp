/*
 * Each service calls the function the shell set, if any. Otherwise info shows a modal Information
 * box over parent, beep uses QApplication::beep, and place leaves the dialog where it is.
 */
#include "recurring/ui/dialogservices.h"

#include <QApplication>
#include <QMessageBox>

namespace orv {

void RecurringDialogServices::info(QWidget* parent, const QString& text) const
{
    if (ShowInfo) {
        ShowInfo(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void RecurringDialogServices::beep() const
{
    if (Beep)
        Beep();
    else
        QApplication::beep();
}

void RecurringDialogServices::place(QWidget* dialog) const
{
    if (CenterForm)
        CenterForm(dialog);
}

} // namespace orv
