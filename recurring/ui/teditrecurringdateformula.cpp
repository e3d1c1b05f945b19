/*
 * Builds the formula editor dialog: an event text box and three exclusive kinds of recurrence,
 * each with its own controls (day of the month; chosen weekdays; nth weekday of a month), plus Ok
 * and Cancel. Form and SetForm move every control value to and from a FormulaForm, which turns
 * them into formula text and back. The formula given by SetFormulaCode reaches the controls only
 * on the first show, through Activate, so it must be set before the dialog is shown. Ok asks the
 * form to build a formula and either keeps it and accepts or shows the form's message and stays
 * open. enableGroups keeps only the chosen kind's controls enabled and its caption bold.
 */
#include "recurring/ui/teditrecurringdateformula.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orv {

namespace {

QString hint(const char* text)
{
    // A "\r" in a hint is a line break.
    return QString::fromLatin1(text).replace(u'\r', u'\n');
}

// Index 0 is "Each Month" and index m is month m, so either month combo's current index is the
// month number, with 0 meaning every month.
QStringList monthItems()
{
    QStringList items{QStringLiteral("Each Month")};
    for (int m = 1; m <= 12; ++m)
        items << LongMonthName(m);
    return items;
}

} // namespace

TEditRecurringDateFormula::TEditRecurringDateFormula(const RecurringDialogServices& services,
                                                     QWidget* parent)
    : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("TEditRecurringDateFormula"));
    setWindowTitle(QStringLiteral("Recurring Date - Formulas"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);

    auto* eventLabel = new QLabel(QStringLiteral("Recurring event (birthday, anniversary, etc)"));
    m_event = new QLineEdit;
    m_event->setObjectName(QStringLiteral("Event"));
    // Typing stops at kEntryTextWidth characters, the width of the text part of a store line,
    // whose formula starts at that column.
    m_event->setMaxLength(kEntryTextWidth);
    eventLabel->setBuddy(m_event);

    m_rbDayOfMonth = new QRadioButton(QStringLiteral("Day of the &Month"));
    m_rbDayOfMonth->setObjectName(QStringLiteral("rbDayOfMonth"));
    m_rbDayOfMonth->setToolTip(
        hint("Check here to choose a 'Day of the Month' \rstyle Repeating Reminder"));
    m_day = new QSpinBox;
    m_day->setObjectName(QStringLiteral("DayOfMonthDay"));
    // The range is 1..31 for every month; a value outside it given to setValue is clamped into it.
    m_day->setRange(1, 31);
    m_day->setValue(1);
    m_day->setToolTip(hint("Select the day of the month (1-31)"));
    m_dayMonth = new QComboBox;
    m_dayMonth->setObjectName(QStringLiteral("DayOfMonthMonth"));
    m_dayMonth->addItems(monthItems());
    m_dayMonth->setToolTip(hint("Select the month, or Each Month for all months"));

    m_rbDayOfWeek = new QRadioButton(QStringLiteral("Day of the &Week"));
    m_rbDayOfWeek->setObjectName(QStringLiteral("rbDayOfweek"));
    m_rbDayOfWeek->setToolTip(
        hint("Check here to choose a 'Days of the Week' \rstyle Repeating Reminder"));
    // The boxes in the order they stand, Monday first; m_days is Sunday first.
    const char* const names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
    const char* const captions[7] = {"Sun", "Mon", "Tues", "Wed", "Thu", "Fri", "Sat"};
    // names and captions are Sunday first, so m_days[0] is the Sunday box, named "Sunday" and
    // captioned "Sun".
    for (int d = 0; d < 7; ++d) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[d]));
        box->setObjectName(QString::fromLatin1(names[d]));
        box->setToolTip(hint("Check to use this reminder on this day of \reach week"));
        m_days[size_t(d)] = box;
    }
    m_allDays = new QCheckBox(QStringLiteral("All Days"));
    m_allDays->setObjectName(QStringLiteral("AllDaysCheck"));
    m_allDays->setToolTip(hint("Check to include all days"));

    m_rbSpecial = new QRadioButton(QStringLiteral("&Special"));
    m_rbSpecial->setObjectName(QStringLiteral("rbSpecial"));
    m_rbSpecial->setToolTip(
        hint("Check here to choose a 'nth Day of Month' \rstyle Repeating Reminder"));
    m_occurrence = new QComboBox;
    m_occurrence->setObjectName(QStringLiteral("SpecialOccurrance"));
    // Indices 0..4 stand for the first to fifth occurrence and 5 for the last.
    m_occurrence->addItems({QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                            QStringLiteral("4th"), QStringLiteral("5th"), QStringLiteral("Last")});
    m_occurrence->setToolTip(hint("Select the occurrance: First, 2nd, 3rd, 4th, 5th\ror Last"));
    m_specialDay = new QComboBox;
    m_specialDay->setObjectName(QStringLiteral("SpecialDayOfWeek"));
    for (const char* name : names)
        m_specialDay->addItem(QString::fromLatin1(name));
    // Indices 0..6 are Sunday..Saturday as in names; index 7 is any day.
    m_specialDay->addItem(QStringLiteral("Day (any day)"));
    m_specialDay->setToolTip(hint("Select the day of the week, or Day for any day"));
    m_specialMonth = new QComboBox;
    m_specialMonth->setObjectName(QStringLiteral("SpecialMonth"));
    m_specialMonth->addItems(monthItems());
    m_specialMonth->setToolTip(hint("Select the month, or Each Month for all months"));

    m_ok = new QPushButton(QStringLiteral("&Ok"));
    m_ok->setObjectName(QStringLiteral("Okbutton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    // A button group is exclusive by default, so checking one radio unchecks the other two, and
    // each change of kind emits toggled on two buttons.
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_rbDayOfMonth);
    radios->addButton(m_rbDayOfWeek);
    radios->addButton(m_rbSpecial);
    // Checked before the signals are connected, so enableGroups does not run here; the constructor
    // calls it at the end.
    m_rbDayOfMonth->setChecked(true);

    auto* grid = new QGridLayout;
    grid->addWidget(m_rbDayOfMonth, 0, 0);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(m_day);
    monthRow->addWidget(new QLabel(QStringLiteral("of")));
    monthRow->addWidget(m_dayMonth);
    monthRow->addStretch();
    grid->addLayout(monthRow, 0, 1);
    grid->addWidget(m_rbDayOfWeek, 1, 0, Qt::AlignTop);
    auto* weekRow = new QGridLayout;
    // Monday to Sunday, in two rows, then "All Days".
    const int order[7] = {1, 2, 3, 4, 5, 6, 0};
    // With order {1..6, 0} and k/4, k%4: Monday to Thursday fill row 0, Friday, Saturday and
    // Sunday take row 1 columns 0..2, and All Days takes row 1 column 3.
    for (int k = 0; k < 7; ++k)
        weekRow->addWidget(m_days[size_t(order[k])], k / 4, k % 4);
    weekRow->addWidget(m_allDays, 1, 3);
    grid->addLayout(weekRow, 1, 1);
    grid->addWidget(m_rbSpecial, 2, 0);
    auto* specialRow = new QHBoxLayout;
    specialRow->addWidget(m_occurrence);
    specialRow->addWidget(m_specialDay);
    specialRow->addWidget(new QLabel(QStringLiteral("of")));
    specialRow->addWidget(m_specialMonth);
    specialRow->addStretch();
    grid->addLayout(specialRow, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(eventLabel);
    layout->addWidget(m_event);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // enableGroups runs once for the radio going off and once for the one coming on; the last run
    // sees the final state.
    for (QRadioButton* rb : {m_rbDayOfMonth, m_rbDayOfWeek, m_rbSpecial})
        connect(rb, &QRadioButton::toggled, this, [this] { enableGroups(); });
    // All Days sets all seven boxes to its own state, so unchecking it clears boxes checked one by
    // one; ticking single boxes never changes All Days.
    connect(m_allDays, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* box : m_days)
            box->setChecked(on);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The chosen kind's caption turns bold: room for that from the start keeps the controls
    // beside the captions in place.
    for (QRadioButton* rb : {m_rbDayOfMonth, m_rbDayOfWeek, m_rbSpecial}) {
        QFont bold = rb->font();
        bold.setBold(true);
        const QFont normal = rb->font();
        rb->setFont(bold);
        // The minimum width is the size hint measured while the bold font is set; the normal font
        // goes back right after.
        rb->setMinimumWidth(rb->sizeHint().width());
        rb->setFont(normal);
    }
    // Puts the controls in the default form's state before any formula is known; Activate later
    // overwrites them from m_formula.
    SetForm(FormulaForm{});
    enableGroups();
    // A size before the first showing, so the dialog can be placed over the main window.
    adjustSize();
}

void TEditRecurringDateFormula::SetEventText(const QString& text)
{
    m_event->setText(text);
}

QString TEditRecurringDateFormula::EventText() const
{
    return m_event->text();
}

FormulaForm TEditRecurringDateFormula::Form() const
{
    FormulaForm form;
    // The checked radio picks the group; Day of the Month is the fallback when neither of the
    // others is checked.
    form.group = m_rbSpecial->isChecked()     ? FormulaGroup::Special
                 : m_rbDayOfWeek->isChecked() ? FormulaGroup::DayOfWeek
                                              : FormulaGroup::DayOfMonth;
    // The spinner's text as typed: an emptied or garbled box is no day at all.
    bool ok = false;
    // cleanText is the text without prefix or suffix: "12" gives 12, an empty box gives ok false
    // and so day 0.
    const int day = m_day->cleanText().toInt(&ok);
    form.day = ok ? day : 0;
    // Combo indices go to the form as they are, so the index meanings set above are the form's
    // numbers.
    form.dayMonth = m_dayMonth->currentIndex();
    for (int d = 0; d < 7; ++d)
        form.weekdays[size_t(d)] = m_days[size_t(d)]->isChecked();
    form.allDays = m_allDays->isChecked();
    form.occurrence = m_occurrence->currentIndex();
    form.specialWeekday = m_specialDay->currentIndex();
    form.specialMonth = m_specialMonth->currentIndex();
    return form;
}

void TEditRecurringDateFormula::SetForm(const FormulaForm& form)
{
    switch (form.group) {
    case FormulaGroup::DayOfMonth:
        m_rbDayOfMonth->setChecked(true);
        break;
    case FormulaGroup::DayOfWeek:
        m_rbDayOfWeek->setChecked(true);
        break;
    case FormulaGroup::Special:
        m_rbSpecial->setChecked(true);
        break;
    }
    // A day of 0, as Form returns for an emptied box, is clamped by the spin box and shows as 1.
    m_day->setValue(form.day);
    m_dayMonth->setCurrentIndex(form.dayMonth);
    {
        // "All Days" keeps its own state; setting it must not overwrite the boxes.
        const QSignalBlocker block(m_allDays);
        m_allDays->setChecked(form.allDays);
    }
    // The boxes take form.weekdays after All Days, so All Days checked beside only some weekdays
    // is shown as given.
    for (int d = 0; d < 7; ++d)
        m_days[size_t(d)]->setChecked(form.weekdays[size_t(d)]);
    m_occurrence->setCurrentIndex(form.occurrence);
    m_specialDay->setCurrentIndex(form.specialWeekday);
    m_specialMonth->setCurrentIndex(form.specialMonth);
    // Needed because setChecked on a radio that is already checked emits no toggled, so
    // enableGroups would not run otherwise.
    enableGroups();
}

void TEditRecurringDateFormula::Activate()
{
    // Later shows of the same dialog do not reload the formula over what the user has changed.
    if (m_activated)
        return;
    m_activated = true;
    m_event->setFocus(Qt::OtherFocusReason);
    // Starts from the current control values, so whatever SetFromFormula leaves unset keeps the
    // state the constructor gave it.
    FormulaForm form = Form();
    form.SetFromFormula(m_formula);
    SetForm(form);
}

void TEditRecurringDateFormula::showEvent(QShowEvent* event)
{
    // The base handling runs first, so the dialog is being shown when the focus and the controls
    // are set.
    QDialog::showEvent(event);
    Activate();
}

void TEditRecurringDateFormula::OkClicked()
{
    const FormulaForm::Built built = Form().BuildFormula();
    // A non-empty message means no valid formula: m_formula keeps its earlier value and the dialog
    // stays open.
    if (!built.message.isEmpty()) {
        m_services.info(this, built.message);
        return;
    }
    // m_formula changes only here, so after Cancel FormulaCode still returns what SetFormulaCode
    // gave.
    m_formula = built.formula;
    accept();
}

void TEditRecurringDateFormula::enableGroups()
{
    const bool month = m_rbDayOfMonth->isChecked();
    const bool week = m_rbDayOfWeek->isChecked();
    const bool special = m_rbSpecial->isChecked();
    m_day->setEnabled(month);
    m_dayMonth->setEnabled(month);
    for (QCheckBox* box : m_days)
        box->setEnabled(week);
    m_allDays->setEnabled(week);
    m_occurrence->setEnabled(special);
    m_specialDay->setEnabled(special);
    m_specialMonth->setEnabled(special);
    // The chosen kind's caption is bold.
    for (QRadioButton* rb : {m_rbDayOfMonth, m_rbDayOfWeek, m_rbSpecial}) {
        // Each caption is set bold or normal anew, so a caption left bold by the previous kind
        // turns normal.
        QFont f = rb->font();
        f.setBold(rb->isChecked());
        rb->setFont(f);
    }
}

} // namespace orv
