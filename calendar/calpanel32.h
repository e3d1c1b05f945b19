#pragma once
// The calendar page on a design surface: the page model (calpage.h) with page objects on top,
// mouse and keys, clicks into cells, title and weekday row, drawing tools, and documents,
// which hold the page and its objects.
#include "calendar/calpage.h"
#include "surface/tgbasepanel.h"

#include <QString>
#include <functional>

class QIODevice;

namespace orv {

struct PlannerText;

using TClickedInCellEvent = std::function<void(const QRect& rTotal, const QRect& rFree, int iCell,
                                               int iDay, const TWPRtfStorage& rtfstorage)>;
using TNotifyEvent = std::function<void(QObject* sender)>;

// What PrintPage laid out, in printer pixels: the main calendar, and the area of the last
// mini calendar it printed.
struct PrintedLayout
{
    TCalDrawInfo main;
    QRect lastMini;
};

class TCalendarPanel32 : public TGBasePanel, public TCalendarPage
{
    Q_OBJECT
public:
    explicit TCalendarPanel32(QObject* owner = nullptr);
    ~TCalendarPanel32() override;

    // The surface's zoom is the page's.
    using TGBasePanel::SetZoom;
    using TGBasePanel::Zoom;

    TLPanelState PanelState() const { return m_panelState; }
    void SetPanelState(TLPanelState v);

    // --- placing objects with a tool (calpanel_tools.cpp) ---------------------------------
    // Creates the object of the current tool for a dragged band: a plain click gives 50 x 15.
    // A tool whose object kind is not registered places nothing.
    void CreateObjectForTool(QRect& rect) override;
    // A double-click on the page counts as a second click.
    bool WantsDoubleClicks() const override { return false; }

    TClickedInCellEvent ClickedInCellEvent;
    TNotifyEvent OnClickedHeader;
    TNotifyEvent OnClickedDaysArea;
    TNotifyEvent OnClick;
    TNotifyEvent OnPanelStateChanged;

    // --- clicks into cells ----------------------------------------------------------------
    void ClickCellAt(int x, int y);
    void ActivateCell(int i);
    void ActivatePreviousCell(int i);
    void ActivateNextCell(int i);
    // The platform's click notification after mouse up, at (x, y) in window coordinates.
    void Click(int x, int y) override;

    // Paints the page, then the page objects.
    void Paint(QPainter& painter) override;

    // --- printing (calprint.cpp) ------------------------------------------------------------
    // The report's orientation for this page: landscape for a landscape page.
    void SetReportOrientation(TBaseReport& report) const;
    // Draws the whole page on the report: the month grid or planner with the notes of the
    // cells, the mini calendars, then every page object back to front. Page pixels are
    // converted to inches (1/96 inch each) and the offsets, in inches, added to every position.
    // Printing only reads the page: it lays out a copy in printer pixels, and `printed`, when
    // given, receives that layout. Errors of the report propagate (EReportError).
    void PrintPage(TBaseReport& report, double offsetX, double offsetY,
                   PrintedLayout* printed = nullptr) const;
    // The page holds a decorated text object (printers take long over such pages).
    bool HasDecoratedText() const;

    // --- documents (calendar/document.cpp) -------------------------------------------------
    // Failures are EStreamError with the reader's or writer's message. Files are written to
    // a temporary file and renamed over the target only when complete.
    void SaveDocument(const QString& fileName) const;
    // Reads a document into the page; page objects get `owner` as owner and the page as
    // surface. The caller clears the cells, objects and user title first. An error inside the
    // object list does not fail the reading: the objects before it stay, and its message is
    // returned (empty when every object was read).
    QString LoadDocument(const QString& fileName, QObject* owner);
    void WriteDocument(QIODevice* device) const;
    // The bytes Save writes (objects at zoom 1.0) whatever the zoom, without relaying out or
    // repainting: a copy of the document taken while the user works. `editedCell` (1..42; 0:
    // none) is written with `editedRtf` (empty: no note) in place of its stored note, for the
    // note being typed in a cell's editor.
    QByteArray DocumentCopy(int editedCell = 0, const QByteArray& editedRtf = {}) const;
    // The bytes Save writes.
    QByteArray StateForCheck() const override;
    QString ReadDocument(QIODevice* device, QObject* owner);

protected:
    void zoomChanged() override;
    void pageChanged(bool document) override;
    void pageResized(QSize window) override;

private:
    void raiseCell(int i);

    TLPanelState m_panelState = psPointing;
    bool m_painting = false;

protected:
    // Re-entry guard of object creation.
    bool m_inCreateObject = false;

private:
    struct PrintState;
    void printMonth(PrintState& p) const;
    void printMinis(PrintState& p) const;
    void printWeekPlanner(PrintState& p, int days) const;
    void printDayPlanner(PrintState& p, int rows, TDateTime start) const;
    void printPlannerBoxes(PrintState& p, const PlannerText& text) const;
    void printCellNotes(PrintState& p) const;
    void printCellText(PrintState& p, int i) const;
    QRect printRect(const PrintState& p, const QRect& pagePixels, int grow) const;
};

} // namespace orv
