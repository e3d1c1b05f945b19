/*
 * Tests the time helpers and the Set Time dialog. The helpers under test are twelve-hour caption
 * text and the round trip between hour/minute and a stored time value. In the dialog, the current
 * time drives the window title, the labels of the hour cells, and which hour cell and minute cell
 * are highlighted. Clicking a cell changes the time at once, and OK or Cancel only decides the
 * result of exec.
 */
#include "calendar/ui/timepicker.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

TEST(TimePicker, TwelveHourCaptionText)
{
    struct Case
    {
        int hour, minute;
        const char* text;
    };
    // Hour 0 is shown as 12 am and hour 12 as 12 pm. Hours below 10 are zero-padded, so 1:05
    // becomes "01:05 am".
    const Case cases[] = {
        {0, 0, "12:00 am"},  {1, 5, "01:05 am"},   {11, 59, "11:59 am"},
        {12, 0, "12:00 pm"}, {13, 30, "01:30 pm"}, {23, 59, "11:59 pm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeAmPm(c.hour, c.minute), QString::fromLatin1(c.text))
            << c.hour << ":" << c.minute;
}

TEST(TimePicker, TimeValuesKeepHourAndMinute)
{
    // All 1440 minutes of a day must decode back to the hour and minute they were encoded from.
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; ++m) {
            int hour = -1;
            int minute = -1;
            DecodeHourMinute(EncodeHourMinute(h, m), hour, minute);
            ASSERT_EQ(hour, h);
            ASSERT_EQ(minute, m);
        }
    int hour = -1;
    int minute = -1;
    DecodeHourMinute(36525.5, hour, minute); // a date with a time: the day count is ignored
    EXPECT_EQ(hour, 12);
    EXPECT_EQ(minute, 0);
    DecodeHourMinute(0.99999999, hour, minute); // 23:59:59.999
    EXPECT_EQ(hour, 23);
    EXPECT_EQ(minute, 59);
    // A value a hair before the next day wraps to 0:00 rather than giving hour 24.
    DecodeHourMinute(1.0 - 1e-12, hour, minute); // rounds to the next midnight, not 24:00
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(minute, 0);
}

namespace {

// Returns the indices of the highlighted cells, scanning 24 hour cells or 60 minute cells, so a
// test can check that exactly one cell is lit.
std::vector<int> highlighted(const TSetTimeDialog& d, bool hours)
{
    std::vector<int> on;
    for (int i = 0; i < (hours ? 24 : 60); ++i)
        if ((hours ? d.HourCell(i) : d.MinuteCell(i))->Highlighted())
            on.push_back(i);
    return on;
}

} // namespace

TEST(TimePicker, MidnightShowsTwelveAmAndHighlightsItsCells)
{
    TSetTimeDialog d;
    d.SetTime(0);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Time As: 12:00 am"));
    EXPECT_EQ(d.HourCell(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(highlighted(d, true), std::vector<int>{0});
    EXPECT_EQ(highlighted(d, false), std::vector<int>{0});
    // The highlighted minute cell is painted with a yellow window colour.
    EXPECT_EQ(d.MinuteCell(0)->palette().color(QPalette::Window), QColor(Qt::yellow));
}

TEST(TimePicker, ClickingCellsSetsHourAndMinute)
{
    TSetTimeDialog d;
    d.SetTime(EncodeHourMinute(8, 15));
    d.show();
    // Hour cells are indexed by 24-hour value but labelled on a twelve-hour face, so cell 13 reads
    // "1".
    ASSERT_EQ(d.HourCell(13)->text(), QStringLiteral("1")); // "1" of the PM group
    QTest::mouseClick(d.HourCell(13), Qt::LeftButton);
    QTest::mouseClick(d.MinuteCell(30), Qt::LeftButton);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 30);
    EXPECT_DOUBLE_EQ(d.Time(), EncodeHourMinute(13, 30));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Time As: 01:30 pm"));
    EXPECT_EQ(highlighted(d, true), std::vector<int>{13});
    EXPECT_EQ(highlighted(d, false), std::vector<int>{30});
}

TEST(TimePicker, OkAndCancelEndTheDialog)
{
    for (bool ok : {true, false}) {
        TSetTimeDialog d;
        d.SetTime(EncodeHourMinute(9, 0));
        // The zero-delay timer fires once exec has started its event loop, so the clicks happen
        // while the dialog is modal.
        QTimer::singleShot(0, &d, [&] {
            QTest::mouseClick(d.MinuteCell(45), Qt::LeftButton);
            (ok ? d.OkButton() : d.CancelButton())->click();
        });
        EXPECT_EQ(d.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
        // The clicked minute is kept even after Cancel, because only exec's result tells the two
        // buttons apart.
        EXPECT_DOUBLE_EQ(d.Time(), EncodeHourMinute(9, 45));
    }
}
