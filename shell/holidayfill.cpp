/*
 * Fills the holiday-set chooser and runs the dialog that lists one month's holidays for the chosen
 * set. AddHolidayChoices puts "None" first, then each built-in set followed by its coded regions,
 * with the codes as item data. The dialog rebuilds its list whenever the chosen set or the
 * language box changes. refresh keeps each holiday of the dialog's year and month in m_shown and
 * adds one ticked row for it, in the same order. SelectedHolidays pairs rows with m_shown by
 * index, so the two are always cleared and filled together.
 */
#include "shell/holidayfill.h"

#include "holidays/choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

void AddHolidayChoices(QComboBox* combo)
{
    // Countries by name, each followed by its regions by name: the sets themselves are kept
    // by code, which a reader of the list does not see.
    const auto byName = [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    };
    // The sets are sorted through pointers into BuiltInHolidaySets(), so the list shows English
    // names in locale-aware order while each item still carries its set's code.
    QList<const HolidaySet*> sets;
    for (const HolidaySet& set : BuiltInHolidaySets().sets)
        sets << &set;
    std::sort(sets.begin(), sets.end(), [&](const HolidaySet* a, const HolidaySet* b) {
        return byName(a->name().english, b->name().english);
    });
    combo->addItem(QStringLiteral("None"), QString());
    for (const HolidaySet* set : sets) {
        combo->addItem(set->name().english, set->code());
        // A region with an empty code is left out, since its item data would be the set's code
        // plus a bare '-'.
        QList<const HolidaySet::Region*> regions;
        for (const HolidaySet::Region& r : set->regions())
            if (!r.code.isEmpty())
                regions << &r;
        std::sort(regions.begin(), regions.end(),
                  [&](const HolidaySet::Region* a, const HolidaySet::Region* b) {
                      return byName(a->name.english, b->name.english);
                  });
        // Each region item follows its set, and its data join the two codes: set "DE" and region
        // "BY" give "DE-BY".
        for (const HolidaySet::Region* r : regions)
            combo->addItem(QStringLiteral("%1: %2").arg(set->name().english, r->name.english),
                           set->code() + u'-' + r->code);
    }
    // A list of some 250 entries: a popup of 20 rows that scrolls, not one the screen's height.
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    combo->setMaxVisibleItems(20);
}

THolidayFillDialog::THolidayFillDialog(int year, int month, QWidget* parent)
    : QDialog(parent), m_year(year), m_month(month)
{
    setWindowTitle(QStringLiteral("Fill Calendar with Holidays"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_sets = new QComboBox(this);
    AddHolidayChoices(m_sets);
    form->addRow(QStringLiteral("&Holidays of:"), m_sets);
    m_localNames = new QCheckBox(QStringLiteral("Names in the country's &language"), this);
    form->addRow(QString(), m_localNames);
    layout->addLayout(form);
    m_list = new QListWidget(this);
    m_list->setMinimumSize(360, 200);
    layout->addWidget(m_list);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
    // Both controls rebuild the list; the constructor's own refresh fills it for the first choice,
    // "None", which leaves it empty with OK disabled.
    connect(m_sets, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(m_localNames, &QCheckBox::toggled, this, [this] { refresh(); });
    refresh();
}

void THolidayFillDialog::SetChoice(const QString& code, bool localNames)
{
    // The blocker keeps setChecked from running refresh, so the code below runs refresh exactly
    // once: through the index change when the set differs, or directly otherwise. An unknown code
    // (index -1) keeps the current set and only applies the language choice.
    const QSignalBlocker block(m_localNames);
    m_localNames->setChecked(localNames);
    const int index = m_sets->findData(code.toUpper());
    if (index >= 0 && index != m_sets->currentIndex())
        m_sets->setCurrentIndex(index); // refreshes
    else
        refresh();
}

QString THolidayFillDialog::Code() const
{
    return m_sets->currentData().toString();
}

bool THolidayFillDialog::LocalNames() const
{
    return m_localNames->isChecked();
}

QList<DayText> THolidayFillDialog::SelectedHolidays() const
{
    QList<DayText> out;
    // Rows and m_shown match by position; both bounds keep the loop inside the shorter of the two.
    for (int i = 0; i < m_list->count() && i < m_shown.size(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            out << m_shown[i];
    return out;
}

void THolidayFillDialog::refresh()
{
    m_list->clear();
    m_shown.clear();
    // Under "None" the language box has nothing to apply to, so it is disabled.
    m_localNames->setEnabled(!Code().isEmpty());
    const auto choice = ChooseHolidays(BuiltInHolidaySets(), Code(), nullptr);
    if (!Code().isEmpty() && choice) {
        const QLocale english(QLocale::English);
        // Holidays of the whole year are asked for and those outside m_month are skipped.
        for (const DatedHoliday& h :
             choice->set->holidaysIn(m_year, *choice->region, LocalNames())) {
            if (h.date.month() != m_month)
                continue;
            m_shown << DayText{h.date.day(), h.name};
            auto* item = new QListWidgetItem(
                QStringLiteral("%1\t%2").arg(english.toString(h.date, QStringLiteral("ddd d MMM")),
                                             h.name),
                m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        // The placeholder row is not added to m_shown and has no check box, so SelectedHolidays
        // never returns it.
        if (m_shown.isEmpty())
            new QListWidgetItem(QStringLiteral("No public holidays in this month."), m_list);
    }
    // OK needs at least one listed holiday; with every row unticked it stays enabled and
    // SelectedHolidays returns an empty list.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_shown.isEmpty());
}

} // namespace orv
