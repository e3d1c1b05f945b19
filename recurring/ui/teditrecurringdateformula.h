#pragma once
// The formula editor: one event's text and the formula saying when it recurs, as a day of the
// month, a set of weekdays or the nth weekday of a month.
#include "recurring/formulaform.h"
#include "recurring/ui/dialogservices.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orv {

class TEditRecurringDateFormula : public QDialog
{
    Q_OBJECT
public:
    explicit TEditRecurringDateFormula(const RecurringDialogServices& services = {},
                                       QWidget* parent = nullptr);

    // The event text and the formula the dialog starts from; the controls take the formula
    // when the dialog is first shown (Activate).
    void SetEventText(const QString& text);
    QString EventText() const;
    void SetFormulaCode(const QString& code) { m_formula = code; }
    // After OK: the formula built from the controls.
    QString FormulaCode() const { return m_formula; }

    // The first activation: focus to the event text, controls set from the formula.
    void Activate();
    // "&Ok": builds the formula; closes with OK only when it is valid, else tells why.
    void OkClicked();

    // The controls' values as the form logic sees them, and back.
    FormulaForm Form() const;
    void SetForm(const FormulaForm& form);

    QLineEdit* Event() const { return m_event; }
    QRadioButton* DayOfMonthRadio() const { return m_rbDayOfMonth; }
    QRadioButton* DayOfWeekRadio() const { return m_rbDayOfWeek; }
    QRadioButton* SpecialRadio() const { return m_rbSpecial; }
    QSpinBox* DayOfMonthDay() const { return m_day; }
    QComboBox* DayOfMonthMonth() const { return m_dayMonth; }
    // Sunday first.
    QCheckBox* DayBox(int weekday0) const { return m_days[size_t(weekday0)]; }
    QCheckBox* AllDaysCheck() const { return m_allDays; }
    QComboBox* SpecialOccurrance() const { return m_occurrence; }
    QComboBox* SpecialDayOfWeek() const { return m_specialDay; }
    QComboBox* SpecialMonth() const { return m_specialMonth; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enableGroups();

    RecurringDialogServices m_services;
    QString m_formula = QStringLiteral("@");
    bool m_activated = false;
    QLineEdit* m_event;
    QRadioButton* m_rbDayOfMonth;
    QRadioButton* m_rbDayOfWeek;
    QRadioButton* m_rbSpecial;
    QSpinBox* m_day;
    QComboBox* m_dayMonth;
    std::array<QCheckBox*, 7> m_days{};
    QCheckBox* m_allDays;
    QComboBox* m_occurrence;
    QComboBox* m_specialDay;
    QComboBox* m_specialMonth;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace orv
