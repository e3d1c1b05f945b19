#pragma once
// The text label the text tool places and documents hold: the base label plus the "Text"
// command and the "Rotation" submenu.
#include "objects/label/tgbaselabel.h"

namespace orv {

class TGPLabel : public TGBaseLabel
{
    Q_OBJECT
public:
    explicit TGPLabel(QObject* owner = nullptr);

    QByteArray ClassName() const override { return QByteArrayLiteral("TGPLabel"); }

    // The font dialog, then the label grows to fit its text.
    void ChooseFont() override;
    // Opens the text dialog on the caption; on OK the label takes the text and grows to fit.
    virtual void EditText();
    // Run once after the text tool placed the label.
    virtual void EditAfterPlacing();

    void Loaded() override;
    // The "Rotation" submenu of the object menu (nullptr before Loaded).
    TPopupMenu* RotationMenu() const { return m_rotationMenu; }

    // Placing with the text tool: caption "Enter text...", the surface's font at 20 points,
    // opaque and bordered, then the text dialog.
    void PrepareToolObject(TGBasePanel& surface) override;
    void FinishToolObject() override;
    void EditNewObject() override;

    // The text dialog, installed by the user interface at start-up; true on OK.
    static std::function<bool(TGPLabel& label, QString& text)> EditTextHook;

private:
    TPopupMenu* m_rotationMenu = nullptr;
};

// Registers "TGPLabel" with the object stream and as the object of the text tool.
void RegisterLabelClasses();

} // namespace orv
