// In-place editing of day cells: one rich text editor laid over the cell being edited.
#include "shell/mainwindow.h"

#include "calendar/pagechange.h"
#include "richtext/rtfstorage.h"
#include "richtext/ui/richedit.h"
#include "richtext/ui/richtoolbar.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "surface/ui/surfacewidget.h"
#include "widgets/colorbutton.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QToolBar>
#include <cmath>

namespace orv {

void TCalendarMain::onCellClicked(const QRect&, const QRect&, int iCell, int,
                                  const TWPRtfStorage& storage)
{
    CurrentCell = iCell;
    EditorArmed = false;
    DoSaveRichtext();
    // A cell without a text area never shows text: there is nothing to edit.
    const QRect note = m_page->NoteRect(iCell);
    if (note.isEmpty())
        return;
    m_editedCell = iCell;
    CellEditing = true;
    setCellTyped(false);
    m_freshCell = true;
    // The editor's viewport lies exactly over the painted note and shows it at the page's
    // zoom, laid out on the note's page, so the text does not move when the cell opens and
    // wraps where the page wraps it.
    m_editor->SetZoomPercent(m_page->NoteZoomPercent(iCell));
    m_editor->SetPageSize(QSizeF(m_page->NotePageSize(iCell)));
    m_editor->SetRtf(storage.Rtf());
    m_editor->setGeometry(m_editor->GeometryForViewport(note.translated(m_view->pos())));
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::MouseFocusReason);
    onEditorFocused();
    if (m_cellPress) {
        m_editor->PlaceCaretAt(
            m_editor->viewport()->mapFromGlobal(m_view->mapToGlobal(*m_cellPress)));
        m_cellPress.reset();
    }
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
    reportEditorNote();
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
    setCellTyped(false);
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
    setCellTyped(true);
    SetButtons();
}

void TCalendarMain::setCellTyped(bool typed)
{
    m_cellTyped = typed;
    reportEditorNote();
}

void TCalendarMain::reportEditorNote()
{
    // Typing in the open cell editor changes the document before the note is stored; the
    // autosave copy holds the note as typed so far.
    if (!CellEditing || m_editedCell == 0 || !m_cellTyped) {
        m_session->setEditorNote(0);
        return;
    }
    m_session->setEditorNote(
        m_editedCell, [this] { return m_editor->IsEmpty() ? QByteArray() : m_editor->Rtf(); });
}

void TCalendarMain::onEditorFocused()
{
    m_formatBar->setEnabled(m_page->Visible());
    if (m_freshCell && m_editor->IsEmpty()) {
        // Typing in an empty cell starts with the default editor font: once, when the cell
        // opens, so a font or size picked in the bar before typing stays. Giving the empty
        // editor its attributes is no change of the cell.
        const bool armed = EditorArmed;
        EditorArmed = false;
        SetDefaultFontNow();
        EditorArmed = armed;
    }
    m_freshCell = false;
    updateFormatBar();
}

void TCalendarMain::updateFormatBar()
{
    ShowCaretAttributes({m_fontName, m_fontSize, m_bold, m_italic, m_underline, m_fontColor},
                        m_editor->currentCharFormat());
}

bool TCalendarMain::editorHasFocus() const
{
    return m_editor->isVisible() && m_editor->hasFocus();
}

} // namespace orv
