/*
 * Edits a SuperText object through a modal dialog. Execute copies the caller's object into
 * m_sample and runs the dialog. On OK, it copies the sample back together with the last texture
 * path. Each control writes straight into m_sample and repaints the preview, which draws m_sample.
 * SetControlsFromSample goes the other way. It runs on each window activation, after the font and
 * symbol dialogs, and when the dialog is set up. It sets m_settingControls so the spin boxes do
 * not write back. Caption edits only flag a refit, which the repeating timer carries out. Dialogs
 * and messages go through replaceable static hooks.
 */
#include "objects/supertext/ui/tsupertextproperties.h"

#include "objects/label/ui/dialogplacement.h"
#include "objects/label/ui/labeldialogs.h"
#include "objects/supertext/ui/supertextpreview.h"
#include "objects/supertext/ui/tsupertextbrushimagebrowser.h"
#include "objects/supertext/ui/tsupertextgetsymbol.h"
#include "widgets/colorbutton.h"
#include "widgets/dialogbuttons.h"
#include "widgets/fontdialog.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

// Default hook; false means the dialog was cancelled and SelectFont leaves the sample as it was.
std::function<bool(QWidget* parent, TFont& font)> TSuperTextProperties::AskFont =
    // Scalable fonts only: the letters are drawn as outlines, at any size and on paper.
    [](QWidget* parent, TFont& font) {
        return orv::AskFont(parent, font, QStringLiteral("Font"), FontChoice::ScalableOnly);
    };
// True only when the browser ends with OK; tests replace it to avoid a modal loop.
std::function<bool(TSuperTextBrushImageBrowser& browser)> TSuperTextProperties::RunTextureBrowser =
    [](TSuperTextBrushImageBrowser& browser) { return browser.exec() == QDialog::Accepted; };
std::function<bool(QWidget* parent, QString& symbol, QString& fontName)>
    TSuperTextProperties::AskSymbol = [](QWidget* parent, QString& symbol, QString& fontName) {
        return TSuperTextGetSymbol::Execute(parent, symbol, fontName);
    };
std::function<void(QWidget* parent, const QString& text)> TSuperTextProperties::ShowInformation =
    [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, QStringLiteral("Information"), text);
    };
// Left empty by default; LoadTexture then has no candidate folders and leaves the browser at its
// own start.
std::function<QStringList()> TSuperTextProperties::TextureFolders;

namespace {

// Size arrows move in steps of 5 within these limits, checked before the step. From 145, Up gives
// 150 and further clicks do nothing. From 15, Down gives 10 and Down then stops.
constexpr int kMinFontPoints = 10;
constexpr int kMaxFontPoints = 150;
constexpr int kFontStep = 5;

QComboBox* makeList(QWidget* parent, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

QSpinBox* makeSpin(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // Used for both outline width and shadow depth, each 0 to 10.
    box->setRange(0, 10);
    return box;
}

// An item index for a value the list may not hold (a damaged document): no item shown.
void selectIndex(QComboBox* box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

QLabel* caption(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

TSuperTextProperties::TSuperTextProperties(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("SuperText Properties"));

    // The preview paints m_sample through this pointer, so any change to m_sample shows after the
    // next update().
    m_preview = new TSuperTextPreview(&m_sample, this);
    m_preview->setObjectName(QStringLiteral("SamplePanel"));
    m_preview->setFixedSize(554, 190);
    m_sample.SetBounds(0, 0, 100, 100);
    m_sample.Loaded();

    m_text = new QLineEdit(this);
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& t) { textEdited(t); });

    m_surfaceType = makeList(this, {QStringLiteral("Normal"), QStringLiteral("Transparent"),
                                    QStringLiteral("Texture"), QStringLiteral("Gradient Fill")});
    // activated is used instead of currentIndexChanged so the setCurrentIndex calls in
    // SetControlsFromSample do not re-enter these handlers.
    connect(m_surfaceType, &QComboBox::activated, this, [this](int i) { surfaceTypeChosen(i); });

    // The three option panels share one place; only the one of the surface type shows.
    m_gradientPanel = new QWidget(this);
    m_fillDirection = makeList(m_gradientPanel, {QStringLiteral("Up"), QStringLiteral("Down"),
                                                 QStringLiteral("Left"), QStringLiteral("Right")});
    m_fromColor = new TColorButton(m_gradientPanel);
    m_toColor = new TColorButton(m_gradientPanel);
    auto* gradient = new QGridLayout(m_gradientPanel);
    gradient->setContentsMargins(0, 0, 0, 0);
    gradient->addWidget(caption(QStringLiteral("Fill Direction"), m_gradientPanel), 0, 0);
    gradient->addWidget(m_fillDirection, 0, 1);
    gradient->addWidget(caption(QStringLiteral("From Color"), m_gradientPanel), 1, 0);
    gradient->addWidget(m_fromColor, 1, 1);
    gradient->addWidget(caption(QStringLiteral("To Color"), m_gradientPanel), 2, 0);
    gradient->addWidget(m_toColor, 2, 1);

    m_fontColorPanel = new QWidget(this);
    m_fontColor = new TColorButton(m_fontColorPanel);
    auto* fontColor = new QGridLayout(m_fontColorPanel);
    fontColor->setContentsMargins(0, 0, 0, 0);
    fontColor->addWidget(caption(QStringLiteral("Font Color"), m_fontColorPanel), 0, 0);
    fontColor->addWidget(m_fontColor, 0, 1);
    fontColor->setRowStretch(1, 1);

    m_texturePanel = new QWidget(this);
    m_loadTexture = new QPushButton(QStringLiteral("Load Texture"), m_texturePanel);
    auto* texture = new QVBoxLayout(m_texturePanel);
    texture->setContentsMargins(0, 0, 0, 0);
    texture->addWidget(m_loadTexture);
    texture->addStretch();
    connect(m_loadTexture, &QPushButton::clicked, this, [this] { LoadTexture(); });

    m_outlineColor = new TColorButton(this);
    m_outlineStyle = makeList(this, {QStringLiteral("Solid Line"), QStringLiteral("Dash Line"),
                                     QStringLiteral("Dotted Line"), QStringLiteral("DashDot Line"),
                                     QStringLiteral("DashDotDot Line"), QStringLiteral("Clear")});
    m_outlineWidth = makeSpin(this);
    m_shadowColor = new TColorButton(this);
    m_shadowOrientation = makeList(this, {QStringLiteral("None"), QStringLiteral("Right"),
                                          QStringLiteral("Left"), QStringLiteral("Down and Right"),
                                          QStringLiteral("Down and Left"), QStringLiteral("Down")});
    m_shadowDepth = makeSpin(this);

    // Every control acts on the sample at once.
    auto onColor = [this](TColorButton* button, std::function<void(TColor)> set) {
        connect(button, &TColorButton::colorChosen, this, [this, set](TColor c) {
            set(c);
            changed();
        });
    };
    onColor(m_fromColor, [this](TColor c) { m_sample.SetGradientFromColor(c); });
    onColor(m_toColor, [this](TColor c) { m_sample.SetGradientToColor(c); });
    onColor(m_fontColor, [this](TColor c) { m_sample.Font().SetColor(c); });
    onColor(m_outlineColor, [this](TColor c) { m_sample.SetOutlineColor(c); });
    onColor(m_shadowColor, [this](TColor c) { m_sample.SetShadowcolor(c); });
    connect(m_fillDirection, &QComboBox::activated, this, [this](int i) {
        // The list index is cast straight to the enum, so each list's item order must match its
        // enum's value order.
        m_sample.SetFillDirection(TFillDirection(i));
        changed();
    });
    connect(m_outlineStyle, &QComboBox::activated, this, [this](int i) {
        m_sample.SetOutlineStyle(TPenStyle(i));
        changed();
    });
    connect(m_shadowOrientation, &QComboBox::activated, this, [this](int i) {
        m_sample.SetShadowOrientation(TShadowOrientation(i));
        changed();
    });
    // valueChanged also fires on setValue from SetControlsFromSample, hence the guard against
    // writing the shown value back.
    connect(m_outlineWidth, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_settingControls)
            return;
        m_sample.SetOutlineWidth(v);
        changed();
    });
    connect(m_shadowDepth, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_settingControls)
            return;
        m_sample.SetShadowDepth(v);
        changed();
    });

    m_selectFont = new QPushButton(QStringLiteral("Select Font"), this);
    connect(m_selectFont, &QPushButton::clicked, this, [this] { SelectFont(); });
    m_sizeUp = new QToolButton(this);
    m_sizeUp->setArrowType(Qt::UpArrow);
    m_sizeDown = new QToolButton(this);
    m_sizeDown->setArrowType(Qt::DownArrow);
    connect(m_sizeUp, &QToolButton::clicked, this, [this] { FontSizeUp(); });
    connect(m_sizeDown, &QToolButton::clicked, this, [this] { FontSizeDown(); });
    m_selectSymbol = new QPushButton(QStringLiteral("Select Symbol"), this);
    connect(m_selectSymbol, &QPushButton::clicked, this, [this] { SelectSymbol(); });

    // OK is routed to OkClicked rather than accept, so an empty text can be refused.
    std::tie(m_ok, m_cancel, m_help, m_whatsThis) = MakeDialogButtons(
        this, kHelpContext, QStringLiteral("Click to bring up Windows Help for the program"),
        [this] { OkClicked(); });

    // Layout: the preview on top, then text and surface, the option panel, outline, shadow,
    // and the buttons on the right.
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(caption(QStringLiteral("Text"), this));
    textRow->addWidget(m_text, 1);
    textRow->addWidget(m_selectFont);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(m_sizeUp);
    spin->addWidget(m_sizeDown);
    textRow->addLayout(spin);
    textRow->addWidget(m_selectSymbol);

    auto* surface = new QGridLayout;
    surface->addWidget(caption(QStringLiteral("Surface Type"), this), 0, 0);
    surface->addWidget(m_surfaceType, 0, 1);
    // All three panels occupy the same grid cell; showPanels makes at most one visible.
    surface->addWidget(m_gradientPanel, 1, 0, 1, 2);
    surface->addWidget(m_fontColorPanel, 1, 0, 1, 2);
    surface->addWidget(m_texturePanel, 1, 0, 1, 2);
    surface->setRowStretch(2, 1);

    auto* outline = new QGridLayout;
    outline->addWidget(caption(QStringLiteral("Outline Color"), this), 0, 0);
    outline->addWidget(m_outlineColor, 0, 1);
    outline->addWidget(caption(QStringLiteral("OutLine Style"), this), 1, 0);
    outline->addWidget(m_outlineStyle, 1, 1);
    outline->addWidget(caption(QStringLiteral("Outline Width"), this), 2, 0);
    outline->addWidget(m_outlineWidth, 2, 1);
    outline->setRowStretch(3, 1);

    auto* shadow = new QGridLayout;
    shadow->addWidget(caption(QStringLiteral("Shadow Color"), this), 0, 0);
    shadow->addWidget(m_shadowColor, 0, 1);
    shadow->addWidget(caption(QStringLiteral("Shadow Orientation"), this), 1, 0);
    shadow->addWidget(m_shadowOrientation, 1, 1);
    shadow->addWidget(caption(QStringLiteral("Shadow Depth"), this), 2, 0);
    shadow->addWidget(m_shadowDepth, 2, 1);
    shadow->setRowStretch(3, 1);

    auto* settings = new QHBoxLayout;
    settings->addLayout(surface, 1);
    settings->addLayout(outline, 1);
    settings->addLayout(shadow, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(m_preview);
    left->addLayout(textRow);
    left->addLayout(settings);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_whatsThis->PointerButton(), 0, Qt::AlignRight);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(buttons);

    m_whatsThis->Add({
        {m_text, QStringLiteral("Enter the text here")},
        {m_surfaceType, QStringLiteral("Select the surface type")},
        {m_fillDirection,
         QStringLiteral("Set the direction of the gradient fill from one of these options")},
        {m_fromColor, QStringLiteral("Click here to set the 'From' gradient color")},
        {m_toColor, QStringLiteral("Click here to set the 'To' gradient color")},
        {m_fontColor, QStringLiteral("Click here to set the font color")},
        {m_loadTexture,
         QStringLiteral("Click here to browse/load a new image for the texture surface")},
        {m_outlineColor, QStringLiteral("Click here to set the outline color")},
        {m_outlineStyle, QStringLiteral("Select the style of outline. \n\nNOTE: If the width of "
                                        "the outline is more than 1, the style will always be "
                                        "solid.")},
        {m_outlineWidth, QStringLiteral("Select the width of the outline")},
        {m_shadowColor, QStringLiteral("Click here to set the shadow color")},
        {m_shadowOrientation, QStringLiteral("Set the shadow orientation")},
        {m_shadowDepth, QStringLiteral("Set the depth (in pixels) of the shadow")},
        {m_selectFont, QStringLiteral("Click here to change the font")},
        {m_sizeUp, QStringLiteral("Click the up or down arrow to increase or decrease the font "
                                  "size by 5 points")},
        {m_sizeDown, QStringLiteral("Click the up or down arrow to increase or decrease the font "
                                    "size by 5 points")},
        {m_selectSymbol, QStringLiteral("Click here to select a symbol from one of the Windows "
                                        "symbol fonts (Wingdings, etc)")},
    });

    // The sample is re-fitted to a changed text at most five times a second.
    m_fitTimer.setInterval(kFitIntervalMs);
    connect(&m_fitTimer, &QTimer::timeout, this, [this] { fitTick(); });
    m_fitTimer.start();

    // This first sync shows an empty sample; Execute syncs again after copying the caller's object
    // in.
    SetControlsFromSample();
    CenterOverParent(this);
}

bool TSuperTextProperties::event(QEvent* event)
{
    // Each activation, also after one of the further dialogs closes, shows the sample's state.
    if (event->type() == QEvent::WindowActivate)
        SetControlsFromSample();
    return QDialog::event(event);
}

void TSuperTextProperties::SetControlsFromSample()
{
    m_settingControls = true;
    selectIndex(m_surfaceType, m_sample.SurfaceType());
    selectIndex(m_fillDirection, m_sample.FillDirection());
    m_fromColor->SetColor(m_sample.GradientFromColor());
    m_toColor->SetColor(m_sample.GradientToColor());
    m_fontColor->SetColor(m_sample.Font().Color());
    m_outlineColor->SetColor(m_sample.OutlineColor());
    // psInsideFrame has no item of its own in the style list and is shown as the psSolid item.
    selectIndex(m_outlineStyle, m_sample.OutlineStyle() == psInsideFrame
                                    ? int(psSolid)
                                    : int(m_sample.OutlineStyle()));
    m_outlineWidth->setValue(m_sample.OutlineWidth());
    m_shadowColor->SetColor(m_sample.Shadowcolor());
    selectIndex(m_shadowOrientation, m_sample.ShadowOrientation());
    m_shadowDepth->setValue(m_sample.ShadowDepth());
    showPanels();
    // A zero-width image means none is loaded, and the remembered image is kept. This lets
    // switching away from Texture and back restore the last one.
    if (m_sample.Image().Width() > 0)
        m_lastUsedImage = m_sample.Image();
    // Setting only a changed caption avoids resetting the edit's cursor while the user types,
    // since setText moves it.
    if (m_text->text() != m_sample.Caption())
        m_text->setText(m_sample.Caption());
    // The edit uses the sample's font family, so symbol characters look as they will be drawn.
    QFont f = m_text->font();
    f.setFamily(m_sample.Font().Name());
    m_text->setFont(f);
    m_settingControls = false;
}

void TSuperTextProperties::showPanels()
{
    const TSurfaceType t = m_sample.SurfaceType();
    // Transparent matches none of the three cases, so no option panel shows for it.
    m_fontColorPanel->setVisible(t == stNormal);
    m_texturePanel->setVisible(t == stBrushImage);
    m_gradientPanel->setVisible(t == stGradientFill);
}

void TSuperTextProperties::changed()
{
    m_preview->update();
}

// Used for changes that alter the text's size (font, size, caption, surface); color and style
// changes only repaint through changed().
void TSuperTextProperties::refit()
{
    m_sample.FitToText();
    m_preview->update();
}

void TSuperTextProperties::surfaceTypeChosen(int index)
{
    // -1 comes from a box with no current item and is ignored.
    if (index < 0)
        return;
    m_sample.SetSurfaceType(TSurfaceType(index));
    // A texture chosen before in this dialog comes back without the browser.
    if (m_sample.SurfaceType() == stBrushImage)
        m_sample.SetImage(m_lastUsedImage);
    refit();
    showPanels();
}

void TSuperTextProperties::textEdited(const QString& text)
{
    m_sample.SetCaption(text);
    // Typing only repaints; the costlier FitToText waits for the next fitTick, so several
    // keystrokes share one refit.
    m_captionChanged = true;
    m_preview->update();
}

void TSuperTextProperties::fitTick()
{
    // Stopping and restarting makes the next tick come a full interval after this one's refit.
    m_fitTimer.stop();
    if (m_captionChanged) {
        refit();
        m_captionChanged = false;
    }
    m_fitTimer.start();
}

void TSuperTextProperties::SelectFont()
{
    TFont font = m_sample.Font();
    // The dialog edits a copy, so a cancelled font dialog leaves the sample's font untouched.
    font.OnChange = nullptr;
    if (!AskFont || !AskFont(this, font))
        return;
    m_sample.ApplyFont(font);
    refit();
    // Resync so the font color button and the edit's font family show the new font.
    SetControlsFromSample();
}

void TSuperTextProperties::FontSizeUp()
{
    const int size = m_sample.Font().Size();
    if (size >= kMaxFontPoints)
        return;
    m_sample.Font().SetSize(size + kFontStep);
    refit();
}

void TSuperTextProperties::FontSizeDown()
{
    const int size = m_sample.Font().Size();
    if (size <= kMinFontPoints)
        return;
    m_sample.Font().SetSize(size - kFontStep);
    refit();
}

void TSuperTextProperties::LoadTexture()
{
    TSuperTextBrushImageBrowser browser(this);
    // Start in the last texture file's folder if that file still exists. Otherwise use the first
    // existing entry of TextureFolders.
    if (!m_lastTexturePath.isEmpty() && QFileInfo(m_lastTexturePath).isFile()) {
        browser.SelectPath(m_lastTexturePath);
    } else {
        const QStringList candidates = TextureFolders ? TextureFolders() : QStringList();
        for (const QString& folder : candidates)
            if (!folder.isEmpty() && QDir(folder).exists()) {
                browser.SetFolder(folder);
                break;
            }
    }
    // The browser previews textures on a copy of the current sample, so the user sees them on
    // their own text.
    browser.SuperTextExample().CopyFrom(m_sample);
    if (RunTextureBrowser && RunTextureBrowser(browser)) {
        // Only an accepted browser changes the image. The path is kept for the next open and
        // returned to Execute's caller.
        m_sample.SetImage(browser.SuperTextExample().Image());
        m_lastUsedImage = browser.SuperTextExample().Image();
        m_lastTexturePath = browser.SelectedPath();
    }
    // Runs also after Cancel.
    refit();
}

void TSuperTextProperties::SelectSymbol()
{
    QString symbol;
    QString fontName;
    const bool ok = AskSymbol && AskSymbol(this, symbol, fontName);
    QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    // setText does not emit textEdited, so textEdited is called to set the caption and flag the
    // refit.
    m_text->setText(symbol);
    textEdited(symbol);
    // The symbol is drawn in the font it was picked from; an empty name keeps the sample's font.
    if (!fontName.isEmpty())
        m_sample.Font().SetName(fontName);
    refit();
    SetControlsFromSample();
}

void TSuperTextProperties::OkClicked()
{
    // An empty caption keeps the dialog open with focus in the text field.
    if (m_text->text().isEmpty()) {
        if (ShowInformation)
            ShowInformation(this, QStringLiteral("Please enter some text"));
        m_text->setFocus();
        return;
    }
    accept();
}

bool TSuperTextProperties::Execute(QWidget* parent, TGSuperText& sample, QString& lastTexturePath)
{
    TSuperTextProperties dialog(parent);
    // The caller's object is copied in before the controls are synced and the dialog runs.
    dialog.m_sample.CopyFrom(sample);
    dialog.m_lastTexturePath = lastTexturePath;
    dialog.SetControlsFromSample();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only on OK are the sample and path written back; Cancel leaves both of the caller's values
    // unchanged.
    sample.CopyFrom(dialog.m_sample);
    lastTexturePath = dialog.m_lastTexturePath;
    return true;
}

} // namespace orv
