#pragma once
// A page's document: its objects in drawing order, their zoom and the window size, the
// history of the changes made to it (surface/change.h, surface/history.h) and its modified
// state, its painting and printing. It takes no input and knows no selection: the design
// surface (TGBasePanel, surface/tgbasepanel.h) edits a document, and objects reach that
// surface, when there is one, through Surface().
//
// The surface is built on its document (TGBasePanel derives from PageDocument); a document
// works alone, without a surface, for programs that only read, change and write pages.
#include "surface/report.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

namespace orv {

class ChangeStep;
class DocumentChange;
class DocumentHistory;
struct ChangeRecording;
class TGBasePanel;
class TGGraphicControl;

class PageDocument : public QObject
{
    Q_OBJECT
public:
    explicit PageDocument(QObject* owner = nullptr);
    ~PageDocument() override;

    // The surface that edits the document; nullptr for a document alone.
    TGBasePanel* Surface() const { return m_surface; }

    // The window size in window pixels (the page size times the zoom).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height);

    float Zoom() const { return m_zoom; }
    // Rescales the window and every object to a new zoom factor.
    void SetZoom(float factor);

    bool Zooming = false;
    bool PaintSuspended = false;
    bool Printing = false;

    // A notice that the document changed outside a recorded change (FireLabelChanged), and
    // after every recorded change, undo and redo.
    std::function<void(QObject* sender)> LabelChangedEvent;

    // --- objects --------------------------------------------------------------------------
    // Page objects in drawing order: the first is the backmost. An object joins the document
    // with TGGraphicControl::SetParent.
    const QList<TGGraphicControl*>& Objects() const { return m_objects; }
    void BringToFront(TGGraphicControl* object);
    void SendToBack(TGGraphicControl* object);
    // The frontmost visible object whose bounds hold the point, or nullptr.
    TGGraphicControl* ObjectAtPoint(int x, int y) const;
    // True when the point lies inside the bounds of a page object (right and bottom excluded).
    bool ObjectAt(int x, int y) const;
    // The first of Prefix1 .. Prefix1000 that no component of the document's owner has.
    QString UniqueObjectName(const QString& prefix) const;
    // The component that owns the objects: the document's owner, or the document itself
    // when it has none.
    QObject* ObjectOwner();

    // A setter's notice that the document changed. Within a DocumentChange, or while the
    // history undoes or redoes a step, the step gives the one notice; otherwise the change is
    // one the history does not hold, and LabelChangedEvent is raised (not while zooming).
    void FireLabelChanged();

    // --- the change path (surface/change.h) -----------------------------------------------
    // The document's history; every change a user makes is one step of it.
    DocumentHistory& History() { return *m_history; }
    const DocumentHistory& History() const { return *m_history; }
    // Whether a DocumentChange is open on the document.
    bool ChangeOpen() const { return !m_openChange.expired(); }
    // True when the document differs from the state last saved or opened: the history is not
    // where it stood then, or something changed that the history does not hold.
    bool Modified() const;
    // The document as it is now counts as saved (after saving or opening it).
    void MarkSaved();
    // Whether a change outside the history happened since the document was last saved.
    bool ChangedOutsideHistory() const { return m_changedOutsideHistory; }
    // The document as bytes, for comparing two states of it (DocumentChange::setChecking):
    // here the objects' records in drawing order; a page adds what it saves besides.
    virtual QByteArray StateForCheck() const;

    // --- painting and printing ------------------------------------------------------------
    // Paints the document: the base paints the objects (PaintObjects); the calendar page
    // paints itself and then its objects.
    virtual void Paint(QPainter& painter);
    // Paints the visible objects back to front (nothing while painting is suspended).
    void PaintObjects(QPainter& painter);
    // Prints every page object, back to front.
    virtual void PrintObjects(TBaseReport* report, double offsetXInches,
                              double offsetYInches) const;
    // Asks whatever shows the document to repaint.
    void Invalidate();

signals:
    // Once after every recorded change, undo and redo.
    void documentChanged();
    void repaintRequested();
    void sizeChanged(int width, int height);
    void objectsChanged();

protected:
    // The surface built on this document.
    void SetSurface(TGBasePanel* surface) { m_surface = surface; }
    // After SetZoom rescaled the window and the objects, before the repaint.
    virtual void zoomChanged() {}
    virtual void objectAdded(TGGraphicControl*) {}
    virtual void objectRemoved(TGGraphicControl*) {}
    // Hooks of the surface: every object was rescaled (before zoomChanged); an object is
    // about to leave the document; an object taken off by the history is back; a recorded
    // change, undo or redo is done (before the repaint and the notice).
    virtual void objectsRescaled() {}
    virtual void objectLeaving(TGGraphicControl*) {}
    virtual void objectPutBack(TGGraphicControl*) {}
    virtual void changeApplied() {}
    // Lets go of the objects (they no longer point to the document) and drops the history
    // with the objects it keeps off the page. The destructor does it; a surface does it first.
    void ReleaseObjects();

private:
    friend class TGGraphicControl;
    friend class ChangeStep;
    friend class DocumentChange;
    // Used by the change path only: taking an object off the page and putting it back keep
    // the object alive and owned by a history step in between.
    void TakeObjectOff(TGGraphicControl* object);
    void PutObjectBack(TGGraphicControl* object, QObject* owner);
    // Puts the objects in this drawing order (objects not named keep their order after them).
    void SetObjectOrder(const QList<TGGraphicControl*>& order);
    // After a change was recorded (changed: something was), undone or redone: the surface
    // follows, the view repaints and the change is announced once.
    void DocumentChangeDone(bool changed = true);
    // Called by TGGraphicControl::SetParent and its destructor.
    void attach(TGGraphicControl* object);
    void detach(TGGraphicControl* object);

    TGBasePanel* m_surface = nullptr;
    QList<TGGraphicControl*> m_objects;
    std::unique_ptr<DocumentHistory> m_history;
    std::weak_ptr<ChangeRecording> m_openChange;
    bool m_changedOutsideHistory = false;
    // While a committed change is checked by undoing and redoing it: no notices.
    bool m_checkingChange = false;
    int m_width = 0;
    int m_height = 0;
    float m_zoom = 1.0f;
};

} // namespace orv
