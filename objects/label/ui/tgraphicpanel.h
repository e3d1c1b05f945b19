#pragma once
// A panel drawn with bevels: a decorative bar or caption area of dialogs. It paints an optional
// black border, an outer bevel, a frame in its colour, an inner bevel, fills the rest with its
// colour and draws its caption centred vertically.
#include "core/colors.h"
#include "objects/label/labeltypes.h"

#include <QWidget>

namespace orv {

enum TPanelBevel : unsigned char { bvNone, bvLowered, bvRaised };

struct TGraphicPanelLook
{
    TAlignment Alignment = taCenter;
    TPanelBevel BevelInner = bvNone;
    TPanelBevel BevelOuter = bvRaised;
    int BevelWidth = 1;
    int BorderWidth = 0;
    TBorderStyle BorderStyle = bsNone;
    TColor Color = clBtnFace;
};

// Paints a panel on the rectangle; returns the rectangle left for the caption (the filled one).
QRect PaintGraphicPanel(QPainter& painter, QRect rect, const TGraphicPanelLook& look,
                        const QString& caption, const QFont& font, const QColor& textColor);

class TGraphicPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TGraphicPanel(QWidget* parent = nullptr);

    TAlignment Alignment() const { return m_look.Alignment; }
    void SetAlignment(TAlignment v);
    TPanelBevel BevelInner() const { return m_look.BevelInner; }
    void SetBevelInner(TPanelBevel v);
    TPanelBevel BevelOuter() const { return m_look.BevelOuter; }
    void SetBevelOuter(TPanelBevel v);
    int BevelWidth() const { return m_look.BevelWidth; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return m_look.BorderWidth; }
    void SetBorderWidth(int v);
    TBorderStyle BorderStyle() const { return m_look.BorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    TColor Color() const { return m_look.Color; }
    void SetColor(TColor v);
    // Kept with the panel's settings; it changes nothing.
    bool Locked() const { return m_locked; }
    void SetLocked(bool v) { m_locked = v; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& v);

    QSize sizeHint() const override { return QSize(185, 41); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TGraphicPanelLook m_look;
    bool m_locked = false;
    QString m_caption;
};

} // namespace orv
