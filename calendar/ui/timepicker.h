#pragma once
// The time picker: a modal dialog with a block of 24 hour cells (AM and PM) and a block of
// 60 minute cells; the caption shows the chosen time on a 12-hour clock.
#include "calendar/caltypes.h"

#include <QDialog>
#include <QLabel>
#include <array>

class QPushButton;

namespace orv {

// "hh:mm am/pm": 12-hour clock with leading zero and lower-case am or pm, e.g. "01:05 pm".
QString FormatTimeAmPm(int hour, int minute);
// The hour and minute of a time of day (the fraction of a day; the day count is ignored).
void DecodeHourMinute(TDateTime t, int& hour, int& minute);
TDateTime EncodeHourMinute(int hour, int minute);

// One clickable cell of the picker: a flat raised panel that carries its hour or minute.
class TTimeCell : public QLabel
{
    Q_OBJECT
public:
    TTimeCell(const QString& text, int tag, QWidget* parent);
    int Tag() const { return m_tag; }
    void SetHighlighted(bool on);
    bool Highlighted() const { return m_highlighted; }

signals:
    void clicked(int tag);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_tag;
    bool m_highlighted = false;
};

class TSetTimeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSetTimeDialog(QWidget* parent = nullptr);

    // The time the dialog starts at; hour and minute are taken again when it is shown.
    void SetTime(TDateTime t);
    // hour:minute with seconds 0.
    TDateTime Time() const { return EncodeHourMinute(m_hour, m_minute); }
    int Hour() const { return m_hour; }
    int Minute() const { return m_minute; }

    TTimeCell* HourCell(int hour) const { return m_hourCells[size_t(hour)]; }
    TTimeCell* MinuteCell(int minute) const { return m_minuteCells[size_t(minute)]; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setHour(int h);
    void setMinute(int m);
    void refresh();

    TDateTime m_given = 0;
    int m_hour = 0;
    int m_minute = 0;
    std::array<TTimeCell*, 24> m_hourCells{};
    std::array<TTimeCell*, 60> m_minuteCells{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace orv
