#pragma once
// The calendar properties dialog: every style setting of the calendar page, tried on a
// private example page. The dialog never touches the caller's page; after OK the caller
// copies the example's settings back.
#include "calendar/calpage.h"

#include <QDialog>
#include <QGroupBox>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace orv {

class TColorButton;
class TWhatsThis;

// Reads a style sheet file into a page; the page is left unchanged, and false returned, when
// the file cannot be read whole.
bool LoadStyleSheetWhole(TCalendarPage& page, const QString& fileName);

// A titled group of radio buttons with one selected index (-1 for none).
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    // Selects an item without emitting clicked; -1 (or out of range) selects none.
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;
    int Count() const;

signals:
    // The user selected an item.
    void clicked(int index);

private:
    QButtonGroup* m_group;
};

class TCalendarProperties : public QDialog
{
    Q_OBJECT
public:
    explicit TCalendarProperties(QWidget* parent = nullptr);
    ~TCalendarProperties() override;

    // --- state set by the caller ------------------------------------------------------------
    bool SettingControls = true;
    bool StartingDateMode = false;
    bool ForNewCalendar = false;
    bool PageHasText = false;
    int PageLayoutKind = 1;
    // The month shown on the page when the dialog opened: another month drops the day notes.
    int PageMonth = 0;
    int PageYear = 0;
    TCalendarPage* ExampleCalendar() const { return m_example.get(); }

    // --- services, replaceable (tests answer them without opening windows) ------------------
    std::function<void(const QString& text)> ShowInfo;
    // A failure: shown with the warning icon.
    std::function<void(const QString& text)> ShowWarning;
    std::function<bool(const QString& text, const QString& caption)> AskYesNo;
    // Return the chosen file name, or an empty string when cancelled.
    std::function<QString()> AskSaveStyleSheetName;
    std::function<QString()> AskOpenStyleSheetName;
    // Preset with `font`; on OK write the choice into `font` and return true.
    std::function<bool(TFont& font)> AskFont;
    // Starts at `time`; on OK write the choice into `time` and return true.
    std::function<bool(TDateTime& time)> AskTime;
    std::function<void(int context)> ShowHelp;
    // The page's style sheet file operations; Load returns false when the file cannot be read.
    std::function<bool(TCalendarPage& page, const QString& fileName)> SaveStyleSheet;
    std::function<bool(TCalendarPage& page, const QString& fileName)> LoadStyleSheet;
    std::function<void(QWidget* form)> RestorePlacement;
    std::function<void(QWidget* form)> SavePlacement;

    // --- the dialog's operations --------------------------------------------------------------
    // The first activation (run when first shown; later calls do nothing).
    void Activate();
    // Fits the dialog into a screen area: all nine tabs in view where the area is wide enough
    // for them, a scrolling tab row where it is not, so that the example page and the buttons
    // stay on the screen; a dialog reaching past the area moves (and shrinks) into it.
    void FitToArea(const QRect& area);
    void DetermineSettings();
    void LayoutListClick();
    void SetButtons();
    void DatePickerChange();
    void DefaultStyleClick();
    void SaveStyleSheetClick();
    void LoadStyleSheetClick();
    void OkClick();
    void HelpClick();
    void StartingTimeClick();
    void ZoomInClick();
    void ZoomOutClick();
    void MonthNamesExit();
    void DayNamesExit();
    // 0 English, 1 Français, 2 Deutsch, 3 L'italiano, 4 Español (the buttons' order).
    void LanguageClick(int button);
    // Takes the month and day names of a locale ("pl_PL") into the memos and the example.
    void UseLocale(const QString& name);
    void UseUnits(bool millimetres);

    // --- controls -----------------------------------------------------------------------------
    QTabWidget* Tabs = nullptr;
    QListWidget* LayoutList = nullptr;
    TRadioGroup* OrientationGroup = nullptr;
    TRadioGroup* PaperGroup = nullptr;

    QGroupBox* DateGroup = nullptr; // its title is the date caption
    QCalendarWidget* DatePicker = nullptr;
    QPushButton* PrevYearButton = nullptr;
    QPushButton* PrevMonthButton = nullptr;
    QPushButton* NowButton = nullptr;
    QPushButton* NextMonthButton = nullptr;
    QPushButton* NextYearButton = nullptr;
    QLabel* DateLabel = nullptr;
    TRadioGroup* WeekStartsOn = nullptr;
    QCheckBox* ShowYearInTitle = nullptr;
    QCheckBox* ShowYearInMiniTitle = nullptr;
    QCheckBox* WeekNumbersCheck = nullptr;
    QCheckBox* MoonPhasesCheck = nullptr;

    QPushButton* TitleFontButton = nullptr;
    TColorButton* TitleColorButton = nullptr;
    QPushButton* HeaderFontButton = nullptr;
    TColorButton* HeaderColorButton = nullptr;
    QPushButton* CellFontButton = nullptr;
    QPushButton* MiniTitleFontButton = nullptr;
    TColorButton* MiniHeaderColorButton = nullptr;
    QPushButton* MiniHeaderFontButton = nullptr;
    QPushButton* MiniCellFontButton = nullptr;
    TColorButton* MiniCalColorButton = nullptr;

    QComboBox* HeaderStyleList = nullptr;
    QComboBox* MiniHeaderStyleList = nullptr;
    QComboBox* LineStyleList = nullptr;
    QComboBox* MiniLineStyleList = nullptr;

    QPushButton* StartingTimeButton = nullptr;
    QLabel* TimeLabel = nullptr;

    QPlainTextEdit* MonthNamesMemo = nullptr;
    QPlainTextEdit* DayNamesMemo = nullptr;
    std::array<QPushButton*, 5> LanguageButtons{};
    // Every language Qt knows, by name in English and in the language; typing searches.
    QComboBox* LocaleList = nullptr;
    QPushButton* UseLocaleButton = nullptr;

    // left, top, right, bottom
    std::array<QComboBox*, 4> MarginLists{};
    QRadioButton* UseInches = nullptr;
    QRadioButton* UseMillimeters = nullptr;

    QScrollArea* ExampleArea = nullptr;
    QToolButton* ZoomInButton = nullptr;
    QToolButton* ZoomOutButton = nullptr;
    QLabel* ZoomLabel = nullptr;

    QPushButton* DefaultStyleButton = nullptr;
    QPushButton* SaveStyleButton = nullptr;
    QPushButton* LoadStyleButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QToolButton* WhatsThisButton = nullptr;
    TWhatsThis* WhatsThis = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the pages (calprop_pages.cpp).
    void buildUi();
    QWidget* buildLayoutPage();
    QWidget* buildDatePage();
    QWidget* buildFontsPage();
    QWidget* buildMiniFontsPage();
    QWidget* buildHeaderStylesPage();
    QWidget* buildLineStylesPage();
    QWidget* buildPlannerPage();
    QWidget* buildLanguagePage();
    QWidget* buildMarginsPage();
    QWidget* buildExample();
    QWidget* buildButtonBar();
    void connectControls();
    void installDefaultServices();

    void setMarginList(int which, float inches);
    void marginChosen(int which, int index);
    void fontClick(TFont& font);
    void fillMemo(QPlainTextEdit* memo, const QStringList& lines);
    void showZoom();

    // The example area's side: room for a landscape Letter page at the usual 30 % without
    // scrolling; on a screen without that room it shrinks, down to the least.
    static constexpr int kExampleRoom = 340;
    static constexpr int kExampleLeast = 160;

    std::unique_ptr<TCalendarPage> m_example;
    // The orientation the user chose for the month layouts (0 portrait, 1 landscape).
    int m_orientationChoice = 0;
    bool m_activated = false;
};

} // namespace orv
