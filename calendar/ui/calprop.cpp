/*
 * Runs the calendar properties dialog, whose controls all edit m_example, a scratch TCalendarPage
 * the dialog owns and shows in its example area. The constructor builds the controls, installs the
 * default hooks and connects the signals with SettingControls set. On the first show, Activate
 * fits the dialog to the screen and fills the controls from the example through DetermineSettings.
 * Only then does it clear the flag, so signals fired while filling are not written back. Dialogs,
 * messages, file access, help and window placement go through replaceable callable members.
 * OkClick asks first when the page has text and the layout kind, or the month or year, changes.
 */
#include "calendar/ui/calprop.h"

#include "almanac/localenames.h"
#include "calendar/names.h"
#include "calendar/ui/calprop_logic.h"
#include "calendar/ui/timepicker.h"
#include "core/safefile.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "widgets/colorbutton.h"
#include "widgets/fontdialog.h"
#include "widgets/helpwindow.h"
#include "widgets/messages.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>
#include <exception>

namespace orv {

namespace {

// Holds SettingControls for a stretch of code and puts back what it was.
class HoldSettingControls
{
public:
    // Saves the flag's current value and sets it. The destructor restores the saved value rather
    // than false, so a hold nested inside another (DetermineSettings called from
    // DefaultStyleClick) leaves the outer hold in force.
    explicit HoldSettingControls(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~HoldSettingControls() { m_flag = m_saved; }
    HoldSettingControls(const HoldSettingControls&) = delete;
    HoldSettingControls& operator=(const HoldSettingControls&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

} // namespace

// Returns true only when the file was read and then parsed twice without a std::exception: once
// onto a trial page and once onto the given page, both from the same bytes.
bool LoadStyleSheetWhole(TCalendarPage& page, const QString& fileName)
{
    // Style sheets are a few kilobytes; a file far larger is not one.
    constexpr qint64 kMaxStyleSheetBytes = 4 * 1024 * 1024;
    QByteArray bytes;
    // At most kMaxStyleSheetBytes (4 × 1024 × 1024) are read; when ReadFileBounded fails, nothing
    // is parsed.
    if (!ReadFileBounded(fileName, kMaxStyleSheetBytes, &bytes))
        return false;
    try {
        // A sheet that fails half-way would leave the page half changed: read it on a
        // scratch page first.
        TCalendarPage trial;
        QBuffer trialBuffer(&bytes);
        trialBuffer.open(QIODevice::ReadOnly);
        trial.ReadStyleSheet(&trialBuffer);
        // A fresh buffer, so the page's read starts at offset 0 whatever the trial read consumed.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        page.ReadStyleSheet(&buffer);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TCalendarProperties::TCalendarProperties(QWidget* parent)
    : QDialog(parent), m_example(std::make_unique<TCalendarPage>())
{
    buildUi();
    installDefaultServices();
    connectControls();
    // Stays set until Activate has filled the controls, so the handlers that test it leave the
    // example alone until then.
    SettingControls = true;
    StartingDateMode = false;
    ForNewCalendar = false;
    PageHasText = false;
    PageLayoutKind = 1;
}

TCalendarProperties::~TCalendarProperties()
{
    // The example's view lets go of the example page as it goes, so it goes first: the page
    // is a member, gone before QWidget's destructor would delete the view.
    delete ExampleArea;
}

// Each default hook opens its dialog or message with this dialog as parent. Assigning a member
// later replaces its default.
void TCalendarProperties::installDefaultServices()
{
    ShowInfo = [this](const QString& text) { orv::ShowInfo(text, this); };
    ShowWarning = [this](const QString& text) { orv::ShowWarning(text, this); };
    AskYesNo = [this](const QString& text, const QString& caption) {
        return orv::AskYesNo(text, caption, this);
    };
    AskSaveStyleSheetName = [this] {
        QFileDialog dialog(this, QStringLiteral("Save As Calendar Style Sheet"),
                           FirstDocumentFolder(),
                           QStringLiteral("Calendar Style Sheet (*.QVS *.qvs)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("QVS"));
        dialog.selectFile(QStringLiteral("MyStyle.QVS"));
        // An empty string means cancelled or nothing chosen, which both click handlers treat as
        // doing nothing.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    AskOpenStyleSheetName = [this] {
        QFileDialog dialog(this, QStringLiteral("Open Calendar Style Sheet"), FirstDocumentFolder(),
                           QStringLiteral("Calendar Style Sheet (*.QVS *.qvs)"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("QVS"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    AskFont = [this](TFont& font) { return orv::AskFont(this, font); };
    // On cancel the time is left as given and false is returned; only an accepted dialog writes it
    // back.
    AskTime = [this](TDateTime& time) {
        TSetTimeDialog dialog(this);
        dialog.SetTime(time);
        CenterForm(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        time = dialog.Time();
        return true;
    };
    // Turns a thrown std::exception into false, which SaveStyleSheetClick reports as a warning.
    SaveStyleSheet = [](TCalendarPage& page, const QString& fileName) {
        try {
            page.SaveStyleSheet(fileName);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    LoadStyleSheet = [](TCalendarPage& page, const QString& fileName) {
        return LoadStyleSheetWhole(page, fileName);
    };
    ShowHelp = [](int context) { orv::ShowHelp(context); };
    RestorePlacement = [](QWidget* form) {
        // Restore and save use the same key in the preferences file, so a placement saved on
        // closing comes back on the next first show.
        orv::RestorePlacement(form, QStringLiteral("TCalendarProperties"), PrefsFileName());
    };
    SavePlacement = [](QWidget* form) {
        orv::SavePlacement(form, QStringLiteral("TCalendarProperties"), PrefsFileName());
    };
}

void TCalendarProperties::connectControls()
{
    // Layout row, orientation and paper all lead to LayoutListClick, which reads all three
    // controls, so a change to any one recomputes the example's layout.
    connect(LayoutList, &QListWidget::currentRowChanged, this, [this] { LayoutListClick(); });
    connect(OrientationGroup, &TRadioGroup::clicked, this, [this] { LayoutListClick(); });
    connect(PaperGroup, &TRadioGroup::clicked, this, [this] { LayoutListClick(); });

    // Two slots hang on selectionChanged. Qt calls them in connection order, so DatePickerChange
    // runs before the grid follows the date in the slot below.
    connect(DatePicker, &QCalendarWidget::selectionChanged, this, [this] { DatePickerChange(); });
    // Setting the selected date fires selectionChanged, so the year and month buttons reach the
    // example through DatePickerChange.
    connect(PrevYearButton, &QPushButton::clicked, this,
            [this] { DatePicker->setSelectedDate(StepYear(DatePicker->selectedDate(), -1)); });
    connect(NextYearButton, &QPushButton::clicked, this,
            [this] { DatePicker->setSelectedDate(StepYear(DatePicker->selectedDate(), 1)); });
    connect(PrevMonthButton, &QPushButton::clicked, this,
            [this] { DatePicker->setSelectedDate(StepMonth(DatePicker->selectedDate(), -1)); });
    connect(NextMonthButton, &QPushButton::clicked, this,
            [this] { DatePicker->setSelectedDate(StepMonth(DatePicker->selectedDate(), 1)); });
    connect(NowButton, &QPushButton::clicked, this,
            [this] { DatePicker->setSelectedDate(QDate::currentDate()); });
    // The grid shows the month of the selected date.
    connect(DatePicker, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate d = DatePicker->selectedDate();
        DatePicker->setCurrentPage(d.year(), d.month());
    });

    // Index 0 gives start of week 1 and a Sunday picker; index 1 gives 2 and a Monday picker. This
    // matches DetermineSettings.
    connect(WeekStartsOn, &TRadioGroup::clicked, this, [this](int index) {
        if (SettingControls)
            return;
        m_example->SetStartOfWeek(index + 1);
        DatePicker->setFirstDayOfWeek(index == 1 ? Qt::Monday : Qt::Sunday);
    });
    // Binds a check box to a bool setter of the example through a member pointer. Toggles made
    // while SettingControls is set are ignored, so DetermineSettings can tick boxes without
    // writing back.
    auto check = [this](QCheckBox* box, void (TCalendarPage::*setter)(bool)) {
        connect(box, &QCheckBox::toggled, this, [this, setter](bool on) {
            if (!SettingControls)
                (m_example.get()->*setter)(on);
        });
    };
    check(ShowYearInTitle, &TCalendarPage::SetTitleShowYear);
    check(ShowYearInMiniTitle, &TCalendarPage::SetMiniShowYear);
    check(WeekNumbersCheck, &TCalendarPage::SetWeekNumbers);
    check(MoonPhasesCheck, &TCalendarPage::SetMoonPhases);

    // The same for the colour buttons and the example's background colour setters.
    auto colour = [this](TColorButton* button, void (TCalendarPage::*setter)(TColor)) {
        connect(button, &TColorButton::colorChosen, this, [this, setter](TColor c) {
            if (SettingControls)
                return;
            (m_example.get()->*setter)(c);
        });
    };
    colour(TitleColorButton, &TCalendarPage::SetTitleBGColor);
    colour(HeaderColorButton, &TCalendarPage::SetHeadersBGColor);
    colour(MiniHeaderColorButton, &TCalendarPage::SetMiniHeadersBGColor);
    colour(MiniCalColorButton, &TCalendarPage::SetMiniCalBGColor);

    // The getter hands fontClick a reference to the example's own font, which fontClick changes in
    // place. These clicks do not test SettingControls.
    auto font = [this](QPushButton* button, TFont& (TCalendarPage::*getter)()) {
        connect(button, &QPushButton::clicked, this,
                [this, getter] { fontClick((m_example.get()->*getter)()); });
    };
    font(TitleFontButton, &TCalendarPage::TitleFont);
    font(HeaderFontButton, &TCalendarPage::HeadersFont);
    font(CellFontButton, &TCalendarPage::CellFont);
    font(MiniTitleFontButton, &TCalendarPage::MiniTitleFont);
    font(MiniHeaderFontButton, &TCalendarPage::MiniHeadersFont);
    font(MiniCellFontButton, &TCalendarPage::MiniCellFont);

    // A combo box with no current item reports -1, which is skipped. Other indices are cast
    // straight to the enum, so the item order must follow the enum.
    connect(HeaderStyleList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!SettingControls && i >= 0)
            m_example->SetHeadersStyle(TCalHeadersStyle(i));
    });
    connect(MiniHeaderStyleList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!SettingControls && i >= 0)
            m_example->SetMiniHeadersStyle(TCalHeadersStyle(i));
    });
    connect(LineStyleList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!SettingControls && i >= 0)
            m_example->SetCalendarLineLayout(TCalendarLineLayout(i));
    });
    connect(MiniLineStyleList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!SettingControls && i >= 0)
            m_example->SetMiniCalendarLineLayout(TMiniCalendarLineLayout(i));
    });

    connect(StartingTimeButton, &QPushButton::clicked, this, [this] { StartingTimeClick(); });

    for (int i = 0; i < 5; ++i)
        connect(LanguageButtons[size_t(i)], &QPushButton::clicked, this,
                [this, i] { LanguageClick(i); });
    // A language is taken by the Use button or by Enter in the list once it names one.
    auto useChosen = [this] {
        // First the item whose text matches the edit text ignoring case, failing that the current
        // item. The locale is used only when that item's text equals the edit text exactly, so
        // text naming no item does nothing.
        int index = LocaleList->findText(LocaleList->currentText(), Qt::MatchFixedString);
        if (index < 0)
            index = LocaleList->currentIndex();
        if (index >= 0 && LocaleList->itemText(index) == LocaleList->currentText())
            UseLocale(LocaleList->itemData(index).toString());
    };
    connect(UseLocaleButton, &QPushButton::clicked, this, useChosen);
    connect(LocaleList, &QComboBox::activated, this, useChosen);

    // Margin list 0 is left, 1 top, 2 right and 3 bottom, as in marginChosen and
    // DetermineSettings.
    for (int i = 0; i < 4; ++i)
        connect(MarginLists[size_t(i)], &QComboBox::activated, this,
                [this, i](int index) { marginChosen(i, index); });
    connect(UseInches, &QRadioButton::clicked, this, [this] { UseUnits(false); });
    connect(UseMillimeters, &QRadioButton::clicked, this, [this] { UseUnits(true); });

    connect(ZoomInButton, &QToolButton::clicked, this, [this] { ZoomInClick(); });
    connect(ZoomOutButton, &QToolButton::clicked, this, [this] { ZoomOutClick(); });

    connect(DefaultStyleButton, &QPushButton::clicked, this, [this] { DefaultStyleClick(); });
    connect(SaveStyleButton, &QPushButton::clicked, this, [this] { SaveStyleSheetClick(); });
    connect(LoadStyleButton, &QPushButton::clicked, this, [this] { LoadStyleSheetClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    // Cancel rejects directly; done still saves the placement.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [this] { HelpClick(); });
}

// --- activation and settings ---------------------------------------------------------------------

void TCalendarProperties::showEvent(QShowEvent* event)
{
    // The base class handles the event first; Activate then does its work only on the first show.
    QDialog::showEvent(event);
    Activate();
}

void TCalendarProperties::Activate()
{
    // m_activated makes this run once, so showing the dialog again does not reset the example or
    // the controls.
    if (m_activated)
        return;
    m_activated = true;
    showZoom();
    // Falls back to the primary screen before the dialog has one. With no screen at all, the empty
    // rectangle makes FitToArea do nothing.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->availableGeometry() : QRect();
    FitToArea(area);
    if (RestorePlacement)
        RestorePlacement(this);
    // A stored placement smaller than the dialog can be grew to the right and down: back inside.
    FitToArea(area);
    // Only a new calendar starts from defaults; otherwise the example keeps the settings it has
    // when the dialog is shown.
    if (ForNewCalendar)
        m_example->ResetToDefaults();
    DetermineSettings();
    SettingControls = false;
    // Runs with the flag cleared, so it writes the paper, layout and date from the controls into
    // the example and sets which controls are enabled.
    LayoutListClick();
}

void TCalendarProperties::FitToArea(const QRect& area)
{
    if (area.isEmpty())
        return;
    // The window frame, once the window system gave the dialog one.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = area.size() - frame;
    // Returns the dialog's minimum size hint after forcing the layouts to recompute it from the
    // current settings.
    auto minimum = [this] {
        // The layouts keep their items' size hints until told that they changed.
        Tabs->tabBar()->updateGeometry();
        Tabs->updateGeometry();
        ExampleArea->parentWidget()->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        return minimumSizeHint();
    };
    // Tab scroll buttons are tried off, and the example at full size, first. Scroll buttons come
    // on only if the minimum width still exceeds the room.
    Tabs->setUsesScrollButtons(false);
    ExampleArea->setMinimumSize(kExampleRoom, kExampleRoom);
    if (minimum().width() > room.width())
        Tabs->setUsesScrollButtons(true);
    // On a very small screen the example gives up room and scrolls.
    const QSize excess = (minimum() - room).expandedTo(QSize(0, 0));
    if (!excess.isNull())
        ExampleArea->setMinimumSize(std::max(kExampleLeast, kExampleRoom - excess.width()),
                                    std::max(kExampleLeast, kExampleRoom - excess.height()));
    // The current size is shrunk to the room, then grown to the minimum, so the minimum wins when
    // the two conflict.
    const QSize size = geometry().size().boundedTo(room).expandedTo(minimum());
    // Keeps the frame's right edge inside the area. For an area from x 0 to 1919, size 800 and
    // frame 20, the upper bound is 1920 − 800 − 20 = 1100, so x = 1500 becomes 1100. std::max
    // keeps the bound from dropping below the left edge when the dialog is wider than the area.
    const int left = std::clamp(
        x(), area.left(), std::max(area.left(), area.right() + 1 - size.width() - frame.width()));
    const int top = std::clamp(
        y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height() - frame.height()));
    move(left, top);
    resize(size);
}

void TCalendarProperties::DetermineSettings()
{
    // The hold keeps every control change below from being written back into the example.
    HoldSettingControls hold(SettingControls);
    TCalendarPage& ex = *m_example;

    int index = 0;
    int orientation = 0;
    // ListFromLayout splits the layout into a list row and an orientation. m_orientationChoice
    // remembers the orientation for LayoutListClick.
    ListFromLayout(ex.CalendarLayout(), index, orientation);
    LayoutList->setCurrentRow(index);
    OrientationGroup->SetItemIndex(orientation);
    m_orientationChoice = orientation;
    PaperGroup->SetItemIndex(ex.PaperA4() ? 1 : 0);
    // The same test LayoutListClick uses: layouts past loMC60MonthLS take a starting date.
    StartingDateMode = ex.CalendarLayout() > loMC60MonthLS;
    DateGroup->setTitle(DateCaption(StartingDateMode));

    DatePicker->setSelectedDate(ApplyDateParts(DatePicker->selectedDate(), ex.MainCalMonth(),
                                               ex.MainCalYear(), ex.MainCalDay()));

    QStringList months;
    for (int m = 1; m <= 12; ++m) {
        QString s;
        ex.GetMonthName(m, s);
        months << s;
    }
    fillMemo(MonthNamesMemo, months);
    QStringList days;
    for (int d = 1; d <= 7; ++d) {
        QString s;
        ex.GetDayName(d, s);
        days << s;
    }
    fillMemo(DayNamesMemo, days);

    // Start of week 1 selects radio 0 and a Sunday picker; 2 selects radio 1 and a Monday picker.
    WeekStartsOn->SetItemIndex(ex.StartOfWeek() - 1);
    DatePicker->setFirstDayOfWeek(ex.StartOfWeek() == 2 ? Qt::Monday : Qt::Sunday);
    TitleColorButton->SetColor(ex.TitleBGColor());
    HeaderColorButton->SetColor(ex.HeadersBGColor());
    HeaderStyleList->setCurrentIndex(int(ex.HeadersStyle()));
    LineStyleList->setCurrentIndex(int(ex.CalendarLineLayout()));
    MiniHeaderColorButton->SetColor(ex.MiniHeadersBGColor());
    MiniHeaderStyleList->setCurrentIndex(int(ex.MiniHeadersStyle()));
    MiniCalColorButton->SetColor(ex.MiniCalBGColor());
    MiniLineStyleList->setCurrentIndex(int(ex.MiniCalendarLineLayout()));

    DateLabel->setText(DateLabelText(DatePicker->selectedDate(), false));
    TimeLabel->setText(FormatShortTime(ex.PlannerStartTime()));

    ShowYearInTitle->setChecked(ex.TitleShowYear());
    ShowYearInMiniTitle->setChecked(ex.MiniShowYear());
    WeekNumbersCheck->setChecked(ex.WeekNumbers());
    MoonPhasesCheck->setChecked(ex.MoonPhases());
    // An empty locale, or one not in the list, shows no selection and an empty edit text.
    const int localeIndex =
        ex.NamesLocale().isEmpty() ? -1 : LocaleList->findData(ex.NamesLocale());
    LocaleList->setCurrentIndex(localeIndex);
    if (localeIndex < 0)
        LocaleList->setEditText(QString());

    setMarginList(0, ex.LeftMarginInch());
    setMarginList(1, ex.TopMarginInch());
    setMarginList(2, ex.RightMarginInch());
    setMarginList(3, ex.BottomMarginInch());
}

void TCalendarProperties::setMarginList(int which, float inches)
{
    QComboBox* list = MarginLists[size_t(which)];
    list->setCurrentIndex(MarginIndexFromValue(inches, list->count() > kMarginSteps));
}

void TCalendarProperties::LayoutListClick()
{
    if (SettingControls)
        return;
    TCalendarPage& ex = *m_example;
    // Cleared, then set again from the new layout before DatePickerChange, so the date label's
    // wording matches the layout.
    StartingDateMode = false;
    ex.SetPaperA4(PaperGroup->ItemIndex() == 1);
    // While greyed for a planner the group shows the planner's page; the user's choice stays
    // for the month layouts.
    if (OrientationGroup->isEnabled())
        m_orientationChoice = OrientationGroup->ItemIndex();
    TCalendarLayout layout = ex.CalendarLayout();
    // With no row selected, the example keeps its layout.
    if (LayoutList->currentRow() >= 0)
        layout = LayoutFromList(LayoutList->currentRow(), m_orientationChoice);
    if (layout > loMC60MonthLS)
        StartingDateMode = true;
    // Writes the picked date into the example before the layout is set and the page is laid out
    // again.
    DatePickerChange();
    ex.SetCalendarLayout(layout);
    ex.Relayout(true);
    // SetButtons reads the example's new layout and kind, so it comes after SetCalendarLayout.
    SetButtons();
}

void TCalendarProperties::SetButtons()
{
    // Layouts up to 7 enable the main month controls, and 2 through 17 the mini calendar ones.
    // Layouts up to 7 or from 18 enable the title and header ones, and 18 and up grey the week
    // start. So layout 5 enables main and mini controls, 12 only the mini ones, and 20 only title
    // and headers.
    const int l = int(m_example->CalendarLayout());
    const int k = m_example->LayoutKind();
    // Only layout kinds 0 and 1 let the user choose the orientation.
    OrientationGroup->setEnabled(k == 0 || k == 1);
    // Greyed for the planners, it shows what the page has: they are upright pages.
    OrientationGroup->SetItemIndex(OrientationGroup->isEnabled()
                                       ? m_orientationChoice
                                       : (m_example->CalendarOrientation() == coLandscape ? 1 : 0));
    WeekStartsOn->setEnabled(l < 18);
    DateGroup->setTitle(DateCaption(l >= 18));

    const bool mainMonth = l <= 7;
    ShowYearInTitle->setEnabled(mainMonth);
    WeekNumbersCheck->setEnabled(mainMonth);
    MoonPhasesCheck->setEnabled(mainMonth);
    TitleColorButton->setEnabled(mainMonth);
    CellFontButton->setEnabled(mainMonth);
    LineStyleList->setEnabled(mainMonth);

    const bool titled = l <= 7 || l >= 18;
    TitleFontButton->setEnabled(titled);
    HeaderFontButton->setEnabled(titled);
    HeaderColorButton->setEnabled(titled);
    HeaderStyleList->setEnabled(titled);

    const bool minis = l >= 2 && l <= 17;
    for (QWidget* w :
         {static_cast<QWidget*>(ShowYearInMiniTitle), static_cast<QWidget*>(MiniTitleFontButton),
          static_cast<QWidget*>(MiniHeaderFontButton), static_cast<QWidget*>(MiniCellFontButton),
          static_cast<QWidget*>(MiniHeaderColorButton), static_cast<QWidget*>(MiniCalColorButton),
          static_cast<QWidget*>(MiniHeaderStyleList), static_cast<QWidget*>(MiniLineStyleList)})
        w->setEnabled(minis);

    // The start time button is live only for layout kinds 4 and 5.
    StartingTimeButton->setEnabled(k == 4 || k == 5);
}

void TCalendarProperties::DatePickerChange()
{
    const QDate d = DatePicker->selectedDate();
    // The label follows the picker even while the controls are being filled; the example's date
    // changes only afterwards.
    DateLabel->setText(DateLabelText(d, StartingDateMode));
    if (SettingControls)
        return;
    m_example->SetMainCalMonth(d.month());
    m_example->SetMainCalYear(d.year());
    m_example->SetMainCalDay(d.day());
}

// --- controls ----------------------------------------------------------------------------------

void TCalendarProperties::fontClick(TFont& font)
{
    // A copy the page does not hear about: only the confirmed font reaches the page.
    TFont chosen = font;
    chosen.OnChange = nullptr;
    // The page's font changes only when the hook exists, the dialog returns true and the chosen
    // font differs; otherwise it is left as it was.
    if (AskFont && AskFont(chosen) && !(chosen == font))
        font.Assign(chosen);
}

void TCalendarProperties::fillMemo(QPlainTextEdit* memo, const QStringList& lines)
{
    // One name per line, so memo line n holds name n.
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TCalendarProperties::MonthNamesExit()
{
    const QStringList lines = MemoLines(MonthNamesMemo->toPlainText());
    for (int i = 0; i < 12 && i < lines.size(); ++i)
        m_example->SetMonthName(i + 1, lines[i]);
}

void TCalendarProperties::DayNamesExit()
{
    const QStringList lines = MemoLines(DayNamesMemo->toPlainText());
    for (int i = 0; i < 7 && i < lines.size(); ++i)
        m_example->SetDayName(i + 1, lines[i]);
}

bool TCalendarProperties::eventFilter(QObject* watched, QEvent* event)
{
    // The memos' names reach the example when they lose focus; the event is always passed on to
    // QDialog.
    if (event->type() == QEvent::FocusOut) {
        if (watched == MonthNamesMemo)
            MonthNamesExit();
        else if (watched == DayNamesMemo)
            DayNamesExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TCalendarProperties::LanguageClick(int button)
{
    // The buttons run English, French, German, Italian, Spanish, unlike enum Language, so button 1
    // picks French.
    static const Language languages[5] = {Language::English, Language::French, Language::German,
                                          Language::Italian, Language::Spanish};
    if (button < 0 || button >= 5)
        return;
    const PageNames& names = LanguageNames(languages[button]);
    // Filling a memo changes nothing by itself; the matching Exit call writes its lines into the
    // example.
    fillMemo(DayNamesMemo, QStringList(names.days.begin(), names.days.end()));
    DayNamesExit();
    fillMemo(MonthNamesMemo, QStringList(names.months.begin(), names.months.end()));
    MonthNamesExit();
    // A fixed language records no locale and clears the locale list, so the page no longer names
    // one.
    m_example->SetNamesLocale(QString());
    LocaleList->setCurrentIndex(-1);
    LocaleList->setEditText(QString());
    if (button == 0) {
        for (QPlainTextEdit* memo : {MonthNamesMemo, DayNamesMemo}) {
            QTextCursor c = memo->textCursor();
            c.movePosition(QTextCursor::Start);
            memo->setTextCursor(c);
        }
    }
}

void TCalendarProperties::UseLocale(const QString& name)
{
    const QLocale locale(name);
    // An empty name, or one QLocale resolves to C, leaves the names as they are.
    if (name.isEmpty() || locale.language() == QLocale::C)
        return;
    const LocaleNames names = NamesOfLocale(locale);
    fillMemo(DayNamesMemo, QStringList(names.days.begin(), names.days.end()));
    DayNamesExit();
    fillMemo(MonthNamesMemo, QStringList(names.months.begin(), names.months.end()));
    MonthNamesExit();
    // Unlike LanguageClick, the locale's name is recorded with the page.
    m_example->SetNamesLocale(name);
}

void TCalendarProperties::StartingTimeClick()
{
    TDateTime time = 0;
    // When the label does not parse, the current hour and minute are shown and offered instead.
    if (!ParseShortTime(TimeLabel->text(), time)) {
        const QTime now = QTime::currentTime();
        time = EncodeHourMinute(now.hour(), now.minute());
        TimeLabel->setText(FormatShortTime(time));
    }
    // A cancelled dialog leaves the example's start time unchanged, even when the label was just
    // reset to now.
    if (!AskTime || !AskTime(time))
        return;
    TimeLabel->setText(FormatShortTime(time));
    m_example->SetPlannerStartTime(time);
}

void TCalendarProperties::marginChosen(int which, int index)
{
    if (SettingControls)
        return;
    const float inches = MarginFromIndex(index);
    switch (which) {
    case 0:
        m_example->SetLeftMarginInch(inches);
        break;
    case 1:
        m_example->SetTopMarginInch(inches);
        break;
    case 2:
        m_example->SetRightMarginInch(inches);
        break;
    // Index 3, and any other, sets the bottom margin.
    default:
        m_example->SetBottomMarginInch(inches);
        break;
    }
}

void TCalendarProperties::UseUnits(bool millimetres)
{
    // Held so the controls changed while rebuilding are not read back into the example.
    HoldSettingControls hold(SettingControls);
    UseInches->setChecked(!millimetres);
    UseMillimeters->setChecked(millimetres);
    for (QComboBox* list : MarginLists) {
        const int index = list->currentIndex();
        list->clear();
        list->addItems(MarginEntries(millimetres, true));
        // MarginFromIndex takes only the index, so an index means the same margin in either unit.
        // Keeping it leaves the example's margins as they are.
        list->setCurrentIndex(index);
    }
}

void TCalendarProperties::showZoom()
{
    ZoomLabel->setText(QString::number(ExampleZoomPercent(m_example->Zoom())) + QLatin1Char('%'));
}

void TCalendarProperties::ZoomInClick()
{
    m_example->SetZoom(ExampleZoomIn(m_example->Zoom()));
    showZoom();
}

void TCalendarProperties::ZoomOutClick()
{
    m_example->SetZoom(ExampleZoomOut(m_example->Zoom()));
    showZoom();
}

// --- buttons -------------------------------------------------------------------------------------

void TCalendarProperties::DefaultStyleClick()
{
    {
        // Held across the reset and the refill. At the brace the flag returns to its earlier
        // value, false once the dialog is active, so LayoutListClick below does its work.
        HoldSettingControls hold(SettingControls);
        m_example->ResetToDefaults();
        DetermineSettings();
    }
    LayoutListClick();
}

void TCalendarProperties::SaveStyleSheetClick()
{
    const QString name = AskSaveStyleSheetName ? AskSaveStyleSheetName() : QString();
    if (name.isEmpty())
        return;
    // A name without the style sheet extension is refused with a note, and nothing is saved.
    if (!HasStyleSheetExtension(name)) {
        ShowInfo(QStringLiteral("Must save as a Calendar Style Sheet (*.QVS)"));
        return;
    }
    // With no save hook, nothing is saved and no warning shows.
    if (SaveStyleSheet && !SaveStyleSheet(*m_example, name))
        ShowWarning(QStringLiteral("Unable to save ") + name);
}

void TCalendarProperties::LoadStyleSheetClick()
{
    const QString name = AskOpenStyleSheetName ? AskOpenStyleSheetName() : QString();
    if (name.isEmpty())
        return;
    if (!HasStyleSheetExtension(name)) {
        ShowInfo(QStringLiteral("Must be a Calendar Style Sheet (*.QVS)"));
        return;
    }
    {
        HoldSettingControls hold(SettingControls);
        // LoadStyleSheetWhole changes nothing when the trial read fails; either way the controls
        // are refilled from the example.
        if (!LoadStyleSheet || !LoadStyleSheet(*m_example, name))
            ShowWarning(QStringLiteral("Unable to open ") + name + QStringLiteral(". Possibly ") +
                        QStringLiteral("\n") +
                        QStringLiteral("corrupted, possibly not a Calendar Style file"));
        DetermineSettings();
    }
    // Cleared outright here, whatever it held before the click, so LayoutListClick applies the
    // controls.
    SettingControls = false;
    LayoutListClick();
}

void TCalendarProperties::OkClick()
{
    // Two cases need a question when the page has text. One is a change of layout kind. The other,
    // within the same kind, is a change of month or year on a page with day cells; PageMonth 0
    // skips this date question.
    if (PageHasText && m_example->LayoutKind() != PageLayoutKind) {
        const bool proceed =
            AskYesNo(QStringLiteral("Warning: changing to this type of layout\n"
                                    "will erase all text and icons from the current\n"
                                    "calendar. Proceed?"),
                     QStringLiteral("WARNING"));
        if (!proceed)
            return;
    } else if (PageHasText && PageMonth != 0 && m_example->HasDayCells() &&
               (m_example->MainCalMonth() != PageMonth || m_example->MainCalYear() != PageYear)) {
        // The notes belong to the days of the month they were typed for; another month starts
        // with empty cells, so the user is asked first, as for a new layout.
        const bool proceed = AskYesNo(QStringLiteral("Warning: changing the month or year\n"
                                                     "will erase all text and icons from the\n"
                                                     "calendar's day cells. Proceed?"),
                                      QStringLiteral("WARNING"));
        if (!proceed)
            return;
    }
    // Reached only when no question was needed or the user agreed; a refusal leaves the dialog
    // open.
    accept();
}

void TCalendarProperties::HelpClick()
{
    if (ShowHelp)
        ShowHelp(kHelpContextBase + Tabs->currentIndex());
}

void TCalendarProperties::done(int result)
{
    // accept and reject both end here, so the placement is saved however the dialog closes.
    if (SavePlacement)
        SavePlacement(this);
    QDialog::done(result);
}

} // namespace orv
