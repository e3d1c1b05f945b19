/*
 * Properties dialog for the floating calendar, with a live sample. Execute copies the calendar's
 * settings and size into the dialog's own sample calendar, and showEvent loads the controls from
 * that sample. Each control change is then written straight into the sample and repaints the view,
 * while m_guard stops the loading itself from writing back. On OK, Execute copies the sample's
 * settings back through AssignSettings. TFlatCalendarView paints the sample, sized to the
 * calendar, inside a fixed scroll area, so a larger calendar can be scrolled.
 */
#include "objects/flatcal/ui/tflatcalendareditor.h"

#include "objects/label/ui/dialogplacement.h"
#include "widgets/colorbutton.h"
#include "widgets/dialogbuttons.h"
#include "widgets/fontdialog.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Fixed size of the sample box; a calendar larger than this gets scroll bars.
constexpr int kSampleBoxWidth = 254;
constexpr int kSampleBoxHeight = 146;

QComboBox* makeList(QWidget* parent, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

QStringList borderItems()
{
    return {QStringLiteral("None"), QStringLiteral("All"), QStringLiteral("Top"),
            QStringLiteral("Bottom"), QStringLiteral("Top & Bottom")};
}

TColorButton* makeColorButton(QWidget* parent, const QString& caption)
{
    auto* button = new TColorButton(parent, TColorButton::Choice::Palette);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(24, 14));
    return button;
}

// The year the dialog starts from: this year, or 1998 when the system date gives none.
int currentYear()
{
    bool ok = false;
    // The date is formatted as "yyyy" and parsed back. If parsing fails, the fallback is 1998.
    const int year = QDate::currentDate().toString(QStringLiteral("yyyy")).toInt(&ok);
    return ok ? year : 1998;
}

} // namespace

TFlatCalendarView::TFlatCalendarView(TGFlatCalendar* calendar, QWidget* parent)
    : QWidget(parent), m_calendar(calendar)
{
    // A white background shows under a transparent sample, as it would on a white page.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    Refresh();
}

void TFlatCalendarView::Refresh()
{
    // The view takes the calendar's own size (at least 1 by 1), so the scroll area scrolls rather
    // than squeezes it. For example, a width of 300 in the 254-pixel box scrolls horizontally.
    const QSize size(std::max(1, m_calendar->Width()), std::max(1, m_calendar->Height()));
    if (this->size() != size)
        resize(size);
    update();
}

void TFlatCalendarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Paint shifts by the sample's Left/Top. Execute places the sample at (0, 0), so it fills the
    // view from its corner.
    m_calendar->Paint(painter);
}

TFlatCalendarEditor::TFlatCalendarEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Floating Calendar Properties"));
    // The sample is a child of the dialog and is destroyed with it, so settings must be copied out
    // before the dialog goes away.
    m_sample = new TGFlatCalendar(this);
    m_sample->SetName(QStringLiteral("Sample"));
    // Scalable fonts only: the calendar is drawn at any zoom and on paper.
    AskFontHook = [](QWidget* p, TFont& font, const QString& title) {
        return AskFont(p, font, title, FontChoice::ScalableOnly);
    };
    buildControls();
    layOut();
    addWhatsThis();
    connectControls();
    // The spin box starts at the current year. showEvent later loads the sample's year over it.
    m_year->setValue(currentYear());
    // Centred at its final size.
    adjustSize();
    CenterOverParent(this);
}

TFlatCalendarEditor::~TFlatCalendarEditor() = default;

void TFlatCalendarEditor::buildControls()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFixedSize(kSampleBoxWidth, kSampleBoxHeight);
    m_scroll->setBackgroundRole(QPalette::Base);
    QPalette white = m_scroll->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    m_scroll->setPalette(white);
    m_view = new TFlatCalendarView(m_sample, m_scroll);
    m_scroll->setWidget(m_view);
    // With resizing off, the view keeps the calendar's own size instead of being stretched to fill
    // the box.
    m_scroll->setWidgetResizable(false);

    QStringList months;
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"})
        months << QString::fromLatin1(m);
    m_month = makeList(this, months);
    m_month->setMaxVisibleItems(12);
    m_year = new QSpinBox(this);
    m_year->setRange(kFirstYear, kLastYear);

    m_weekStart = new QGroupBox(QStringLiteral("Week Starts On"), this);
    m_weekStart->setToolTip(QStringLiteral("Select the day that the calendar week starts on"));
    m_sunday = new QRadioButton(QStringLiteral("Sunday"), m_weekStart);
    m_monday = new QRadioButton(QStringLiteral("Monday"), m_weekStart);
    m_showYear = new QCheckBox(QStringLiteral("Show Year in Title"), this);
    m_headerStyle =
        makeList(this, {QStringLiteral("First Character"), QStringLiteral("First Three Characters"),
                        QStringLiteral("Whole Word")});
    // The order of this list must match TFlatCalLanguage, because the combo index is cast to the
    // enum unchanged. The same holds for the header-style, border and orientation lists and their
    // enums.
    m_language = makeList(this, {QStringLiteral("English"), QStringLiteral("Deutsch"),
                                 QStringLiteral("Français"), QStringLiteral("L'italiano"),
                                 QStringLiteral("Español")});

    m_titleFont = new QPushButton(QStringLiteral("Title Font"), this);
    m_headerFont = new QPushButton(QStringLiteral("Header Font"), this);
    m_cellFont = new QPushButton(QStringLiteral("Cell Font"), this);

    m_calendarBorder = makeList(this, borderItems());
    m_headerBorder = makeList(this, borderItems());
    m_cellBorder = makeList(this, borderItems());

    m_titleBG = makeColorButton(this, QStringLiteral("Title Background"));
    m_headerBG = makeColorButton(this, QStringLiteral("Header Background "));
    m_bodyBG = makeColorButton(this, QStringLiteral("Body Background "));
    m_transparent = new QCheckBox(QStringLiteral("Transparent"), this);

    m_shadowColor = makeColorButton(this, QStringLiteral("Color"));
    m_orientation = makeList(this, {QStringLiteral("Lower Right"), QStringLiteral("Lower Left"),
                                    QStringLiteral("UpperRight"), QStringLiteral("UpperLeft")});
    m_depth = new QSpinBox(this);
    // 0..10 matches storeShadowDepth, which refuses anything above 10.
    m_depth->setRange(0, 10);

    std::tie(m_ok, m_cancel, m_help, m_whatsThis) =
        MakeDialogButtons(this, kHelpContext, QStringLiteral("Click to bring up Windows Help"));
}

void TFlatCalendarEditor::layOut()
{
    // Puts a caption in column 0 with the control as its buddy, and the control in column 1.
    auto labelled = [this](QGridLayout* grid, int row, const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
    };

    auto* weekStart = new QVBoxLayout(m_weekStart);
    weekStart->addWidget(m_sunday);
    weekStart->addWidget(m_monday);

    auto* date = new QGridLayout;
    date->addWidget(m_month, 0, 0);
    date->addWidget(m_year, 0, 1);
    date->addWidget(m_weekStart, 1, 0, 1, 2);
    date->addWidget(m_showYear, 2, 0, 1, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(m_scroll, 0, Qt::AlignTop);
    top->addLayout(date);

    auto* names = new QGridLayout;
    labelled(names, 0, QStringLiteral("Header Style"), m_headerStyle);
    labelled(names, 1, QStringLiteral("Language"), m_language);
    auto* fonts = new QHBoxLayout;
    fonts->addWidget(m_titleFont);
    fonts->addWidget(m_headerFont);
    fonts->addWidget(m_cellFont);
    names->addLayout(fonts, 2, 0, 1, 2);

    auto* borders = new QGroupBox(QStringLiteral("Borders"), this);
    auto* borderGrid = new QGridLayout(borders);
    labelled(borderGrid, 0, QStringLiteral("Calendar "), m_calendarBorder);
    labelled(borderGrid, 1, QStringLiteral("Header"), m_headerBorder);
    labelled(borderGrid, 2, QStringLiteral("Cell "), m_cellBorder);

    auto* colors = new QGroupBox(QStringLiteral("Colors"), this);
    auto* colorColumn = new QVBoxLayout(colors);
    for (QWidget* w : {static_cast<QWidget*>(m_titleBG), static_cast<QWidget*>(m_headerBG),
                       static_cast<QWidget*>(m_bodyBG), static_cast<QWidget*>(m_transparent)})
        colorColumn->addWidget(w);

    auto* shadow = new QGroupBox(QStringLiteral("Shadow"), this);
    auto* shadowGrid = new QGridLayout(shadow);
    shadowGrid->addWidget(m_shadowColor, 0, 0, 1, 2);
    labelled(shadowGrid, 1, QStringLiteral("Orientation"), m_orientation);
    labelled(shadowGrid, 2, QStringLiteral("Depth"), m_depth);

    auto* groups = new QHBoxLayout;
    groups->addWidget(borders);
    groups->addWidget(colors);
    groups->addWidget(shadow);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(m_ok);
    bar->addWidget(m_cancel);
    bar->addWidget(m_help);
    bar->addWidget(m_whatsThis->PointerButton());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(names);
    layout->addLayout(groups);
    layout->addStretch();
    layout->addLayout(bar);
    // The dialog takes exactly the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFlatCalendarEditor::addWhatsThis()
{
    m_whatsThis->Add({
        {m_month, QStringLiteral("Set the month for the calendar")},
        {m_year, QStringLiteral("Set the year for the calendar")},
        {m_weekStart, QStringLiteral("Set the day the week starts on - either Sunday or Monday")},
        {m_showYear,
         QStringLiteral("Check here to show the year in the title, in addition to the month")},
        {m_headerStyle,
         QStringLiteral("Set the header name style (first letter, first three letters, etc)")},
        {m_language,
         QStringLiteral("Select one of five languages to display the month and day names in")},
        {m_titleFont, QStringLiteral("Set the title font, including size, color and style")},
        {m_headerFont, QStringLiteral("Set the heaer font, including size, color and style")},
        {m_cellFont, QStringLiteral("Set the cell font, including size, color and style")},
        {m_calendarBorder,
         QStringLiteral("Set the line and border style for the calendar outline")},
        {m_headerBorder, QStringLiteral("Set the line and border style for the headers")},
        {m_cellBorder,
         QStringLiteral("Set the line and border style for the individual day cells")},
        {m_titleBG, QStringLiteral("Set the background color for the Title area of the calendar")},
        {m_headerBG, QStringLiteral("Set the background color for the Header part of the "
                                    "calendar (where the day names are)")},
        {m_bodyBG,
         QStringLiteral("Set the background color for the body of the calendar (day cell area)")},
        {m_shadowColor, QStringLiteral("Click here to set the shadow color")},
        {m_orientation, QStringLiteral("Set the shadow orientation")},
        {m_depth, QStringLiteral("Set the depth (in pixels) of the shadow")},
    });
}

void TFlatCalendarEditor::connectControls()
{
    // Every change of a control goes to the sample at once, unless the guard is up.
    auto apply = [this](auto change) {
        // Wraps a setter so that it does nothing while the guard is up. Otherwise it writes the
        // value into the sample and repaints the view.
        return [this, change](auto value) {
            if (m_guard)
                return;
            change(value);
            sampleChanged();
        };
    };
    TGFlatCalendar* s = m_sample;
    auto onIndex = [&](QComboBox* box, std::function<void(int)> change) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, change](int i) {
            // An index of -1 appears when loadFromSample clears a list for a stored value outside
            // the list. It is not passed to the sample.
            if (m_guard || i < 0)
                return;
            change(i);
            sampleChanged();
        });
    };
    // Combo indices start at 0 and months at 1: index 0 becomes January (1).
    onIndex(m_month, [s](int i) { s->SetMonth(i + 1); });
    onIndex(m_headerStyle, [s](int i) { s->SetDayNameStyle(TFlatCalHeadersStyle(i)); });
    onIndex(m_language, [s](int i) { s->SetLanguage(TFlatCalLanguage(i)); });
    onIndex(m_calendarBorder, [s](int i) { s->SetCalendarBorderStyle(TFlatCalBorderStyle(i)); });
    onIndex(m_headerBorder, [s](int i) { s->SetDayNameBorderStyle(TFlatCalBorderStyle(i)); });
    onIndex(m_cellBorder, [s](int i) { s->SetCellBorderStyle(TFlatCalBorderStyle(i)); });
    onIndex(m_orientation, [s](int i) { s->SetShadowPosition(TFlatShadowPosition(i)); });
    connect(m_year, &QSpinBox::valueChanged, this, apply([s](int v) { s->SetYear(v); }));
    connect(m_depth, &QSpinBox::valueChanged, this, apply([s](int v) { s->SetShadowDepth(v); }));
    // Both buttons emit toggled when the choice moves. Only the one switched on sets the start of
    // the week; the other signal is ignored.
    connect(m_sunday, &QRadioButton::toggled, this, apply([s](bool on) {
                if (on)
                    s->SetStartOfWeek(1);
            }));
    connect(m_monday, &QRadioButton::toggled, this, apply([s](bool on) {
                if (on)
                    s->SetStartOfWeek(2);
            }));
    connect(m_showYear, &QCheckBox::toggled, this, apply([s](bool on) { s->SetShowYear(on); }));
    connect(m_transparent, &QCheckBox::toggled, this,
            apply([s](bool on) { s->SetCalTransparent(on); }));
    connect(m_titleBG, &TColorButton::colorChosen, this,
            apply([s](TColor c) { s->SetTitleBGcolor(c); }));
    connect(m_headerBG, &TColorButton::colorChosen, this,
            apply([s](TColor c) { s->SetDayNameBGColor(c); }));
    connect(m_bodyBG, &TColorButton::colorChosen, this,
            apply([s](TColor c) { s->SetBackgroundcolor(c); }));
    connect(m_shadowColor, &TColorButton::colorChosen, this,
            apply([s](TColor c) { s->SetShadowColor(c); }));

    // The font buttons edit the sample's TFont in place. The guard is checked inside chooseFont,
    // not here.
    connect(m_titleFont, &QPushButton::clicked, this,
            [this] { chooseFont(m_sample->TitleFont(), QStringLiteral("Title Font")); });
    connect(m_headerFont, &QPushButton::clicked, this,
            [this] { chooseFont(m_sample->DayNameFont(), QStringLiteral("Header Font")); });
    connect(m_cellFont, &QPushButton::clicked, this,
            [this] { chooseFont(m_sample->CellFont(), QStringLiteral("Cell Font")); });
}

void TFlatCalendarEditor::showEvent(QShowEvent* event)
{
    // Loading on every show makes the controls reflect whatever Execute put into the sample after
    // the dialog was built.
    loadFromSample();
    m_guard = false;
    QDialog::showEvent(event);
}

void TFlatCalendarEditor::loadFromSample()
{
    const TGFlatCalendar& s = *m_sample;
    const auto select = [](QComboBox* box, int index) {
        // An index outside the list clears the selection rather than picking a wrong entry. For
        // example, a stored border value of 7 in a five-item list becomes -1.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    m_guard = true;
    select(m_month, s.Month() - 1);
    m_year->setValue(s.Year());
    (s.StartOfWeek() == 2 ? m_monday : m_sunday)->setChecked(true);
    m_showYear->setChecked(s.ShowYear());
    select(m_headerStyle, s.DayNameStyle());
    select(m_language, s.Language());
    select(m_calendarBorder, s.CalendarBorderStyle());
    select(m_headerBorder, s.DayNameBorderStyle());
    select(m_cellBorder, s.CellBorderStyle());
    m_titleBG->SetColor(s.TitleBGcolor());
    m_headerBG->SetColor(s.DayNameBGColor());
    m_bodyBG->SetColor(s.Backgroundcolor());
    m_transparent->setChecked(s.CalTransparent());
    m_shadowColor->SetColor(s.ShadowColor());
    select(m_orientation, s.ShadowPosition());
    m_depth->setValue(s.ShadowDepth());
    m_guard = false;
    // The guard suppressed each control's repaint, so the view is refreshed once after all the
    // controls are set.
    sampleChanged();
}

void TFlatCalendarEditor::chooseFont(TFont& font, const QString& title)
{
    // No font dialog opens while the guard is up, or when no font hook is installed.
    if (!m_guard && AskFontHook)
        AskFontHook(this, font, title);
    // Repainted whatever the answer.
    sampleChanged();
}

void TFlatCalendarEditor::sampleChanged()
{
    m_view->Refresh();
}

bool TFlatCalendarEditor::Execute(QWidget* parent, TGFlatCalendar& calendar)
{
    // The dialog and its sample live only for this call: on OK the settings are copied out before
    // it returns, and on Cancel the calendar is left as it was.
    TFlatCalendarEditor dialog(parent);
    TGFlatCalendar* sample = dialog.Sample();
    sample->AssignSettings(calendar);
    // The sample is placed at (0, 0) with the calendar's size, which the view then adopts.
    sample->SetBounds(0, 0, calendar.Width(), calendar.Height());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    calendar.AssignSettings(*sample);
    return true;
}

void InstallFlatCalendarDialogs()
{
    // The hook hands the dialog the unzoomed copy made by EditFlatCalendar, not the page object,
    // so the page object changes only if EditFlatCalendar accepts. The active window serves as the
    // dialog's parent.
    TGFlatCalendar::EditFlatCalendarHook = [](TGFlatCalendar&, TGFlatCalendar& sample) {
        return TFlatCalendarEditor::Execute(QApplication::activeWindow(), sample);
    };
}

} // namespace orv
