/*
 * Formats times in 12-hour form, converts between a fraction of a day and an hour and minute, and
 * offers a dialog that picks a time by clicking cells. SetTime decodes a value into the dialog's
 * hour and minute, and a cell click replaces one of them. After either change, refresh stores
 * Time(), highlights the matching cells and puts the time in the title. Each show decodes the
 * stored time again.
 */
#include "calendar/ui/timepicker.h"

#include "core/colors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace orv {

namespace {

// Each hour cell takes this as its tooltip, and each minute cell takes kMinuteHint.
const char* const kHourHint = "Click to set the hours portion of the time";
const char* const kMinuteHint = "Click to set the minutes portion of the time";

QLabel* blockHeader(const QString& text, QWidget* parent)
{
    auto* header = new QLabel(text, parent);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, ColorToQColor(clHighlight));
    pal.setColor(QPalette::WindowText, ColorToQColor(clHighlightText));
    header->setPalette(pal);
    return header;
}

} // namespace

QString FormatTimeAmPm(int hour, int minute)
{
    // Hours 0 and 12 both show as 12; for example, 13:05 gives "01:05 pm" and 0:30 gives "12:30
    // am".
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

void DecodeHourMinute(TDateTime t, int& hour, int& minute)
{
    // Only the part of the value after the whole day counts; floor keeps it in [0, 1) for
    // negatives too, so -0.25 gives 0.75, which is 18:00.
    double frac = t - std::floor(t);
    // Whole milliseconds first, as a time value is stored with millisecond precision.
    long long ms = std::llround(frac * 86400000.0);
    // A fraction that rounds to a full day wraps to midnight instead of giving hour 24.
    if (ms >= 86400000LL)
        ms = 0;
    hour = int(ms / 3600000LL);
    // Seconds are dropped, not rounded: 0.5104 gives 44098560 ms, so hour 12 and minute 734 % 60 =
    // 14.
    minute = int((ms / 60000LL) % 60);
}

TDateTime EncodeHourMinute(int hour, int minute)
{
    // The reverse for whole minutes: 18:00 gives 1080 / 1440 = 0.75.
    return (hour * 60 + minute) / 1440.0;
}

TTimeCell::TTimeCell(const QString& text, int tag, QWidget* parent)
    : QLabel(text, parent), m_tag(tag)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setMinimumSize(24, 18);
    SetHighlighted(false);
}

void TTimeCell::SetHighlighted(bool on)
{
    m_highlighted = on;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToQColor(on ? clYellow : clBtnFace));
    setPalette(pal);
}

void TTimeCell::mousePressEvent(QMouseEvent* event)
{
    // Only a left press emits the cell's tag; every press still reaches QLabel.
    if (event->button() == Qt::LeftButton)
        emit clicked(m_tag);
    QLabel::mousePressEvent(event);
}

TSetTimeDialog::TSetTimeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("SetTimeDialog"));
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto* main = new QVBoxLayout(this);

    auto* hourBox = new QWidget(this);
    auto* hourLayout = new QVBoxLayout(hourBox);
    hourLayout->setContentsMargins(0, 0, 0, 0);
    hourLayout->addWidget(blockHeader(QStringLiteral("  Hour"), hourBox));
    auto* groups = new QHBoxLayout;
    for (int half = 0; half < 2; ++half) {
        auto* group =
            new QGroupBox(half == 0 ? QStringLiteral("AM") : QStringLiteral("PM"), hourBox);
        auto* grid = new QGridLayout(group);
        grid->setSpacing(1);
        for (int i = 0; i < 12; ++i) {
            // AM cells carry hours 0 to 11 and PM cells 12 to 23; cells for hours 0 and 12 are
            // both captioned 12.
            const int hour = half * 12 + i;
            auto* cell = new TTimeCell(QString::number(i == 0 ? 12 : i), hour, group);
            cell->setToolTip(QString::fromLatin1(kHourHint));
            connect(cell, &TTimeCell::clicked, this, &TSetTimeDialog::setHour);
            // Six per row: hour 7 (i = 7) sits at row 1, column 1 of its group.
            grid->addWidget(cell, i / 6, i % 6);
            m_hourCells[size_t(hour)] = cell;
        }
        groups->addWidget(group);
    }
    hourLayout->addLayout(groups);
    main->addWidget(hourBox);

    main->addWidget(blockHeader(QStringLiteral("  Minute"), this));
    auto* minuteGrid = new QGridLayout;
    minuteGrid->setSpacing(1);
    for (int m = 0; m < 60; ++m) {
        auto* cell = new TTimeCell(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m, this);
        cell->setToolTip(QString::fromLatin1(kMinuteHint));
        connect(cell, &TTimeCell::clicked, this, &TSetTimeDialog::setMinute);
        // Ten per row: minute 37 sits at row 3, column 7.
        minuteGrid->addWidget(cell, m / 10, m % 10);
        m_minuteCells[size_t(m)] = cell;
    }
    main->addLayout(minuteGrid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    main->addLayout(buttons);

    // Starts at time 0, so 12:00 am is highlighted until SetTime is called.
    SetTime(0);
}

void TSetTimeDialog::SetTime(TDateTime t)
{
    m_given = t;
    DecodeHourMinute(t, m_hour, m_minute);
    refresh();
}

void TSetTimeDialog::showEvent(QShowEvent* event)
{
    // Showing the dialog decodes the stored time again before it appears.
    DecodeHourMinute(m_given, m_hour, m_minute);
    refresh();
    QDialog::showEvent(event);
}

void TSetTimeDialog::setHour(int h)
{
    m_hour = h;
    refresh();
}

void TSetTimeDialog::setMinute(int m)
{
    m_minute = m;
    refresh();
}

void TSetTimeDialog::refresh()
{
    m_given = Time();
    setWindowTitle(QStringLiteral("Set Time As: ") + FormatTimeAmPm(m_hour, m_minute));
    // One hour cell and one minute cell end up highlighted, those equal to m_hour and m_minute.
    for (int h = 0; h < 24; ++h)
        m_hourCells[size_t(h)]->SetHighlighted(h == m_hour);
    for (int m = 0; m < 60; ++m)
        m_minuteCells[size_t(m)]->SetHighlighted(m == m_minute);
}

} // namespace orv
