// The page's options (week numbers, moon phases, the locale of the names) in documents and
// style sheets: kept after the last part, so that pages without them keep their bytes and
// readers that stop at the last part open the page as it is without them.
#include "calendar/calpanel32.h"
#include "surface/stream.h"
#include "surface/streamobjects.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

template <typename Write> QByteArray bytesOf(Write write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(&buffer);
    return buffer.data();
}

QByteArray saved(const TCalendarPanel32& page)
{
    return bytesOf([&](QIODevice* d) { page.WriteDocument(d); });
}

// Reads the bytes as a document; returns the error message, "" when none.
QString load(TCalendarPanel32& page, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        return page.ReadDocument(&buffer, page.ObjectOwner());
    } catch (const EStreamError& e) {
        return e.message();
    }
}

void useOptions(TCalendarPage& page)
{
    page.SetWeekNumbers(true);
    page.SetMoonPhases(true);
    page.SetNamesLocale(QStringLiteral("pl_PL"));
}

// An option block as another writer may make it: `tag`, then name/value pairs.
QByteArray optionBlock(const QByteArray& tag, const std::function<void(TStreamWriter&)>& values)
{
    return bytesOf([&](QIODevice* d) {
        TStreamWriter w(d);
        w.writeListBegin();
        w.writeShortString(tag);
        w.writeInteger(1);
        values(w);
        w.writeListEnd();
    });
}

} // namespace

TEST(PageOptions, FollowTheLastPartOnlyWhenUsedAndReadBack)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(2027, 3, 1));
    const QByteArray plain = saved(page);
    useOptions(page);
    const QByteArray with = saved(page);
    ASSERT_GT(with.size(), plain.size());
    EXPECT_TRUE(with.startsWith(plain));

    // A reader that knows the calendar part and the object list ends where the plain file ends.
    {
        QBuffer buffer;
        buffer.setData(with);
        buffer.open(QIODevice::ReadOnly);
        TStreamReader r(&buffer);
        TCalendarPanel32 older;
        older.ReadCalendarPart(r);
        EXPECT_FALSE(ReadObjectList(r, older.ObjectOwner(), &older).error);
        EXPECT_EQ(r.position(), plain.size());
    }

    TCalendarPanel32 back;
    EXPECT_EQ(load(back, with), QString());
    EXPECT_TRUE(back.WeekNumbers());
    EXPECT_TRUE(back.MoonPhases());
    EXPECT_EQ(back.NamesLocale(), QStringLiteral("pl_PL"));
    EXPECT_EQ(saved(back), with);

    // Reading a file without options clears those the page had.
    EXPECT_EQ(load(back, plain), QString());
    EXPECT_FALSE(back.WeekNumbers() || back.MoonPhases() || !back.NamesLocale().isEmpty());
}

TEST(PageOptions, StyleSheetsCarryThemAndSheetsWithoutThemClearThem)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(2027, 3, 1));
    const QByteArray plainSheet = bytesOf([&](QIODevice* d) { page.WriteStyleSheet(d); });
    useOptions(page);
    const QByteArray sheet = bytesOf([&](QIODevice* d) { page.WriteStyleSheet(d); });
    EXPECT_TRUE(sheet.startsWith(plainSheet));

    TCalendarPanel32 other;
    QBuffer in;
    in.setData(sheet);
    in.open(QIODevice::ReadOnly);
    other.ReadStyleSheet(&in);
    EXPECT_TRUE(other.WeekNumbers() && other.MoonPhases());
    EXPECT_EQ(other.NamesLocale(), QStringLiteral("pl_PL"));

    QBuffer plainIn;
    plainIn.setData(plainSheet);
    plainIn.open(QIODevice::ReadOnly);
    other.ReadStyleSheet(&plainIn);
    EXPECT_FALSE(other.WeekNumbers() || other.MoonPhases() || !other.NamesLocale().isEmpty());
}

TEST(PageOptions, UnknownNamesAreSkippedAndADamagedBlockKeepsThePage)
{
    TCalendarPanel32 page;
    page.ResetToDefaults(QDate(2027, 3, 1));
    const QByteArray plain = saved(page);
    struct Case
    {
        const char* name;
        QByteArray tail;
        bool error;
        bool weekNumbers;
    };
    const Case cases[] = {
        {"a later writer's names around ours",
         optionBlock("PageOptions",
                     [](TStreamWriter& w) {
                         w.writeShortString("Future");
                         w.writeString(QStringLiteral("x"));
                         w.writeShortString("WeekNumbers");
                         w.writeBoolean(true);
                         w.writeShortString("Later");
                         w.writeInteger(7);
                     }),
         false, true},
        {"another block's tag",
         optionBlock("Something", [](TStreamWriter& w) { w.writeShortString("WeekNumbers"); }),
         true, false},
        {"cut short", optionBlock("PageOptions", [](TStreamWriter&) {}).left(8), true, false},
        {"a stray byte", QByteArray(1, '\x07'), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCalendarPanel32 back;
        const QString error = load(back, plain + c.tail);
        EXPECT_EQ(!error.isEmpty(), c.error) << error.toStdString();
        EXPECT_EQ(back.WeekNumbers(), c.weekNumbers);
        EXPECT_EQ(back.MainCalMonth(), 3);
    }
}
