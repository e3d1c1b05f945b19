// The change path of a calendar page: every kind of gesture recorded as one step gives back
// the saved bytes of the document before it on undo and after it on redo, at any zoom.
#include "calendar/calpanel32.h"
#include "calendar/pagechange.h"
#include "objects/label/tgplabel.h"
#include "surface/history.h"

#include <QBuffer>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

const QByteArray kNote = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dentist\\par}";

// A page with three labels and a note in cell 10, saved.
struct Page
{
    // The owner is declared before the page, so the page is destroyed first and leaves the owner's
    // children before the owner deletes what it still holds.
    QObject owner;
    TCalendarPanel32 page{&owner};
    // The three labels in placement order; every gesture reaches them by index 0 to 2.
    QList<TGPLabel*> labels;
    // Counts LabelChangedEvent calls. The tests expect one for each recorded step, each undo and
    // each redo.
    int notices = 0;

    // The zoom is set before any label is placed, so the placement rectangles are given at that
    // zoom.
    explicit Page(float zoom = 1.0f)
    {
        RegisterLabelClasses();
        page.SetZoom(zoom);
        for (int i = 0; i < 3; ++i) {
            // Each label is owned by the page's object owner and gets Loaded() before placement,
            // as an object read from a file would.
            auto* l = new TGPLabel(page.ObjectOwner());
            l->Loaded();
            // The labels step diagonally: label 0 at (31, 43), label 1 at (128, 104), label 2 at
            // (225, 165). Each is 121 by 27.
            page.PlaceObject(l, QRect(31 + 97 * i, 43 + 61 * i, 121, 27));
            l->SetCaption(QStringLiteral("Label %1").arg(i));
            labels << l;
        }
        // Cell 10 starts with a note, so a gesture can clear it and undo must bring it back.
        page.SetCellRtf(10, kNote);
        // As a document that was just opened.
        page.History().clear();
        // After the history is cleared, MarkSaved makes this state the unmodified baseline that
        // every undo in these tests must return to.
        page.MarkSaved();
        // The handler is attached last, so none of the setup calls above are counted.
        page.LabelChangedEvent = [this](QObject*) { ++notices; };
    }
    // Clearing the history first frees the removed objects it still keeps while the page and its
    // owner exist.
    ~Page() { page.History().clear(); }

    // What Save writes: the document at zoom 1.0.
    QByteArray saved()
    {
        // The caller's zoom is restored after writing. Later bounds checks compare rectangles at
        // that zoom.
        const float zoom = page.Zoom();
        page.SetZoom(1.0f);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        page.WriteDocument(&buffer);
        page.SetZoom(zoom);
        return buffer.data();
    }
    // The rectangles are listed in Objects() order, so a change in stacking order shows up as well
    // as a change in position.
    QList<QRect> bounds() const
    {
        QList<QRect> out;
        for (const TGGraphicControl* o : page.Objects())
            out << o->BoundsRect();
        return out;
    }
};

// A named action run on a fresh Page. Each one must leave exactly one history step and one notice.
struct Gesture
{
    const char* name;
    std::function<void(Page&)> run;
};

const Gesture kGestures[] = {
    {"object properties",
     [](Page& p) {
         // A change on one object covers all five property edits. The step is recorded when the
         // change leaves scope at the end of the lambda.
         DocumentChange change(*p.labels[1], QStringLiteral("Properties"));
         p.labels[1]->SetCaption(QStringLiteral("Changed"));
         p.labels[1]->Font().SetSize(21);
         p.labels[1]->SetBackColor(clRed);
         p.labels[1]->SetTransparent(false);
         p.labels[1]->SetLocked(true);
     }},
    {"move and resize of three objects",
     [](Page& p) {
         // All three moved objects are named up front. Each one shifts by (13, 7) and grows by (3,
         // 1).
         DocumentChange change(p.page, {p.labels[0], p.labels[1], p.labels[2]},
                               QStringLiteral("Move"));
         for (TGPLabel* l : p.labels)
             l->SetBounds(l->Left() + 13, l->Top() + 7, l->Width() + 3, l->Height() + 1);
     }},
    {"place",
     [](Page& p) {
         // A change on the page with no named objects. The new object is announced with inserted()
         // only after PlaceObject has put it on the page.
         DocumentChange change(p.page, QStringLiteral("Place"));
         auto* l = new TGPLabel(p.page.ObjectOwner());
         l->Loaded();
         p.page.PlaceObject(l, QRect(201, 305, 77, 19));
         change.inserted(l);
     }},
    {"delete two",
     [](Page& p) {
         DocumentChange change(p.page, QStringLiteral("Delete"));
         // Objects are removed through the change rather than deleted, so the history can keep
         // them and undo can put them back.
         change.remove(p.labels[0]);
         change.remove(p.labels[2]);
     }},
    {"bring to front and send to back",
     [](Page& p) {
         // Both reorderings fall under one change and make one step, whatever its name says.
         DocumentChange change(p.page, QStringLiteral("Bring To Front"));
         p.page.BringToFront(p.labels[0]);
         p.page.SendToBack(p.labels[2]);
     }},
    {"clone: a copy in front, the source changed",
     [](Page& p) {
         // The source is named because it is edited too. The copy's caption and its move to the
         // back come after inserted() and still belong to this step.
         DocumentChange change(p.page, {p.labels[1]}, QStringLiteral("Clone"));
         auto* l = new TGPLabel(p.page.ObjectOwner());
         l->Loaded();
         p.page.PlaceObject(l, p.labels[1]->BoundsRect().translated(0, 25));
         change.inserted(l);
         l->SetCaption(QStringLiteral("copy"));
         p.page.SendToBack(l);
         p.labels[1]->SetUnselectable(true);
     }},
    {"page settings",
     [](Page& p) {
         // settings() is called before any setter, so the page settings are taken as they were
         // before the gesture.
         PageChange change(p.page, QStringLiteral("Properties"));
         change.settings();
         p.page.SetUserTitle(QStringLiteral("Holidays"));
         p.page.SetMainCalMonth(7);
         p.page.SetLeftMarginInch(0.37f);
         p.page.SetCalendarLineLayout(llCellsOnly);
         p.page.SetDayName(1, QStringLiteral("Sun"));
         // The title font is edited as a copy with its OnChange cleared, then handed back through
         // SetTitleFont.
         TFont title = p.page.TitleFont();
         title.OnChange = nullptr;
         title.SetColor(clBlue);
         p.page.SetTitleFont(&title);
     }},
    {"page options",
     [](Page& p) {
         PageChange change(p.page, QStringLiteral("Properties"));
         change.settings();
         p.page.SetWeekNumbers(true);
         p.page.SetMoonPhases(true);
         p.page.SetNamesLocale(QStringLiteral("pl_PL"));
     }},
    {"cell notes",
     [](Page& p) {
         // Both cells are named before either is written. Cell 3 gains the note and cell 10 is
         // emptied.
         PageChange change(p.page, QStringLiteral("Cell Text"));
         change.cells({3, 10});
         p.page.SetCellRtf(3, kNote);
         p.page.SetCellRtf(10, QByteArray());
     }},
    {"settings, cells and objects in one gesture",
     [](Page& p) {
         // Settings, all 42 cells and three removals are gathered in one PageChange, so undo must
         // restore the layout, every cell and the objects together.
         PageChange change(p.page, QStringLiteral("Properties"));
         change.settings();
         change.allCells();
         p.page.SetCalendarLayout(loWeek);
         for (int i = 1; i <= 42; ++i)
             p.page.SetCellRtf(i, QByteArray());
         for (TGPLabel* l : p.labels)
             change.remove(l);
     }},
};

} // namespace

// For each zoom, each gesture runs on a fresh Page. The saved bytes are always written at zoom
// 1.0, so before and after are comparable whatever the zoom.
TEST(ChangePath, EveryGestureUndoesToTheSavedBytesAndRedoesToTheChangedOnes)
{
    for (const float zoom : {1.0f, 0.6f}) {
        for (const Gesture& g : kGestures) {
            SCOPED_TRACE(std::string(g.name) + " at zoom " + std::to_string(zoom));
            Page p(zoom);
            const QByteArray before = p.saved();
            const QList<QRect> boundsBefore = p.bounds();
            g.run(p);
            const QByteArray after = p.saved();
            ASSERT_NE(before, after);
            EXPECT_EQ(p.page.History().count(), 1);
            EXPECT_EQ(p.notices, 1);
            EXPECT_TRUE(p.page.Modified());

            p.page.History().undo();
            EXPECT_EQ(p.saved(), before);
            // Bounds are compared at the current zoom, so undo must also restore the on-screen
            // rectangles, not just the file.
            EXPECT_EQ(p.bounds(), boundsBefore);
            EXPECT_FALSE(p.page.Modified());
            p.page.History().redo();
            EXPECT_EQ(p.saved(), after);
            EXPECT_TRUE(p.page.Modified());
            p.page.History().undo();
            EXPECT_EQ(p.saved(), before);
            // Four notices: the gesture, the undo, the redo and the second undo.
            EXPECT_EQ(p.notices, 4);
        }
    }
}

// The zoom moves three times between the change and its undo. The undo must still give the saved
// bytes, and the bounds must match once the zoom is back at 0.6.
TEST(ChangePath, ZoomBetweenChangeAndUndoPutsObjectsBackExactly)
{
    for (const Gesture& g : kGestures) {
        SCOPED_TRACE(g.name);
        Page p(0.6f);
        // Bounds a user dragged to at this zoom, not a multiple of it.
        p.labels[1]->SetBounds(13, 27, 85, 20);
        // The SetBounds above is made outside the history. MarkSaved makes the dragged position
        // part of the baseline.
        p.page.MarkSaved();
        const QByteArray before = p.saved();
        const QList<QRect> boundsBefore = p.bounds();
        g.run(p);
        const QByteArray after = p.saved();
        for (const float z : {1.0f, 0.3f, 0.9f})
            p.page.SetZoom(z);
        p.page.History().undo();
        EXPECT_EQ(p.saved(), before);
        p.page.SetZoom(0.6f);
        // Bounds are checked back at 0.6, where they were recorded. The odd rectangle (13, 27, 85,
        // 20) must return exactly, without rounding through the other zooms.
        EXPECT_EQ(p.bounds(), boundsBefore);
        p.page.SetZoom(0.3f);
        // The redo happens at yet another zoom. It must still give the bytes written right after
        // the gesture.
        p.page.History().redo();
        EXPECT_EQ(p.saved(), after);
    }
}

TEST(ChangePath, OneStepPerGestureWhateverItIsMadeOf)
{
    Page p;
    {
        // Nothing changed: nothing recorded, no notice.
        DocumentChange change(p.page, {p.labels[0]}, QStringLiteral("Font"));
        // Setting the caption it already has is not a change, so the change records nothing.
        p.labels[0]->SetCaption(p.labels[0]->Caption());
    }
    EXPECT_EQ(p.page.History().count(), 0);
    EXPECT_EQ(p.notices, 0);
    EXPECT_FALSE(p.page.Modified());

    // A command built of other commands is one step named by the outermost one.
    {
        PageChange outer(p.page, QStringLiteral("Paste"));
        {
            DocumentChange inner(*p.labels[0], QStringLiteral("Text"));
            p.labels[0]->SetCaption(QStringLiteral("inner"));
            // Inside the outer PageChange the inner change does not record a step of its own, so
            // commit() returns false.
            EXPECT_FALSE(inner.commit());
        }
        outer.cells({1});
        p.page.SetCellRtf(1, kNote);
        // No notice arrives while the outer change is still open. It arrives when that change
        // ends.
        EXPECT_EQ(p.notices, 0);
    }
    EXPECT_EQ(p.page.History().count(), 1);
    EXPECT_EQ(p.page.History().undoText(), QStringLiteral("Paste"));
    EXPECT_EQ(p.notices, 1);
    p.page.History().undo();
    // One undo reverts both the inner caption edit and the outer cell edit.
    EXPECT_EQ(p.labels[0]->Caption(), QStringLiteral("Label 0"));
    EXPECT_TRUE(p.page.CellRtf(1).isEmpty());

    // A command that marks the document changed whatever it finds.
    {
        PageChange change(p.page, QStringLiteral("Clear All Cell Contents"));
        change.allCells();
        // recordAlways makes a step even though no cell changed, so the document counts as
        // modified until that step is undone.
        change.recordAlways();
    }
    EXPECT_TRUE(p.page.Modified());
    p.page.History().undo();
    EXPECT_FALSE(p.page.Modified());
}

TEST(ChangePath, ArrowKeyRunsMergeIntoOneStep)
{
    Page p;
    const QByteArray before = p.saved();
    for (int i = 0; i < 5; ++i) {
        // Five changes with the same merge key on the same two objects collapse into one step.
        DocumentChange change(p.page, {p.labels[0], p.labels[1]}, QStringLiteral("Move"));
        change.setMergeKey(1);
        for (TGPLabel* l : {p.labels[0], p.labels[1]})
            l->SetLeft(l->Left() + 1);
    }
    // Another selection starts a step of its own.
    {
        DocumentChange change(p.page, {p.labels[2]}, QStringLiteral("Move"));
        change.setMergeKey(1);
        p.labels[2]->SetLeft(p.labels[2]->Left() + 1);
    }
    // Two steps in all: the merged run of five, and the move of label 2.
    EXPECT_EQ(p.page.History().count(), 2);
    p.page.History().undo();
    p.page.History().undo();
    EXPECT_EQ(p.saved(), before);
}

TEST(ChangePath, ChangesOutsideTheHistoryKeepTheDocumentModifiedUntilSaved)
{
    Page p;
    // A change made with no DocumentChange open still notifies once. It is flagged as outside the
    // history, so Modified stays true until MarkSaved.
    p.labels[0]->SetCaption(QStringLiteral("outside"));
    EXPECT_EQ(p.notices, 1);
    EXPECT_TRUE(p.page.ChangedOutsideHistory());
    EXPECT_TRUE(p.page.Modified());
    p.page.MarkSaved();
    EXPECT_FALSE(p.page.Modified());
}

TEST(ChangePath, RemovedObjectsLiveInTheHistoryAndDieWithIt)
{
    auto p = std::make_unique<Page>();
    // The QPointer becomes null once the label is deleted, which is how the test sees when the
    // history frees it.
    QPointer<TGPLabel> gone = p->labels[1];
    {
        DocumentChange change(p->page, QStringLiteral("Delete"));
        change.remove(p->labels[1]);
    }
    EXPECT_EQ(p->page.Objects().size(), 2);
    ASSERT_TRUE(gone);
    // The removed label is kept alive by the history but detached from the page.
    EXPECT_EQ(gone->Parent(), nullptr);
    EXPECT_EQ(gone->parent(), nullptr); // its name is free for new objects
    p->page.History().undo();
    // Undo puts the label back at index 1, its old place in the stacking order, and back under the
    // object owner.
    EXPECT_EQ(p->page.Objects().at(1), gone.data());
    EXPECT_EQ(gone->parent(), p->page.ObjectOwner());
    // The redo removes it again, so the history holds it when cleared below.
    p->page.History().redo();
    // Clearing the history frees what it kept off the page, and nothing on it.
    p->page.History().clear();
    EXPECT_FALSE(gone);
    EXPECT_EQ(p->page.Objects().size(), 2);
}

// The tests run with every change checked; here the check itself is shown to catch a change
// that touches what it did not name, and to let a well-named one pass.
TEST(ChangePath, TheCheckCatchesAChangeThatTouchesWhatItDidNotName)
{
    QStringList problems;
    // Each problem the check finds is collected here instead of failing the test.
    DocumentChange::setChecking([&problems](const QString& p) { problems << p; });
    Page p;
    {
        DocumentChange change(*p.labels[0], QStringLiteral("Caption"));
        p.labels[0]->SetCaption(QStringLiteral("named"));
        // The change names only label 0, but label 1 is edited too. The check reports it because
        // undo would not bring the document back.
        p.labels[1]->SetCaption(QStringLiteral("not named"));
    }
    {
        // Only an unnamed object changed: nothing is recorded, and the check says so.
        DocumentChange change(*p.labels[0], QStringLiteral("Nothing"));
        p.labels[2]->SetLeft(p.labels[2]->Left() + 5);
    }
    // The problems from the two badly named changes are kept, and the list is emptied for the
    // well-named ones.
    const QStringList caught = problems;
    problems.clear();
    {
        DocumentChange change(p.page, {p.labels[0], p.labels[1]}, QStringLiteral("Both"));
        p.labels[0]->SetCaption(QStringLiteral("one"));
        p.labels[1]->SetCaption(QStringLiteral("two"));
    }
    {
        PageChange change(p.page, QStringLiteral("Cell Text"));
        change.cells({10});
        p.page.SetCellRtf(10, QByteArray());
    }
    const QStringList passed = problems;
    // The handler that captures the local list is replaced before any assertion can end the test.
    // The new handler fails the test on any problem, as the other tests expect.
    DocumentChange::setChecking(
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
    // Exactly two problems are expected, one from each badly named change.
    ASSERT_EQ(caught.size(), 2) << caught.join(u'\n').toStdString();
    EXPECT_TRUE(caught[0].contains(QStringLiteral("Undoing the change \"Caption\"")));
    EXPECT_TRUE(caught[1].contains(QStringLiteral("\"Nothing\" changed the document")));
    EXPECT_TRUE(passed.isEmpty()) << passed.join(u'\n').toStdString();
}
