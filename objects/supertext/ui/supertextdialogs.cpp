/*
 * Installs the three hooks that TGSuperText calls for its commands. Each one opens a dialog over
 * the active window and returns true when the user confirmed it.
 */
#include "objects/supertext/ui/supertextdialogs.h"

#include "objects/label/ui/labeldialogs.h"
#include "objects/supertext/tgsupertext.h"
#include "objects/supertext/ui/tsupertextproperties.h"
#include "widgets/colorbutton.h"

#include <QApplication>

namespace orv {

void InstallSuperTextDialogs()
{
    TGSuperText::PropertiesHook = [](TGSuperText&, TGSuperText& sample, QString& path) {
        return TSuperTextProperties::Execute(QApplication::activeWindow(), sample, path);
    };
    TGSuperText::ChooseFontHook = [](TGSuperText&, TFont& font) {
        // When no AskFont function is set, the hook returns false, so the font command changes
        // nothing.
        return TSuperTextProperties::AskFont &&
               TSuperTextProperties::AskFont(QApplication::activeWindow(), font);
    };
    TGSuperText::ChooseColorHook = [](TGSuperText&, TColor& color) {
        return AskColor(QApplication::activeWindow(), color);
    };
}

} // namespace orv
