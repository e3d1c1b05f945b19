// The history on its own: where undo and redo stand, the saved state, merging and the limits.
#include "surface/history.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A step that sets a number: the document is one integer.
class SetNumber : public HistoryStep
{
public:
    SetNumber(int& doc, int to, qint64 cost = 0, int mergeKey = 0)
        : HistoryStep(QStringLiteral("Set %1").arg(to)), m_doc(doc), m_from(doc), m_to(to),
          m_cost(cost), m_key(mergeKey)
    {
        m_doc = to; // pushed once done
    }
    void undo() override { m_doc = m_from; }
    void redo() override { m_doc = m_to; }
    qint64 cost() const override { return m_cost; }
    bool mergeWith(const HistoryStep& later) override
    {
        const auto* next = dynamic_cast<const SetNumber*>(&later);
        if (!next || m_key == 0 || next->m_key != m_key)
            return false;
        m_to = next->m_to;
        return true;
    }

private:
    int& m_doc;
    int m_from;
    int m_to;
    qint64 m_cost;
    int m_key;
};

struct Doc
{
    int value = 0;
    DocumentHistory history;
    void set(int to, qint64 cost = 0, int key = 0)
    {
        history.push(std::make_unique<SetNumber>(value, to, cost, key));
    }
};

} // namespace

TEST(History, UndoAndRedoWalkTheStepsAndNameThem)
{
    Doc d;
    EXPECT_FALSE(d.history.canUndo());
    EXPECT_FALSE(d.history.canRedo());
    EXPECT_EQ(d.history.undoText(), QString());
    d.set(1);
    d.set(2);
    EXPECT_EQ(d.history.undoText(), QStringLiteral("Set 2"));
    d.history.undo();
    EXPECT_EQ(d.value, 1);
    EXPECT_EQ(d.history.redoText(), QStringLiteral("Set 2"));
    EXPECT_EQ(d.history.undoText(), QStringLiteral("Set 1"));
    d.history.undo();
    EXPECT_EQ(d.value, 0);
    EXPECT_FALSE(d.history.canUndo());
    d.history.undo(); // nothing left: no effect
    EXPECT_EQ(d.value, 0);
    d.history.redo();
    d.history.redo();
    EXPECT_EQ(d.value, 2);
    EXPECT_FALSE(d.history.canRedo());

    // A new step after an undo drops what could have been redone.
    d.history.undo();
    d.set(7);
    EXPECT_FALSE(d.history.canRedo());
    EXPECT_EQ(d.history.count(), 2);
    d.history.undo();
    EXPECT_EQ(d.value, 1);
}

TEST(History, CleanStateFollowsThePositionOfTheSave)
{
    Doc d;
    QSignalSpy clean(&d.history, &DocumentHistory::cleanChanged);
    EXPECT_TRUE(d.history.isClean());
    d.set(1);
    EXPECT_FALSE(d.history.isClean());
    d.history.setClean(); // saved with 1
    d.set(2);
    d.history.undo();
    EXPECT_TRUE(d.history.isClean());
    d.history.undo();
    EXPECT_FALSE(d.history.isClean());
    d.history.redo();
    EXPECT_TRUE(d.history.isClean());
    EXPECT_EQ(clean.count(), 6);

    // Saved, then undone and replaced: no step leads back to the saved document.
    d.history.undo();
    d.set(3);
    EXPECT_FALSE(d.history.isClean());
    d.history.undo();
    EXPECT_FALSE(d.history.isClean());

    // A document that never was saved stays modified whatever is undone.
    d.history.clear();
    EXPECT_TRUE(d.history.isClean());
    d.history.setNoCleanState();
    d.set(4);
    d.history.undo();
    EXPECT_FALSE(d.history.isClean());
}

TEST(History, MergedStepsUndoTogetherButNeverAcrossTheSavedState)
{
    Doc d;
    d.set(1, 0, 5);
    d.set(2, 0, 5);
    d.set(3, 0, 5);
    EXPECT_EQ(d.history.count(), 1);
    d.history.setClean();
    d.set(4, 0, 5); // the saved state lies between: a step of its own
    EXPECT_EQ(d.history.count(), 2);
    d.history.undo();
    EXPECT_EQ(d.value, 3);
    EXPECT_TRUE(d.history.isClean());
    d.history.undo();
    EXPECT_EQ(d.value, 0);
    d.set(9, 0, 6); // another key
    d.set(8, 0, 5);
    EXPECT_EQ(d.history.count(), 2);
}

TEST(History, OldestStepsGoPastTheLimitsButTheNewestStays)
{
    struct Case
    {
        int maxSteps;
        qint64 budget;
        QList<qint64> costs;
        int kept;
    };
    const Case cases[] = {
        {1000, 100, {40, 40, 40}, 2},                   // the third pushes the first out
        {1000, 100, {30, 30, 30, 10}, 4},               // exactly the budget
        {1000, 100, {10, 500}, 1},                      // one step over the budget alone stays
        {3, 1 << 30, {1, 1, 1, 1, 1}, 3},               // the step limit
        {1000, 1 << 30, QList<qint64>(150, 1000), 150}, // well over a hundred ordinary steps
    };
    for (const Case& c : cases) {
        Doc d;
        d.history.setLimits(c.maxSteps, c.budget);
        int v = 0;
        for (qint64 cost : c.costs)
            d.set(++v, cost);
        EXPECT_EQ(d.history.count(), c.kept) << c.maxSteps << " " << c.budget;
        EXPECT_EQ(d.value, v);
        while (d.history.canUndo())
            d.history.undo();
        // Undoing everything kept leads to the document before the oldest kept step.
        EXPECT_EQ(d.value, v - c.kept);
    }
}

TEST(History, DroppingTheSavedStateLeavesTheDocumentModified)
{
    Doc d;
    d.history.setLimits(2, 1 << 30);
    d.history.setClean(); // saved at 0
    d.set(1);
    d.set(2);
    d.set(3); // the step from 0 to 1 goes
    while (d.history.canUndo())
        d.history.undo();
    EXPECT_EQ(d.value, 1);
    EXPECT_FALSE(d.history.isClean());
}
