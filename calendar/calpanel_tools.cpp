// Placing a page object with a drawing tool: the page creates the object of its tool state
// through the class registry and puts it where the band was dragged.
#include "calendar/calpanel32.h"
#include "surface/change.h"
#include "surface/registry.h"
#include "surface/tggraphiccontrol.h"

namespace orv {

void TCalendarPanel32::CreateObjectForTool(QRect& band)
{
    if (m_inCreateObject)
        return;
    m_inCreateObject = true;
    // A copy: the dropped-object notice later gets the band as the user dragged it.
    int left = band.left();
    int top = band.top();
    int right = band.left() + band.width();
    int bottom = band.top() + band.height();
    if (right - left < 25)
        right = left + 50;
    if (bottom - top < 15)
        bottom = top + 15;
    const QRect rect(left, top, right - left, bottom - top);

    TGGraphicControl* obj = CreateObjectForToolState(int(PanelState()), ObjectOwner());
    if (obj) {
        // Placing and the first edit of the new object are one step.
        DocumentChange change(*this, QStringLiteral("Place"));
        obj->Loaded();
        obj->PrepareToolObject(*this);
        PlaceObject(obj, rect);
        obj->FinishToolObject();
        SetAppCursor(crDefault);
        SetPanelState(psPointing);
        obj->EditNewObject();
    }
    m_inCreateObject = false;
}

} // namespace orv
