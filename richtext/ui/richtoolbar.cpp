#include "richtext/ui/richtoolbar.h"

#include "richtext/ui/richedit.h"
#include "widgets/colorbutton.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <cmath>

namespace orv {

namespace {
// The largest size RTF can hold (\fsN counts half-points in 16 bits).
constexpr int kMaxFontSize = 1638;
} // namespace

const QList<int>& TRichTextToolBar::FontSizes()
{
    static const QList<int> sizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

TRichTextToolBar::TRichTextToolBar(const QString& title, unsigned extras, QWidget* parent)
    : QToolBar(title, parent)
{
    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setMaximumWidth(200);
    // A typed name chooses an installed font; it never becomes an entry of its own.
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    addWidget(m_fontName);
    m_fontSize = new QComboBox(this);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int s : FontSizes())
        m_fontSize->addItem(QString::number(s));
    addWidget(m_fontSize);
    m_fontColor = new TColorButton(this);
    m_fontColor->setObjectName(QStringLiteral("FontColor"));
    m_fontColor->SetColor(clBlack);
    addWidget(m_fontColor);

    connect(m_fontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        onEditor([family = f.family()](RichEdit& e) { e.SetCurrentFontName(family); });
    });
    connect(m_fontSize, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (ok && size > 0 && size <= kMaxFontSize)
            onEditor([size](RichEdit& e) { e.SetCurrentFontSize(size); });
    });
    connect(m_fontColor, &TColorButton::colorChosen, this, [this](TColor c) {
        onEditor([c](RichEdit& e) { e.SetCurrentColor(ColorToQColor(c)); });
    });

    addSeparator();
    if (extras & NormalStyle)
        m_normal = addCommand(QStringLiteral("Normal"), QStringLiteral("Normal"), [](RichEdit& e) {
            e.SetCurrentBold(false);
            e.SetCurrentItalic(false);
            e.SetCurrentUnderline(false);
            e.SetCurrentStrikeOut(false);
        });
    m_bold = addStyle(QStringLiteral("Bold"), QStringLiteral("B"),
                      [](RichEdit& e, bool on) { e.SetCurrentBold(on); });
    m_italic = addStyle(QStringLiteral("Italic"), QStringLiteral("I"),
                        [](RichEdit& e, bool on) { e.SetCurrentItalic(on); });
    m_underline = addStyle(QStringLiteral("Underline"), QStringLiteral("U"),
                           [](RichEdit& e, bool on) { e.SetCurrentUnderline(on); });
    QFont f = font();
    f.setBold(true);
    m_bold->setFont(f);
    f = font();
    f.setItalic(true);
    m_italic->setFont(f);
    f = font();
    f.setUnderline(true);
    m_underline->setFont(f);
    // The usual keys of a text editor work while the editor has the focus.
    m_bold->setShortcut(QKeySequence::Bold);
    m_italic->setShortcut(QKeySequence::Italic);
    m_underline->setShortcut(QKeySequence::Underline);

    addSeparator();
    auto align = [this](const QString& name, const QString& text, Qt::Alignment a) {
        return addCommand(name, text, [a](RichEdit& e) { e.setAlignment(a); });
    };
    m_alignLeft = align(QStringLiteral("AlignLeft"), QStringLiteral("Left"), Qt::AlignLeft);
    m_alignCenter =
        align(QStringLiteral("AlignCenter"), QStringLiteral("Centre"), Qt::AlignHCenter);
    m_alignRight = align(QStringLiteral("AlignRight"), QStringLiteral("Right"), Qt::AlignRight);
    if (extras & JustifyAlign)
        m_alignJustify =
            align(QStringLiteral("AlignJustify"), QStringLiteral("Justify"), Qt::AlignJustify);

    addSeparator();
    m_copy =
        addCommand(QStringLiteral("Copy"), QStringLiteral("Copy"), [](RichEdit& e) { e.copy(); });
    m_cut = addCommand(QStringLiteral("Cut"), QStringLiteral("Cut"), [](RichEdit& e) { e.cut(); });
    m_paste = addCommand(QStringLiteral("Paste"), QStringLiteral("Paste"),
                         [](RichEdit& e) { e.paste(); });
    if (extras & SelectAllEdit)
        m_selectAll = addCommand(QStringLiteral("SelectAll"), QStringLiteral("Select All"),
                                 [](RichEdit& e) { e.selectAll(); });

    // Enter in a list takes the typed name or size and goes back to typing in the editor;
    // it does not reach the window the bar is in (where it would press the default button).
    // (The key reaches the list or its line, depending on which holds the focus.)
    for (QComboBox* list : {static_cast<QComboBox*>(m_fontName), m_fontSize}) {
        list->installEventFilter(this);
        if (list->lineEdit())
            list->lineEdit()->installEventFilter(this);
    }

    // The keyboard focus stays in the editor while the buttons are used; the two lists take
    // it so that a name or size can be typed.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != m_fontName && w != m_fontSize && !m_fontName->isAncestorOf(w) &&
            !m_fontSize->isAncestorOf(w))
            w->setFocusPolicy(Qt::NoFocus);
}

void TRichTextToolBar::SetEditor(RichEdit* editor)
{
    if (editor == m_editor)
        return;
    disconnect(m_formatConnection);
    m_editor = editor;
    if (m_editor)
        m_formatConnection = connect(m_editor, &QTextEdit::currentCharFormatChanged, this,
                                     [this] { ShowCaretAttributes(); });
    ShowCaretAttributes();
}

bool TRichTextToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QToolBar::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QToolBar::eventFilter(watched, event);
    // The list or line takes the key as usual (the list then applies what was typed), and
    // the key goes no further.
    watched->event(event);
    // (A key left unaccepted would still be offered to the parents.)
    event->accept();
    if (m_editor && m_editor->isVisible())
        m_editor->setFocus();
    return true;
}

bool TRichTextToolBar::applies() const
{
    return m_editor && (!CanApply || CanApply());
}

void TRichTextToolBar::onEditor(const std::function<void(RichEdit&)>& command)
{
    if (!applies())
        return;
    command(*m_editor);
    m_editor->setFocus();
}

QAction* TRichTextToolBar::addCommand(const QString& name, const QString& text,
                                      const std::function<void(RichEdit&)>& command)
{
    QAction* a = addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, command] { onEditor(command); });
    return a;
}

QAction* TRichTextToolBar::addStyle(const QString& name, const QString& text,
                                    const std::function<void(RichEdit&, bool)>& apply)
{
    QAction* a = addAction(text);
    a->setObjectName(name);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this,
            [this, apply](bool on) { onEditor([&](RichEdit& e) { apply(e, on); }); });
    return a;
}

void ShowCaretAttributes(const TCaretAttributeControls& c, const QTextCharFormat& f)
{
    const QSignalBlocker b1(c.fontName);
    const QSignalBlocker b2(c.fontSize);
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        c.fontName->setCurrentFont(QFont(families.first()));
    const double points = f.fontPointSize();
    if (points > 0) {
        const QString size = QString::number(int(std::lround(points)));
        const int index = c.fontSize->findText(size);
        if (index >= 0)
            c.fontSize->setCurrentIndex(index);
        else
            c.fontSize->setEditText(size);
    }
    c.bold->setChecked(f.fontWeight() >= QFont::Bold);
    c.italic->setChecked(f.fontItalic());
    c.underline->setChecked(f.fontUnderline());
    c.fontColor->SetColor(QColorToColor(f.foreground().color()));
}

void TRichTextToolBar::ShowCaretAttributes()
{
    if (m_editor)
        orv::ShowCaretAttributes(
            {m_fontName, m_fontSize, m_bold, m_italic, m_underline, m_fontColor},
            m_editor->currentCharFormat());
}

} // namespace orv
