/*
 * Implements the text-tool label: caption editing through an installable dialog hook, a one-time
 * extension of the object menu with the "Text" command and the "Rotation" submenu, the defaults
 * used when the text tool places a label, and registration of its factory. After a new caption or
 * font, the label resizes itself with FitToText.
 */
#include "objects/label/tgplabel.h"

#include "surface/registry.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"

namespace orv {

std::function<bool(TGPLabel& label, QString& text)> TGPLabel::EditTextHook;

TGPLabel::TGPLabel(QObject* owner) : TGBaseLabel(owner) {}

void TGPLabel::ChooseFont()
{
    TGBaseLabel::ChooseFont();
    FitToText();
}

void TGPLabel::EditText()
{
    if (!EditTextHook)
        return;
    // The hook edits a copy, so a missing hook or a cancelled dialog leaves the caption unchanged.
    QString text = Caption();
    if (!EditTextHook(*this, text))
        return;
    SetCaption(text);
    FitToText();
    Invalidate();
}

void TGPLabel::EditAfterPlacing()
{
    EditText();
}

void TGPLabel::Loaded()
{
    // Records whether the menu existed before the base Loaded. Items are appended only when that
    // call created the menu, so a repeated Loaded adds no duplicates.
    const bool built = ObjectMenu() != nullptr;
    TGBaseLabel::Loaded();
    TPopupMenu* menu = ObjectMenu();
    if (built || !menu)
        return;
    menu->AddSeparator();
    menu->Add(QStringLiteral("Text"), [this] { EditText(); });
    menu->AddSeparator();
    m_rotationMenu = AddSubMenu(menu, QStringLiteral("Rotation"));
    TPopupMenu* rotation = m_rotationMenu;
    rotation->Add(QStringLiteral("No Rotation"), [this] { SetAngle(0); });
    rotation->Add(QStringLiteral("90 Degrees"), [this] { SetAngle(90); });
    rotation->Add(QStringLiteral("180 Degrees"), [this] { SetAngle(180); });
    rotation->Add(QStringLiteral("270 Degrees"), [this] { SetAngle(270); });
}

void TGPLabel::PrepareToolObject(TGBasePanel& surface)
{
    SetCaption(QStringLiteral("Enter text..."));
    TFont font = surface.Font();
    // The copy still carries the surface font's change callback. Clearing it keeps SetSize on the
    // copy from calling it.
    font.OnChange = nullptr;
    font.SetSize(20);
    Font().Assign(font);
    TGBaseLabel::PrepareToolObject(surface);
}

void TGPLabel::FinishToolObject()
{
    SetTransparent(false);
    SetBorderStyle(bsSingle);
}

void TGPLabel::EditNewObject()
{
    EditAfterPlacing();
}

void RegisterLabelClasses()
{
    // One factory serves both loading by class name and the text tool.
    const ObjectFactory factory = [](QObject* owner) -> TGGraphicControl* {
        return new TGPLabel(owner);
    };
    RegisterObjectClass(QByteArrayLiteral("TGPLabel"), factory);
    RegisterToolFactory(psLabel, factory);
}

} // namespace orv
