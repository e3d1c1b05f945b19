#pragma once
// A drop-down colour button: a swatch button whose menu offers the 16 basic colours and
// "Other..." (the colour dialog). Used by every dialog that sets a background or text colour.
#include "platform/colors.h"

#include <QToolButton>
#include <array>
#include <functional>

class QMenu;

namespace orv {

// The 16 basic colours in the order the menu shows them.
const std::array<TColor, 16>& BasicColors();

class TColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TColorButton(QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    // Shows a colour without announcing it (controls are being set from a model).
    void SetColor(TColor c);

    // Chooses a colour as the user would: shows it and emits colorChosen.
    void ChooseColor(TColor c);

    // Asks for a custom colour; returns false when cancelled. Replaceable for tests.
    std::function<bool(TColor current, TColor& chosen)> AskCustomColor;

    QMenu* ColorMenu() const { return m_menu; }

signals:
    void colorChosen(TColor c);

private:
    void updateSwatch();

    QMenu* m_menu = nullptr;
    TColor m_color = clWhite;
};

} // namespace orv
