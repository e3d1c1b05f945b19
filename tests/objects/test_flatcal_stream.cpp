// The floating calendar's record in the object stream and in calendar documents, spelled out
// byte by byte.
#include "calendar/calpanel32.h"
#include "objects/flatcal/tgflatcalendar.h"
#include "surface/stream.h"
#include "surface/streamobjects.h"
#include "tests/calendar/document_bytes.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Font properties as font() writes them; the defaults are what a new calendar writes for its title
// and day-name fonts.
struct FontSpec
{
    QByteArray color = "clBlack"; // identifier, or empty for colorValue
    qint64 colorValue = 0;
    int height = -11;
    QByteArray name = "Arial";
    // Each style goes out as one name inside the set that font() opens with a raw byte, so an
    // empty list gives an empty set.
    QList<QByteArray> style;
};

// The defaults reproduce what a new calendar writes once its name, bounds, month and year are set
// as in the first test, so each test changes only the fields it cares about.
struct RecordSpec
{
    QByteArray name = "Component0";
    int left = 10, top = 20, width = 180, height = 150;
    int startOfWeek = 1, month = 2, year = 1998;
    // The cell font differs from the default only in its height, -9 against -11.
    FontSpec title, dayName, cell{"clBlack", 0, -9, "Arial", {}};
    bool showYear = false;
    QByteArray dayNameBG = "clWhite";
    QByteArray calendarBorder = "fcbAll", dayNameBorder = "fcbAll", cellBorder = "fcbNone";
    QByteArray dayNameStyle = "fdsFirstChar";
    QByteArray titleBG = "clWhite", background = "clWhite", shadow = "clBlack";
    int shadowDepth = 0;
    QByteArray shadowPosition = "fcpLowerRight", language = "fclEnglish";
    bool transparent = false;
};

// Writes the four font properties under the prefix in a fixed order; the colour is an identifier
// when one is given, otherwise the integer colorValue, as with 0x123456 in the second test.
void font(Bytes& b, const QByteArray& prefix, const FontSpec& f)
{
    b.name(prefix + ".Color");
    if (f.color.isEmpty())
        b.integer(f.colorValue);
    else
        b.ident(f.color);
    b.name(prefix + ".Height").integer(f.height);
    b.name(prefix + ".Name").str(f.name);
    b.name(prefix + ".Style").raw({0x0B});
    for (const QByteArray& m : f.style)
        b.name(m);
    b.end();
}

// A string that parses completely as hexadecimal is written as an integer, anything else as an
// identifier: "C0FFEE" becomes 0xC0FFEE, while "clWhite" fails to parse and stays a name.
void colour(Bytes& b, const QByteArray& value)
{
    bool number = false;
    const qint64 v = value.toLongLong(&number, 16);
    if (number)
        b.integer(v);
    else
        b.ident(value);
}

// Builds one whole component record in exactly the order the writer emits its properties; the
// tests compare bytes, so moving a line here breaks them even when every value is right.
QByteArray record(const RecordSpec& s)
{
    Bytes b;
    b.signature().name("TGFlatCalendar").name(s.name);
    b.name("Left").integer(s.left).name("Top").integer(s.top);
    b.name("Width").integer(s.width).name("Height").integer(s.height);
    b.name("Locked").boolean(false).name("Unselectable").boolean(false);
    b.name("StartOfWeek").integer(s.startOfWeek);
    b.name("Month").integer(s.month).name("Year").integer(s.year);
    font(b, "TitleFont", s.title);
    font(b, "DayNameFont", s.dayName);
    font(b, "CellFont", s.cell);
    b.name("ShowYear").boolean(s.showYear);
    b.name("DayNameBGColor");
    colour(b, s.dayNameBG);
    b.name("CalendarBorderStyle").ident(s.calendarBorder);
    b.name("DayNameBorderStyle").ident(s.dayNameBorder);
    b.name("CellBorderStyle").ident(s.cellBorder);
    b.name("DayNameStyle").ident(s.dayNameStyle);
    // Names keep their mixed case, as in TitleBGcolor and Backgroundcolor, because they are
    // compared byte for byte.
    b.name("TitleBGcolor");
    colour(b, s.titleBG);
    b.name("Backgroundcolor");
    colour(b, s.background);
    b.name("ShadowColor");
    colour(b, s.shadow);
    b.name("ShadowDepth").integer(s.shadowDepth);
    b.name("ShadowPosition").ident(s.shadowPosition);
    b.name("Language").ident(s.language);
    b.name("CalTransparent").boolean(s.transparent);
    return b.end().end();
}

// Streams one component through WriteComponent into an in-memory buffer and returns the raw bytes.
QByteArray written(const TGFlatCalendar& cal)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TStreamWriter w(&out);
    WriteComponent(w, cal);
    return out.data();
}

// Wraps the records in a list begin and end so ReadObjectList reads them as one object list, with
// owner as their owner.
TObjectListResult readList(const QByteArray& records, QObject* owner)
{
    QBuffer in;
    in.setData(Bytes().listBegin().raw(records).end());
    in.open(QIODevice::ReadOnly);
    TStreamReader r(&in);
    return ReadObjectList(r, owner, nullptr);
}

} // namespace

TEST(FlatCalendarStream, ANewCalendarWritesEveryProperty)
{
    TGFlatCalendar cal;
    cal.SetName(QStringLiteral("Component0"));
    cal.SetBounds(10, 20, 180, 150);
    cal.SetMonth(2);
    cal.SetYear(1998);
    // Values equal to a new calendar's are written all the same.
    EXPECT_EQ(written(cal).toHex(' '), record(RecordSpec()).toHex(' '));
}

TEST(FlatCalendarStream, ADocumentWithFloatingCalendarsIsWrittenBackByteForByte)
{
    // Registration lets the reader resolve the TGFlatCalendar class name.
    RegisterFlatCalendarClasses();
    RecordSpec a;
    a.startOfWeek = 2;
    a.month = 12;
    a.year = 2027;
    // An empty colour name makes font() write 0x123456 as an integer, covering the numeric colour
    // path.
    a.title = {"", 0x123456, -21, "Times New Roman", {"fsBold", "fsItalic"}};
    a.dayName = {"clNavy", 0, -13, "Courier New", {"fsUnderline", "fsStrikeOut"}};
    a.cell = {"clRed", 0, -9, "Arial", {}};
    a.showYear = true;
    a.dayNameBG = "C0FFEE";
    a.calendarBorder = "fcbTopBottom";
    a.dayNameBorder = "fcbBottom";
    a.cellBorder = "fcbAll";
    a.dayNameStyle = "fdsWhole";
    a.titleBG = "clYellow";
    a.background = "clSilver";
    a.shadow = "clGray";
    a.shadowDepth = 10;
    a.shadowPosition = "fcpUpperLeft";
    a.language = "fclGerman";
    RecordSpec b;
    b.name = "Component1";
    b.left = 300;
    b.width = 1000;
    b.shadowDepth = -4;
    b.shadowPosition = "fcpLowerLeft";
    b.cellBorder = "fcbTop";
    b.dayNameStyle = "fdsThreeChars";
    b.language = "fclSpanish";
    b.transparent = true;

    DocumentSpec spec;
    spec.objects = {record(a), record(b)};
    // documentBytes embeds both records in a full calendar document, which ReadDocument reads and
    // WriteDocument must reproduce.
    const QByteArray bytes = documentBytes(spec);
    QObject owner;
    TCalendarPanel32 page;
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    page.ReadDocument(&in, &owner);
    ASSERT_EQ(page.Objects().size(), 2);
    auto* first = qobject_cast<TGFlatCalendar*>(page.Objects().at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->StartOfWeek(), 2);
    EXPECT_EQ(first->Month(), 12);
    EXPECT_EQ(first->TitleFont().Color(), TColor(0x123456));
    EXPECT_EQ(first->TitleFont().Style(), fsBold | fsItalic);
    EXPECT_EQ(first->DayNameBGColor(), TColor(0xC0FFEE));
    EXPECT_EQ(first->CellBorderStyle(), fcbAll);
    EXPECT_EQ(first->ShadowPosition(), fcpUpperLeft);
    EXPECT_EQ(first->Language(), fclGerman);
    ASSERT_NE(first->ObjectMenu(), nullptr);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    page.WriteDocument(&out);
    // Writing back must give the very bytes read, property order and number forms included.
    EXPECT_EQ(out.data().toHex(' '), bytes.toHex(' '));
}

TEST(FlatCalendarStream, ValuesTheSettersRefuseAreIgnoredWhenRead)
{
    RegisterFlatCalendarClasses();
    // Each case puts exactly one value out of range and keeps the others valid, so a failure
    // points at one setter.
    const struct
    {
        const char* what;
        int startOfWeek, month, year, depth;
    } cases[] = {
        {"week start 3", 3, 6, 2001, 2},
        {"depth 11", 1, 6, 2001, 11},
        {"month 13", 1, 13, 2001, 2},
        {"year 0", 1, 6, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordSpec s;
        s.startOfWeek = c.startOfWeek;
        s.month = c.month;
        s.year = c.year;
        s.shadowDepth = c.depth;
        QObject owner;
        const TObjectListResult result = readList(record(s), &owner);
        ASSERT_FALSE(result.error.has_value());
        ASSERT_EQ(result.objects.size(), 1);
        auto* cal = qobject_cast<TGFlatCalendar*>(result.objects.first());
        ASSERT_NE(cal, nullptr);
        const TGFlatCalendar fresh;
        // Only the first case breaks the start of week, yet all four expect 1, the RecordSpec
        // default: the 3 is dropped, not stored.
        EXPECT_EQ(cal->StartOfWeek(), 1);
        // A refused month or year leaves what a new calendar holds, checked against a fresh
        // instance rather than a fixed number.
        EXPECT_EQ(cal->Month(), c.month == 13 ? fresh.Month() : c.month);
        EXPECT_EQ(cal->Year(), c.year == 0 ? fresh.Year() : c.year);
        // A depth of 11 is refused and leaves 0, a new calendar's depth; the depth 2 of the other
        // cases is kept.
        EXPECT_EQ(cal->ShadowDepth(), c.depth == 11 ? 0 : c.depth);
        // The drawing never meets a value outside its tables.
        EXPECT_FALSE(cal->Layout().Title.isEmpty());
    }
}

// An identifier outside the enumeration, unlike an out-of-range number, fails the whole read with
// InvalidPropertyValue and returns no objects.
TEST(FlatCalendarStream, AnUnknownEnumerationValueIsRefused)
{
    RegisterFlatCalendarClasses();
    RecordSpec s;
    s.language = "fclKlingon";
    QObject owner;
    const TObjectListResult result = readList(record(s), &owner);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, StreamMessages::InvalidPropertyValue());
    EXPECT_TRUE(result.objects.isEmpty());
}
