#pragma once
// The recurring dates editor: the store's entries in a sorted list, edited in memory and
// written back to the store only by "Ok".
#include "recurring/entrylist.h"
#include "recurring/ui/dialogservices.h"

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;

namespace orv {

class RecurringListBox;
class TEditRecurringDateFormula;
class TGetHolidays;

class TEditRecurringDates : public QDialog
{
    Q_OBJECT
public:
    // `lines` are the store's lines (empty when there is no store yet); "Ok" writes the list
    // to `storePath`.
    TEditRecurringDates(const QString& storePath, const QStringList& lines,
                        const RecurringDialogServices& services = {}, QWidget* parent = nullptr);

    const RecurringEntryList& Entries() const { return m_entries; }
    RecurringListBox* List() const { return m_list; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* HolidaysButton() const { return m_holidays; }
    QPushButton* CancelButton() const { return m_cancel; }

    void EditClicked();
    void NewClicked();
    void DeleteClicked();
    void HolidaysClicked();
    // Writes the store; the dialog stays open (and says why) when it cannot be written.
    void OkClicked();

    // The nested dialogs run modally through these; tests answer them without a window.
    std::function<bool(TEditRecurringDateFormula& dialog)> RunFormulaEditor;
    std::function<bool(TGetHolidays& dialog)> RunHolidayPicker;

private:
    void showList();
    void setButtons();
    // The formula editor on an event text and formula; the new line when it ends with OK.
    std::optional<QString> editFormula(const QString& caption, const QString& text,
                                       const QString& formula);

    QString m_storePath;
    RecurringDialogServices m_services;
    RecurringEntryList m_entries;
    RecurringListBox* m_list;
    QPushButton* m_ok;
    QPushButton* m_edit;
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_holidays;
    QPushButton* m_cancel;
};

} // namespace orv
