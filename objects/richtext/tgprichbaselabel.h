#pragma once
// The rich text object: a box of formatted text (fonts, sizes, colours, bold, italic,
// underline, paragraph alignment) kept as RTF, on a white or coloured background or on none,
// with an optional thin black frame. The text is edited in its own editor window (ui/).
//
// The text is laid out on a page as large as the object at zoom 1.0 and drawn scaled by the
// zoom, so its lines break at the same places at every zoom, on paper and in the editor.
#include "core/colors.h"
#include "objects/label/labeltypes.h"
#include "richtext/rtfstorage.h"
#include "surface/tggraphiccontrol.h"

#include <QAction>
#include <QByteArray>
#include <QSize>
#include <functional>
#include <memory>

class QTextDocument;

namespace orv {

class TGPRichBaseLabel : public TGGraphicControl
{
    Q_OBJECT
public:
    explicit TGPRichBaseLabel(QObject* owner = nullptr);
    ~TGPRichBaseLabel() override;

    QByteArray ClassName() const override { return QByteArrayLiteral("TGPRichBaseLabel"); }

    // --- published properties, in stream order -------------------------------------------
    // The formatted text. Assigning copies it, repaints and notifies, changed or not.
    const TWPRtfStorage& RTFText() const { return m_text; }
    void SetRTFText(const TWPRtfStorage& text);
    // The RTF of the text, empty for an empty text; setting it is assigning RTFText.
    const QByteArray& Rtf() const { return m_text.Rtf(); }
    void SetRtf(const QByteArray& rtf);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle v);
    // True: no background is painted and the page shows through.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    TColor BGColor() const { return m_bgColor; }
    void SetBGColor(TColor v);

    // --- drawing ----------------------------------------------------------------------------
    // The zoom the text is painted at: the object's zoom in percent, truncated (a zoom of 0.9
    // held as a single-precision value just below it paints at 89 %).
    int PaintZoomPercent() const;
    // The zoom the editor opens at: the object's zoom in percent, rounded to nearest with
    // halves to even (90 % for that same zoom).
    int EditZoomPercent() const;
    // The page the text is laid out on, in page pixels: the object's size at zoom 1.0.
    QSize TextPageSize() const;
    // Draws the object with its top-left corner at the painter's origin: background, text at
    // PaintZoomPercent, border. Used for the screen and for recordings on paper.
    void PaintTo(QPainter& painter) const;

    // --- page object protocol -------------------------------------------------------------
    void Paint(QPainter& painter) override;
    // A vector recording of PaintTo at zoom 1.0, stretched over the object's place on paper.
    void PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches) override;
    void PopupOpening() override;
    // Appends "Transparent", "Background Color", "Border" and "Edit" to the object menu, and
    // makes a double-click open the editor.
    void Loaded() override;
    void StateRestored() override;
    const TStreamProperties& StreamProperties() const override;

    // Placing with the rich text tool: an opaque box with a border, then the editor.
    void FinishToolObject() override;
    void EditNewObject() override;

    // The "Edit" command and the double-click: the editor on the text; on Ok the object takes
    // the edited text. One step of the document's history.
    void EditRichText();
    // The "Background Color" command: the colour dialog on BGColor; on confirmation the
    // object takes the colour and becomes opaque.
    void ChooseBackgroundColor();

    // The dialogs, installed by the user interface at start-up. Without them the commands
    // that need one do nothing. Each returns true when the user confirmed.
    // Runs the editor on the object's text; on Ok `rtf` holds the edited text (empty when the
    // editor was left empty).
    static std::function<bool(TGPRichBaseLabel& object, QByteArray& rtf)> EditRichTextHook;
    static std::function<bool(TGPRichBaseLabel& object, TColor& color)> ChooseColorHook;

    QAction* TransparentMenuItem() const { return m_transparentItem; }
    QAction* BorderMenuItem() const { return m_borderItem; }

private:
    // The text read into a document, read again only when the RTF changed.
    QTextDocument* document() const;

    TWPRtfStorage m_text;
    TBorderStyle m_borderStyle = bsSingle;
    bool m_transparent = true;
    TColor m_bgColor = clWhite;

    mutable std::unique_ptr<QTextDocument> m_document;
    mutable QByteArray m_documentRtf;
    mutable bool m_documentRead = false;

    QAction* m_transparentItem = nullptr;
    QAction* m_borderItem = nullptr;
};

// Registers "TGPRichBaseLabel" with the object stream and as the object of the rich text tool.
void RegisterRichTextClasses();

} // namespace orv
