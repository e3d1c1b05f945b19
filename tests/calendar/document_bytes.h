#pragma once
// Calendar documents and style sheets spelled out value by value, independently of the
// document writer under test.
#include "tests/stream/bytes.h"

#include <QList>
#include <QString>

namespace orv::test {

struct FontRecord
{
    QByteArray name = "Arial";
    int size = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    qint64 color = 0;
};

inline void appendFont(Bytes& b, const FontRecord& f)
{
    b.str(f.name).integer(f.size).boolean(f.bold).boolean(f.italic).boolean(f.underline);
    b.boolean(f.strikeOut).integer(f.color);
}

// A style block in which every entry has a value different from the page's defaults.
inline Bytes styleBlock()
{
    Bytes b;
    b.integer(1).integer(0);                            // A4, portrait
    b.integer(25).integer(50).integer(75).integer(150); // margins in hundredths
    b.integer(12).integer(3).integer(2);                // loMC24Month, cbBottom, llCellsOnly
    for (const char* m :
         {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"})
        b.str(m);
    for (const char* d : {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"})
        b.str(d);
    b.integer(0x123456); // TitleBGColor
    appendFont(b, {"Times New Roman", 24, true, false, true, false, 0xFF});
    b.boolean(false); // TitleShowYear
    appendFont(b, {"Arial", 11, false, true, false, false, -2147483640LL});
    b.integer(4).integer(2).integer(0xC0C0C0); // HeadersBorder/Style/BGColor
    appendFont(b, {"Courier New", 9, false, false, false, true, 0x008000});
    b.integer(0).integer(2).integer(3).integer(
        0x00FFFF);    // CellBorder, MiniLL, MiniCalBorder, MiniCalBG
    b.boolean(false); // MiniShowYear
    appendFont(b, {"Arial", 8, true, true, true, true, 0x800000});
    appendFont(b, {"Arial", 7});
    b.integer(0xFFFF00).integer(1).integer(4).integer(
        1); // MiniHeadersBG/Style/Border, MiniCellBorder
    appendFont(b, {"Arial", 6, false, false, false, false, 0x808080});
    b.integer(0); // NumberPosition cnpCenter
    return b;
}

inline Bytes cellRecord(const QByteArray& rtf = {})
{
    Bytes b;
    b.signature().name("TWPRtfStorage").name("");
    if (!rtf.isEmpty())
        b.name("RtfText.Data").binary(rtf + QByteArray(4, '\0'));
    return b.end().end();
}

struct DocumentSpec
{
    int version = 3;
    int day = 0, month = 2, year = 1998, startOfWeek = 2, hour = 9, minute = 30;
    QByteArray cell1, cell14;
    QByteArray title = "My title";
    QList<QByteArray> objects; // complete records
};

// The calendar part up to and including its list end.
inline Bytes calendarPart(const DocumentSpec& s)
{
    Bytes b;
    b.listBegin().integer(s.version).integer(1).raw(styleBlock());
    b.integer(s.day).integer(s.month).integer(s.year).integer(s.startOfWeek);
    b.integer(s.hour).integer(s.minute);
    for (int i = 1; i <= 42; ++i)
        b.raw(cellRecord(i == 1 ? s.cell1 : i == 14 ? s.cell14 : QByteArray()));
    if (s.version > 1)
        b.str(s.title);
    return b.end();
}

inline QByteArray documentBytes(const DocumentSpec& s)
{
    Bytes b = calendarPart(s);
    if (s.version > 2) {
        b.listBegin();
        for (const QByteArray& o : s.objects)
            b.raw(o);
        b.end();
    }
    return b;
}

inline QByteArray styleSheetBytes()
{
    return Bytes().listBegin().integer(1).integer(2).raw(styleBlock()).end();
}

} // namespace orv::test
