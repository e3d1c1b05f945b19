// Building the pages of the calendar properties dialog: controls, captions and hints.
#include "calendar/names.h"
#include "calendar/ui/calprop.h"
#include "calendar/ui/calprop_logic.h"
#include "calendar/ui/pageview.h"
#include "widgets/colorbutton.h"
#include "widgets/whatsthis.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The hints of the controls; they are also the controls' "What's this?" texts. A "\r" in a
// hint is a line break.
namespace hint {
// Each text below goes through setHint, so every \r becomes \n in the tooltip that buildUi later
// copies to "What's this?".
const char* const LayoutList = "Select a layout for the calendar from this list";
const char* const Orientation = "Choose Portrait or Landscape orientation";
const char* const Paper = "Choose the paper size";
const char* const PrevYear = "Click for the previous year";
const char* const PrevMonth = "Click for the previous month";
const char* const Now = "Click for today's date";
const char* const NextMonth = "Click for the next month";
const char* const NextYear = "Click for the next year";
const char* const DatePicker = "Click on a date to select it";
const char* const WeekStartsOn = "Select the day that the calendar week starts on";
const char* const ShowYear = "For full calendars, show the year as well\ras the month in the title";
const char* const ShowMiniYear =
    "For mini calendars, show the year as well\ras the month in the title";
const char* const TitleFont = "Select the Title font\r(the title is the part of the calendar "
                              "showing \rthe month and year)";
const char* const TitleColor = "Select the title background color\r(the title is the part of "
                               "the calendar showing \rthe month and year)";
const char* const HeaderFont = "Select the Header font\r(the header is the part of the calendar "
                               "showing \rthe names of the days)";
const char* const HeaderColor = "Select the Header background color\r(the header is the part of "
                                "the calendar showing \rthe names of the days)";
const char* const CellFont = "Select theNumber Cells font\r(the number cells are the part of the "
                             "calendar \rshowing the individual days by number)";
const char* const MiniTitleFont = "Select the Mini Calendar Title font\r(the title is the part of "
                                  "the calendar showing \rthe month and year)";
const char* const MiniHeaderColor =
    "Select the Mini Calendar Header background color\r(the header is the part of the calendar "
    "showing \rthe names of the days)";
const char* const MiniHeaderFont = "Select the Mini Calendar Header font\r(the header is the part "
                                   "of the calendar showing \rthe names of the days)";
const char* const MiniCellFont =
    "Select the Mini Calendar Number Cells font\r(the number cells are the part of the calendar "
    "\rshowing the individual days by number)";
const char* const MiniCalColor =
    "Select the color for the background of the \rentire Mini Calendar";
const char* const HeaderStyle = "Select a Header Style for the calendar\r(the header is the part "
                                "of the calendar showing \rthe names of the days)";
const char* const MiniHeaderStyle = "Select a Header Style for the Mini calendars\r(the header is "
                                    "the part of the calendar showing \rthe names of the days)";
const char* const LineStyle = "Select a Line Style for the calendar";
const char* const MiniLineStyle = "Select a Line Style for the Mini calendars";
const char* const StartingTime = "Select a starting time by clicking here";
const char* const MonthNames =
    "Type in the month names, starting with January,\ror click one of the buttons below";
const char* const DayNames =
    "Type in the day names, starting with Sunday, or \rclick one of the buttons below.";
// Ordered like the five language buttons of buildLanguagePage: English, French, German, Italian,
// Spanish.
const char* const Languages[5] = {
    "Use the default English names for the months \rand days of the week.",
    "Use French names for the months \rand days of the week.",
    "Use German names for the months \rand days of the week.",
    "Use Italian names for the months \rand days of the week.",
    "Use Spanish names for the months \rand days of the week.",
};
const char* const UseInches = "Click to see measurements in inches";
const char* const UseMillimeters = "Click to see measurements in millimeters";
// Indexed like the margin captions and MarginLists: left, top, right, bottom.
const char* const Margins[4] = {
    "Select the left margin for the printed calendar",
    "Select the top margin for the printed calendar",
    "Select the right margin for the printed calendar",
    "Select the bottom margin for the printed calendar",
};
const char* const WeekNumbers = "Show the ISO week number beside each week of the month";
const char* const MoonPhases =
    "Mark the days of new moon, first quarter, full moon \rand last quarter";
const char* const LocaleList =
    "Type part of a language's or country's name to find it, \rthen click Use to take its "
    "month and day names";
const char* const UseLocale = "Use the month and day names of the language chosen on the left.";
// Set on the tab bar itself, so only the row of tabs shows this hint, not the pages.
const char* const Tabs =
    "Click a tab to work with a different aspect of \rthis calendar's properties";
const char* const Example = "This is an example calendar";
const char* const ZoomIn = "Click to zoom in (make the calendar larger)";
const char* const ZoomOut = "Click to zoom out (make the calendar smaller)";
} // namespace hint

// Every \r becomes \n and the result becomes the tooltip. buildUi's final loop reads that tooltip
// to register the "What's this?" text, so a hint set after that loop only ever shows as a tooltip.
void setHint(QWidget* w, const char* text)
{
    const QString s = QString::fromUtf8(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    w->setToolTip(s);
}

// A push button captioned Font, carrying the given hint.
QPushButton* fontButton(QWidget* parent, const char* hintText)
{
    auto* b = new QPushButton(QStringLiteral("Font"), parent);
    setHint(b, hintText);
    return b;
}

TColorButton* colorButton(QWidget* parent, const char* hintText)
{
    auto* b = new TColorButton(parent);
    setHint(b, hintText);
    return b;
}

// Items keep their order, so the current index is the item's position; for example, index 2 of the
// calendar line-style list is "Cells Only".
QComboBox* fixedList(const QStringList& items, QWidget* parent, const char* hintText)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    setHint(c, hintText);
    return c;
}

} // namespace

// --- TRadioGroup ---------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    // Each button's id is its position in items, so ItemIndex and SetItemIndex share the list's
    // numbering; for example, Portrait is 0 and Landscape is 1.
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        layout->addWidget(b);
    }
    // idClicked carries that id, so clicked reports the index the user clicked; setChecked from
    // code does not emit it.
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::clicked);
}

int TRadioGroup::ItemIndex() const
{
    // Gives -1 when no button is checked, as after SetItemIndex with an index that has no button.
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index with no button, such as -1 or Count(), falls through to clearing every button.
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // Nothing selected: an exclusive group would keep its checked button.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    // Exclusivity comes back afterwards, so a later click unchecks the other buttons again.
    m_group->setExclusive(true);
}

QRadioButton* TRadioGroup::Button(int index) const
{
    // The constructor adds only QRadioButtons, so the cast holds; an index with no button gives
    // null.
    return static_cast<QRadioButton*>(m_group->button(index));
}

int TRadioGroup::Count() const
{
    return int(m_group->buttons().size());
}

// --- pages -------------------------------------------------------------------------------------

void TCalendarProperties::buildUi()
{
    setWindowTitle(QStringLiteral("Calendar Properties"));
    // Created before the pages because buildButtonBar takes its pointer button from it and the
    // final loop registers widgets with it.
    WhatsThis = new TWhatsThis(this, kHelpContextBase);
    // Whatever context number the help request carries, it goes to HelpClick.
    WhatsThis->OnHelp = [this](int) { HelpClick(); };
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    Tabs = new QTabWidget(this);
    // All nine tabs in view: the dialog is as wide as its tab row, without scroll arrows
    // (FitToArea turns them on where the screen is narrower than the row).
    Tabs->setUsesScrollButtons(false);
    setHint(Tabs->tabBar(), hint::Tabs);
    // Tabs are added in this order, so index 0 is Layout and index 8 is Margins.
    Tabs->addTab(buildLayoutPage(), QStringLiteral("Layout"));
    Tabs->addTab(buildDatePage(), QStringLiteral("Date"));
    // A doubled && shows a single ampersand in the tab caption instead of marking a shortcut.
    Tabs->addTab(buildFontsPage(), QStringLiteral("Fonts && Colors"));
    Tabs->addTab(buildMiniFontsPage(), QStringLiteral("Mini Fonts && Colors"));
    Tabs->addTab(buildHeaderStylesPage(), QStringLiteral("Header Styles"));
    Tabs->addTab(buildLineStylesPage(), QStringLiteral("Line Styles"));
    Tabs->addTab(buildPlannerPage(), QStringLiteral("Day Planner"));
    Tabs->addTab(buildLanguagePage(), QStringLiteral("Language"));
    Tabs->addTab(buildMarginsPage(), QStringLiteral("Margins"));
    Tabs->setCurrentIndex(0);
    // The tabs take three parts of the width and the example two.
    top->addWidget(Tabs, 3);
    top->addWidget(buildExample(), 2);
    main->addLayout(top);
    // The button bar is built last, after WhatsThis exists, because it needs WhatsThis's pointer
    // button.
    main->addWidget(buildButtonBar());

    // Every control with a hint explains itself by the same text under "What's this?".
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->toolTip().isEmpty() && w != WhatsThisButton)
            WhatsThis->Add(w, w->toolTip());
}

QWidget* TCalendarProperties::buildLayoutPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    LayoutList = new QListWidget(page);
    // A row number here is the list index that LayoutFromList and ListFromLayout use, from 0 to
    // kLayoutListCount - 1.
    LayoutList->addItems(LayoutListEntries());
    LayoutList->setUniformItemSizes(true);
    // Entries are never shortened with an ellipsis, however narrow the list becomes.
    LayoutList->setTextElideMode(Qt::ElideNone);
    setHint(LayoutList, hint::LayoutList);
    layout->addWidget(LayoutList);
    auto* row = new QHBoxLayout;
    // Portrait gets id 0 and Landscape id 1, the orientation numbers LayoutFromList expects.
    OrientationGroup =
        new TRadioGroup(QStringLiteral("Orientation"),
                        {QStringLiteral("Portrait"), QStringLiteral("Landscape")}, page);
    setHint(OrientationGroup, hint::Orientation);
    // Letter is id 0 and A4 id 1.
    PaperGroup = new TRadioGroup(QStringLiteral("Paper"),
                                 {QStringLiteral("Letter"), QStringLiteral("A4")}, page);
    setHint(PaperGroup, hint::Paper);
    row->addWidget(OrientationGroup);
    row->addWidget(PaperGroup);
    layout->addLayout(row);
    return page;
}

QWidget* TCalendarProperties::buildDatePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The caption starts as the one DateCaption gives outside starting-date mode.
    DateGroup = new QGroupBox(DateCaption(false), page);
    auto* dateLayout = new QVBoxLayout(DateGroup);
    DatePicker = new QCalendarWidget(DateGroup);
    // The picker's own month and year bar is hidden; the row of step buttons built below stands in
    // its place.
    DatePicker->setNavigationBarVisible(false);
    DatePicker->setGridVisible(true);
    DatePicker->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    DatePicker->setFirstDayOfWeek(Qt::Sunday);
    setHint(DatePicker, hint::DatePicker);
    dateLayout->addWidget(DatePicker);
    auto* steps = new QHBoxLayout;
    // Each button is created inside the date group and added in call order, so the row reads << <
    // Now > >> from left to right.
    auto step = [&](const char* caption, const char* hintText) {
        auto* b = new QPushButton(QString::fromLatin1(caption), DateGroup);
        setHint(b, hintText);
        steps->addWidget(b);
        return b;
    };
    PrevYearButton = step("<<", hint::PrevYear);
    PrevMonthButton = step("<", hint::PrevMonth);
    NowButton = step("Now", hint::Now);
    NextMonthButton = step(">", hint::NextMonth);
    NextYearButton = step(">>", hint::NextYear);
    dateLayout->addLayout(steps);
    DateLabel = new QLabel(DateGroup);
    // The label sits centred under the step row and starts empty.
    DateLabel->setAlignment(Qt::AlignCenter);
    dateLayout->addWidget(DateLabel);
    layout->addWidget(DateGroup);

    auto* row = new QHBoxLayout;
    // Sunday is id 0 and Monday id 1.
    WeekStartsOn = new TRadioGroup(QStringLiteral("Week Starts On"),
                                   {QStringLiteral("Sunday"), QStringLiteral("Monday")}, page);
    setHint(WeekStartsOn, hint::WeekStartsOn);
    row->addWidget(WeekStartsOn);
    auto* years = new QVBoxLayout;
    ShowYearInTitle = new QCheckBox(QStringLiteral("Show Year in Title"), page);
    setHint(ShowYearInTitle, hint::ShowYear);
    ShowYearInMiniTitle = new QCheckBox(QStringLiteral("Show Year in Mini Title"), page);
    setHint(ShowYearInMiniTitle, hint::ShowMiniYear);
    years->addWidget(ShowYearInTitle);
    years->addWidget(ShowYearInMiniTitle);
    // The ampersands make Alt+W and Alt+O toggle these two boxes.
    WeekNumbersCheck = new QCheckBox(QStringLiteral("Show &Week Numbers"), page);
    setHint(WeekNumbersCheck, hint::WeekNumbers);
    MoonPhasesCheck = new QCheckBox(QStringLiteral("Show M&oon Phases"), page);
    setHint(MoonPhasesCheck, hint::MoonPhases);
    years->addWidget(WeekNumbersCheck);
    years->addWidget(MoonPhasesCheck);
    row->addLayout(years);
    layout->addLayout(row);
    return page;
}

QWidget* TCalendarProperties::buildFontsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Each group gets a horizontal layout at creation, which group->layout() returns below, and
    // the groups stack on the page in call order.
    auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title, page);
        new QHBoxLayout(g);
        layout->addWidget(g);
        return g;
    };
    QGroupBox* title = group(QStringLiteral("Title"));
    TitleFontButton = fontButton(title, hint::TitleFont);
    TitleColorButton = colorButton(title, hint::TitleColor);
    // The Title row reads font button, caption, colour button, from left to right; Header repeats
    // that order.
    title->layout()->addWidget(TitleFontButton);
    title->layout()->addWidget(new QLabel(QStringLiteral("Background Color"), title));
    title->layout()->addWidget(TitleColorButton);

    QGroupBox* header = group(QStringLiteral("Header"));
    HeaderFontButton = fontButton(header, hint::HeaderFont);
    HeaderColorButton = colorButton(header, hint::HeaderColor);
    header->layout()->addWidget(HeaderFontButton);
    header->layout()->addWidget(new QLabel(QStringLiteral("Background Color"), header));
    header->layout()->addWidget(HeaderColorButton);

    // Number Cells has only a font button, with no colour.
    QGroupBox* cells = group(QStringLiteral("Number Cells"));
    CellFontButton = fontButton(cells, hint::CellFont);
    cells->layout()->addWidget(CellFontButton);
    // The stretch keeps the groups packed at the top of the page.
    layout->addStretch();
    return page;
}

QWidget* TCalendarProperties::buildMiniFontsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title, page);
        new QHBoxLayout(g);
        layout->addWidget(g);
        return g;
    };
    QGroupBox* title = group(QStringLiteral("Mini Title"));
    MiniTitleFontButton = fontButton(title, hint::MiniTitleFont);
    title->layout()->addWidget(MiniTitleFontButton);

    QGroupBox* header = group(QStringLiteral("Mini Header"));
    // In the Mini Header row the caption and colour come before the font button, the reverse of
    // the Header row on the Fonts page.
    MiniHeaderColorButton = colorButton(header, hint::MiniHeaderColor);
    MiniHeaderFontButton = fontButton(header, hint::MiniHeaderFont);
    header->layout()->addWidget(new QLabel(QStringLiteral("Background Color"), header));
    header->layout()->addWidget(MiniHeaderColorButton);
    header->layout()->addWidget(MiniHeaderFontButton);

    QGroupBox* cells = group(QStringLiteral("Mini Number Cells"));
    MiniCellFontButton = fontButton(cells, hint::MiniCellFont);
    cells->layout()->addWidget(MiniCellFontButton);

    // The background colour has a group of its own, with no font.
    QGroupBox* background = group(QStringLiteral("Mini Calendar Background Color"));
    MiniCalColorButton = colorButton(background, hint::MiniCalColor);
    background->layout()->addWidget(MiniCalColorButton);
    layout->addStretch();
    return page;
}

QWidget* TCalendarProperties::buildHeaderStylesPage()
{
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    // Both lists share these three entries, so an index means the same style in each.
    const QStringList styles = {QStringLiteral("First Character"),
                                QStringLiteral("First Three Characters"),
                                QStringLiteral("Whole Word")};
    HeaderStyleList = fixedList(styles, page, hint::HeaderStyle);
    MiniHeaderStyleList = fixedList(styles, page, hint::MiniHeaderStyle);
    layout->addRow(QStringLiteral("Header Style"), HeaderStyleList);
    layout->addRow(QStringLiteral("Mini Header Style"), MiniHeaderStyleList);
    return page;
}

QWidget* TCalendarProperties::buildLineStylesPage()
{
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    // Both lists have three entries but different names, so the same index names a different style
    // in each.
    LineStyleList = fixedList(
        {QStringLiteral("Full"), QStringLiteral("Headers & Cells"), QStringLiteral("Cells Only")},
        page, hint::LineStyle);
    MiniLineStyleList =
        fixedList({QStringLiteral("Full"), QStringLiteral("Boxed"), QStringLiteral("Minimal")},
                  page, hint::MiniLineStyle);
    layout->addRow(QStringLiteral("Calendar Line Style"), LineStyleList);
    layout->addRow(QStringLiteral("Mini-Calendar Line Style"), MiniLineStyleList);
    return page;
}

QWidget* TCalendarProperties::buildPlannerPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Starting Time (for day planners)"), page);
    auto* row = new QHBoxLayout(group);
    StartingTimeButton = new QPushButton(QStringLiteral("Starting Time"), group);
    setHint(StartingTimeButton, hint::StartingTime);
    // The time label starts empty beside its button.
    TimeLabel = new QLabel(group);
    row->addWidget(StartingTimeButton);
    row->addWidget(TimeLabel);
    layout->addWidget(group);
    auto* note = new QLabel(QStringLiteral("*(Note: This setting only applies if you have selected "
                                           "one of the two Day Planners from the Layout tab)"),
                            page);
    // Wrapping lets the long note fit the page width.
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

QWidget* TCalendarProperties::buildLanguagePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* memos = new QHBoxLayout;
    // Each memo gets its caption above it in a column of its own, and the columns sit side by
    // side.
    auto memo = [&](const QString& title, const char* hintText) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(title, page));
        auto* m = new QPlainTextEdit(page);
        // No wrapping keeps each typed name on one visual line, matching MemoLines' one name per
        // line.
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        setHint(m, hintText);
        // The dialog's event filter sees the events of both memos.
        m->installEventFilter(this);
        column->addWidget(m);
        memos->addLayout(column);
        return m;
    };
    MonthNamesMemo = memo(QStringLiteral("Month Names"), hint::MonthNames);
    DayNamesMemo = memo(QStringLiteral("Day Names"), hint::DayNames);
    layout->addLayout(memos);
    auto* buttons = new QHBoxLayout;
    const QString captions[5] = {QStringLiteral("English"), QStringLiteral("Français"),
                                 QStringLiteral("Deutsch"), QStringLiteral("L'italiano"),
                                 QStringLiteral("Español")};
    // captions[i] and hint::Languages[i] describe the same language on each button.
    for (int i = 0; i < 5; ++i) {
        LanguageButtons[size_t(i)] = new QPushButton(captions[i], page);
        setHint(LanguageButtons[size_t(i)], hint::Languages[i]);
        buttons->addWidget(LanguageButtons[size_t(i)]);
    }
    layout->addLayout(buttons);

    auto* other = new QHBoxLayout;
    auto* otherLabel = new QLabel(QStringLiteral("Other &language:"), page);
    LocaleList = new QComboBox(page);
    // Editable so the user can type to search; with NoInsert, typed text never adds an item.
    LocaleList->setEditable(true);
    LocaleList->setInsertPolicy(QComboBox::NoInsert);
    LocaleList->setMaxVisibleItems(20);
    for (const LocaleChoice& c : LocaleChoices())
        LocaleList->addItem(c.caption, c.name);
    // Matches anywhere in a caption, ignoring case, and lists the matches in a popup; for example,
    // typing "pol" offers "Polish (Poland) – polski (Polska)".
    LocaleList->completer()->setFilterMode(Qt::MatchContains);
    LocaleList->completer()->setCompletionMode(QCompleter::PopupCompletion);
    LocaleList->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // No locale is selected at first, so the edit text starts empty.
    LocaleList->setCurrentIndex(-1);
    // The list keeps room for at least 24 characters, however long the captions are.
    LocaleList->setMinimumContentsLength(24);
    // The buddy lets Alt+L, from the label's mnemonic, focus the list.
    otherLabel->setBuddy(LocaleList);
    setHint(LocaleList, hint::LocaleList);
    UseLocaleButton = new QPushButton(QStringLiteral("&Use"), page);
    setHint(UseLocaleButton, hint::UseLocale);
    other->addWidget(otherLabel);
    other->addWidget(LocaleList, 1);
    other->addWidget(UseLocaleButton);
    layout->addLayout(other);
    return page;
}

QWidget* TCalendarProperties::buildMarginsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    const QString captions[4] = {QStringLiteral("Left Margin"), QStringLiteral("Top Margin"),
                                 QStringLiteral("Right Margin"), QStringLiteral("Bottom Margin")};
    for (int i = 0; i < 4; ++i) {
        // The top list starts without the empty entry; it gains it at the first unit switch.
        auto* list = fixedList(MarginEntries(false, i != 1), page, hint::Margins[i]);
        // MarginLists keeps the left, top, right, bottom order of captions.
        MarginLists[size_t(i)] = list;
        form->addRow(captions[i], list);
    }
    layout->addLayout(form);
    UseInches = new QRadioButton(QStringLiteral("Use Inches"), page);
    // Inches start checked, matching the inch entries the lists were built with
    // (MarginEntries(false, ...)).
    UseInches->setChecked(true);
    setHint(UseInches, hint::UseInches);
    // Both radio buttons have the page as parent, so Qt's auto-exclusivity lets only one be
    // checked.
    UseMillimeters = new QRadioButton(QStringLiteral("Use Millimeters"), page);
    setHint(UseMillimeters, hint::UseMillimeters);
    layout->addWidget(UseInches);
    layout->addWidget(UseMillimeters);
    layout->addStretch();
    return page;
}

QWidget* TCalendarProperties::buildExample()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    ExampleArea = new QScrollArea(box);
    ExampleArea->setBackgroundRole(QPalette::Dark);
    QPalette pal = ExampleArea->palette();
    // A mid-grey background surrounds the page, which stays centred in the area.
    pal.setColor(QPalette::Dark, QColor(0x8E, 0x8E, 0x8E));
    ExampleArea->setPalette(pal);
    ExampleArea->setAlignment(Qt::AlignCenter);
    // The area never shrinks below kExampleRoom in either direction.
    ExampleArea->setMinimumSize(kExampleRoom, kExampleRoom);
    // The example is only looked at: the page takes no clicks or keys here.
    auto* view = new PageView(m_example.get(), ExampleArea);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setFocusPolicy(Qt::NoFocus);
    setHint(view, hint::Example);
    // The view and the area both carry the hint, so the page and the grey around it both show it
    // and are both registered by buildUi.
    setHint(ExampleArea, hint::Example);
    // The view fixes its own size to the page's, so the area scrolls once the zoomed page outgrows
    // it.
    ExampleArea->setWidget(view);
    layout->addWidget(ExampleArea);
    auto* zoomRow = new QHBoxLayout;
    ZoomOutButton = new QToolButton(box);
    ZoomOutButton->setText(QStringLiteral("-"));
    setHint(ZoomOutButton, hint::ZoomOut);
    ZoomInButton = new QToolButton(box);
    ZoomInButton->setText(QStringLiteral("+"));
    setHint(ZoomInButton, hint::ZoomIn);
    // The zoom label starts empty, between the - and + buttons.
    ZoomLabel = new QLabel(box);
    zoomRow->addStretch();
    zoomRow->addWidget(ZoomOutButton);
    zoomRow->addWidget(ZoomLabel);
    zoomRow->addWidget(ZoomInButton);
    zoomRow->addStretch();
    layout->addLayout(zoomRow);
    return box;
}

QWidget* TCalendarProperties::buildButtonBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    DefaultStyleButton = new QPushButton(QStringLiteral("&Default Style"), bar);
    SaveStyleButton = new QPushButton(QStringLiteral("&Save As Style Sheet"), bar);
    LoadStyleButton = new QPushButton(QStringLiteral("&Load Style Sheet"), bar);
    OkButton = new QPushButton(QStringLiteral("&Ok"), bar);
    // Ok is the default button, so Enter presses it.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), bar);
    HelpButton = new QPushButton(QStringLiteral("&Help"), bar);
    // Taken from WhatsThis, which buildUi created first; buildUi's loop skips this button when
    // registering hints.
    WhatsThisButton = WhatsThis->PointerButton();
    // The casts give the brace list the single element type QWidget*.
    for (QWidget* w :
         {static_cast<QWidget*>(DefaultStyleButton), static_cast<QWidget*>(SaveStyleButton),
          static_cast<QWidget*>(LoadStyleButton)})
        row->addWidget(w);
    // The stretch pushes the style buttons left and the Ok, Cancel, Help and pointer buttons
    // right.
    row->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(OkButton), static_cast<QWidget*>(CancelButton),
                       static_cast<QWidget*>(HelpButton), static_cast<QWidget*>(WhatsThisButton)})
        row->addWidget(w);
    return bar;
}

} // namespace orv
