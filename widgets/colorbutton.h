#pragma once
// A drop-down colour button: a swatch button whose menu offers either the 16 basic colours as
// a list and "Other...", or a palette of 20 swatches in 4 rows of 5 above an "&Other" button;
// both end in the colour dialog. Used by every dialog that sets a background or text colour.
#include "core/colors.h"

#include <QToolButton>
#include <array>
#include <functional>

class QMenu;
class QPushButton;

namespace orv {

// The colour dialog, starting from `color`; OK writes the choice back and returns true.
bool AskColor(QWidget* parent, TColor& color);

// The 16 basic colours in the order the menu shows them.
const std::array<TColor, 16>& BasicColors();
// The 20 colours of the palette, row by row: the 16 basic colours, then money green, sky blue,
// cream and medium grey.
const std::array<TColor, 20>& PaletteColors();

class TColorButton : public QToolButton
{
    Q_OBJECT
public:
    enum class Choice { List, Palette };
    static constexpr int kPaletteRows = 4;
    static constexpr int kPaletteColumns = 5;

    explicit TColorButton(QWidget* parent = nullptr, Choice choice = Choice::List);

    TColor Color() const { return m_color; }
    // Shows a colour without announcing it (controls are being set from a model).
    void SetColor(TColor c);

    // Chooses a colour as the user would: shows it and emits colorChosen.
    void ChooseColor(TColor c);

    // Asks for a custom colour; returns false when cancelled. Replaceable for tests.
    std::function<bool(TColor current, TColor& chosen)> AskCustomColor;

    QMenu* ColorMenu() const { return m_menu; }
    // The palette's swatches, row by row, and its "&Other" button (empty and nullptr for a
    // list).
    const QList<QToolButton*>& PaletteSwatches() const { return m_swatches; }
    QPushButton* OtherButton() const { return m_other; }

signals:
    void colorChosen(TColor c);

private:
    void updateSwatch();
    void buildList();
    void buildPalette();
    void askOther();

    QMenu* m_menu = nullptr;
    QList<QToolButton*> m_swatches;
    QPushButton* m_other = nullptr;
    TColor m_color = clWhite;
};

} // namespace orv
