#pragma once
// The "Rich Text Editor" window of the rich text object: a formatting bar, a white panel as
// large as the object at its zoom holding the editing area, two zoom buttons, and "Ok",
// "Cancel", "Help" and a "What's this?" pointer. The editing area lays the text out on the
// object's page and shows it at a zoom, so its lines break exactly where the page breaks them.
// Only "Ok" hands the text back.
#include "core/colors.h"
#include "widgets/helpwindow.h"

#include <QByteArray>
#include <QDialog>
#include <QSize>

class QFrame;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace orv {

class RichEdit;
class TGPRichBaseLabel;
class TRichTextToolBar;
class TWhatsThis;

class TRichTextLabelEditor : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = hcRichTextEditor;
    static constexpr int kClientWidth = 601;
    static constexpr int kClientHeight = 343;
    // The zoom buttons step by 10 % between these.
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 100;
    static constexpr int kZoomStep = 10;

    explicit TRichTextLabelEditor(QWidget* parent = nullptr);
    ~TRichTextLabelEditor() override;

    // Takes the object's text, its background (when it is opaque), its size at its zoom for the
    // editing area, its page for the line breaks and its zoom rounded to nearest.
    void LoadFrom(const TGPRichBaseLabel& object);
    // The same from plain values: the text, the background (transparent: white), the editing
    // area in pixels, the page in page pixels and the zoom in percent.
    void Load(const QByteArray& rtf, bool transparent, TColor background, QSize area, QSize page,
              int zoomPercent);

    // The edited text: empty when nothing is left in it; the very bytes loaded when it was not
    // changed.
    QByteArray Text() const;

    // "Zoom In" and "Zoom Out": 10 % more or less within 50 % to 100 %; the editing area is
    // resized in proportion to its size and zoom when the editor was loaded.
    void ZoomIn();
    void ZoomOut();
    int ZoomPercent() const;
    // The editing area (the panel's inside) in pixels.
    QSize AreaSize() const;

    RichEdit* Editor() const { return m_editor; }
    QFrame* Panel() const { return m_panel; }
    QScrollArea* ScrollArea() const { return m_scroll; }
    TRichTextToolBar* ToolBar() const { return m_toolBar; }
    QToolButton* ZoomInButton() const { return m_zoomIn; }
    QToolButton* ZoomOutButton() const { return m_zoomOut; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_help; }
    TWhatsThis* WhatsThis() const { return m_whatsThis; }

    // Runs the editor modally on the object; true on "Ok", with the edited text in `rtf`.
    static bool Execute(QWidget* parent, const TGPRichBaseLabel& object, QByteArray& rtf);

protected:
    bool event(QEvent* event) override;

private:
    void setZoom(int percent);
    void setAreaSize(QSize area);

    TRichTextToolBar* m_toolBar;
    QToolButton* m_zoomIn;
    QToolButton* m_zoomOut;
    QScrollArea* m_scroll;
    QWidget* m_sheet;
    QFrame* m_panel;
    RichEdit* m_editor;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TWhatsThis* m_whatsThis;

    QByteArray m_loaded;
    // What the editor writes for the text as it was loaded: while it writes the same, the text
    // is unchanged.
    QByteArray m_loadedWritten;
    // The editing area and zoom when the text was loaded: zooming scales from them.
    QSize m_area0;
    int m_zoom0 = 100;
    bool m_activated = false;
};

} // namespace orv
