#pragma once
// The formatting bar of a rich text editor: font name, font size and font colour lists, text
// styles, paragraph alignment and the clipboard commands. What is chosen applies at the
// editor's caret (or to its selection) and typing goes on in the editor; the lists and the
// style buttons show the attributes at the caret.
#include <QToolBar>
#include <functional>

class QAction;
class QComboBox;
class QFontComboBox;
class QTextCharFormat;

namespace orv {

class RichEdit;
class TColorButton;

// The controls of a formatting bar that show the attributes at a caret.
struct TCaretAttributeControls
{
    QFontComboBox* fontName;
    QComboBox* fontSize;
    QAction* bold;
    QAction* italic;
    QAction* underline;
    TColorButton* fontColor;
};
// Shows `format` in the controls without applying anything (their signals are blocked); the
// size list marks the size itself when it holds it.
void ShowCaretAttributes(const TCaretAttributeControls& controls, const QTextCharFormat& format);

class TRichTextToolBar : public QToolBar
{
    Q_OBJECT
public:
    // Items beyond the common ones (font lists; bold, italic, underline; left, centre and right
    // alignment; copy, cut and paste).
    enum Extra : unsigned {
        NoExtras = 0,
        NormalStyle = 1,   // "Normal": bold, italic, underline and strike-out off
        JustifyAlign = 2,  // justified alignment
        SelectAllEdit = 4, // "Select All"
    };

    explicit TRichTextToolBar(const QString& title, unsigned extras, QWidget* parent = nullptr);

    // The editor the bar works on (not owned); nullptr: the commands do nothing.
    void SetEditor(RichEdit* editor);
    RichEdit* Editor() const { return m_editor; }
    // Whether the commands apply now; by default whenever there is an editor.
    std::function<bool()> CanApply;

    // Shows the attributes at the editor's caret without applying anything.
    void ShowCaretAttributes();

    QFontComboBox* FontName() const { return m_fontName; }
    QComboBox* FontSize() const { return m_fontSize; }
    TColorButton* FontColor() const { return m_fontColor; }
    QAction* NormalAction() const { return m_normal; }
    QAction* BoldAction() const { return m_bold; }
    QAction* ItalicAction() const { return m_italic; }
    QAction* UnderlineAction() const { return m_underline; }
    QAction* AlignLeftAction() const { return m_alignLeft; }
    QAction* AlignCenterAction() const { return m_alignCenter; }
    QAction* AlignRightAction() const { return m_alignRight; }
    QAction* AlignJustifyAction() const { return m_alignJustify; }
    QAction* CopyAction() const { return m_copy; }
    QAction* CutAction() const { return m_cut; }
    QAction* PasteAction() const { return m_paste; }
    QAction* SelectAllAction() const { return m_selectAll; }

    // The sizes the size list offers, starting at 8 points.
    static const QList<int>& FontSizes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool applies() const;
    // Runs a command on the editor when the bar applies, then gives the editor the focus.
    void onEditor(const std::function<void(RichEdit&)>& command);
    QAction* addCommand(const QString& name, const QString& text,
                        const std::function<void(RichEdit&)>& command);
    QAction* addStyle(const QString& name, const QString& text,
                      const std::function<void(RichEdit&, bool)>& apply);

    RichEdit* m_editor = nullptr;
    QMetaObject::Connection m_formatConnection;
    QFontComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    TColorButton* m_fontColor = nullptr;
    QAction* m_normal = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QAction* m_alignLeft = nullptr;
    QAction* m_alignCenter = nullptr;
    QAction* m_alignRight = nullptr;
    QAction* m_alignJustify = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_selectAll = nullptr;
};

} // namespace orv
