#pragma once
// A country's public holidays, read from a holiday file (data/holidays/CC.txt):
//
//   # comment
//   country CC | English name | name in the country's language
//   language xx
//   substitute | substitute day | the same in the country's language
//   holiday RULE | English name | local name        (national holidays, see holidays/rules.h)
//   region RR | English name | local name
//   holiday RULE | English name | local name        (every holiday of that region)
//
// The files are part of the program (Qt resources) and installed beside it.
#include "holidays/rules.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace orv {

struct HolidayName
{
    QString english, local;
    const QString& in(bool localLanguage) const { return localLanguage ? local : english; }
};

struct DatedHoliday
{
    QDate date;
    QString name;
};

class HolidaySet
{
public:
    struct Region
    {
        QString code;
        HolidayName name;
        QList<std::pair<HolidayRule, HolidayName>> holidays;
    };

    // Reads a holiday file. On failure: nullopt and *error "FILE:LINE: what is wrong".
    static std::optional<HolidaySet> read(const QByteArray& bytes, const QString& fileName,
                                          QString* error);
    // The same for a file on disk (the message of a file that cannot be read names it too).
    static std::optional<HolidaySet> readFile(const QString& path, QString* error);

    const QString& code() const { return m_code; }
    const HolidayName& name() const { return m_name; }
    const QString& language() const { return m_language; }
    const QList<Region>& regions() const { return m_regions; } // the first is the nation
    const Region* region(const QString& code) const;           // "" for the nation

    // The public holidays of a year in date order; substitute days are days of their own,
    // named after their holiday.
    QList<DatedHoliday> holidaysIn(int year, const Region& region, bool localLanguage) const;

private:
    QString m_code, m_language;
    HolidayName m_name, m_substitute;
    QList<Region> m_regions;
};

// The holiday sets shipped with the program, sorted by country code.
struct HolidayCatalogue
{
    QList<HolidaySet> sets;
    QStringList errors; // one per file that could not be read
    const HolidaySet* find(const QString& code) const;
};
const HolidayCatalogue& BuiltInHolidaySets();

} // namespace orv
