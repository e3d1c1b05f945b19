// Writes the documents of the side-by-side PDF benchmark: twelve calendar documents of one
// year (the start-up style, one month each) with a three-line note in every day cell, the
// same notes as a date file for pcal, and in range/ one design (January, no notes) with the
// same notes as a recurring dates store, for a year printed from one design.
//
//     orvanel-bench-year OUTDIR [YEAR]
#include "calendar/calpanel32.h"
#include "calendar/calrules.h"
#include "calendar/names.h"
#include "recurring/formula.h"
#include "recurring/store.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

using namespace orv;

namespace {

QStringList noteLines(int month, int day)
{
    return {QStringLiteral("Day %1/%2 first line").arg(month).arg(day),
            QStringLiteral("Dentist at ten"), QStringLiteral("Call the garage")};
}

QByteArray rtfOf(const QStringList& lines)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 ";
    rtf += lines.join(QStringLiteral("\\par ")).toLatin1();
    return rtf + "}";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: orvanel-bench-year OUTDIR [YEAR]\n");
        return 2;
    }
    const QDir out(args[1]);
    const int year = args.size() > 2 ? args[2].toInt() : 2027;
    QDir().mkpath(out.path());

    QFile notes(out.filePath(QStringLiteral("pcal-notes.txt")));
    if (!notes.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream pcal(&notes);
    const PageNames& english = LanguageNames(Language::English);
    QStringList store;
    for (int month = 1; month <= 12; ++month) {
        TCalendarPanel32 page;
        page.ResetToDefaults(QDate(year, month, 1));
        for (int m = 1; m <= 12; ++m)
            page.SetMonthName(m, english.months[size_t(m - 1)]);
        for (int d = 1; d <= 7; ++d)
            page.SetDayName(d, english.days[size_t(d - 1)]);
        page.SetMainCalMonth(month);
        page.SetMainCalYear(year);
        if (month == 1) {
            // The design: January's page before its notes.
            QDir().mkpath(out.filePath(QStringLiteral("range")));
            page.SaveDocument(out.filePath(QStringLiteral("range/design.qvf")));
        }
        const int first = FirstPosition(year, month, page.StartOfWeek());
        for (int day = 1; day <= DaysInMonth(year, month); ++day) {
            const QStringList lines = noteLines(month, day);
            page.SetCellRtf(first + day - 1, rtfOf(lines));
            for (const QString& line : lines) {
                pcal << month << '/' << day << ' ' << line << '\n';
                store << FixWidth(line, kEntryTextWidth) +
                             FixWidth(QStringLiteral("@%1%2")
                                          .arg(month, 2, 10, QLatin1Char('0'))
                                          .arg(day, 2, 10, QLatin1Char('0')),
                                      kFormulaWidth);
            }
        }
        page.SaveDocument(out.filePath(
            QStringLiteral("%1-%2.qvf").arg(year).arg(month, 2, 10, QLatin1Char('0'))));
    }
    QString error;
    if (!WriteStoreFile(out.filePath(QStringLiteral("range/QVRECUR.DAX")), store, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
