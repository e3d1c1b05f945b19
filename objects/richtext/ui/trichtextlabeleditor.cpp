/*
 * Builds and runs the modal editor for a rich text object. The constructor assembles the toolbar
 * with two zoom buttons, a scroll area holding a sheet, a framed panel and the editor, then loads
 * an empty text; LoadFrom or Load then fills it from an object. Load records both the bytes given
 * and what the editor writes back for them, so Text can hand back the original bytes when nothing
 * was edited. Zooming rescales the editing area from the size and zoom recorded at load time.
 * Execute ties construction, loading, the modal loop and reading the result together.
 */
#include "objects/richtext/ui/trichtextlabeleditor.h"

#include "objects/label/ui/dialogplacement.h"
#include "objects/richtext/tgprichbaselabel.h"
#include "richtext/rtfformat.h"
#include "richtext/ui/richedit.h"
#include "richtext/ui/richtoolbar.h"
#include "widgets/dialogbuttons.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace orv {

namespace {

// The grey margin around the panel inside the scrolling area.
constexpr int kSheetMargin = 8;

// Nearest integer, halves to even.
int roundEven(double v)
{
    // std::nearbyint follows the current rounding mode, which is round-to-nearest-even by default:
    // 16.5 gives 16, 17.5 gives 18.
    return int(std::nearbyint(v));
}

// Shows the hourglass while it lives.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so that each override pushed by the constructor is popped exactly once,
    // by one destructor.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TRichTextLabelEditor::TRichTextLabelEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Rich Text Editor"));
    setObjectName(QStringLiteral("RichTextLabelEditor"));

    m_toolBar =
        new TRichTextToolBar(QStringLiteral("Formatting"),
                             TRichTextToolBar::NormalStyle | TRichTextToolBar::JustifyAlign, this);
    m_toolBar->setObjectName(QStringLiteral("WPToolBar1"));
    // The zoom buttons go right after the font lists. The window opens wide enough for the
    // whole bar, so no command hides behind its extension arrow.
    QAction* afterZoom = m_toolBar->insertSeparator(m_toolBar->NormalAction());
    // Each button is inserted before the same separator, so the first one made lands to the left
    // of the second. With no focus, a click leaves the caret in the editor.
    auto zoomButton = [this, afterZoom](const QString& name, const QString& text,
                                        const QString& hint) {
        auto* b = new QToolButton(m_toolBar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        m_toolBar->insertWidget(afterZoom, b);
        return b;
    };
    m_zoomIn =
        zoomButton(QStringLiteral("ZoomInButton"), QStringLiteral("+"), QStringLiteral("Zoom In"));
    m_zoomOut = zoomButton(QStringLiteral("ZoomOutButton"), QStringLiteral("-"),
                           QStringLiteral("Zoom Out"));
    connect(m_zoomIn, &QToolButton::clicked, this, &TRichTextLabelEditor::ZoomIn);
    connect(m_zoomOut, &QToolButton::clicked, this, &TRichTextLabelEditor::ZoomOut);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    // Not resizable: the sheet keeps the size setAreaSize gives it, and the scroll area shows
    // scroll bars once the sheet is larger than its view.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The sheet has no parent until setWidget below, which hands its ownership to the scroll area.
    m_sheet = new QWidget;
    m_panel = new QFrame(m_sheet);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_panel->setLineWidth(1);
    m_panel->setAutoFillBackground(true);
    // The panel sits kSheetMargin inside the sheet, and the editor sits one frame width inside the
    // panel; setAreaSize sizes all three to keep these insets.
    m_panel->move(kSheetMargin, kSheetMargin);
    m_editor = new RichEdit(m_panel);
    m_editor->setObjectName(QStringLiteral("WPRichText1"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setTabChangesFocus(false);
    m_editor->viewport()->setCursor(Qt::IBeamCursor);
    m_editor->move(m_panel->lineWidth(), m_panel->lineWidth());
    m_scroll->setWidget(m_sheet);
    m_toolBar->SetEditor(m_editor);

    std::tie(m_ok, m_cancel, m_help, m_whatsThis) = MakeDialogButtons(this, kHelpContext);
    // With auto-default off, a button that gets focus does not become the dialog's default, so
    // Return is not taken from the editing area to press it.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    m_help->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 8);
    bar->addStretch();
    bar->addWidget(m_ok);
    bar->addWidget(m_cancel);
    bar->addWidget(m_help);
    bar->addWidget(m_whatsThis->PointerButton());

    // The toolbar sits on top and the button row at the bottom; the scroll area's stretch of 1
    // gives it all the spare height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(bar);

    m_whatsThis->Add({
        {m_editor, QStringLiteral("Enter your rich text here")},
        {m_toolBar, QStringLiteral("Change fonts and attributes with this toolbar, and also use "
                                   "the plus (+) and minus(-) buttons to zoom in and out.")},
    });
    // The editing area keeps the editor's own commands in its menu, with "What's this?" after
    // them.
    disconnect(m_editor, &QWidget::customContextMenuRequested, nullptr, nullptr);
    // The old connections are dropped first so that only this handler opens a menu. Both menus
    // live until exec returns, so the What's-this actions borrowed into the merged menu stay valid
    // while it is shown. Both are then deleted.
    connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        std::unique_ptr<QMenu> menu(m_editor->createStandardContextMenu());
        std::unique_ptr<QMenu> whatsThis(m_whatsThis->MakeContextMenu(m_editor));
        menu->addSeparator();
        for (QAction* a : whatsThis->actions())
            menu->addAction(a);
        menu->exec(m_editor->mapToGlobal(pos));
    });

    // The width is at least the toolbar's preferred width: a toolbar wanting 640 px opens the
    // window 640 wide rather than kClientWidth.
    resize(std::max(kClientWidth, m_toolBar->sizeHint().width()), kClientHeight);
    // Loading an empty text here sets m_area0 and m_zoom0, which zooming divides by, even if
    // LoadFrom is never called.
    Load(QByteArray(), true, clWhite, QSize(190, 33), QSize(190, 33), 100);
    CenterOverParent(this);
}

TRichTextLabelEditor::~TRichTextLabelEditor() = default;

void TRichTextLabelEditor::LoadFrom(const TGPRichBaseLabel& object)
{
    // The object's bounds give the editing area, and its text page gives the line breaks.
    Load(object.Rtf(), object.Transparent(), object.BGColor(), object.BoundsRect().size(),
         object.TextPageSize(), object.EditZoomPercent());
}

void TRichTextLabelEditor::Load(const QByteArray& rtf, bool transparent, TColor background,
                                QSize area, QSize page, int zoomPercent)
{
    m_loaded = rtf;
    // Bytes that are not RTF leave the editor empty; unless the text is changed they are
    // handed back as they came.
    if (!rtf.isEmpty())
        m_editor->SetRtf(rtf);
    else
        m_editor->clear();
    // This is read back after loading, so it is the editor's own rewrite of the input. Text
    // compares against it rather than against rtf, because the editor may write the same text with
    // different bytes.
    m_loadedWritten = m_editor->Rtf();

    // A transparent object is edited on white. The panel's Window role and the editor's Base role
    // both get the colour, so no border of another colour shows around the text.
    const QColor color = transparent ? QColor(Qt::white) : ColorToQColor(background);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, color);
    m_panel->setPalette(pal);
    pal = m_editor->palette();
    pal.setColor(QPalette::Base, color);
    m_editor->setPalette(pal);

    // Each side is raised to at least 1 before the conversion to twips: a 0 x 0 page is laid out
    // as 1 x 1 pixel.
    m_editor->SetPageSizeTwips(std::max(1, page.width()) * kTwipsPerPixel,
                               std::max(1, page.height()) * kTwipsPerPixel);
    m_editor->SetZoomPercent(zoomPercent);
    // The area is clamped to at least 1 x 1. The zoom is read back from the editor rather than
    // taken from zoomPercent, and is held to at least 1 so that setZoom's division is defined.
    m_area0 = QSize(std::max(1, area.width()), std::max(1, area.height()));
    m_zoom0 = std::max(1, m_editor->ZoomPercent());
    setAreaSize(m_area0);
    m_editor->MoveToStart();
    m_toolBar->ShowCaretAttributes();
    m_editor->setFocus();
}

QByteArray TRichTextLabelEditor::Text() const
{
    // An editor that writes the same bytes as after loading counts as unchanged, and the loaded
    // bytes go back even if they were not RTF. Otherwise an emptied editor gives an empty array,
    // and any other text gives its new RTF.
    const QByteArray now = m_editor->Rtf();
    if (now == m_loadedWritten)
        return m_loaded;
    return m_editor->IsEmpty() ? QByteArray() : now;
}

int TRichTextLabelEditor::ZoomPercent() const
{
    return m_editor->ZoomPercent();
}

QSize TRichTextLabelEditor::AreaSize() const
{
    return m_editor->size();
}

void TRichTextLabelEditor::ZoomIn()
{
    // The check is made before the step, so from 50 the button goes 60, 70, and so on up to 100,
    // and then stops.
    const int z = ZoomPercent();
    if (z >= kMaxZoom)
        return;
    setZoom(z + kZoomStep);
}

void TRichTextLabelEditor::ZoomOut()
{
    const int z = ZoomPercent();
    if (z <= kMinZoom)
        return;
    setZoom(z - kZoomStep);
}

void TRichTextLabelEditor::setZoom(int percent)
{
    m_editor->SetZoomPercent(percent);
    // Both sides scale from the loaded area and zoom. A 190 x 33 area loaded at 100 becomes 171 x
    // 30 at 90 (29.7 rounds up), and 95 x 16 at 50 (16.5 rounds to even).
    setAreaSize(QSize(roundEven(double(percent) * m_area0.width() / m_zoom0),
                      roundEven(double(percent) * m_area0.height() / m_zoom0)));
}

void TRichTextLabelEditor::setAreaSize(QSize area)
{
    // The panel adds its frame on each side, and the sheet adds the grey margin. With the 1 px
    // frame set in the constructor, a 190 x 33 area gives a 192 x 35 panel and a 208 x 51 sheet.
    const int frame = m_panel->lineWidth();
    m_editor->resize(area);
    m_panel->resize(area + QSize(2 * frame, 2 * frame));
    m_sheet->resize(m_panel->size() + QSize(2 * kSheetMargin, 2 * kSheetMargin));
}

bool TRichTextLabelEditor::event(QEvent* e)
{
    // The base handler runs first. Only the first activation moves focus and the caret;
    // m_activated keeps later re-activations from moving a caret the user has placed.
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate && !m_activated) {
        // Typing starts at the beginning of the text.
        m_activated = true;
        m_editor->setFocus();
        m_editor->MoveToStart();
    }
    return handled;
}

bool TRichTextLabelEditor::Execute(QWidget* parent, const TGPRichBaseLabel& object, QByteArray& rtf)
{
    // The busy cursor lives only while the editor is built and loaded, and is restored before
    // exec, so the modal loop shows the normal cursor. On anything but Accepted, rtf is left
    // untouched. The unique_ptr deletes the editor on either return.
    std::unique_ptr<TRichTextLabelEditor> editor;
    {
        BusyCursor busy;
        editor = std::make_unique<TRichTextLabelEditor>(parent);
        editor->LoadFrom(object);
    }
    if (editor->exec() != QDialog::Accepted)
        return false;
    rtf = editor->Text();
    return true;
}

} // namespace orv
