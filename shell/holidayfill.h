#pragma once
// "Fill Calendar with &Holidays...": the public holidays of a country or one of its regions in
// the page's month, named in English or in the country's language, each ticked to go into its
// day's cell. The choice of set is shared with "Print Months".
#include "recurring/evaluate.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QListWidget;

namespace orv {

// Fills a combo box with "None" and every holiday set and region; the item data are their
// codes ("", "DE", "DE-BY").
void AddHolidayChoices(QComboBox* combo);

class THolidayFillDialog : public QDialog
{
    Q_OBJECT
public:
    THolidayFillDialog(int year, int month, QWidget* parent = nullptr);

    void SetChoice(const QString& code, bool localNames);
    QString Code() const;
    bool LocalNames() const;
    QListWidget* Holidays() const { return m_list; }
    // The ticked holidays, in date order.
    QList<DayText> SelectedHolidays() const;

private:
    void refresh();

    int m_year;
    int m_month;
    QList<DayText> m_shown;
    QComboBox* m_sets = nullptr;
    QCheckBox* m_localNames = nullptr;
    QListWidget* m_list = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace orv
