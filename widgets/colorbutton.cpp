/*
 * Builds the drop-down colour button and the colour tables it shares. The constructor fills one
 * QMenu either with one action per basic colour plus "Other...", or with a QWidgetAction that
 * holds a grid of swatch buttons and an "&Other" push button. Every path ends in ChooseColor,
 * which stores the colour, repaints the button's swatch and emits colorChosen, while SetColor does
 * the first two without the signal. "Other" goes through the replaceable AskCustomColor, which by
 * default opens the colour dialog through AskColor.
 */
#include "widgets/colorbutton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

namespace orv {

const std::array<TColor, 16>& BasicColors()
{
    // A function-local static, built once on the first call.
    static const std::array<TColor, 16> colors = {
        clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
        clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    return colors;
}

const std::array<TColor, 20>& PaletteColors()
{
    // Copies the basic colours into the first 16 slots, then fills the last four.
    static const std::array<TColor, 20> colors = [] {
        std::array<TColor, 20> c{};
        std::copy(BasicColors().begin(), BasicColors().end(), c.begin());
        c[16] = RGBColor(192, 220, 192); // money green
        c[17] = RGBColor(166, 202, 240); // sky blue
        c[18] = RGBColor(255, 251, 240); // cream
        c[19] = RGBColor(160, 160, 164); // medium grey
        return c;
    }();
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
    p.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return QIcon(pm);
}

} // namespace

TColorButton::TColorButton(QWidget* parent, Choice choice) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(40, 14));
    // Parented to the button, so it is deleted with it.
    m_menu = new QMenu(this);
    if (choice == Choice::Palette)
        buildPalette();
    else
        buildList();
    setMenu(m_menu);
    // Starts the dialog from the current colour; on cancel it returns false and askOther leaves
    // the colour alone.
    AskCustomColor = [this](TColor current, TColor& chosen) {
        chosen = current;
        return AskColor(this, chosen);
    };
    // Paints the starting clWhite swatch.
    updateSwatch();
}

bool AskColor(QWidget* parent, TColor& color)
{
    const QColor c = QColorDialog::getColor(ColorToQColor(color), parent);
    // QColorDialog returns an invalid colour on cancel, and in that case color is left untouched.
    if (!c.isValid())
        return false;
    color = QColorToColor(c);
    return true;
}

void TColorButton::buildList()
{
    for (TColor c : BasicColors()) {
        QAction* a = m_menu->addAction(swatchIcon(c, QSize(16, 12)),
                                       ColorToIdent(c).value_or(QString()).mid(2));
        connect(a, &QAction::triggered, this, [this, c] { ChooseColor(c); });
    }
    m_menu->addSeparator();
    QAction* other = m_menu->addAction(tr("Other..."));
    connect(other, &QAction::triggered, this, &TColorButton::askOther);
}

void TColorButton::buildPalette()
{
    auto* panel = new QWidget(m_menu);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // 4 x 5 gives 20 swatches, the size of PaletteColors; swatch i sits at row i / 5 and column i
    // % 5, so i = 17 is at row 3, column 2.
    for (int i = 0; i < kPaletteRows * kPaletteColumns; ++i) {
        const TColor c = PaletteColors()[size_t(i)];
        auto* swatch = new QToolButton(panel);
        swatch->setAutoRaise(true);
        swatch->setIconSize(QSize(16, 16));
        swatch->setIcon(swatchIcon(c, QSize(16, 16)));
        static const char* const extraNames[] = {"Money Green", "Sky Blue", "Cream", "Medium Gray"};
        // The first 16 swatches take their tooltip from the identifier, the last four from
        // extraNames[i - 16].
        swatch->setToolTip(i < 16 ? ColorToIdent(c).value_or(QString()).mid(2)
                                  : QString::fromLatin1(extraNames[i - 16]));
        connect(swatch, &QToolButton::clicked, this, [this, c] {
            // The panel's buttons are plain widgets rather than menu actions, so the menu is
            // closed here before the choice is applied.
            m_menu->close();
            ChooseColor(c);
        });
        grid->addWidget(swatch, i / kPaletteColumns, i % kPaletteColumns);
        m_swatches.append(swatch);
    }
    m_other = new QPushButton(tr("&Other"), panel);
    connect(m_other, &QPushButton::clicked, this, [this] {
        m_menu->close();
        askOther();
    });
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(grid);
    column->addWidget(m_other);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(panel);
    m_menu->addAction(action);
}

void TColorButton::askOther()
{
    // chosen starts as the current colour and is applied only when AskCustomColor returns true; if
    // AskCustomColor is empty, nothing happens.
    TColor chosen = m_color;
    if (AskCustomColor && AskCustomColor(m_color, chosen))
        ChooseColor(chosen);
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
    // Drawn at the button's 40 x 14 icon size.
    setIcon(swatchIcon(m_color, iconSize()));
}

} // namespace orv
