#include "objects/supertext/ui/supertextdialogs.h"

#include "objects/label/ui/labeldialogs.h"
#include "objects/supertext/tgsupertext.h"
#include "objects/supertext/ui/tsupertextproperties.h"

#include <QApplication>
#include <QColorDialog>

namespace orv {

void InstallSuperTextDialogs()
{
    TGSuperText::PropertiesHook = [](TGSuperText&, TGSuperText& sample, QString& path) {
        return TSuperTextProperties::Execute(QApplication::activeWindow(), sample, path);
    };
    TGSuperText::ChooseFontHook = [](TGSuperText&, TFont& font) {
        return TSuperTextProperties::AskFont &&
               TSuperTextProperties::AskFont(QApplication::activeWindow(), font);
    };
    TGSuperText::ChooseColorHook = [](TGSuperText&, TColor& color) {
        const QColor c = QColorDialog::getColor(ColorToQColor(color), QApplication::activeWindow());
        if (!c.isValid())
            return false;
        color = QColorToColor(c);
        return true;
    };
}

} // namespace orv
