#pragma once
// The "Floating Calendar Properties" dialog: every setting of a floating calendar, shown at
// once on a sample calendar at zoom 1. Only "Ok" hands the sample's settings back.
#include "objects/flatcal/tgflatcalendar.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;

namespace orv {

class TColorButton;
class TWhatsThis;

// The white area inside the scroll box that shows the sample at its own size.
class TFlatCalendarView : public QWidget
{
    Q_OBJECT
public:
    TFlatCalendarView(TGFlatCalendar* calendar, QWidget* parent);
    // Follows the calendar's size.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TGFlatCalendar* m_calendar;
};

class TFlatCalendarEditor : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 40015;
    static constexpr int kFirstYear = 1950;
    static constexpr int kLastYear = 2500;

    explicit TFlatCalendarEditor(QWidget* parent = nullptr);
    ~TFlatCalendarEditor() override;

    // The calendar the dialog edits, at zoom 1.
    TGFlatCalendar* Sample() const { return m_sample; }
    TFlatCalendarView* SampleView() const { return m_view; }
    QScrollArea* SampleBox() const { return m_scroll; }

    QComboBox* MonthBox() const { return m_month; }
    QSpinBox* YearBox() const { return m_year; }
    QGroupBox* WeekStartGroup() const { return m_weekStart; }
    QRadioButton* SundayButton() const { return m_sunday; }
    QRadioButton* MondayButton() const { return m_monday; }
    QCheckBox* ShowYearBox() const { return m_showYear; }
    QComboBox* HeaderStyleBox() const { return m_headerStyle; }
    QComboBox* LanguageBox() const { return m_language; }
    QPushButton* TitleFontButton() const { return m_titleFont; }
    QPushButton* HeaderFontButton() const { return m_headerFont; }
    QPushButton* CellFontButton() const { return m_cellFont; }
    QComboBox* CalendarBorderBox() const { return m_calendarBorder; }
    QComboBox* HeaderBorderBox() const { return m_headerBorder; }
    QComboBox* CellBorderBox() const { return m_cellBorder; }
    TColorButton* TitleBackground() const { return m_titleBG; }
    TColorButton* HeaderBackground() const { return m_headerBG; }
    TColorButton* BodyBackground() const { return m_bodyBG; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    TColorButton* ShadowColorButton() const { return m_shadowColor; }
    QComboBox* OrientationBox() const { return m_orientation; }
    QSpinBox* DepthBox() const { return m_depth; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_help; }
    TWhatsThis* WhatsThis() const { return m_whatsThis; }

    // Asks for a font starting from `font` and writes the choice into it; true on OK. The
    // program's font dialog (widgets/fontdialog.h) unless replaced (tests replace it).
    std::function<bool(QWidget* parent, TFont& font, const QString& title)> AskFontHook;

    // Opens the dialog on a copy of a calendar's settings and size; on "Ok" the copy takes the
    // sample's settings and the function returns true.
    static bool Execute(QWidget* parent, TGFlatCalendar& calendar);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void layOut();
    void addWhatsThis();
    void connectControls();
    // Sets every control from the sample (the controls stay quiet meanwhile).
    void loadFromSample();
    void chooseFont(TFont& font, const QString& title);
    void sampleChanged();

    TGFlatCalendar* m_sample;
    QScrollArea* m_scroll;
    TFlatCalendarView* m_view;
    QComboBox* m_month;
    QSpinBox* m_year;
    QGroupBox* m_weekStart;
    QRadioButton* m_sunday;
    QRadioButton* m_monday;
    QCheckBox* m_showYear;
    QComboBox* m_headerStyle;
    QComboBox* m_language;
    QPushButton* m_titleFont;
    QPushButton* m_headerFont;
    QPushButton* m_cellFont;
    QComboBox* m_calendarBorder;
    QComboBox* m_headerBorder;
    QComboBox* m_cellBorder;
    TColorButton* m_titleBG;
    TColorButton* m_headerBG;
    TColorButton* m_bodyBG;
    QCheckBox* m_transparent;
    TColorButton* m_shadowColor;
    QComboBox* m_orientation;
    QSpinBox* m_depth;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TWhatsThis* m_whatsThis;
    // While set the controls do not touch the sample: during creation, until the dialog is
    // first shown, and while the controls are set from the sample.
    bool m_guard = true;
};

// Connects the floating calendar's "Properties" command to this dialog. Run once at start-up.
void InstallFlatCalendarDialogs();

} // namespace orv
