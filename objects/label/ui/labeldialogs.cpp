#include "objects/label/ui/labeldialogs.h"

#include "objects/label/tgplabel.h"
#include "objects/label/ui/tgetlabeltext.h"
#include "objects/label/ui/tgfont3deffects.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

namespace orv {

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

} // namespace

QFont FontForDialog(const TFont& font)
{
    QFont f(font.Name());
    f.setPointSize(std::max(1, font.Size()));
    f.setBold(font.Bold());
    f.setItalic(font.Italic());
    f.setUnderline(font.Underline());
    f.setStrikeOut(font.StrikeOut());
    return f;
}

void TakeDialogFont(TFont& font, const QFont& chosen)
{
    const TFontStyles style = StylesOf(chosen);
    font.SetName(chosen.family());
    if (chosen.pointSize() > 0)
        font.SetSize(chosen.pointSize());
    font.SetStyle(style);
}

void InstallLabelDialogs()
{
    TGPLabel::EditTextHook = [](TGPLabel&, QString& text) {
        return TGetLabelText::Execute(dialogParent(), text);
    };
    TGBaseLabel::Edit3DEffectsHook = [](TGBaseLabel& label) {
        return TGFont3DEffects::Execute(dialogParent(), label);
    };
    TGBaseLabel::ChooseFontHook = [](TGBaseLabel&, TFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, FontForDialog(font), dialogParent());
        if (ok)
            TakeDialogFont(font, chosen);
        return ok;
    };
    TGBaseLabel::ChooseColorHook = [](TGBaseLabel&, TColor& color) {
        const QColor c = QColorDialog::getColor(ColorToQColor(color), dialogParent());
        if (!c.isValid())
            return false;
        color = QColorToColor(c);
        return true;
    };
}

} // namespace orv
