#pragma once
// "Print &Months...": a range of months printed from the page's design, each month filled from
// the recurring dates (the lines the user ticks) as the fill command fills one month. The
// dialog chooses the range and the sources; its buttons preview, print or save the range as a
// PDF file. The page on screen is only read.
#include "monthrange/monthrange.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace orv {

class TCalendarPanel32;

class TPrintMonthsDialog : public QDialog
{
    Q_OBJECT
public:
    // `storeLines`: the recurring dates store's lines (empty: no store).
    TPrintMonthsDialog(const TCalendarPanel32& page, const QStringList& storeLines,
                       QWidget* parent = nullptr);

    MonthRange Range() const;
    void SetRange(int year, int month, int count);
    // The recurring lines ticked, when the recurring dates are used.
    QStringList ChosenLines() const;
    void SetUseRecurring(bool on);
    // Ticks or unticks the store line at `row`.
    void SetLineTicked(int row, bool on);
    QListWidget* Lines() const { return m_lines; }
    // The recurring lines chosen as a source (none when no line is chosen).
    QList<MonthNotes> RecurringSources() const;
    // The public holidays chosen as a source ("CC" or "CC-RR"; empty: none), and whether they
    // are named in the country's language.
    QString HolidayCode() const;
    void SetHolidays(const QString& code, bool localNames);
    bool LocalHolidayNames() const;
    // The chosen holidays as a source (none when none are chosen).
    QList<MonthNotes> HolidaySources() const;
    // The iCalendar files whose events fill the months.
    QStringList EventFiles() const;
    void SetEventFiles(const QStringList& files);
    // Asks for .ics files to add (the file dialog; replaceable by tests).
    std::function<QStringList()> AskEventFiles;

    QPushButton* PreviewButton() const { return m_preview; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* PdfButton() const { return m_pdf; }

private:
    QStringList m_storeLines;
    QDateEdit* m_first = nullptr;
    QSpinBox* m_count = nullptr;
    QCheckBox* m_useRecurring = nullptr;
    QListWidget* m_lines = nullptr;
    QListWidget* m_events = nullptr;
    QComboBox* m_holidays = nullptr;
    QCheckBox* m_localNames = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_pdf = nullptr;
};

} // namespace orv
