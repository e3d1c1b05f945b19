#include "objects/richtext/ui/richtextdialogs.h"

#include "objects/richtext/tgprichbaselabel.h"
#include "objects/richtext/ui/trichtextlabeleditor.h"

#include <QApplication>
#include <QColorDialog>

namespace orv {

void InstallRichTextDialogs()
{
    TGPRichBaseLabel::EditRichTextHook = [](TGPRichBaseLabel& object, QByteArray& rtf) {
        return TRichTextLabelEditor::Execute(QApplication::activeWindow(), object, rtf);
    };
    TGPRichBaseLabel::ChooseColorHook = [](TGPRichBaseLabel&, TColor& color) {
        const QColor c = QColorDialog::getColor(ColorToQColor(color), QApplication::activeWindow());
        if (!c.isValid())
            return false;
        color = QColorToColor(c);
        return true;
    };
}

} // namespace orv
