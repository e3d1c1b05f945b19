/*
 * Reads and writes the fixed-column entry lines of the recurring date store and turns their
 * formulas into readable text. KindOfEntry, EntryTextOf and FormulaOf split a line at column 121,
 * and MakeEntryLine builds one back. The Parse and Make functions convert between the "@", "$" and
 * "%" codes and their numbers. DescribeFormula, EntryDisplayText and EntryFillText give what the
 * lists and day cells show. Every number is read through decimal, which accepts two-column fields
 * padded with blanks.
 */
#include "recurring/formula.h"

#include <QStringList>

namespace orv {

namespace {

// A decimal number with an optional sign and at least one digit, nothing else.
std::optional<int> decimal(const QString& text)
{
    // Trimming first lets a left-aligned field such as "5 " read as 5.
    const QString s = TrimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // A bare sign, an empty field or more than nine digits is refused, so the value always fits in
    // an int.
    if (i == s.size() || s.size() - i > 9)
        return std::nullopt;
    int value = 0;
    for (; i < s.size(); ++i) {
        // Any other character, including an inner blank, refuses the whole field.
        if (s[i] < u'0' || s[i] > u'9')
            return std::nullopt;
        value = value * 10 + (s[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

// The number in columns `first` and `first + 1` (1-based) of a code.
std::optional<int> numberAt(const QString& code, int first)
{
    // Columns are 1-based: for "$5 0 10", first = 6 reads mid(5, 2) = "10". A code that ends early
    // gives a shorter or empty field, and an empty field reads as nullopt.
    return decimal(code.mid(first - 1, 2));
}

QString monthOrEachMonth(int month)
{
    return month == 0 ? QStringLiteral("Each Month") : LongMonthName(month);
}

} // namespace

QString FixWidth(const QString& text, int n)
{
    if (n <= 0)
        return {};
    // Longer text is cut: FixWidth("abcdef", 4) gives "abcd", and FixWidth("ab", 4) gives "ab  ".
    if (text.size() >= n)
        return text.left(n);
    return text + QString(n - text.size(), u' ');
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only U+0020 is stripped, and an all-blank text yields an empty string.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

FormulaKind KindOfEntry(const QString& line)
{
    // Column 121 is index 120, so a line of exactly 120 characters has no formula and reads as
    // None.
    if (line.size() <= kEntryTextWidth)
        return FormulaKind::None;
    switch (line[kEntryTextWidth].unicode()) {
    case u'@':
        return FormulaKind::FixedDate;
    case u'$':
        return FormulaKind::NthWeekday;
    case u'%':
        return FormulaKind::Weekdays;
    case u'#':
        return FormulaKind::Keyword;
    default:
        return FormulaKind::Other;
    }
}

QString EntryTextOf(const QString& line)
{
    return line.left(kEntryTextWidth);
}

QString FormulaOf(const QString& line)
{
    const FormulaKind kind = KindOfEntry(line);
    if (kind == FormulaKind::None)
        return {};
    // mid stops at the end of the line, so a short formula comes back shorter than its width.
    return line.mid(kEntryTextWidth, kind == FormulaKind::Keyword ? kKeywordWidth : kFormulaWidth);
}

QString MakeEntryLine(const QString& text, const QString& formula)
{
    QString clean = text;
    // Control characters and the Unicode line and paragraph separators become blanks before
    // padding.
    for (QChar& c : clean)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    // Both fields have a fixed width, so the result is always 130 characters long.
    return FixWidth(clean, kEntryTextWidth) + FixWidth(formula, kFormulaWidth);
}

std::optional<FixedDate> ParseFixedDate(const QString& code)
{
    // For "@1225", columns 2-3 give month 12 and columns 4-5 give day 25.
    const auto month = numberAt(code, 2);
    const auto day = numberAt(code, 4);
    if (!month || !day)
        return std::nullopt;
    return FixedDate{*day, *month};
}

std::optional<NthWeekday> ParseNthWeekday(const QString& code)
{
    const auto occurrence = numberAt(code, 2);
    const auto weekday = numberAt(code, 4);
    const auto month = numberAt(code, 6);
    if (!occurrence || !weekday || !month)
        return std::nullopt;
    return NthWeekday{*occurrence, *weekday, *month};
}

QString MakeFixedDate(int day, int month)
{
    // %2.2d pads with zeros to two digits: day 5 with month 0 gives "@0005", and a number above 99
    // takes more digits.
    return QString::asprintf("@%2.2d%2.2d", month, day);
}

QString MakeNthWeekday(int occurrence, int weekday, int month)
{
    QString code = QStringLiteral("$");
    for (int n : {occurrence, weekday, month}) {
        const QString digits = QString::number(n);
        // A number that needs three characters, such as 100 or -10, empties the whole code.
        if (digits.size() > 2)
            return {};
        // For example, (2, 6, 5) gives "$2 6 5 ", which is seven characters; MakeEntryLine pads it
        // to the formula width.
        code += FixWidth(digits, 2);
    }
    return code;
}

QString MakeWeekdays(const WeekdaySet& weekdays)
{
    QString code = QStringLiteral("%");
    for (int d = 0; d < 7; ++d)
        if (weekdays[size_t(d)])
            code += QChar(u'1' + d);
    return code;
}

WeekdaySet WeekdaysOf(const QString& code)
{
    WeekdaySet set{};
    for (QChar c : code)
        if (c >= u'1' && c <= u'7')
            set[size_t(c.unicode() - u'1')] = true;
    return set;
}

QString Ordinal(int n)
{
    const QString number = QString::number(n);
    // 11 to 19 take "th" before the last-digit rule applies: 12 gives "12th", while 22 gives
    // "22nd".
    if (n >= 11 && n <= 19)
        return number + QStringLiteral("th");
    switch (n % 10) {
    case 1:
        return number + QStringLiteral("st");
    case 2:
        return number + QStringLiteral("nd");
    case 3:
        return number + QStringLiteral("rd");
    default:
        return number + QStringLiteral("th");
    }
}

QString DescribeFormula(const QString& code)
{
    if (code.isEmpty())
        return {};
    switch (code[0].unicode()) {
    case u'@': {
        const auto f = ParseFixedDate(code);
        // A month the code cannot name reads like an unreadable one.
        if (!f || (f->month != 0 && LongMonthName(f->month).isEmpty()))
            return {};
        // "@1225" gives "25th of December", and "@0015" gives "15th of Each Month".
        return Ordinal(f->day) + QStringLiteral(" of ") + monthOrEachMonth(f->month);
    }
    case u'$': {
        const auto f = ParseNthWeekday(code);
        // The month and weekday are checked because they index the name tables; weekday 7 stands
        // for any day.
        if (!f || (f->month != 0 && LongMonthName(f->month).isEmpty()) || f->weekday < 0 ||
            f->weekday > 7)
            return {};
        const QString occurrence =
            f->occurrence == 5 ? QStringLiteral("Last ") : Ordinal(f->occurrence + 1) + u' ';
        const QString day = f->weekday == 7 ? QStringLiteral("Day ")
                                            : ShortDayName(f->weekday + 1) + QStringLiteral(" of ");
        return occurrence + day + monthOrEachMonth(f->month);
    }
    case u'%': {
        // Only the nine characters after '%' are read: "%26" gives "Mon,Fri", and a code without
        // digits gives empty text.
        const WeekdaySet set = WeekdaysOf(code.mid(1, kFormulaWidth - 1));
        QStringList names;
        for (int d = 0; d < 7; ++d)
            if (set[size_t(d)])
                names << ShortDayName(d + 1);
        return names.join(u',');
    }
    default:
        return {};
    }
}

QString EntryDisplayText(const QString& line)
{
    switch (KindOfEntry(line)) {
    case FormulaKind::FixedDate:
    case FormulaKind::NthWeekday:
    case FormulaKind::Weekdays:
        return TrimBlanks(EntryTextOf(line)) + QStringLiteral(" (") +
               DescribeFormula(line.mid(kEntryTextWidth, kFormulaWidth)) + u')';
    default:
        // Keyword and other lines keep their trailing blanks.
        return EntryTextOf(line);
    }
}

QString EntryFillText(const QString& line)
{
    switch (KindOfEntry(line)) {
    case FormulaKind::FixedDate:
    case FormulaKind::NthWeekday:
        // Only "@" and "$" lines are trimmed; "%" lines keep their stored 120 columns.
        return TrimBlanks(EntryTextOf(line));
    default:
        return EntryTextOf(line);
    }
}

QString LongMonthName(int month)
{
    static const char* const names[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    // Month 0, "Each Month", falls outside this range and gives an empty name, which is why
    // callers test month != 0 first.
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

QString ShortDayName(int weekday)
{
    static const char* const names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Callers pass the stored 0-based weekday plus one.
    if (weekday < 1 || weekday > 7)
        return {};
    return QString::fromLatin1(names[weekday - 1]);
}

} // namespace orv
