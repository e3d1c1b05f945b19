/*
 * TWhatsThis maps a dialog's controls to help texts and offers two ways to show them. One is a
 * "What's this?" item in each registered control's context menu. The other is a pointer mode,
 * entered from the "?" tool button, in which the next click on the dialog picks a control. Either
 * way, ShowFor opens a self-deleting TWhatsThisPopup holding the text and a link. The link or F1
 * closes the popup and calls OnHelp with the dialog's context number. Pointer mode installs an
 * application event filter and an override cursor, both undone by LeaveWhatsThisMode.
 */
#include "widgets/whatsthis.h"

#include "core/colors.h"
#include "core/font.h"
#include "widgets/helpwindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

QColor TWhatsThisPopup::Background()
{
    return ColorToQColor(TColor(0xE8FFFF));
}

TWhatsThisPopup::TWhatsThisPopup(const QString& text, QWidget* parent) : QFrame(parent, Qt::Popup)
{
    // Closing the popup deletes it, so each popup lives for one showing only.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background());
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFont(TFont::MakeQFont(QStringLiteral("MS Sans Serif"), 8, 0));

    m_text = new QLabel(text);
    m_text->setWordWrap(true);
    // Plain text, so help texts are never read as rich-text markup.
    m_text->setTextFormat(Qt::PlainText);
    m_more = new QLabel(MoreText());
    m_more->setTextFormat(Qt::PlainText);
    m_more->setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    m_more->setFont(underlined);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    layout->addWidget(m_text);
    layout->addWidget(m_more);
    setMaximumWidth(kMaxWidth);
    // Short texts give a narrow popup; long ones wrap at the limit.
    const int natural = QFontMetrics(font()).horizontalAdvance(text) + 14;
    const int moreWidth = QFontMetrics(underlined).horizontalAdvance(MoreText()) + 14;
    setFixedWidth(std::min(kMaxWidth, std::max(natural, moreWidth)));
    // heightForWidth returns -1 when the layout's height does not depend on width; the size hint
    // is used then.
    setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
}

void TWhatsThisPopup::ShowAt(const QPoint& globalPos)
{
    QRect r(globalPos, size());
    // The right and bottom edges are pulled in first, then left and top, so a popup larger than
    // the screen keeps its top-left corner visible. Where no screen contains the point, it is not
    // adjusted.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect avail = screen->availableGeometry();
        if (r.right() > avail.right())
            r.moveRight(avail.right());
        if (r.bottom() > avail.bottom())
            r.moveBottom(avail.bottom());
        r.moveLeft(std::max(r.left(), avail.left()));
        r.moveTop(std::max(r.top(), avail.top()));
    }
    move(r.topLeft());
    show();
    // The popup takes focus so keys reach keyPressEvent.
    setFocus();
}

void TWhatsThisPopup::moreHelp()
{
    // The popup goes first: the help window must not open behind a grabbing popup.
    auto callback = OnMoreHelp;
    // The callback was copied beforehand because close() schedules this popup's deletion.
    close();
    if (callback)
        callback();
}

void TWhatsThisPopup::mousePressEvent(QMouseEvent* event)
{
    // A popup also receives presses outside itself. Only a press on the link asks for more help;
    // any other press closes it.
    if (rect().contains(event->position().toPoint()) &&
        m_more->geometry().contains(event->position().toPoint())) {
        moreHelp();
        return;
    }
    close();
}

void TWhatsThisPopup::keyPressEvent(QKeyEvent* event)
{
    // Any other key, Escape included, just closes the popup.
    if (event->key() == Qt::Key_F1) {
        moreHelp();
        return;
    }
    close();
}

// --- TWhatsThis -----------------------------------------------------------------------------

TWhatsThis::TWhatsThis(QWidget* dialog, int helpContext)
    : QObject(dialog), m_dialog(dialog), m_helpContext(helpContext)
{
    // This is the default handler; the owner may replace OnHelp, for example to open help some
    // other way.
    OnHelp = [](int context) { ShowHelp(context); };
}

TWhatsThis::~TWhatsThis()
{
    // Leaving the mode here keeps a destroyed helper from leaving its application filter or
    // override cursor behind.
    LeaveWhatsThisMode();
}

void TWhatsThis::Add(QWidget* control, const QString& text)
{
    if (!control)
        return;
    // Adding a control again replaces its text.
    m_texts.insert(control, text);
    // With a custom policy, the control emits a signal instead of showing its own menu. The
    // unique_ptr deletes the menu once exec returns.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& pos) {
                std::unique_ptr<QMenu> menu(MakeContextMenu(control));
                menu->exec(control->mapToGlobal(pos));
            });
    // Removing destroyed controls keeps the map free of keys that point at deleted widgets.
    connect(control, &QObject::destroyed, this,
            [this](QObject* o) { m_texts.remove(static_cast<QWidget*>(o)); });
}

void TWhatsThis::Add(std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries)
        Add(e.control, e.text);
}

QString TWhatsThis::TextOf(const QWidget* control) const
{
    return m_texts.value(control);
}

QToolButton* TWhatsThis::PointerButton()
{
    if (!m_button) {
        m_button = new QToolButton(m_dialog);
        m_button->setObjectName(QStringLiteral("WhatsThisButton"));
        m_button->setText(QStringLiteral("?"));
        m_button->setToolTip(QStringLiteral("What's this?"));
        m_button->setCursor(Qt::WhatsThisCursor);
        connect(m_button, &QToolButton::clicked, this, &TWhatsThis::EnterWhatsThisMode);
    }
    return m_button;
}

void TWhatsThis::EnterWhatsThisMode()
{
    if (m_mode)
        return;
    m_mode = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void TWhatsThis::LeaveWhatsThisMode()
{
    if (!m_mode)
        return;
    m_mode = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

QMenu* TWhatsThis::MakeContextMenu(QWidget* control)
{
    auto* menu = new QMenu;
    QAction* action = menu->addAction(QStringLiteral("What's this?"));
    // The QPointer guards against the control being destroyed while the menu is open.
    QPointer<QWidget> target(control);
    connect(action, &QAction::triggered, this, [this, target] {
        if (target)
            ShowFor(target, target->mapToGlobal(QPoint(target->width() / 2, target->height())));
    });
    return menu;
}

TWhatsThisPopup* TWhatsThis::ShowFor(QWidget* control, const QPoint& globalPos)
{
    const auto it = m_texts.constFind(control);
    if (it == m_texts.constEnd())
        return nullptr;
    // At most one popup per helper is shown: any previous one is closed before the next opens.
    if (m_popup)
        m_popup->close();
    m_popup = new TWhatsThisPopup(*it, m_dialog);
    const int context = m_helpContext;
    m_popup->OnMoreHelp = [this, context] {
        if (OnHelp)
            OnHelp(context);
    };
    m_popup->ShowAt(globalPos);
    return m_popup;
}

// This walks from the clicked widget up to the dialog and no further, returning the nearest
// registered widget. For example, a click on a label inside a registered group box returns the
// group box; with no match it returns null.
QWidget* TWhatsThis::registeredAncestor(QWidget* w) const
{
    for (; w; w = w->parentWidget()) {
        if (m_texts.contains(w))
            return w;
        if (w == m_dialog)
            break;
    }
    return nullptr;
}

bool TWhatsThis::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_mode)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        const QPoint global = me->globalPosition().toPoint();
        // The mode ends before the popup opens, so the filter stops consuming events and the
        // normal cursor returns.
        LeaveWhatsThisMode();
        if (QWidget* control = registeredAncestor(w))
            ShowFor(control, global);
        // The press is swallowed even when nothing is registered there, so one click always ends
        // the mode without acting on a widget.
        return true; // the click only chose the control
    }
    case QEvent::MouseButtonRelease:
    // While the mode is on, releases and double clicks on widgets are swallowed, so no control
    // acts on them.
    case QEvent::MouseButtonDblClick:
        return qobject_cast<QWidget*>(watched) != nullptr;
    case QEvent::KeyPress:
        // Escape ends the mode without choosing a control. Other keys pass through.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            LeaveWhatsThisMode();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace orv
