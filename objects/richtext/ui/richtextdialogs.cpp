/*
 * Fills the rich text object's two hooks with lambdas that open the rich text editor or the colour
 * dialog over whichever window is active when the command runs.
 */
#include "objects/richtext/ui/richtextdialogs.h"

#include "objects/richtext/tgprichbaselabel.h"
#include "objects/richtext/ui/trichtextlabeleditor.h"
#include "widgets/colorbutton.h"

#include <QApplication>

namespace orv {

void InstallRichTextDialogs()
{
    TGPRichBaseLabel::EditRichTextHook = [](TGPRichBaseLabel& object, QByteArray& rtf) {
        return TRichTextLabelEditor::Execute(QApplication::activeWindow(), object, rtf);
    };
    TGPRichBaseLabel::ChooseColorHook = [](TGPRichBaseLabel&, TColor& color) {
        return AskColor(QApplication::activeWindow(), color);
    };
}

} // namespace orv
