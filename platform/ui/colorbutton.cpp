/*
 * A tool button that shows its colour as a swatch icon and pops up a menu of the 16 basic colours
 * plus "Other...". Each menu entry and each accepted custom colour goes through ChooseColor, which
 * stores the colour, redraws the swatch and emits colorChosen. SetColor only stores and redraws.
 * AskCustomColor opens the colour dialog by default and can be replaced.
 */
#include "platform/ui/colorbutton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace orv {

const std::array<TColor, 16>& BasicColors()
{
    static const std::array<TColor, 16> colors = {
        clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
        clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    return colors;
}

namespace {

QIcon swatchIcon(TColor c, const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(ColorToQColor(c));
    // The rectangle is one pixel smaller than the pixmap so that its right and bottom border lines
    // fall inside it.
    p.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return QIcon(pm);
}

} // namespace

TColorButton::TColorButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(40, 14));
    m_menu = new QMenu(this);
    for (TColor c : BasicColors()) {
        QAction* a = m_menu->addAction(swatchIcon(c, QSize(16, 12)),
                                       ColorToIdent(c).value_or(QString()).mid(2));
        connect(a, &QAction::triggered, this, [this, c] { ChooseColor(c); });
    }
    m_menu->addSeparator();
    QAction* other = m_menu->addAction(tr("Other..."));
    connect(other, &QAction::triggered, this, [this] {
        TColor chosen = m_color;
        // The handler reads AskCustomColor at click time, so a replacement takes effect; an empty
        // function or a cancel leaves the colour unchanged.
        if (AskCustomColor && AskCustomColor(m_color, chosen))
            ChooseColor(chosen);
    });
    setMenu(m_menu);
    AskCustomColor = [this](TColor current, TColor& chosen) {
        const QColor c = QColorDialog::getColor(ColorToQColor(current), this);
        if (!c.isValid())
            return false;
        chosen = QColorToColor(c);
        return true;
    };
    updateSwatch();
}

void TColorButton::SetColor(TColor c)
{
    m_color = c;
    updateSwatch();
}

void TColorButton::ChooseColor(TColor c)
{
    SetColor(c);
    emit colorChosen(c);
}

void TColorButton::updateSwatch()
{
    setIcon(swatchIcon(m_color, iconSize()));
}

} // namespace orv
