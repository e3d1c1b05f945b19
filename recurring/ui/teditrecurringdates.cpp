/*
 * Runs the recurring dates dialog: a plain RecurringListBox shows a RecurringEntryList held in
 * memory, and the buttons change that list. Edit and New go through editFormula and
 * RunFormulaEditor, Holidays through RunHolidayPicker, and Delete removes the selected entry;
 * after each change showList redraws the widget from the entries. The entry list holds the
 * selection: the widget's current row feeds it, and showList writes it back with the widget's
 * signals blocked. Only Ok writes the lines to the store file.
 */
#include "recurring/ui/teditrecurringdates.h"

#include "recurring/formula.h"
#include "recurring/store.h"
#include "recurring/ui/pickdialogs.h"
#include "recurring/ui/recurringlist.h"
#include "recurring/ui/teditrecurringdateformula.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The event text of a line for editing: its 120 columns without the padding blanks, which
// the stored line gets back.
QString editableText(const QString& line)
{
    QString text = EntryTextOf(line);
    // Only trailing blanks go; leading blanks stay part of the event text.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

TEditRecurringDates::TEditRecurringDates(const QString& storePath, const QStringList& lines,
                                         const RecurringDialogServices& services, QWidget* parent)
    : QDialog(parent), m_storePath(storePath), m_services(services)
{
    setObjectName(QStringLiteral("TEditRecurringDates"));
    setWindowTitle(QStringLiteral("Recurring Dates"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);

    m_list = new RecurringListBox(RecurringListBox::Style::Plain);
    m_list->setObjectName(QStringLiteral("RecurringDates"));
    m_ok = new QPushButton(QStringLiteral("Ok"));
    m_edit = new QPushButton(QStringLiteral("Edit"));
    m_new = new QPushButton(QStringLiteral("New"));
    m_delete = new QPushButton(QStringLiteral("Delete"));
    m_holidays = new QPushButton(QStringLiteral("Holidays"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_ok->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_ok, m_edit, m_new, m_delete, m_holidays, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(520, 320);

    // Default runners show the nested dialogs modally; assigning other functions to these members
    // replaces that.
    RunFormulaEditor = [](TEditRecurringDateFormula& d) { return d.exec() == QDialog::Accepted; };
    RunHolidayPicker = [](TGetHolidays& d) { return d.exec() == QDialog::Accepted; };

    connect(m_ok, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditClicked(); });
    connect(m_new, &QPushButton::clicked, this, [this] { NewClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    connect(m_holidays, &QPushButton::clicked, this, [this] { HolidaysClicked(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of current row moves the entry list's selection, which then decides whether
    // Edit and Delete are enabled.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_entries.Select(row);
        setButtons();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { EditClicked(); });

    m_entries.SetLines(lines);
    showList();
}

void TEditRecurringDates::showList()
{
    // Blocked so that refilling the widget and setting its row do not feed back into
    // m_entries.Select with passing rows.
    const QSignalBlocker block(m_list);
    m_list->SetLines(m_entries.Lines());
    // A selection of -1 clears the current row, and nothing is scrolled to.
    m_list->setCurrentRow(m_entries.Selected());
    if (m_entries.Selected() >= 0)
        m_list->scrollToItem(m_list->item(m_entries.Selected()));
    setButtons();
}

void TEditRecurringDates::setButtons()
{
    const bool selected = m_entries.Selected() >= 0;
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

std::optional<QString> TEditRecurringDates::editFormula(const QString& caption, const QString& text,
                                                        const QString& formula)
{
    TEditRecurringDateFormula dialog(m_services, this);
    dialog.setWindowTitle(caption);
    dialog.SetEventText(text);
    dialog.SetFormulaCode(formula);
    // The services place the dialog before it runs.
    m_services.place(&dialog);
    if (!RunFormulaEditor(dialog))
        return std::nullopt;
    // The line is built from the dialog's text and formula only when the runner reports
    // acceptance; otherwise nullopt leaves the entries unchanged.
    return MakeEntryLine(dialog.EventText(), dialog.FormulaCode());
}

void TEditRecurringDates::EditClicked()
{
    const QString line = m_entries.SelectedLine();
    // The line is read first but used only when an entry is selected; with none selected the
    // dialog just beeps.
    if (m_entries.Selected() < 0) {
        m_services.beep();
        return;
    }
    switch (KindOfEntry(line)) {
    // Keyword entries are refused with a message instead of opening the editor.
    case FormulaKind::Keyword:
        m_services.info(this, QStringLiteral("This entry cannot be edited"));
        break;
    case FormulaKind::FixedDate:
    case FormulaKind::NthWeekday:
    case FormulaKind::Weekdays:
        // The formula is the kFormulaWidth columns right after the text columns of the line.
        if (const auto edited =
                editFormula(QStringLiteral("Edit Recurring Date Formula"), editableText(line),
                            line.mid(kEntryTextWidth, kFormulaWidth))) {
            m_entries.ReplaceSelected(*edited);
            showList();
        }
        break;
    // Entries of no or another kind are left alone without a message.
    case FormulaKind::None:
    case FormulaKind::Other:
        break;
    }
    setButtons();
}

void TEditRecurringDates::NewClicked()
{
    // A new entry starts from the placeholder text and the formula "@"; it is added only if the
    // editor ends with OK.
    if (const auto line = editFormula(QStringLiteral("Add Recurring Date"),
                                      QStringLiteral("[Enter event]"), QStringLiteral("@"))) {
        m_entries.Insert(*line);
        showList();
    }
    setButtons();
}

void TEditRecurringDates::DeleteClicked()
{
    // The Delete button is enabled only while an entry is selected, so this normally acts on that
    // entry.
    m_entries.RemoveSelected();
    showList();
}

void TEditRecurringDates::HolidaysClicked()
{
    TGetHolidays picker(m_services, this);
    m_services.place(&picker);
    if (RunHolidayPicker(picker)) {
        // The picker's selected lines go to AddMissing, and the list is redrawn only when the
        // picker ends with OK.
        m_entries.AddMissing(picker.SelectedLines());
        showList();
    }
    setButtons();
}

void TEditRecurringDates::OkClicked()
{
    QString why;
    // The whole in-memory list is written; on failure the reason fills why and the dialog stays
    // open with the path and reason shown.
    if (!WriteStoreFile(m_storePath, m_entries.Lines(), &why)) {
        m_services.info(
            this,
            QStringLiteral("The recurring dates cannot be saved in %1:\n%2").arg(m_storePath, why));
        return;
    }
    accept();
}

} // namespace orv
