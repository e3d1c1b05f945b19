/*
 * Holds the floating calendar's properties, the rules for storing them, and its part in the
 * page-object protocol: painting, printing, streaming and the properties command. Every setter
 * goes through a store rule or the generic `store`, and repaints only when the value really
 * changed. Font edits arrive through each TFont's OnChange and also notify the document unless it
 * is loading. Printing records one drawing into a QPicture at the object's size and stretches it
 * onto the report, so screen, image and paper share one drawing routine. Editing works on an
 * unzoomed copy through an installed hook, and copies the result back inside one DocumentChange.
 */
#include "objects/flatcal/tgflatcalendar.h"

#include "calendar/caltypes.h"
#include "print/basereport.h"
#include "surface/change.h"
#include "surface/registry.h"
#include "surface/streamprops.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"

#include <QDate>
#include <QPainter>
#include <cmath>

namespace orv {

// Empty until the user interface installs it; while it is empty, EditFlatCalendar returns without
// doing anything.
std::function<bool(TGFlatCalendar& calendar, TGFlatCalendar& sample)>
    TGFlatCalendar::EditFlatCalendarHook;

// A new calendar shows the current month and year, replacing the header's 1/1998 defaults, at 150
// by 120 page pixels. Each font's OnChange is routed to fontChanged, so an edit made directly on a
// font repaints the calendar and notifies the document.
TGFlatCalendar::TGFlatCalendar(QObject* owner) : TGGraphicControl(owner)
{
    const QDate today = QDate::currentDate();
    m_month = today.month();
    m_year = today.year();
    m_bounds = QRect(0, 0, 150, 120);
    for (TFont* f : {&m_titleFont, &m_dayNameFont, &m_cellFont})
        f->OnChange = [this] { fontChanged(); };
}

// --- setters ------------------------------------------------------------------------------

void TGFlatCalendar::changed()
{
    // Only repaints. Property setters raise no change notice of their own; for the dialog, the
    // notice comes from the DocumentChange in EditFlatCalendar.
    Invalidate();
}

void TGFlatCalendar::fontChanged()
{
    // While m_loading is set, font assignments made by the stream neither repaint nor notify.
    if (m_loading)
        return;
    Invalidate();
    NotifyChanged();
}

bool TGFlatCalendar::storeStartOfWeek(int v)
{
    // Only 1 (Sunday) and 2 (Monday) are stored. A value equal to the current one also returns
    // false, so the caller skips a needless repaint.
    if ((v != 1 && v != 2) || v == m_startOfWeek)
        return false;
    m_startOfWeek = TFCDayOfWeek(v);
    return true;
}

bool TGFlatCalendar::storeMonth(int v)
{
    if (v < 1 || v > 12 || v == m_month)
        return false;
    m_month = v;
    return true;
}

bool TGFlatCalendar::storeYear(int v)
{
    // The years a calendar date can have; the grid needs the weekday of the 1st.
    if (v < 1 || v > 9999 || v == m_year)
        return false;
    m_year = v;
    return true;
}

bool TGFlatCalendar::storeShadowDepth(int v)
{
    // There is no lower bound here: a negative depth is stored, and Layout treats any depth below
    // 1 as no shadow. For example, -3 is kept and no shadow is drawn.
    if (v > 10 || v == m_shadowDepth)
        return false;
    m_shadowDepth = v;
    return true;
}

void TGFlatCalendar::SetStartOfWeek(int v)
{
    if (storeStartOfWeek(v))
        changed();
}

void TGFlatCalendar::SetMonth(int v)
{
    if (storeMonth(v))
        changed();
}

void TGFlatCalendar::SetYear(int v)
{
    if (storeYear(v))
        changed();
}

void TGFlatCalendar::SetShadowDepth(int v)
{
    if (storeShadowDepth(v))
        changed();
}

namespace {

// Generic rule for setters without a range check: it assigns and returns true only when the value
// differs.
template <class T> bool store(T& field, T v)
{
    if (field == v)
        return false;
    field = v;
    return true;
}

} // namespace

void TGFlatCalendar::SetShowYear(bool v)
{
    if (store(m_showYear, v))
        changed();
}

void TGFlatCalendar::SetDayNameBGColor(TColor v)
{
    if (store(m_dayNameBGColor, v))
        changed();
}

void TGFlatCalendar::SetCalendarBorderStyle(TFlatCalBorderStyle v)
{
    if (store(m_calendarBorderStyle, v))
        changed();
}

void TGFlatCalendar::SetDayNameBorderStyle(TFlatCalBorderStyle v)
{
    if (store(m_dayNameBorderStyle, v))
        changed();
}

void TGFlatCalendar::SetCellBorderStyle(TFlatCalBorderStyle v)
{
    if (store(m_cellBorderStyle, v))
        changed();
}

void TGFlatCalendar::SetDayNameStyle(TFlatCalHeadersStyle v)
{
    if (store(m_dayNameStyle, v))
        changed();
}

void TGFlatCalendar::SetTitleBGcolor(TColor v)
{
    if (store(m_titleBGcolor, v))
        changed();
}

void TGFlatCalendar::SetBackgroundcolor(TColor v)
{
    if (store(m_backgroundcolor, v))
        changed();
}

void TGFlatCalendar::SetShadowColor(TColor v)
{
    if (store(m_shadowColor, v))
        changed();
}

void TGFlatCalendar::SetShadowPosition(TFlatShadowPosition v)
{
    if (store(m_shadowPosition, v))
        changed();
}

void TGFlatCalendar::SetLanguage(TFlatCalLanguage v)
{
    if (store(m_language, v))
        changed();
}

void TGFlatCalendar::SetCalTransparent(bool v)
{
    if (store(m_calTransparent, v))
        changed();
}

// Each setter runs its own store rule and repaints only on a real change. A value the rules refuse
// (a month of 0, for example) leaves this calendar's value as it was. Fonts are assigned only when
// they differ. Position and size are never copied.
void TGFlatCalendar::AssignSettings(const TGFlatCalendar& o)
{
    SetMonth(o.Month());
    SetYear(o.Year());
    if (!(m_titleFont == o.m_titleFont))
        m_titleFont.Assign(o.m_titleFont);
    if (!(m_dayNameFont == o.m_dayNameFont))
        m_dayNameFont.Assign(o.m_dayNameFont);
    if (!(m_cellFont == o.m_cellFont))
        m_cellFont.Assign(o.m_cellFont);
    SetDayNameBGColor(o.DayNameBGColor());
    SetTitleBGcolor(o.TitleBGcolor());
    SetBackgroundcolor(o.Backgroundcolor());
    SetCalendarBorderStyle(o.CalendarBorderStyle());
    SetDayNameBorderStyle(o.DayNameBorderStyle());
    SetCellBorderStyle(o.CellBorderStyle());
    SetShadowColor(o.ShadowColor());
    SetShadowDepth(o.ShadowDepth());
    SetShadowPosition(o.ShadowPosition());
    SetDayNameStyle(o.DayNameStyle());
    SetShowYear(o.ShowYear());
    SetStartOfWeek(o.StartOfWeek());
    SetLanguage(o.Language());
    SetCalTransparent(o.CalTransparent());
}

// Compares the fields directly, with no store rules, so two calendars match only when every copied
// property is equal.
bool TGFlatCalendar::SameSettings(const TGFlatCalendar& o) const
{
    return m_startOfWeek == o.m_startOfWeek && m_month == o.m_month && m_year == o.m_year &&
           m_titleFont == o.m_titleFont && m_dayNameFont == o.m_dayNameFont &&
           m_cellFont == o.m_cellFont && m_showYear == o.m_showYear &&
           m_dayNameBGColor == o.m_dayNameBGColor &&
           m_calendarBorderStyle == o.m_calendarBorderStyle &&
           m_dayNameBorderStyle == o.m_dayNameBorderStyle &&
           m_cellBorderStyle == o.m_cellBorderStyle && m_dayNameStyle == o.m_dayNameStyle &&
           m_titleBGcolor == o.m_titleBGcolor && m_backgroundcolor == o.m_backgroundcolor &&
           m_shadowColor == o.m_shadowColor && m_shadowDepth == o.m_shadowDepth &&
           m_shadowPosition == o.m_shadowPosition && m_language == o.m_language &&
           m_calTransparent == o.m_calTransparent;
}

// --- page object protocol -----------------------------------------------------------------

void TGFlatCalendar::Paint(QPainter& painter)
{
    // No selection marks here: the surface draws them over the selected objects.
    if (Parent() && Parent()->PaintSuspended)
        return;
    // The translation puts (0, 0) at the object's top-left corner, which is where DrawFlatCalendar
    // draws. save/restore undoes it for the next object.
    painter.save();
    painter.translate(Left(), Top());
    DrawFlatCalendar(painter);
    painter.restore();
}

// The painter lives in its own scope so recording has ended before the bounding rectangle is set.
// A zero width or height still gives a 1 by 1 rectangle.
QPicture TGFlatCalendar::Recording() const
{
    QPicture picture;
    {
        QPainter p(&picture);
        DrawFlatCalendar(p);
    }
    picture.setBoundingRect(QRect(0, 0, std::max(1, Width()), std::max(1, Height())));
    return picture;
}

void TGFlatCalendar::PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches)
{
    if (!report || Width() <= 0 || Height() <= 0)
        return;
    // A page pixel is 1/96 inch.
    const double P = kPagePPI;
    // Page pixels are turned into inches and shifted by the offset. For example, Left 192 with an
    // X offset of 0.5 gives 192/96 + 0.5 = 2.5 inches. The report then maps the result to device
    // pixels.
    const QRect target = report->RectToPixels(Left() / P + offsetXInches, Top() / P + offsetYInches,
                                              (Left() + Width()) / P + offsetXInches,
                                              (Top() + Height()) / P + offsetYInches);
    report->StretchDraw(target, Recording());
}

void TGFlatCalendar::EditFlatCalendar()
{
    if (!EditFlatCalendarHook)
        return;
    TGFlatCalendar sample;
    sample.AssignSettings(*this);
    // The sample gets the unzoomed size. For example, a width of 300 at zoom 2 gives 150. A zoom
    // of zero or below is treated as 1.
    const double z = Zoom() > 0 ? double(Zoom()) : 1.0;
    sample.SetBounds(0, 0, int(std::trunc(Width() / z)), int(std::trunc(Height() / z)));
    if (!EditFlatCalendarHook(*this, sample))
        return;
    // One step of the history and one change notice for the whole dialog; none when OK came
    // without a change.
    DocumentChange change(*this, QStringLiteral("Floating Calendar Properties"));
    // Assigning inside the DocumentChange records every setter's change as the single history step
    // that commit closes.
    AssignSettings(sample);
    Invalidate();
    change.commit();
}

void TGFlatCalendar::Loaded()
{
    // A record may name no font: take Arial now, so the calendar writes what it shows.
    for (TFont* f : {&m_titleFont, &m_dayNameFont, &m_cellFont})
        f->NameIfUnnamed(QStringLiteral("Arial"));

    // If the menu already existed before the base Loaded ran, the Properties item was added on an
    // earlier load. It is added only when the base call has just built the menu, so a second
    // Loaded does not duplicate it.
    const bool built = ObjectMenu() != nullptr;
    TGGraphicControl::Loaded();
    TPopupMenu* menu = ObjectMenu();
    if (built || !menu)
        return;
    menu->AddSeparator();
    menu->Add(QStringLiteral("Properties"), [this] { EditFlatCalendar(); });
}

const TStreamProperties& TGFlatCalendar::StreamProperties() const
{
    using C = TGFlatCalendar;
    // The names are listed in enum order: the stream stores the enum's integer, and the name at
    // that index is written out.
    static const QList<QByteArray> borders = {"fcbNone", "fcbAll", "fcbTop", "fcbBottom",
                                              "fcbTopBottom"};
    // Builds a getter/setter pair from a pointer to a border member, so the three border
    // properties share one conversion between the enum and qint32.
    auto border = [](TFlatCalBorderStyle C::*field) {
        return std::pair{[field](const C& o) { return qint32(o.*field); },
                         [field](C& o, qint32 v) { o.*field = TFlatCalBorderStyle(v); }};
    };
    const auto calendarBorder = border(&C::m_calendarBorderStyle);
    const auto dayNameBorder = border(&C::m_dayNameBorderStyle);
    const auto cellBorder = border(&C::m_cellBorderStyle);
    // No property declares a stream default: every one is always written.
    static const TStreamProperties list =
        TPropertyListBuilder<C>(TGGraphicControl::StreamProperties())
            .integer(
                "StartOfWeek", [](const C& o) { return qint32(o.m_startOfWeek); },
                [](C& o, qint32 v) { o.storeStartOfWeek(v); })
            .integer(
                "Month", [](const C& o) { return qint32(o.m_month); },
                [](C& o, qint32 v) { o.storeMonth(v); })
            .integer(
                "Year", [](const C& o) { return qint32(o.m_year); },
                [](C& o, qint32 v) { o.storeYear(v); })
            .font(
                "TitleFont", [](const C& o) -> const TFont& { return o.m_titleFont; },
                [](C& o) -> TFont& { return o.m_titleFont; })
            .font(
                "DayNameFont", [](const C& o) -> const TFont& { return o.m_dayNameFont; },
                [](C& o) -> TFont& { return o.m_dayNameFont; })
            .font(
                "CellFont", [](const C& o) -> const TFont& { return o.m_cellFont; },
                [](C& o) -> TFont& { return o.m_cellFont; })
            .boolean(
                "ShowYear", [](const C& o) { return o.m_showYear; },
                [](C& o, bool v) { o.m_showYear = v; })
            .color(
                "DayNameBGColor", [](const C& o) { return o.m_dayNameBGColor; },
                [](C& o, TColor v) { o.m_dayNameBGColor = v; })
            .enumeration("CalendarBorderStyle", borders, calendarBorder.first,
                         calendarBorder.second)
            .enumeration("DayNameBorderStyle", borders, dayNameBorder.first, dayNameBorder.second)
            .enumeration("CellBorderStyle", borders, cellBorder.first, cellBorder.second)
            .enumeration(
                "DayNameStyle", {"fdsFirstChar", "fdsThreeChars", "fdsWhole"},
                [](const C& o) { return qint32(o.m_dayNameStyle); },
                [](C& o, qint32 v) { o.m_dayNameStyle = TFlatCalHeadersStyle(v); })
            .color(
                "TitleBGcolor", [](const C& o) { return o.m_titleBGcolor; },
                [](C& o, TColor v) { o.m_titleBGcolor = v; })
            .color(
                "Backgroundcolor", [](const C& o) { return o.m_backgroundcolor; },
                [](C& o, TColor v) { o.m_backgroundcolor = v; })
            .color(
                "ShadowColor", [](const C& o) { return o.m_shadowColor; },
                [](C& o, TColor v) { o.m_shadowColor = v; })
            .integer(
                "ShadowDepth", [](const C& o) { return qint32(o.m_shadowDepth); },
                [](C& o, qint32 v) { o.storeShadowDepth(v); })
            .enumeration(
                "ShadowPosition",
                {"fcpLowerRight", "fcpLowerLeft", "fcpUpperRight", "fcpUpperLeft"},
                [](const C& o) { return qint32(o.m_shadowPosition); },
                [](C& o, qint32 v) { o.m_shadowPosition = TFlatShadowPosition(v); })
            .enumeration(
                "Language", {"fclEnglish", "fclGerman", "fclFrench", "fclItalian", "fclSpanish"},
                [](const C& o) { return qint32(o.m_language); },
                [](C& o, qint32 v) { o.m_language = TFlatCalLanguage(v); })
            .boolean(
                "CalTransparent", [](const C& o) { return o.m_calTransparent; },
                [](C& o, bool v) { o.m_calTransparent = v; })
            .build();
    return list;
}

void RegisterFlatCalendarClasses()
{
    // The same factory is registered under the class name, for reading records, and for the
    // floating calendar tool, so both create the same object.
    const ObjectFactory factory = [](QObject* owner) -> TGGraphicControl* {
        return new TGFlatCalendar(owner);
    };
    RegisterObjectClass(QByteArrayLiteral("TGFlatCalendar"), factory);
    RegisterToolFactory(psFlatCalendar, factory);
}

} // namespace orv
