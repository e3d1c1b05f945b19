// A page document on its own, without a surface: the drawing order of its objects, a change
// recorded, undone and redone, and the modified state around a save.
#include "surface/change.h"
#include "surface/history.h"
#include "surface/pagedocument.h"
#include "testbox.h"

#include "tests/support/menus.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Fixture that holds a page document with no surface, parented to a plain QObject. It counts in
// `notices` each call of LabelChangedEvent, so the tests can see how often the document reported a
// change.
struct Document
{
    QObject owner;
    // Members are built in declaration order, so `owner` exists before the document that takes it
    // as parent. Members are destroyed in reverse order, so the document goes before `owner`.
    PageDocument document{&owner};
    int notices = 0;

    Document()
    {
        // The test box kind is registered before any box is created. The 800 x 600 size leaves
        // room for every rectangle the tests use.
        RegisterTestBox();
        document.SetSize(800, 600);
        document.LabelChangedEvent = [this](QObject*) { ++notices; };
    }
    TGTestBox* add(int l, int t, int w, int h)
    {
        // The box is created under the document's object owner, not under the document itself.
        // SetParent is what enters it into the drawing order, and the first test shows each new
        // box lands at the front.
        auto* b = new TGTestBox(document.ObjectOwner());
        b->SetParent(&document);
        b->SetBounds(l, t, w, h);
        return b;
    }
};

} // namespace

TEST(PageDocument, KeepsItsObjectsInDrawingOrder)
{
    Document d;
    // One objectsChanged signal is expected per added box, so three adds give a count of 3.
    QSignalSpy orders(&d.document, &PageDocument::objectsChanged);
    TGTestBox* back = d.add(10, 10, 100, 100);
    TGTestBox* middle = d.add(50, 50, 100, 100);
    TGTestBox* front = d.add(90, 90, 100, 100);
    EXPECT_EQ(orders.count(), 3);
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{back, middle, front}));
    EXPECT_EQ(front->Parent(), &d.document);
    EXPECT_EQ(front->Surface(), nullptr);
    // All three boxes cover (95, 95): back spans 10..110, middle 50..150 and front 90..190. The
    // hit is the frontmost one, the last in Objects().
    EXPECT_EQ(d.document.ObjectAtPoint(95, 95), front);

    // BringToFront moves `back` to the end of the list and SendToBack moves `front` to its start.
    // The hit test at the same point follows the new order.
    d.document.BringToFront(back);
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{middle, front, back}));
    EXPECT_EQ(d.document.ObjectAtPoint(95, 95), back);
    d.document.SendToBack(front);
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{front, middle, back}));

    // An object that goes leaves the order; one left invisible is not hit.
    delete middle;
    // Deleting the object is enough to drop it from Objects(); no call on the document is needed.
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{front, back}));
    back->SetVisible(false);
    EXPECT_EQ(d.document.ObjectAtPoint(95, 95), front);
    // (95, 95) still lies inside the visible `front`. (300, 300) lies outside every box.
    EXPECT_TRUE(d.document.ObjectAt(95, 95));
    EXPECT_FALSE(d.document.ObjectAt(300, 300));
}

TEST(PageDocument, RecordsAChangeAndUndoesAndRedoesIt)
{
    Document d;
    TGTestBox* a = d.add(10, 10, 40, 40);
    TGTestBox* b = d.add(60, 10, 40, 40);
    // The history and the notice count are reset after setup, so the counts below reflect only the
    // changes made in this test.
    d.document.History().clear();
    d.notices = 0;
    QSignalSpy changes(&d.document, &PageDocument::documentChanged);
    {
        // The change is open while `change` is in scope and closes at the end of the block. Both
        // setters fold into one step named "Move", one documentChanged signal and one notice.
        DocumentChange change(*a, QStringLiteral("Move"));
        EXPECT_TRUE(d.document.ChangeOpen());
        a->SetLeft(200);
        a->SetTop(300);
    }
    EXPECT_FALSE(d.document.ChangeOpen());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(d.notices, 1);
    ASSERT_EQ(d.document.History().count(), 1);
    EXPECT_EQ(d.document.History().undoText(), QStringLiteral("Move"));

    // A deletion is kept by the history and comes back in its place in the order.
    QPointer<TGGraphicControl> gone = a;
    {
        // A change opened on the document itself rather than on one object. remove() takes `a` out
        // of the order, but the history keeps it alive; the QPointer would read null had it been
        // freed.
        DocumentChange change(d.document, QStringLiteral("Delete"));
        change.remove(a);
    }
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{b}));
    ASSERT_FALSE(gone.isNull());

    // The first undo reverses the deletion: `a` returns at index 0, still owned by `owner`, with
    // its moved bounds. The second undo restores (10, 10).
    d.document.History().undo();
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{a, b}));
    EXPECT_EQ(a->Owner(), &d.owner);
    EXPECT_EQ(a->BoundsRect(), QRect(200, 300, 40, 40));
    d.document.History().undo();
    EXPECT_EQ(a->BoundsRect(), QRect(10, 10, 40, 40));
    // Four signals in all: Move, Delete and the two undos.
    EXPECT_EQ(changes.count(), 4);
    EXPECT_FALSE(d.document.History().canUndo());

    // Redo replays in the original order: first the move, then the deletion.
    d.document.History().redo();
    EXPECT_EQ(a->BoundsRect(), QRect(200, 300, 40, 40));
    d.document.History().redo();
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{b}));

    // A change that changes nothing is no step.
    {
        DocumentChange change(*b, QStringLiteral("Nothing"));
        // Setting Left to its current value leaves nothing different when the change closes. The
        // count stays at 2, Move and Delete.
        b->SetLeft(b->Left());
    }
    EXPECT_EQ(d.document.History().count(), 2);
}

TEST(PageDocument, IsModifiedExactlyWhenItDiffersFromTheSavedState)
{
    Document d;
    TGTestBox* a = d.add(10, 10, 40, 40);
    // MarkSaved takes the current state as the saved one.
    d.document.MarkSaved();
    EXPECT_FALSE(d.document.Modified());

    {
        DocumentChange change(*a, QStringLiteral("Move"));
        a->SetLeft(30);
    }
    EXPECT_TRUE(d.document.Modified());
    d.document.MarkSaved();
    EXPECT_FALSE(d.document.Modified());
    // Modified follows the distance from the saved point in the history. Undo leaves that point;
    // redo returns to it and clears Modified again.
    d.document.History().undo();
    EXPECT_TRUE(d.document.Modified());
    d.document.History().redo();
    EXPECT_FALSE(d.document.Modified());

    // A setter outside any change: the history does not hold it, the document stays modified
    // until it is saved.
    const int before = d.notices;
    // The setter runs outside any DocumentChange yet still raises a notice. It sets
    // ChangedOutsideHistory, which only MarkSaved clears in this test.
    a->SetTop(90);
    EXPECT_EQ(d.notices, before + 1);
    EXPECT_TRUE(d.document.ChangedOutsideHistory());
    EXPECT_TRUE(d.document.Modified());
    d.document.MarkSaved();
    EXPECT_FALSE(d.document.ChangedOutsideHistory());
    EXPECT_FALSE(d.document.Modified());
}

TEST(PageDocument, ObjectCommandsWorkWithoutASurface)
{
    // What needs a surface (the selection, the clipboard, the marks) is left out; what belongs
    // to the document still works and is recorded.
    Document d;
    TGTestBox* a = d.add(10, 10, 40, 40);
    TGTestBox* b = d.add(60, 10, 40, 40);
    // Loaded is called on each box before its object menu is triggered below.
    a->Loaded();
    b->Loaded();
    d.document.History().clear();

    // The menu acts on the box it belongs to: `b` moves first, giving the order b, a.
    FindItem(b->ObjectMenu(), QStringLiteral("Send To Back"))->trigger();
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{b, a}));
    FindItem(a->ObjectMenu(), QStringLiteral("Cut"))->trigger();
    FindItem(a->ObjectMenu(), QStringLiteral("Delete"))->trigger();
    // Both Cut and Delete leave the order b, a untouched.
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{b, a}));
    FindItem(a->ObjectMenu(), QStringLiteral("Unselectable"))->trigger();
    EXPECT_TRUE(a->Unselectable());

    // Clone appends the copy at the end, 25 pixels lower: (10, 10) becomes (10, 35) at the same
    // size. It is recorded as one step, "Clone", which a single undo removes.
    FindItem(a->ObjectMenu(), QStringLiteral("Clone"))->trigger();
    ASSERT_EQ(d.document.Objects().size(), 3);
    TGGraphicControl* copy = d.document.Objects().last();
    EXPECT_EQ(copy->BoundsRect(), QRect(10, 35, 40, 40));
    EXPECT_EQ(copy->Parent(), &d.document);
    EXPECT_EQ(d.document.History().undoText(), QStringLiteral("Clone"));
    d.document.History().undo();
    EXPECT_EQ(d.document.Objects(), (QList<TGGraphicControl*>{b, a}));

    // The document paints its objects.
    QImage image(120, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    d.document.Paint(painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}
