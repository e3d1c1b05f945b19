#pragma once
// The text label: one line of text in any font, turned by 0, 90, 180 or 270 degrees, drawn
// over two extra copies of itself (a shadow and a highlight, each offset by its own depth in
// its own direction and colour) on an optional background, with an optional border.
// TGBaseLabel holds the properties, the layout and the drawing; TGPLabel (tgplabel.h) adds the
// "Text" command and the rotation menu.
#include "core/colors.h"
#include "core/font.h"
#include "objects/label/labellayout.h"
#include "objects/label/labeltypes.h"
#include "objects/label/selfsizing.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace orv {

class Canvas;
struct CanvasPlace;

class TGBaseLabel : public TGSelfSizingControl
{
    Q_OBJECT
public:
    explicit TGBaseLabel(QObject* owner = nullptr);

    QByteArray ClassName() const override { return QByteArrayLiteral("TGBaseLabel"); }

    // --- published properties, in stream order -------------------------------------------
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v);
    int DepthHighlight() const { return m_depthHighlight; }
    void SetDepthHighlight(int v);
    int DepthShadow() const { return m_depthShadow; }
    void SetDepthShadow(int v);
    THighlightDirection DirectionHighlight() const { return m_directionHighlight; }
    void SetDirectionHighlight(THighlightDirection v);
    TShadowDirection DirectionShadow() const { return m_directionShadow; }
    void SetDirectionShadow(TShadowDirection v);
    TColor colorHighlight() const { return m_colorHighlight; }
    void SetcolorHighlight(TColor v);
    TColor colorShadow() const { return m_colorShadow; }
    void SetcolorShadow(TColor v);
    // Degrees counter-clockwise: 0, 90, 180 or 270; any other value is ignored.
    int Angle() const { return m_angle; }
    void SetAngle(int a);
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    // The label's font; its colour is the text colour. Changing it repaints and notifies.
    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor v);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle v);

    // --- derived state ----------------------------------------------------------------------
    QPoint Margin() const { return m_layout.Margin; }
    QPoint TextOrigin() const { return m_layout.TextOrigin; }
    QPoint ShadowOrigin() const { return m_layout.ShadowOrigin; }
    QPoint HighlightOrigin() const { return m_layout.HighlightOrigin; }
    QPoint ShadowOffset() const { return m_shadowOffset; }
    QPoint HighlightOffset() const { return m_highlightOffset; }
    TRect ShadowRect() const { return m_layout.ShadowRect; }
    TRect HighlightRect() const { return m_layout.HighlightRect; }
    TRect TextRect() const { return m_layout.TextRect; }
    // The font the label lays out and paints with: the label's font at trunc(size x zoom)
    // points, upright.
    QFont CanvasFont() const;
    // Grows an unrotated label so that its caption fits, then sizes it around its text.
    void FitToText();

    // --- page object protocol -------------------------------------------------------------
    void PopupOpening() override;
    void ApplyFont(const TFont& font) override;
    // The drawing on a screen canvas, then the selection marks.
    void Paint(QPainter& painter) override;
    // The same drawing on a paper canvas; expects the page at zoom 1.
    void PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches) override;
    void Loaded() override;
    void StateRestored() override;
    const TStreamProperties& StreamProperties() const override;

    // Opens the font dialog on the label's font; on confirmation the label takes it.
    virtual void ChooseFont();
    // The "3D Effects" command.
    void Edit3DEffects();
    // The "Background Color" command.
    void ChooseBackColor();

    // The dialogs, installed by the user interface at start-up. Without them the commands
    // that need one do nothing. Each returns true when the user confirmed.
    static std::function<bool(TGBaseLabel& label, TFont& font)> ChooseFontHook;
    // Edits the label's shadow, highlight and font colour, writing them into the label on OK.
    static std::function<bool(TGBaseLabel& label)> Edit3DEffectsHook;
    static std::function<bool(TGBaseLabel& label, TColor& color)> ChooseColorHook;

    // The "Alignment" submenu of the object menu (nullptr before Loaded).
    TPopupMenu* AlignmentMenu() const { return m_alignmentMenu; }

protected:
    // Appends an item that opens a submenu owned by the label; returns the submenu.
    TPopupMenu* AddSubMenu(TPopupMenu* menu, const QString& caption);
    // The label's drawing on the screen and on paper: its background, its shadow and
    // highlight copies (those with an offset), its text and its border. Changes nothing.
    void draw(Canvas& canvas, const CanvasPlace& place) const;
    // The layout painting and printing use: the last one, or while none is valid one made
    // from the current bounds for this drawing only.
    TLabelLayout shownLayout() const;
    // Called when the label's font changes (not while loading).
    void fontChanged();

private:
    void recomputeShadowOffset();
    void recomputeHighlightOffset();
    void storeAngle(int a);
    // The layout of the label's text inside its current bounds.
    TLabelLayout computeLayout() const;
    QSize layOutText(bool resize) override;

    TAlignment m_alignment = taLeftJustify;
    int m_depthHighlight = 0;
    int m_depthShadow = 0;
    THighlightDirection m_directionHighlight = hdUpLeft;
    TShadowDirection m_directionShadow = sdDownRight;
    TColor m_colorHighlight = clAqua;
    TColor m_colorShadow = clGray;
    int m_angle = 0;
    QString m_caption = QStringLiteral("Text");
    TFont m_font{QStringLiteral("Arial"), 10, 0, clBlack};
    bool m_transparent = true;
    TColor m_backColor = clWhite;
    TBorderStyle m_borderStyle = bsNone;

    QPoint m_shadowOffset;
    QPoint m_highlightOffset;
    TLabelLayout m_layout;

    TPopupMenu* m_alignmentMenu = nullptr;
    QAction* m_borderItem = nullptr;
    QAction* m_leftItem = nullptr;
    QAction* m_rightItem = nullptr;
    QAction* m_centerItem = nullptr;
    QAction* m_effectsItem = nullptr;
    QAction* m_backColorItem = nullptr;
    QAction* m_transparentItem = nullptr;
};

} // namespace orv
