#pragma once
// One user gesture on a document, recorded as one step of its history.
//
// Open a DocumentChange, name what the gesture is about to touch, change the document through
// its usual setters, then commit: the states before and after go into one history step, and
// the document announces one change. Nothing is pushed when nothing changed.
//
//     DocumentChange change(surface, selectedObjects, QStringLiteral("Align Left"));
//     for (TGGraphicControl* o : selectedObjects)
//         o->SetLeft(left);
//     change.commit();
//
// Objects are recorded as their stream records with the bounds at zoom 1.0, so zooming
// between a change and its undo changes nothing. Every value an object kind saves must
// therefore be a stream property, stored at zoom 1.0; the kind recomputes what it derives from
// them in StateRestored().
//
// Changes nest: a change opened while another is open on the same document adds to the outer
// one (a command built from other commands is still one step). The destructor commits a
// change that was not committed, so an early return or an exception records what was done.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace orv {

class PageDocument;
class TGGraphicControl;
struct ChangeRecording;

// A part of the document other than its objects (the page's settings, its cells). It takes
// its state before when it is added, its state after at commit, and puts either back.
class ChangePart
{
public:
    virtual ~ChangePart() = default;
    virtual void takeAfter() = 0;
    virtual bool changed() const = 0;
    virtual void restoreBefore() = 0;
    virtual void restoreAfter() = 0;
    // The bytes the part keeps.
    virtual qint64 cost() const = 0;
};

class DocumentChange
{
public:
    // A change of the document; name the objects it touches with touch(). A surface is its
    // document (surface/tgbasepanel.h).
    DocumentChange(PageDocument& document, const QString& text);
    // A change of these objects of the document.
    DocumentChange(PageDocument& document, const QList<TGGraphicControl*>& objects,
                   const QString& text);
    // A change of one object (of whatever document holds it; none: nothing is recorded).
    DocumentChange(TGGraphicControl& object, const QString& text);
    ~DocumentChange();
    DocumentChange(const DocumentChange&) = delete;
    DocumentChange& operator=(const DocumentChange&) = delete;

    // Records the state of objects the gesture is about to change (objects already recorded,
    // and objects the gesture put on the page, are left as they are). Changes of the drawing
    // order of the document's objects are recorded without being named.
    void touch(TGGraphicControl* object);
    void touch(const QList<TGGraphicControl*>& objects);
    // Records an object the gesture put on the page (placed, pasted, cloned). Undo takes it
    // off again and the history keeps it until the step is dropped.
    void inserted(TGGraphicControl* object);
    // Takes an object off the page as part of the gesture (Delete, Cut). The history keeps
    // it for undo, which puts it back in its place in the drawing order.
    void remove(TGGraphicControl* object);
    // Adds a part of the document to the change (see calendar/pagechange.h).
    void addPart(std::unique_ptr<ChangePart> part);
    // The step is recorded even when nothing changed: for commands that mark the document
    // changed whatever they find.
    void recordAlways();
    // Steps with the same key, one right after the other, over the same objects, become one
    // step (a run of arrow-key moves). 0: never merged.
    void setMergeKey(int key);

    // Records the step. True when a step was pushed or merged; false when nothing changed,
    // the change is nested in another (which will record it) or was already committed.
    bool commit();
    // Whether this change is the outermost one, the one that records the step.
    bool outermost() const { return m_outermost; }
    PageDocument* document() const;

    // Checks every recorded change (for the tests): the document's bytes are taken when a
    // change opens and when it commits; a change that found nothing changed must have left
    // the bytes as they were, and a recorded step, undone and redone on the spot, must give
    // back both. A setter that changes what the change did not name fails the check, and
    // `report` hears what went wrong. An empty function turns the check off.
    static void setChecking(std::function<void(const QString& problem)> report);

private:
    void open(PageDocument& document, const QString& text);

    std::shared_ptr<ChangeRecording> m_recording;
    bool m_outermost = false;
    bool m_done = false;
};

} // namespace orv
