/*
 * Pure helpers for the calendar properties dialog. They map layout list rows and an orientation to
 * layout codes and back, convert margin list rows to inches and back, step and adjust dates,
 * format and parse planner times, step the example zoom, split memo text into lines, list the
 * locales to offer, and test a style sheet file name. They share no state; the two lists are
 * function-local statics, built on the first call and returned by reference afterwards.
 */
#include "calendar/ui/calprop_logic.h"

#include "calendar/caldraw.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "calendar/ui/timepicker.h"

namespace orv {

const QStringList& LayoutListEntries()
{
    // The row order is what LayoutFromList and ListFromLayout count on: nine month rows first,
    // then the four planners.
    static const QStringList entries = {
        QStringLiteral("1 Month Calendar "),
        QStringLiteral("1 Month Calendar, 2 Mini Calendars"),
        QStringLiteral("1 Month Calendar, 6 Mini Calendars Before & After "),
        QStringLiteral("1 Month Calendar, 12 Mini Calendars After "),
        QStringLiteral("6 Month Calendar (Mini Calendars)"),
        QStringLiteral("12 Month Calendar (Mini Calendars)"),
        QStringLiteral("24 Month Calendar (Mini Calendars)"),
        QStringLiteral("48 Month Calendar (Mini Calendars)"),
        QStringLiteral("60 Month Calendar (Mini Calendars)"),
        QStringLiteral("One Week Planner"),
        QStringLiteral("Two Week Planner"),
        QStringLiteral("Day Planner (10 hours) "),
        QStringLiteral("Day Planner (15 hours) "),
    };
    return entries;
}

// Month rows have two codes each, even for portrait and odd for landscape, so row 3 landscape
// gives 7. Planner rows ignore orientation, so row 9 gives 18. Out-of-range rows are clamped
// first.
TCalendarLayout LayoutFromList(int index, int orientation)
{
    index = std::clamp(index, 0, kLayoutListCount - 1);
    if (index >= 9)
        return TCalendarLayout(index + 9);
    return TCalendarLayout(2 * index + (orientation == 1 ? 1 : 0));
}

// Inverts LayoutFromList: code 7 gives row 3 and orientation 1, and code 20 gives row 11 and
// orientation 0.
void ListFromLayout(TCalendarLayout layout, int& index, int& orientation)
{
    const int l = int(layout);
    if (l < 18) {
        index = l / 2;
        orientation = l % 2;
    } else {
        index = l - 9;
        orientation = 0;
    }
}

QStringList MarginEntries(bool millimetres, bool withEmptyEntry)
{
    QStringList list;
    if (millimetres)
        list = {QStringLiteral("6 mm"),  QStringLiteral("13 mm"), QStringLiteral("19 mm"),
                QStringLiteral("25 mm"), QStringLiteral("32 mm"), QStringLiteral("38 mm")};
    else
        list = {QStringLiteral("¼ Inch"), QStringLiteral("½ Inch"),  QStringLiteral("¾ Inch"),
                QStringLiteral("1 Inch"), QStringLiteral("1¼ Inch"), QStringLiteral("1½ Inch")};
    // The empty entry comes after the six steps, at index kMarginSteps, which MarginIndexFromValue
    // returns for no margin.
    if (withEmptyEntry)
        list << QString();
    return list;
}

// Row 2 gives 0.75 inch. Any other index, including the empty entry, gives 0.
float MarginFromIndex(int index)
{
    if (index >= 0 && index < kMarginSteps)
        return 0.25f * float(index + 1);
    return 0.0f;
}

// Rounds down to the step below: 0.6 gives row 1 (½ inch). Values under 0.5 give row 0, and 1.5 or
// more gives row 5. Zero or less picks the empty entry only when the list has one.
int MarginIndexFromValue(float x, bool listHasEmptyEntry)
{
    if (x <= 0.0f && listHasEmptyEntry)
        return kMarginSteps;
    if (x < 0.5f)
        return 0;
    if (x < 0.75f)
        return 1;
    if (x < 1.0f)
        return 2;
    if (x < 1.25f)
        return 3;
    if (x < 1.5f)
        return 4;
    return 5;
}

// A leap day is first moved to 28 February, so 2024-02-29 plus four years gives 2028-02-28. A step
// leaving QDate's range returns the date unchanged.
QDate StepYear(const QDate& d, int years)
{
    QDate from = d;
    if (from.month() == 2 && from.day() == 29)
        from = QDate(from.year(), 2, 28);
    const QDate to = from.addYears(years);
    return to.isValid() ? to : d;
}

QDate StepMonth(const QDate& d, int months)
{
    const QDate to = d.addMonths(months);
    return to.isValid() ? to : d;
}

namespace {

// Shortens the day to the month's length: (2023, 2, 31) gives 28 February.
QDate clampedDate(int year, int month, int day)
{
    const int last = QDate(year, month, 1).daysInMonth();
    return QDate(year, month, std::min(day, last));
}

} // namespace

// Parts apply in the order month, year, day, and parts out of range are skipped. From 31 January
// 2024, month 2 gives 29 February 2024, and then year 2023 gives 28 February 2023.
QDate ApplyDateParts(const QDate& d, int month, int year, int day)
{
    QDate r = d.isValid() ? d : QDate::currentDate();
    if (month >= 1 && month <= 12)
        r = clampedDate(r.year(), month, r.day());
    if (year >= 1 && year <= 9999)
        r = clampedDate(year, r.month(), r.day());
    if (day >= 1)
        r = clampedDate(r.year(), r.month(), day);
    return r;
}

// Outside starting-date mode this is the month name and the year, such as "March 2025".
QString DateLabelText(const QDate& d, bool startingDateMode)
{
    const QLocale locale;
    if (startingDateMode)
        return locale.toString(d, QLocale::LongFormat);
    return locale.standaloneMonthName(d.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(d.year());
}

QString DateCaption(bool startingDateMode)
{
    // The doubled ampersand shows as a single one in a Qt title.
    return startingDateMode ? QStringLiteral("Select Starting Date")
                            : QStringLiteral("Select Month && Year");
}

QString FormatShortTime(TDateTime t)
{
    // As the planner rows show it ("8:00 AM").
    return FormatPlannerTime(t);
}

// Without a designator the hour is 24-hour: "23:59" passes and "24:00" fails. With AM or PM the
// hour must be 1–12, so "12:30 AM" gives 0:30 and "1:05 pm" gives 13:05. Any other designator
// fails.
bool ParseShortTime(const QString& text, TDateTime& t)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})\\s*(\\S*)$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const QString designator = m.captured(3);
    const QLocale locale;
    const bool am = designator.compare(QStringLiteral("AM"), Qt::CaseInsensitive) == 0 ||
                    (!locale.amText().isEmpty() &&
                     designator.compare(locale.amText(), Qt::CaseInsensitive) == 0);
    const bool pm = designator.compare(QStringLiteral("PM"), Qt::CaseInsensitive) == 0 ||
                    (!locale.pmText().isEmpty() &&
                     designator.compare(locale.pmText(), Qt::CaseInsensitive) == 0);
    if (!designator.isEmpty() && !am && !pm)
        return false;
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59)
        return false;
    t = EncodeHourMinute(hour, minute);
    return true;
}

int ExampleZoomPercent(float zoom)
{
    // Rounds to the nearest percent, so a zoom of 0.3f gives 30.
    return int(std::lround(double(zoom) * 100.0));
}

float ExampleZoomIn(float zoom)
{
    const int p = ExampleZoomPercent(zoom);
    if (p >= 100)
        return zoom;
    // Steps of ten points, capped at 100: 0.95 gives 95, then 100, so 1.0.
    return float(std::min(100, p + 10)) / 100.0f;
}

float ExampleZoomOut(float zoom)
{
    const int p = ExampleZoomPercent(zoom);
    if (p <= 20)
        return zoom;
    // Floor of 20: 0.25 gives 25, then 20, so 0.2.
    return float(std::max(20, p - 10)) / 100.0f;
}

// Carriage returns are dropped so CRLF text splits the same way. A final newline adds no empty
// line: "a\nb\n" gives two lines, and "\n" gives one empty line.
QStringList MemoLines(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('\r'));
    if (s.isEmpty())
        return {};
    QStringList lines = s.split(QLatin1Char('\n'));
    if (s.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

const std::vector<LocaleChoice>& LocaleChoices()
{
    static const std::vector<LocaleChoice> choices = [] {
        std::vector<LocaleChoice> list;
        QSet<QString> seen;
        for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                         QLocale::AnyTerritory)) {
            // The C locale is skipped.
            if (l.language() == QLocale::C)
                continue;
            // "pl_PL" names the locale where its script is the usual one; "sr-Latn-RS" where not.
            const QString name = QLocale(l.name()) == l ? l.name() : l.bcp47Name();
            if (seen.contains(name))
                continue;
            seen.insert(name);
            QString caption = QLocale::languageToString(l.language());
            if (l.territory() != QLocale::AnyTerritory)
                caption += QStringLiteral(" (%1)").arg(QLocale::territoryToString(l.territory()));
            // The script is shown only for names in BCP 47 form, the ones holding a hyphen.
            if (name.contains(u'-'))
                caption += QStringLiteral(" [%1]").arg(QLocale::scriptToString(l.script()));
            const QString native = l.nativeLanguageName();
            // The native name is added only where it differs from the English one.
            if (!native.isEmpty() && native != QLocale::languageToString(l.language())) {
                caption += QStringLiteral(" \u2013 ") + native;
                if (!l.nativeTerritoryName().isEmpty())
                    caption += QStringLiteral(" (%1)").arg(l.nativeTerritoryName());
            }
            list.push_back({caption, name});
        }
        // Sorted by caption, ignoring case.
        std::sort(list.begin(), list.end(), [](const LocaleChoice& a, const LocaleChoice& b) {
            return QString::compare(a.caption, b.caption, Qt::CaseInsensitive) < 0;
        });
        return list;
    }();
    return choices;
}

bool HasStyleSheetExtension(const QString& fileName)
{
    // The upper-casing makes the test ignore case: "x.qvs" matches, while "x.qvs.bak" does not.
    return QFileInfo(fileName).suffix().toUpper() == QStringLiteral("QVS");
}

} // namespace orv
