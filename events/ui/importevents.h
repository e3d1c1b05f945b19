#pragma once
// "Import Events": the events of the chosen iCalendar files in the page's month, one line a
// day with a tick each, as the recurring dates' selection dialog shows its lines. Every line
// is ticked when the dialog is first shown; "&Ok" with none ticked beeps.
#include "events/icsreader.h"
#include "recurring/ui/pickdialogs.h"

namespace orv {

class TImportEvents : public RecurringPickDialog
{
    Q_OBJECT
public:
    explicit TImportEvents(const QList<EventDay>& days,
                           const RecurringDialogServices& services = {}, QWidget* parent = nullptr);
    // The first activation: every line ticked.
    void Activate();
    // The ticked days, in list order.
    QList<EventDay> SelectedEvents() const;
    // How a day shows in the list: "Tue 12  09:30 Team meeting".
    static QString LineText(const EventDay& day);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<EventDay> m_days;
    bool m_activated = false;
};

} // namespace orv
