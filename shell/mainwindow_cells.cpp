// In-place editing of day cells: one rich text editor laid over the cell being edited.
#include "shell/mainwindow.h"

#include "calendar/pagechange.h"
#include "platform/rtfstorage.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/richedit.h"
#include "shell/paths.h"
#include "shell/preferences.h"
#include "surface/ui/surfacewidget.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QToolBar>
#include <cmath>

namespace orv {

namespace {
// Pixels of the 96 PPI page to twips, rounded to nearest, halves to even.
int pixelsToTwips(int px)
{
    return int(std::nearbyint(double(px) / 96.0 * 1440.0));
}
} // namespace

void TCalendarMain::onCellClicked(const QRect&, const QRect& rFree, int iCell, int,
                                  const TWPRtfStorage& storage)
{
    CurrentCell = iCell;
    EditorArmed = false;
    DoSaveRichtext();
    m_editedCell = iCell;
    m_cellTyped = false;
    CellEditing = true;
    const int w = rFree.width();
    const int h = rFree.height();
    m_editor->SetPageSizeTwips(pixelsToTwips(w), pixelsToTwips(h));
    m_editor->SetZoomPercent(int(std::trunc(double(m_page->Zoom()) * 100.0)));
    m_editor->SetRtf(storage.Rtf());
    m_editor->setGeometry(m_view->x() + rFree.left() + 1, m_view->y() + rFree.top() + 1, w, h);
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::MouseFocusReason);
    onEditorFocused();
    EditorArmed = true;
}

void TCalendarMain::DoSaveRichtext()
{
    if (!CellEditing || m_editedCell == 0)
        return;
    storeEditorText();
    m_editor->hide();
    CellEditing = false;
    m_editedCell = 0;
    m_formatBar->setEnabled(false);
    m_page->Invalidate();
}

void TCalendarMain::storeEditorText()
{
    if (!CellEditing || m_editedCell == 0)
        return;
    // What was typed since the editor opened (or since the last store) is one step. A session
    // without typing changes nothing, even where the editor would write the note's RTF a little
    // differently.
    if (m_cellTyped) {
        PageChange change(*m_page, QStringLiteral("Cell Text"));
        change.cells({m_editedCell});
        writeEditorToCell();
    }
    m_cellTyped = false;
}

void TCalendarMain::writeEditorToCell()
{
    // An editor holding no text at all leaves the cell empty rather than holding the RTF
    // of an empty document, so "has any text" stays true to what the page shows.
    m_page->SetCellRtf(m_editedCell, m_editor->IsEmpty() ? QByteArray() : m_editor->Rtf());
}

void TCalendarMain::onEditorChanged()
{
    if (!EditorArmed || m_cellTyped)
        return;
    m_cellTyped = true;
    SetButtons();
}

void TCalendarMain::onEditorFocused()
{
    m_formatBar->setEnabled(m_page->Visible());
    if (m_editor->IsEmpty()) {
        // Typing in an empty cell starts with the default editor font.
        SetDefaultFontNow();
    }
    updateFormatBar();
}

void TCalendarMain::updateFormatBar()
{
    const QTextCharFormat f = m_editor->currentCharFormat();
    const QSignalBlocker b1(m_fontName);
    const QSignalBlocker b2(m_fontSize);
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        m_fontName->setCurrentFont(QFont(families.first()));
    const double px = f.fontPointSize();
    if (px > 0)
        m_fontSize->setCurrentText(QString::number(int(std::lround(px))));
    m_bold->setChecked(f.fontWeight() >= QFont::Bold);
    m_italic->setChecked(f.fontItalic());
    m_underline->setChecked(f.fontUnderline());
    m_fontColor->SetColor(QColorToColor(f.foreground().color()));
}

bool TCalendarMain::editorHasFocus() const
{
    return m_editor->isVisible() && m_editor->hasFocus();
}

} // namespace orv
