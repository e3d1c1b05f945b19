/*
 * Builds the "Print Months" dialog and reads its choices back as inputs for printing a range. The
 * first-month editor and the count become a MonthRange, the ticked recurring store lines and the
 * chosen holiday set each become a list of MonthNotes sources, and the events list keeps full .ics
 * paths. Setters mirror the widgets so a caller can preset the dialog before running it. Nothing
 * here connects Preview, Print or Save as PDF; the dialog only exposes those buttons, and only
 * Close rejects it.
 */
#include "shell/printmonths.h"

#include "calendar/calpanel32.h"
#include "calendar/pdfexport.h"
#include "holidays/choice.h"
#include "recurring/formula.h"
#include "shell/holidayfill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orv {

TPrintMonthsDialog::TPrintMonthsDialog(const TCalendarPanel32& page, const QStringList& storeLines,
                                       QWidget* parent)
    : QDialog(parent), m_storeLines(storeLines)
{
    setWindowTitle(QStringLiteral("Print Months"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The first month opens on day 1 of the page's month; only month and year are shown, and Range
    // reads only those two.
    m_first = new QDateEdit(QDate(page.MainCalYear(), page.MainCalMonth(), 1), this);
    m_first->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    // The editor allows every month from January of year 1 to December 9999.
    m_first->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 1));
    m_first->setCalendarPopup(false);
    form->addRow(QStringLiteral("&First month:"), m_first);
    m_count = new QSpinBox(this);
    // A range holds 1 to 24 months and starts at 12.
    m_count->setRange(1, 24);
    m_count->setValue(12);
    form->addRow(QStringLiteral("&Number of months:"), m_count);
    const QString paper = page.PaperA4() ? QStringLiteral("A4") : QStringLiteral("Letter");
    form->addRow(QStringLiteral("Paper:"),
                 new QLabel(paper + QStringLiteral(" (as the page is laid out)"), this));
    m_holidays = new QComboBox(this);
    AddHolidayChoices(m_holidays);
    form->addRow(QStringLiteral("&Holidays:"), m_holidays);
    m_localNames = new QCheckBox(QStringLiteral("Names in the country's &language"), this);
    // Starts disabled and, through the connection below, is enabled only while an entry after the
    // first holiday choice is selected.
    m_localNames->setEnabled(false);
    form->addRow(QString(), m_localNames);
    connect(m_holidays, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_localNames->setEnabled(index > 0); });
    layout->addLayout(form);

    m_useRecurring =
        new QCheckBox(QStringLiteral("Fill the months with the &recurring dates:"), this);
    layout->addWidget(m_useRecurring);
    m_lines = new QListWidget(this);
    // Each store line becomes a checkable item, ticked by default; row i of the list stands for
    // m_storeLines[i], which ChosenLines and SetLineTicked rely on.
    for (const QString& line : storeLines) {
        auto* item = new QListWidgetItem(EntryDisplayText(line), m_lines);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_lines->setMinimumHeight(160);
    layout->addWidget(m_lines);
    // With no store lines the check box stays unchecked and disabled, so ChosenLines and
    // RecurringSources return nothing.
    if (storeLines.isEmpty()) {
        m_useRecurring->setEnabled(false);
        m_useRecurring->setText(QStringLiteral("No recurring dates are stored."));
        m_lines->hide();
    } else {
        m_useRecurring->setChecked(true);
    }
    // Unchecking only disables the list; the ticks survive and count again once it is checked.
    connect(m_useRecurring, &QCheckBox::toggled, m_lines, &QWidget::setEnabled);

    auto* eventsLabel = new QLabel(QStringLiteral("&Events of iCalendar files:"), this);
    layout->addWidget(eventsLabel);
    auto* eventsRow = new QHBoxLayout;
    m_events = new QListWidget(this);
    eventsLabel->setBuddy(m_events);
    m_events->setMinimumHeight(70);
    eventsRow->addWidget(m_events, 1);
    auto* eventButtons = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Add..."), this);
    auto* remove = new QPushButton(QStringLiteral("&Remove"), this);
    eventButtons->addWidget(add);
    eventButtons->addWidget(remove);
    eventButtons->addStretch();
    eventsRow->addLayout(eventButtons);
    layout->addLayout(eventsRow);
    // The default asks with a file dialog for .ics files; tests replace it.
    AskEventFiles = [this] {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Add Event Files"), QString(),
                                             QStringLiteral("iCalendar files (*.ics)"));
    };
    // Picked files are appended after those already listed; files.contains also skips a path
    // picked twice in one go, and the list is rebuilt from the result.
    connect(add, &QPushButton::clicked, this, [this] {
        QStringList files = EventFiles();
        for (const QString& file : AskEventFiles())
            if (!files.contains(file))
                files << file;
        SetEventFiles(files);
    });
    // Removes the selected entry; with no current item this deletes a null pointer and does
    // nothing.
    connect(remove, &QPushButton::clicked, this, [this] { delete m_events->currentItem(); });

    auto* buttons = new QDialogButtonBox(this);
    m_preview = buttons->addButton(QStringLiteral("Pre&view"), QDialogButtonBox::ActionRole);
    m_print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    m_pdf = buttons->addButton(QStringLiteral("Save as P&DF..."), QDialogButtonBox::ActionRole);
    // Only Close is tied to reject; the three action-role buttons do not close the dialog
    // themselves.
    buttons->addButton(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

MonthRange TPrintMonthsDialog::Range() const
{
    MonthRange r;
    r.year = m_first->date().year();
    r.month = m_first->date().month();
    r.count = m_count->value();
    return r;
}

void TPrintMonthsDialog::SetRange(int year, int month, int count)
{
    m_first->setDate(QDate(year, month, 1));
    m_count->setValue(count);
}

void TPrintMonthsDialog::SetUseRecurring(bool on)
{
    m_useRecurring->setChecked(on);
}

void TPrintMonthsDialog::SetLineTicked(int row, bool on)
{
    if (QListWidgetItem* item = m_lines->item(row))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList TPrintMonthsDialog::ChosenLines() const
{
    QStringList lines;
    if (!m_useRecurring->isChecked())
        return lines;
    // Walks the shorter of the list and the stored lines, so a row without a matching store line
    // is never read.
    for (int i = 0; i < m_lines->count() && i < m_storeLines.size(); ++i)
        if (m_lines->item(i)->checkState() == Qt::Checked)
            lines << m_storeLines[i];
    return lines;
}

QList<MonthNotes> TPrintMonthsDialog::RecurringSources() const
{
    QList<MonthNotes> sources;
    const QStringList lines = ChosenLines();
    // No ticked line gives no source at all rather than an empty one.
    if (!lines.isEmpty())
        sources << RecurringNotes(lines);
    return sources;
}

QString TPrintMonthsDialog::HolidayCode() const
{
    return m_holidays->currentData().toString();
}

bool TPrintMonthsDialog::LocalHolidayNames() const
{
    return m_localNames->isChecked();
}

void TPrintMonthsDialog::SetHolidays(const QString& code, bool localNames)
{
    // The code is upper-cased before lookup; an unknown code makes findData return -1, which max
    // turns into index 0.
    m_holidays->setCurrentIndex(std::max(0, m_holidays->findData(code.toUpper())));
    m_localNames->setChecked(localNames);
}

QList<MonthNotes> TPrintMonthsDialog::HolidaySources() const
{
    QList<MonthNotes> sources;
    const auto choice = ChooseHolidays(BuiltInHolidaySets(), HolidayCode(), nullptr);
    // A source is added only for a non-empty code that ChooseHolidays resolves; an empty code
    // gives an empty list.
    if (!HolidayCode().isEmpty() && choice)
        sources << HolidayNotes(*choice->set, choice->region->code, LocalHolidayNames());
    return sources;
}

QStringList TPrintMonthsDialog::EventFiles() const
{
    QStringList files;
    for (int i = 0; i < m_events->count(); ++i)
        files << m_events->item(i)->data(Qt::UserRole).toString();
    return files;
}

void TPrintMonthsDialog::SetEventFiles(const QStringList& files)
{
    m_events->clear();
    for (const QString& file : files) {
        // The row shows only the file name, the tooltip the full path with native separators, and
        // UserRole keeps the path as given, which EventFiles returns.
        auto* item = new QListWidgetItem(QFileInfo(file).fileName(), m_events);
        item->setToolTip(QDir::toNativeSeparators(file));
        item->setData(Qt::UserRole, file);
    }
}

} // namespace orv
