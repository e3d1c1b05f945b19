/*
 * Installs the four label dialog hooks. Each dialog is parented to whichever window is active when
 * the command runs, and is centred over that window.
 */
#include "objects/label/ui/labeldialogs.h"

#include "objects/label/tgplabel.h"
#include "objects/label/ui/tgetlabeltext.h"
#include "objects/label/ui/tgfont3deffects.h"
#include "widgets/colorbutton.h"
#include "widgets/fontdialog.h"

#include <QApplication>

namespace orv {

namespace {

// Null when no application window is active; the dialog is then unparented and stays where the
// system puts it.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

} // namespace

void InstallLabelDialogs()
{
    TGPLabel::EditTextHook = [](TGPLabel&, QString& text) {
        return TGetLabelText::Execute(dialogParent(), text);
    };
    TGBaseLabel::Edit3DEffectsHook = [](TGBaseLabel& label) {
        return TGFont3DEffects::Execute(dialogParent(), label);
    };
    TGBaseLabel::ChooseFontHook = [](TGBaseLabel&, TFont& font) {
        return AskFont(dialogParent(), font);
    };
    TGBaseLabel::ChooseColorHook = [](TGBaseLabel&, TColor& color) {
        return AskColor(dialogParent(), color);
    };
}

} // namespace orv
