#pragma once
// "What's this?" for dialogs: a short text per control, shown in a small pale yellow popup at
// most 300 pixels wide, followed by a line that opens the help page. The text is reached by a
// pointer button of the dialog (click it, then the control) or by the control's context menu
// item "What's this?".
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <functional>

class QLabel;
class QMenu;
class QToolButton;

namespace orv {

class TWhatsThisPopup : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 300;
    static QString MoreText() { return QStringLiteral("Click here or press F1 for more..."); }
    static QColor Background(); // $E8FFFF

    explicit TWhatsThisPopup(const QString& text, QWidget* parent = nullptr);

    // Shows the popup with its top left at the point, kept inside the screen.
    void ShowAt(const QPoint& globalPos);
    QLabel* TextLabel() const { return m_text; }
    QLabel* MoreLabel() const { return m_more; }

    // The "more" line was clicked or F1 pressed; the popup closes itself afterwards.
    std::function<void()> OnMoreHelp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moreHelp();

    QLabel* m_text;
    QLabel* m_more;
};

// The texts of one dialog's controls.
class TWhatsThis : public QObject
{
    Q_OBJECT
public:
    // `helpContext` is the help page the "more" line opens for every control of the dialog.
    explicit TWhatsThis(QWidget* dialog, int helpContext = 0);
    ~TWhatsThis() override;

    struct Entry
    {
        QWidget* control;
        QString text;
    };
    // Gives each control its text and its context menu item "What's this?".
    void Add(QWidget* control, const QString& text);
    void Add(std::initializer_list<Entry> entries);
    QString TextOf(const QWidget* control) const;

    // The dialog's pointer button (created once, a child of the dialog; the caller lays it out).
    QToolButton* PointerButton();
    // The pointer mode: the next click on a control shows its text; Escape or a click elsewhere
    // ends it.
    void EnterWhatsThisMode();
    void LeaveWhatsThisMode();
    bool InWhatsThisMode() const { return m_mode; }

    // The control's context menu (owned by the caller).
    QMenu* MakeContextMenu(QWidget* control);
    // Shows the popup for a control (nullptr when it has no text).
    TWhatsThisPopup* ShowFor(QWidget* control, const QPoint& globalPos);
    TWhatsThisPopup* CurrentPopup() const { return m_popup; }

    // Opens help at a context number; by default the help window.
    std::function<void(int context)> OnHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* registeredAncestor(QWidget* w) const;

    QPointer<QWidget> m_dialog;
    int m_helpContext;
    QHash<const QWidget*, QString> m_texts;
    QToolButton* m_button = nullptr;
    QPointer<TWhatsThisPopup> m_popup;
    bool m_mode = false;
};

} // namespace orv
