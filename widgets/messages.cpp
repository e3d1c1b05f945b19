/*
 * Message boxes, window placement and the application busy cursor, sharing one piece of state: the
 * main window. SetMainForm stores the main window in a QPointer. BoxParent uses it as the
 * last-resort owner of boxes, and CenterForm uses it as the anchor for placing forms. Every box
 * has its icon picture replaced by SetCrispIcon before exec. CenteredRect is the pure geometry
 * behind CenterForm, so it can be called without widgets.
 */
#include "widgets/messages.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace orv {

namespace {

QPointer<QWidget>& MainFormRef()
{
    // The QPointer turns null when the main window is destroyed, so MainForm never returns a
    // deleted widget.
    static QPointer<QWidget> main;
    return main;
}

// The owner is chosen in this order: the given parent, then the active modal widget, then the main
// window. The result may be null.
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
    // A null widget, or one without a screen, uses the primary screen. With no screen at all, an
    // 800x600 rectangle stands in.
    QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// The box's icon drawn for the screen's pixel ratio from the icon theme's scalable drawing where
// the desktop has one, else from the style's largest image: never a small picture enlarged.
void SetCrispIcon(QMessageBox& box, QMessageBox::Icon kind)
{
    QString themeName;
    QStyle::StandardPixmap standard = QStyle::SP_MessageBoxInformation;
    switch (kind) {
    case QMessageBox::Warning:
        themeName = QStringLiteral("dialog-warning");
        standard = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Question:
        themeName = QStringLiteral("dialog-question");
        standard = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        themeName = QStringLiteral("dialog-information");
        break;
    }
    QIcon icon = QIcon::fromTheme(themeName);
    if (icon.isNull())
        icon = box.style()->standardIcon(standard, nullptr, &box);
    const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QWidget* anchor = box.parentWidget() ? box.parentWidget() : &box;
    const qreal ratio =
        anchor->screen() ? anchor->screen()->devicePixelRatio() : qApp->devicePixelRatio();
    // For example, an icon extent of 32 at pixel ratio 1.5 asks for a 48x48 device picture.
    const QSize device = QSize(extent, extent) * ratio;
    // The largest image at least the device size, scaled down smoothly.
    QSize source = device;
    // `source` equal to `device` means no larger image has been found yet. Each image at least as
    // wide as the device is taken if it is smaller than the current pick, so sizes 16, 32, 64 and
    // 128 against 48 give 64. If no image is large enough, the icon is asked for the device size
    // itself.
    for (const QSize& s : icon.availableSizes())
        if (s.width() >= device.width() && (source == device || s.width() < source.width()))
            source = s;
    QPixmap pixmap =
        icon.pixmap(source).scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    // The box keeps its kind of icon (what assistive tools read); only its picture changes.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        label->setPixmap(pixmap);
}

} // namespace

void ShowInfo(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok,
                    BoxParent(parent));
    SetCrispIcon(box, QMessageBox::Information);
    box.exec();
}

void ShowWarning(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Information"), text, QMessageBox::Ok,
                    BoxParent(parent));
    SetCrispIcon(box, QMessageBox::Warning);
    box.exec();
}

TAnswer AskYesNoCancel(const QString& text, const QString& caption, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, BoxParent(parent));
    SetCrispIcon(box, QMessageBox::Question);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Yes and No map directly. Cancel, Escape and closing the box all end here as Cancel.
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
    SetCrispIcon(box, QMessageBox::Question);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Only Yes returns true. No, Escape and closing the box return false.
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
    // Example: a 400x300 form over a main window at (100,100) sized 1000x800, not on screen, gets
    // left 100+300=400 and top 100+250=350.
    const QRect& over = onScreen ? screen : main;
    // A form larger than the screen is cut to it: its title bar must stay reachable.
    const QSize size = screen.isEmpty() ? form : form.boundedTo(screen.size());
    // C++ division truncates toward zero, as the placement rule asks.
    int left = over.left() + (over.width() - size.width()) / 2;
    int top = over.top() + (over.height() - size.height()) / 2;
    // Centred over a main window near the screen's edge, it still lies inside the screen.
    if (!screen.isEmpty()) {
        // Because the size was bounded to the screen, the clamp's upper limit is never below its
        // lower limit.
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
    // A form is centred on the screen when there is no main window, when it is the main window, or
    // when the main window is maximised.
    const bool onScreen = !main || main == form || main->isMaximized();
    const QRect mainRect = main ? main->geometry() : QRect();
    form->setGeometry(CenteredRect(form->size(), mainRect, onScreen, ScreenRectFor(form)));
}

void BusyCursor()
{
    // Changing the existing override cursor instead of pushing another keeps the stack one entry
    // deep for any number of calls.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void NormalCursor()
{
    // This pops every override cursor on the stack, including ones set outside these functions.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace orv
