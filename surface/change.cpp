/*
 * Records one gesture's effect on a page document as a history step. A DocumentChange creates a
 * shared ChangeRecording unless one is already open on that document, in which case it joins it.
 * touch, inserted, remove and addPart add to that recording. Only the outermost change's commit
 * compares the states before and after and pushes a ChangeStep, which replays the recording in
 * either direction. An optional static check callback compares the document's bytes around each
 * commit and around an immediate undo and redo.
 */
#include "surface/change.h"

#include "surface/history.h"
#include "surface/pagedocument.h"
#include "surface/stream.h"
#include "surface/tgbasepanel.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tghandle.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace orv {

namespace {

// An object's record, or an empty record for an object whose values cannot be written (it
// could not be saved either; its changes are then not undone).
QByteArray recordOf(const TGGraphicControl& object)
{
    // Two empty records compare equal, so at commit a touched object that cannot be written counts
    // as unchanged unless it left the page.
    try {
        return object.StateRecord();
    } catch (const EStreamError&) {
        return QByteArray();
    }
}

void restore(TGGraphicControl& object, const QByteArray& record)
{
    if (record.isEmpty())
        return;
    try {
        object.RestoreState(record);
    } catch (const EStreamError&) {
        // A record the object wrote itself reads back; nothing is left half done that a
        // repaint would not show.
    }
}

} // namespace

struct ChangeRecording
{
    // An object named by touch(). hasAfter stays false when the object had left the document by
    // commit; commit counts that as a change, and redo then skips the object.
    struct Touched
    {
        // The QPointer turns null when the object is deleted, so undo and redo skip objects that
        // no longer exist.
        QPointer<TGGraphicControl> object;
        QByteArray before;
        QByteArray after;
        bool hasAfter = false;
    };
    // An object that is off the page: removed by the step, or inserted by it and undone. The
    // step owns it while it is off.
    struct Held
    {
        QPointer<TGGraphicControl> object;
        // The owner the object had when it was taken off; if that owner is gone by put-back, the
        // document's ObjectOwner() is used.
        QPointer<QObject> owner;
        // Set exactly while the object is off the page. takeOff fills it and putBack releases it,
        // so each of them does nothing the second time.
        std::unique_ptr<TGGraphicControl> held;
    };

    PageDocument* document = nullptr;
    QString text;
    QList<QPointer<TGGraphicControl>> orderBefore;
    QList<QPointer<TGGraphicControl>> orderAfter;
    std::vector<Touched> touched;
    std::vector<Held> inserted;
    std::vector<Held> removed;
    std::vector<std::unique_ptr<ChangePart>> parts;
    bool always = false;
    // 0 means the step is never merged; only the outermost change can set it.
    int mergeKey = 0;
    // The document's bytes when the change opened, while changes are checked.
    QByteArray checkBefore;

    // Used by touch and remove so that an object inserted by this gesture is never also recorded
    // as touched or removed.
    bool isInserted(const TGGraphicControl* o) const
    {
        return std::any_of(inserted.begin(), inserted.end(),
                           [o](const Held& h) { return h.object == o; });
    }
    bool isTouched(const TGGraphicControl* o) const
    {
        return std::any_of(touched.begin(), touched.end(),
                           [o](const Touched& t) { return t.object == o; });
    }
};

namespace {

// One callback for all documents. While it is empty, open and commit take no document bytes.
std::function<void(const QString&)>& checkReport()
{
    static std::function<void(const QString&)> report;
    return report;
}

QList<QPointer<TGGraphicControl>> orderOf(const PageDocument& document)
{
    QList<QPointer<TGGraphicControl>> order;
    for (TGGraphicControl* o : document.Objects())
        order.append(o);
    return order;
}

// Drops objects deleted since the snapshot, so SetObjectOrder only sees live objects.
QList<TGGraphicControl*> plain(const QList<QPointer<TGGraphicControl>>& list)
{
    QList<TGGraphicControl*> out;
    for (const auto& p : list)
        if (p)
            out.append(p.data());
    return out;
}

} // namespace

// The history step of a recorded change.
class ChangeStep : public HistoryStep
{
public:
    ChangeStep(std::shared_ptr<ChangeRecording> r, qint64 cost)
        : HistoryStep(r->text), m_r(std::move(r)), m_cost(cost)
    {
    }

    // Parts go back first and the saved order last; by then removed objects are on the page again
    // and the order can place them. Each list is walked backwards.
    void undo() override
    {
        ChangeRecording& r = *m_r;
        PageDocument& s = *r.document;
        for (auto it = r.parts.rbegin(); it != r.parts.rend(); ++it)
            (*it)->restoreBefore();
        for (auto it = r.inserted.rbegin(); it != r.inserted.rend(); ++it)
            takeOff(s, *it);
        for (auto it = r.removed.rbegin(); it != r.removed.rend(); ++it)
            putBack(s, *it);
        // Only objects still on this document get their old record back; a removed object that was
        // also touched is back on the page by now.
        for (const auto& t : r.touched)
            if (t.object && t.object->Parent() == &s)
                restore(*t.object, t.before);
        s.SetObjectOrder(plain(r.orderBefore));
        s.DocumentChangeDone();
    }

    // Inserted objects return first, touched objects take their records from commit, removed
    // objects leave, the order is set, and parts take their after states last.
    void redo() override
    {
        ChangeRecording& r = *m_r;
        PageDocument& s = *r.document;
        for (auto& h : r.inserted)
            putBack(s, h);
        for (const auto& t : r.touched)
            if (t.hasAfter && t.object && t.object->Parent() == &s)
                restore(*t.object, t.after);
        for (auto& h : r.removed)
            takeOff(s, h);
        s.SetObjectOrder(plain(r.orderAfter));
        for (const auto& p : r.parts)
            p->restoreAfter();
        s.DocumentChangeDone();
    }

    qint64 cost() const override { return m_cost; }

    // Merges only plain record changes: the same nonzero key and document, no inserted, removed or
    // parts on either side, and the same objects in the same order, each object's after record
    // equal to its record before the later step. For example, moves from x=10 to 11 and from 11 to
    // 12 become one step from 10 to 12.
    bool mergeWith(const HistoryStep& later) override
    {
        const auto* next = dynamic_cast<const ChangeStep*>(&later);
        if (!next)
            return false;
        ChangeRecording& a = *m_r;
        const ChangeRecording& b = *next->m_r;
        if (a.mergeKey == 0 || a.mergeKey != b.mergeKey || a.document != b.document)
            return false;
        if (!a.inserted.empty() || !a.removed.empty() || !a.parts.empty() || !b.inserted.empty() ||
            !b.removed.empty() || !b.parts.empty())
            return false;
        if (a.touched.size() != b.touched.size())
            return false;
        for (size_t i = 0; i < a.touched.size(); ++i)
            if (a.touched[i].object != b.touched[i].object || !a.touched[i].object ||
                a.touched[i].after != b.touched[i].before)
                return false;
        // The before records stay; the after records and the final order come from the later step.
        for (size_t i = 0; i < a.touched.size(); ++i) {
            a.touched[i].after = b.touched[i].after;
            a.touched[i].hasAfter = b.touched[i].hasAfter;
        }
        a.orderAfter = b.orderAfter;
        return true;
    }

private:
    // The owner is read before TakeObjectOff, and the step takes ownership afterwards; it deletes
    // the object if the recording is destroyed while the object is off.
    static void takeOff(PageDocument& s, ChangeRecording::Held& h)
    {
        if (!h.object || h.held)
            return;
        h.owner = h.object->Owner();
        s.TakeObjectOff(h.object);
        h.held.reset(h.object.data());
    }

    static void putBack(PageDocument& s, ChangeRecording::Held& h)
    {
        if (!h.held)
            return;
        TGGraphicControl* o = h.held.release();
        // release() gives up the step's ownership before the document takes the object back, so it
        // is never deleted twice.
        s.PutObjectBack(o, h.owner ? h.owner.data() : s.ObjectOwner());
    }

    std::shared_ptr<ChangeRecording> m_r;
    qint64 m_cost = 0;
};

// --- DocumentChange ----------------------------------------------------------------------

DocumentChange::DocumentChange(PageDocument& document, const QString& text)
{
    open(document, text);
}

DocumentChange::DocumentChange(PageDocument& document, const QList<TGGraphicControl*>& objects,
                               const QString& text)
{
    open(document, text);
    touch(objects);
}

// An object outside any document opens nothing, and every later call on this change then does
// nothing.
DocumentChange::DocumentChange(TGGraphicControl& object, const QString& text)
{
    if (PageDocument* s = object.Parent()) {
        open(*s, text);
        touch(&object);
    }
}

// Joining an open recording leaves m_outermost false, so this change only adds to the outer one,
// and its commit records nothing.
void DocumentChange::open(PageDocument& document, const QString& text)
{
    // Steps being undone or redone change the document through the same setters; they are
    // not gestures of their own.
    if (document.History().applying())
        return;
    // Locking yields a recording only while an outermost change still holds it.
    m_recording = document.m_openChange.lock();
    if (m_recording)
        return;
    m_recording = std::make_shared<ChangeRecording>();
    m_recording->document = &document;
    m_recording->text = text;
    // The order and the checked bytes are taken before any setter runs.
    m_recording->orderBefore = orderOf(document);
    if (checkReport())
        m_recording->checkBefore = document.StateForCheck();
    document.m_openChange = m_recording;
    m_outermost = true;
}

DocumentChange::~DocumentChange()
{
    commit();
}

PageDocument* DocumentChange::document() const
{
    return m_recording ? m_recording->document : nullptr;
}

void DocumentChange::setChecking(std::function<void(const QString&)> report)
{
    checkReport() = std::move(report);
}

// The first touch wins, so the before record is the state the object had when it was first named.
// Objects of other documents are ignored.
void DocumentChange::touch(TGGraphicControl* object)
{
    if (!m_recording || !object || object->Parent() != m_recording->document)
        return;
    ChangeRecording& r = *m_recording;
    if (r.isInserted(object) || r.isTouched(object))
        return;
    r.touched.push_back({object, recordOf(*object), QByteArray(), false});
}

void DocumentChange::touch(const QList<TGGraphicControl*>& objects)
{
    for (TGGraphicControl* o : objects)
        touch(o);
}

void DocumentChange::inserted(TGGraphicControl* object)
{
    if (!m_recording || !object || m_recording->isInserted(object))
        return;
    // No held pointer: the object is on the page, and the step takes ownership only when undo
    // takes it off.
    m_recording->inserted.push_back({object, nullptr, nullptr});
}

// Three cases: with no recording on the object's document, the object goes at once; one inserted
// in this gesture is forgotten and deleted; any other object is taken off, and the recording takes
// it along with its owner.
void DocumentChange::remove(TGGraphicControl* object)
{
    if (!object)
        return;
    PageDocument* s = object->Parent();
    if (!m_recording || s != m_recording->document) {
        // Nothing records the change: the object simply goes.
        if (s)
            s->TakeObjectOff(object);
        delete object;
        return;
    }
    ChangeRecording& r = *m_recording;
    auto ins =
        std::find_if(r.inserted.begin(), r.inserted.end(),
                     [object](const ChangeRecording::Held& h) { return h.object == object; });
    if (ins != r.inserted.end()) {
        // Put on the page and taken off again within one gesture: nothing to keep.
        r.inserted.erase(ins);
        s->TakeObjectOff(object);
        delete object;
        return;
    }
    ChangeRecording::Held h{object, object->Owner(), nullptr};
    s->TakeObjectOff(object);
    h.held.reset(object);
    r.removed.push_back(std::move(h));
}

void DocumentChange::addPart(std::unique_ptr<ChangePart> part)
{
    if (m_recording && part)
        m_recording->parts.push_back(std::move(part));
}

void DocumentChange::recordAlways()
{
    if (m_recording)
        m_recording->always = true;
}

void DocumentChange::setMergeKey(int key)
{
    // Only the outermost change sets the key, so a nested command cannot make the enclosing step
    // mergeable.
    if (m_recording && m_outermost)
        m_recording->mergeKey = key;
}

// Clearing m_openChange first makes any change opened later begin a new recording instead of
// joining this finished one.
bool DocumentChange::commit()
{
    if (m_done || !m_recording)
        return false;
    m_done = true;
    if (!m_outermost)
        return false;
    std::shared_ptr<ChangeRecording> rec = std::move(m_recording);
    ChangeRecording& r = *rec;
    PageDocument& s = *r.document;
    s.m_openChange.reset();

    // Objects that landed on the page and were freed again within the gesture (a paste that
    // failed half-way) leave nothing to undo.
    r.inserted.erase(std::remove_if(r.inserted.begin(), r.inserted.end(),
                                    [](const ChangeRecording::Held& h) { return !h.object; }),
                     r.inserted.end());
    qint64 cost = 0;
    bool changed = r.always || !r.inserted.empty() || !r.removed.empty();
    // Objects that left the document keep hasAfter false, which counts as a change. Cost adds both
    // record sizes: a record that grew from 40 to 44 bytes costs 84.
    for (auto& t : r.touched) {
        if (t.object && t.object->Parent() == &s) {
            t.after = recordOf(*t.object);
            t.hasAfter = true;
        }
        changed = changed || !t.hasAfter || t.after != t.before;
        cost += t.before.size() + t.after.size();
    }
    for (const auto& p : r.parts) {
        p->takeAfter();
        changed = changed || p->changed();
        cost += p->cost();
    }
    r.orderAfter = orderOf(s);
    changed = changed || r.orderAfter != r.orderBefore;
    const auto& report = checkReport();
    const QByteArray checkAfter = report ? s.StateForCheck() : QByteArray();
    const QString name = r.text.isEmpty() ? QStringLiteral("(unnamed)") : r.text;
    if (!changed) {
        if (report && checkAfter != r.checkBefore)
            report(QStringLiteral("The change \"%1\" changed the document without naming what "
                                  "it changed: nothing was recorded")
                       .arg(name));
        // The document still hears that the gesture ended, with false, and no step is pushed.
        s.DocumentChangeDone(false);
        return false;
    }
    // Inserted and removed objects add the size of their current record to the cost.
    for (const auto& h : r.inserted)
        if (h.object)
            cost += recordOf(*h.object).size();
    for (const auto& h : r.removed)
        if (h.held)
            cost += recordOf(*h.held).size();
    // The step shares the recording, so the recording lives as long as the step does.
    auto step = std::make_unique<ChangeStep>(rec, cost);
    if (report) {
        // Undone and redone on the spot, the step must give back both states.
        QByteArray undone;
        QByteArray redone;
        // Objects taken off and put back by the check leave the selection; it is put back.
        const QList<QPointer<TGGraphicControl>> selected = [&s] {
            QList<QPointer<TGGraphicControl>> list;
            if (TGHandle* h = s.Surface() ? s.Surface()->SelectionHandle() : nullptr)
                for (TGGraphicControl* o : h->SelectedObjects())
                    list.append(o);
            return list;
        }();
        s.m_checkingChange = true;
        // applyOutside marks the history as applying, so setters run by undo and redo open no
        // change of their own.
        s.History().applyOutside([&] {
            step->undo();
            undone = s.StateForCheck();
            step->redo();
            redone = s.StateForCheck();
        });
        s.m_checkingChange = false;
        if (TGHandle* h = s.Surface() ? s.Surface()->SelectionHandle() : nullptr) {
            for (const auto& o : selected)
                if (o && o->Parent() == &s && h->IndexOf(o) < 0)
                    h->AddToSelection(o);
        }
        if (undone != r.checkBefore)
            report(QStringLiteral("Undoing the change \"%1\" does not give back the document "
                                  "as it was: the change touched what it did not name")
                       .arg(name));
        if (redone != checkAfter)
            report(QStringLiteral("Redoing the change \"%1\" does not give back the document "
                                  "as the change left it")
                       .arg(name));
    }
    // push may merge the step into the one before it; commit reports true either way.
    s.History().push(std::move(step));
    s.DocumentChangeDone();
    return true;
}

} // namespace orv
