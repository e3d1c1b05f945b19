/*
 * Shows information, warning and question boxes, remembers the main window, and places forms
 * centred over it or over the screen. A box's parent is the widget passed, else the open modal
 * window, else the main window registered through SetMainForm, so boxes stay in front of whatever
 * the user is working in. CenterForm reads the main window's and the screen's geometry and hands
 * them to CenteredRect, which does the arithmetic alone. BusyCursor and NormalCursor work on the
 * application's override cursor stack.
 */
#include "shell/messages.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace orv {

namespace {

// A guarded pointer: once the main window is deleted, MainForm returns null instead of a dangling
// pointer.
QPointer<QWidget>& MainFormRef()
{
    static QPointer<QWidget> main;
    return main;
}

QWidget* BoxParent(QWidget* parent)
{
    if (parent)
        return parent;
    if (QWidget* active = QApplication::activeModalWidget())
        return active;
    return MainForm();
}

QRect ScreenRectFor(const QWidget* w)
{
    QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, an 800 by 600 area at the origin stands in so placement still has
    // bounds.
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

void ShowInfo(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok,
                    BoxParent(parent));
    box.exec();
}

void ShowWarning(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Information"), text, QMessageBox::Ok,
                    BoxParent(parent));
    box.exec();
}

TAnswer AskYesNoCancel(const QString& text, const QString& caption, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, BoxParent(parent));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape, closing the window and any other result all count as Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    default:
        return TAnswer::Cancel;
    }
}

bool AskYesNo(const QString& text, const QString& caption, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    BoxParent(parent));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void SetMainForm(QWidget* mainWindow)
{
    MainFormRef() = mainWindow;
}

QWidget* MainForm()
{
    return MainFormRef().data();
}

QRect CenteredRect(const QSize& form, const QRect& main, bool onScreen, const QRect& screen)
{
    // Example: form 400x300, main window at (100,100) sized 600x400 gives left 100+(600-400)/2=200
    // and top 100+(400-300)/2=150; on a 1920x1080 screen the clamp leaves it there.
    const QRect& over = onScreen ? screen : main;
    // A form larger than the screen is cut to it: its title bar must stay reachable.
    const QSize size = screen.isEmpty() ? form : form.boundedTo(screen.size());
    // C++ division truncates toward zero, as the placement rule asks.
    int left = over.left() + (over.width() - size.width()) / 2;
    int top = over.top() + (over.height() - size.height()) / 2;
    // Centred over a main window near the screen's edge, it still lies inside the screen.
    if (!screen.isEmpty()) {
        // Bounding the size to the screen above keeps each clamp's upper bound at or above its
        // lower one, as std::clamp requires.
        left = std::clamp(left, screen.left(), screen.left() + screen.width() - size.width());
        top = std::clamp(top, screen.top(), screen.top() + screen.height() - size.height());
    }
    return QRect(QPoint(left, top), size);
}

void CenterForm(QWidget* form)
{
    if (!form)
        return;
    QWidget* main = MainForm();
    // The screen is used when there is no main window, when the form is the main window itself, or
    // when the main window is maximized.
    const bool onScreen = !main || main == form || main->isMaximized();
    const QRect mainRect = main ? main->geometry() : QRect();
    form->setGeometry(CenteredRect(form->size(), mainRect, onScreen, ScreenRectFor(form)));
}

void BusyCursor()
{
    // A second call replaces the top cursor instead of pushing another.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void NormalCursor()
{
    // Pops every override cursor, including any pushed outside BusyCursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace orv
