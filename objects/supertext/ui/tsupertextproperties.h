#pragma once
// The decorated text properties dialog ("SuperText Properties"): text, font, surface type with
// its option panel (font colour, texture or gradient), outline and shadow, all acting at once
// on a sample shown in a white preview. The caller copies the object into the sample first and
// the sample's settings back on OK.
#include "objects/supertext/tgsupertext.h"

#include <QDialog>
#include <QTimer>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace orv {

class TColorButton;
class TSuperTextPreview;
class TWhatsThis;

class TSuperTextProperties : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 40014;
    // Typing re-fits the sample at most this often.
    static constexpr int kFitIntervalMs = 200;

    explicit TSuperTextProperties(QWidget* parent = nullptr);

    // The preview object, at (0, 0) in the preview area.
    TGSuperText& SampleText() { return m_sample; }
    // Sets every control from the sample (also done each time the dialog becomes active).
    void SetControlsFromSample();

    bool CaptionChanged() const { return m_captionChanged; }
    QString LastTexturePath() const { return m_lastTexturePath; }
    void SetLastTexturePath(const QString& v) { m_lastTexturePath = v; }
    const TSuperTextBitmap& LastUsedImage() const { return m_lastUsedImage; }

    // The commands behind the buttons.
    void SelectFont();
    void FontSizeUp();
    void FontSizeDown();
    void LoadTexture();
    void SelectSymbol();
    // "Ok": refuses an empty text.
    void OkClicked();

    QLineEdit* TextBox() const { return m_text; }
    QComboBox* SurfaceTypeList() const { return m_surfaceType; }
    QComboBox* FillDirectionList() const { return m_fillDirection; }
    TColorButton* FromColorButton() const { return m_fromColor; }
    TColorButton* ToColorButton() const { return m_toColor; }
    TColorButton* FontColorButton() const { return m_fontColor; }
    QPushButton* LoadTextureButton() const { return m_loadTexture; }
    TColorButton* OutlineColorButton() const { return m_outlineColor; }
    QComboBox* OutlineStyleList() const { return m_outlineStyle; }
    QSpinBox* OutlineWidthBox() const { return m_outlineWidth; }
    TColorButton* ShadowColorButton() const { return m_shadowColor; }
    QComboBox* ShadowOrientationList() const { return m_shadowOrientation; }
    QSpinBox* ShadowDepthBox() const { return m_shadowDepth; }
    QWidget* GradientPanel() const { return m_gradientPanel; }
    QWidget* FontColorPanel() const { return m_fontColorPanel; }
    QWidget* TexturePanel() const { return m_texturePanel; }
    TSuperTextPreview* Preview() const { return m_preview; }
    TWhatsThis* WhatsThis() const { return m_whatsThis; }
    QTimer& FitTimer() { return m_fitTimer; }

    // Runs the dialog for an object: the sample is a copy of it; true on OK.
    static bool Execute(QWidget* parent, TGSuperText& sample, QString& lastTexturePath);

    // Replaceable for tests: the font dialog (true when confirmed), the texture browser (runs
    // it on a prepared browser; true on OK), the symbol picker (true on OK, with the chosen
    // character and font) and the message boxes.
    static std::function<bool(QWidget* parent, TFont& font)> AskFont;
    static std::function<bool(class TSuperTextBrushImageBrowser& browser)> RunTextureBrowser;
    static std::function<bool(QWidget* parent, QString& symbol, QString& fontName)> AskSymbol;
    static std::function<void(QWidget* parent, const QString& text)> ShowInformation;
    // The folders the texture browser opens in when no texture was chosen before, in order of
    // preference; the first that exists is taken (the program's "bmbrush" and "Textures"
    // folders, then the program folder).
    static std::function<QStringList()> TextureFolders;

protected:
    bool event(QEvent* event) override;

private:
    void surfaceTypeChosen(int index);
    void showPanels();
    void textEdited(const QString& text);
    void fitTick();
    // Re-fits the sample and shows it.
    void refit();
    void changed();

    TGSuperText m_sample;
    bool m_captionChanged = false;
    QString m_lastTexturePath;
    TSuperTextBitmap m_lastUsedImage;
    bool m_settingControls = false;
    QTimer m_fitTimer;

    QLineEdit* m_text;
    QComboBox* m_surfaceType;
    QWidget* m_gradientPanel;
    QComboBox* m_fillDirection;
    TColorButton* m_fromColor;
    TColorButton* m_toColor;
    QWidget* m_fontColorPanel;
    TColorButton* m_fontColor;
    QWidget* m_texturePanel;
    QPushButton* m_loadTexture;
    TColorButton* m_outlineColor;
    QComboBox* m_outlineStyle;
    QSpinBox* m_outlineWidth;
    TColorButton* m_shadowColor;
    QComboBox* m_shadowOrientation;
    QSpinBox* m_shadowDepth;
    QPushButton* m_selectFont;
    QToolButton* m_sizeUp;
    QToolButton* m_sizeDown;
    QPushButton* m_selectSymbol;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TSuperTextPreview* m_preview;
    TWhatsThis* m_whatsThis;
};

} // namespace orv
