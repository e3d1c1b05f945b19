#pragma once
// The history of a document: the steps a user can undo and redo, and the step at which the
// document was last saved or opened. A step is pushed once its change is made; the history
// never runs a step on push. It keeps up to a thousand steps and drops the oldest ones once
// the bytes the steps keep pass a budget; the newest step is always kept.
//
// Steps are normally made by DocumentChange (surface/change.h), not by hand.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class HistoryStep
{
public:
    explicit HistoryStep(QString text) : m_text(std::move(text)) {}
    virtual ~HistoryStep() = default;
    HistoryStep(const HistoryStep&) = delete;
    HistoryStep& operator=(const HistoryStep&) = delete;

    // Puts the document back as it was before the step, and as it was after it.
    virtual void undo() = 0;
    virtual void redo() = 0;
    // The name of the change as the Edit menu shows it ("Move", "Cell Text").
    const QString& text() const { return m_text; }
    // The bytes the step keeps, for the history's budget.
    virtual qint64 cost() const { return 0; }
    // Folds a later step into this one (a run of arrow-key moves); true when it did, and the
    // later step is then dropped.
    virtual bool mergeWith(const HistoryStep& later)
    {
        (void)later;
        return false;
    }

private:
    QString m_text;
};

class DocumentHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaximumSteps = 1000;
    static constexpr qint64 kBudgetBytes = 64LL * 1024 * 1024;

    explicit DocumentHistory(QObject* parent = nullptr);
    ~DocumentHistory() override;

    // Takes a step whose change is already made. Steps that were undone are dropped; the step
    // merges into the one before it when that one accepts it and the saved state lies not
    // between them.
    void push(std::unique_ptr<HistoryStep> step);

    bool canUndo() const { return m_index > 0 && !m_applying; }
    bool canRedo() const { return m_index < count() && !m_applying; }
    // The text of the step Undo and Redo would take back or do again; empty when none.
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();
    // True while a step is being undone or redone.
    bool applying() const { return m_applying; }
    // Runs `apply` as if the history were undoing or redoing a step (setters inside it open
    // no changes of their own), without moving the history.
    void applyOutside(const std::function<void()>& apply);

    int count() const { return int(m_steps.size()); }
    // The number of steps done (the next Undo takes back step index() - 1).
    int index() const { return m_index; }
    const HistoryStep* step(int i) const;

    // The document is as last saved or opened exactly when the history stands where it stood
    // then.
    bool isClean() const { return m_clean == m_index; }
    void setClean();
    // No state of the history is the saved one (a new document, a document read only in
    // part): the document stays modified until it is saved.
    void setNoCleanState();
    // Drops every step; the document as it is counts as saved.
    void clear();

    // The most steps kept, and the bytes the kept steps may hold together.
    void setLimits(int maximumSteps, qint64 budgetBytes);
    qint64 keptBytes() const;

signals:
    // Anything the Edit menu and the modified state show changed: the position, the texts,
    // the saved state.
    void changed();
    void cleanChanged(bool clean);

private:
    void dropOldest();
    void emitChanges(bool wasClean);

    std::vector<std::unique_ptr<HistoryStep>> m_steps;
    int m_index = 0;
    // The index of the saved state; -1 when no state of the history is the saved one.
    int m_clean = 0;
    bool m_applying = false;
    int m_maximumSteps = kMaximumSteps;
    qint64 m_budget = kBudgetBytes;
};

} // namespace orv
