#pragma once
// Small services every command of the shell uses: fixed message boxes, placing dialogs over
// the main window, and the busy cursor of long operations.
#include <QRect>
#include <QString>

class QWidget;

namespace orv {

// Modal message box: the text, caption "Information", information icon, OK button.
void ShowInfo(const QString& text, QWidget* parent = nullptr);
// Modal message box for a failure: the text, caption "Information", warning icon, OK button.
void ShowWarning(const QString& text, QWidget* parent = nullptr);
// Modal question with a question icon and Yes/No buttons; true when Yes is chosen. Escape and
// closing the box answer No.
bool AskYesNo(const QString& text, const QString& caption, QWidget* parent = nullptr);

enum class TAnswer { Yes, No, Cancel };
// Modal question with a question icon and Yes/No/Cancel buttons. Escape and closing the box
// answer Cancel: a question before work could be lost never defaults to losing it.
TAnswer AskYesNoCancel(const QString& text, const QString& caption, QWidget* parent = nullptr);

// The main window, which dialogs are centred over and message boxes belong to. Cleared
// automatically when the window is destroyed.
void SetMainForm(QWidget* mainWindow);
QWidget* MainForm();

// Where CenterForm puts a form of the given size: centred on the screen when `onScreen`,
// otherwise centred over `main` (halves truncated toward zero).
QRect CenteredRect(const QSize& form, const QRect& main, bool onScreen, const QRect& screen);
// Places a window before it is shown: the main window itself, and any window while the main
// window is maximised (or absent), is centred on the screen; any other is centred over the
// main window.
void CenterForm(QWidget* form);

// The application-wide cursor: hourglass, and back to the default. These do not nest: one
// NormalCursor ends any number of BusyCursor calls.
void BusyCursor();
void NormalCursor();
// Busy while it lives, normal again when the scope is left, also by an exception.
class BusyCursorScope
{
public:
    BusyCursorScope() { BusyCursor(); }
    ~BusyCursorScope() { NormalCursor(); }
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};

} // namespace orv
