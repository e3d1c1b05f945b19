#pragma once
// The "Text 3D Effects" dialog: edits a label's shadow and highlight copies and its text
// colour on a sample label that shows every change at once. Only "Ok" writes into the label.
#include <QDialog>
#include <QFrame>
#include <QPointer>

#include "objects/label/tgbaselabel.h"

class QComboBox;
class QPushButton;

namespace orv {

class TColorButton;
class TGPLabel;
class TWhatsThis;

// The bordered panel that shows the sample label.
class TLabelPreview : public QFrame
{
    Q_OBJECT
public:
    TLabelPreview(TGBaseLabel* label, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TGBaseLabel* m_label;
};

class TGFont3DEffects : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 40008;
    static constexpr int kPreviewWidth = 437;
    static constexpr int kPreviewHeight = 85;

    explicit TGFont3DEffects(QWidget* parent = nullptr);
    ~TGFont3DEffects() override;

    // The label being edited; the controls and the sample take its values.
    TGBaseLabel* TargetLabel() const { return m_target; }
    void SetTargetLabel(TGBaseLabel* label);
    TGPLabel* Sample() const { return m_sample; }
    TLabelPreview* Preview() const { return m_preview; }

    QComboBox* ShadowDirection() const { return m_shadowDirection; }
    TColorButton* ShadowColor() const { return m_shadowColor; }
    QComboBox* ShadowDepth() const { return m_shadowDepth; }
    QComboBox* HighlightDirection() const { return m_highlightDirection; }
    TColorButton* HighlightColor() const { return m_highlightColor; }
    QComboBox* HighlightDepth() const { return m_highlightDepth; }
    TColorButton* FontColor() const { return m_fontColor; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_help; }
    TWhatsThis* WhatsThis() const { return m_whatsThis; }

    // Writes the sample's font and 3D properties into the target label and closes with OK.
    void ApplyAndAccept();

    // Opens the dialog on a label; true when "Ok" wrote the new values into it.
    static bool Execute(QWidget* parent, TGBaseLabel& label);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Takes the target's values into the sample and the controls.
    void loadFromTarget();
    void sampleChanged();

    QPointer<TGBaseLabel> m_target;
    TGPLabel* m_sample;
    TLabelPreview* m_preview;
    QComboBox* m_shadowDirection;
    TColorButton* m_shadowColor;
    QComboBox* m_shadowDepth;
    QComboBox* m_highlightDirection;
    TColorButton* m_highlightColor;
    QComboBox* m_highlightDepth;
    TColorButton* m_fontColor;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TWhatsThis* m_whatsThis;
    bool m_loading = false;
};

} // namespace orv
