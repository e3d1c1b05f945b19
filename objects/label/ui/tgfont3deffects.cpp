/*
 * Edits a label's shadow, highlight and font colour on a private sample label that is shown in a
 * white preview frame, so the real label stays untouched until the user confirms. loadFromTarget
 * copies the target's values into the sample and the controls. While it sets the lists, m_loading
 * keeps their change handlers quiet. Every later change to a control goes through a setter on the
 * sample and then repaints the preview. Ok runs ApplyAndAccept, which copies the sample back into
 * the target, while Cancel only closes. The target is held by QPointer, so if it is destroyed,
 * loading and applying become no-ops.
 */
#include "objects/label/ui/tgfont3deffects.h"

#include "objects/label/tgplabel.h"
#include "objects/label/ui/dialogplacement.h"
#include "widgets/colorbutton.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

// Keeps a pointer to the label it shows but does not own it; the dialog's sample must outlive the
// frame.
TLabelPreview::TLabelPreview(TGBaseLabel* label, QWidget* parent) : QFrame(parent), m_label(label)
{
    // An opaque white fill shows behind the sample, which the dialog makes transparent, so its
    // text is seen against white.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TLabelPreview::paintEvent(QPaintEvent* event)
{
    // The frame draws its border and fill first, so the label's drawing lands on top of them.
    QFrame::paintEvent(event);
    QPainter painter(this);
    m_label->Paint(painter);
}

namespace {

QComboBox* makeList(QWidget* parent, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

// Items "0" to "10", 11 in all, so an item's index equals the depth it names and a depth can be
// selected by index directly.
QStringList depthItems()
{
    QStringList items;
    for (int i = 0; i <= 10; ++i)
        items << QString::number(i);
    return items;
}

// A depth outside the list shows no item; the sample keeps the value until one is chosen.
void selectIndex(QComboBox* box, int index)
{
    // An index of -1 clears the selection; the change handlers ignore -1, so the sample is not
    // touched.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

TGFont3DEffects::TGFont3DEffects(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Text 3D Effects"));
    setFixedSize(467, 338);

    // The sample is a child of the dialog and dies with it; only its values ever reach the target
    // label.
    m_sample = new TGPLabel(this);
    m_sample->SetCaption(QStringLiteral("Text"));
    m_sample->SetTransparent(true);
    m_sample->SetBackColor(clWhite);
    m_preview = new TLabelPreview(m_sample, this);
    // Same size as the bounds loadFromTarget gives the sample, so the sample fills the frame.
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);

    // An item's position is cast straight to TShadowDirection by the handler below, so the list
    // must follow the enum's order; the highlight list works the same way.
    m_shadowDirection = makeList(this, {QStringLiteral("None"), QStringLiteral("Right"),
                                        QStringLiteral("Left"), QStringLiteral("Lower Right"),
                                        QStringLiteral("Lower Left"), QStringLiteral("Down")});
    m_shadowColor = new TColorButton(this);
    m_shadowDepth = makeList(this, depthItems());
    // 18 is more than the 11 depths, so the whole list opens without a scroll bar.
    m_shadowDepth->setMaxVisibleItems(18);
    m_highlightDirection = makeList(this, {QStringLiteral("None"), QStringLiteral("Right"),
                                           QStringLiteral("Left"), QStringLiteral("Upper Right"),
                                           QStringLiteral("Upper Left"), QStringLiteral("Up")});
    m_highlightColor = new TColorButton(this);
    m_highlightDepth = makeList(this, depthItems());
    m_highlightDepth->setMaxVisibleItems(18);
    m_fontColor = new TColorButton(this);

    auto* grid = new QGridLayout;
    // Each entry takes two grid columns, the caption and then the control: column 1 puts its
    // caption in grid column 2 and its control in grid column 3.
    auto addRow = [&](int row, int column, const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    addRow(0, 0, QStringLiteral("Shadow Direction"), m_shadowDirection);
    addRow(1, 0, QStringLiteral("Shadow Color"), m_shadowColor);
    addRow(2, 0, QStringLiteral("Shadow Depth"), m_shadowDepth);
    addRow(0, 1, QStringLiteral("Highlight Direction"), m_highlightDirection);
    addRow(1, 1, QStringLiteral("Highlight Color"), m_highlightColor);
    addRow(2, 1, QStringLiteral("Highlight Depth"), m_highlightDepth);
    addRow(3, 0, QStringLiteral("Font Color"), m_fontColor);

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    // The default button, so Enter runs ApplyAndAccept.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_whatsThis = new TWhatsThis(this, kHelpContext);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(m_ok);
    bar->addWidget(m_cancel);
    bar->addWidget(m_help);
    bar->addWidget(m_whatsThis->PointerButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(bar);

    m_whatsThis->Add({
        {m_shadowDirection, QStringLiteral("Set the direction of the shadow text")},
        {m_shadowColor, QStringLiteral("Set the shadow text color")},
        {m_shadowDepth, QStringLiteral("Set the depth of the shadow text")},
        {m_highlightDirection, QStringLiteral("Set the direction of the highlight text")},
        {m_highlightColor, QStringLiteral("Set the highlight text color")},
        {m_highlightDepth, QStringLiteral("Set the depth of the highlight text")},
        {m_fontColor, QStringLiteral("Set the color of the main text")},
        {m_ok, QStringLiteral("Click here to accept and return to the previous screen")},
        {m_cancel, QStringLiteral("Click here to cancel and return to the previous screen")},
        {m_help, QStringLiteral("Click to bring up Windows Help for the program")},
    });

    // Every change goes to the sample at once through its setters.
    auto onIndex = [this](QComboBox* box, auto apply) {
        // Skips the signals caused by loadFromTarget while m_loading is set, and skips the -1 that
        // selectIndex gives for an out-of-range value, so that -1 is never cast to a direction.
        connect(box, &QComboBox::currentIndexChanged, this, [this, apply](int i) {
            if (m_loading || i < 0)
                return;
            apply(i);
            sampleChanged();
        });
    };
    onIndex(m_shadowDirection,
            [this](int i) { m_sample->SetDirectionShadow(TShadowDirection(i)); });
    onIndex(m_shadowDepth, [this](int i) { m_sample->SetDepthShadow(i); });
    onIndex(m_highlightDirection,
            [this](int i) { m_sample->SetDirectionHighlight(THighlightDirection(i)); });
    onIndex(m_highlightDepth, [this](int i) { m_sample->SetDepthHighlight(i); });
    // The colour buttons have no m_loading guard; each chosen colour goes straight into the sample
    // and repaints it.
    connect(m_shadowColor, &TColorButton::colorChosen, this, [this](TColor c) {
        m_sample->SetcolorShadow(c);
        sampleChanged();
    });
    connect(m_highlightColor, &TColorButton::colorChosen, this, [this](TColor c) {
        m_sample->SetcolorHighlight(c);
        sampleChanged();
    });
    connect(m_fontColor, &TColorButton::colorChosen, this, [this](TColor c) {
        // The font colour is stored in the sample's font object, so the Font().Assign in
        // ApplyAndAccept carries it back.
        m_sample->Font().SetColor(c);
        sampleChanged();
    });

    connect(m_ok, &QPushButton::clicked, this, &TGFont3DEffects::ApplyAndAccept);
    // Cancel writes nothing, because every edit exists only on the sample.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(kHelpContext); });

    CenterOverParent(this);
}

TGFont3DEffects::~TGFont3DEffects() = default;

void TGFont3DEffects::SetTargetLabel(TGBaseLabel* label)
{
    // Loads at once, and showEvent loads again, so any change made to the label between these two
    // points is picked up.
    m_target = label;
    loadFromTarget();
}

void TGFont3DEffects::showEvent(QShowEvent* event)
{
    // Reloads before the base class shows the dialog, so the first paint shows the target's
    // current values.
    loadFromTarget();
    QDialog::showEvent(event);
}

void TGFont3DEffects::loadFromTarget()
{
    // A null or destroyed target leaves the sample and the controls as they were.
    if (!m_target)
        return;
    const TGBaseLabel& t = *m_target;
    // The sample takes the target's values directly; the controls are set afterwards under
    // m_loading, so their handlers add nothing.
    m_sample->Font().Assign(t.Font());
    m_sample->SetDepthHighlight(t.DepthHighlight());
    m_sample->SetDepthShadow(t.DepthShadow());
    m_sample->SetDirectionHighlight(t.DirectionHighlight());
    m_sample->SetDirectionShadow(t.DirectionShadow());
    m_sample->SetcolorHighlight(t.colorHighlight());
    m_sample->SetcolorShadow(t.colorShadow());
    // Puts the sample at the preview's origin with the preview's size.
    m_sample->SetBounds(0, 0, kPreviewWidth, kPreviewHeight);

    m_loading = true;
    m_highlightColor->SetColor(t.colorHighlight());
    m_shadowColor->SetColor(t.colorShadow());
    m_fontColor->SetColor(t.Font().Color());
    // Enum values and depths are used as indexes: a shadow depth of 3 selects the item "3", while
    // a depth of 12 selects nothing and the sample keeps 12.
    selectIndex(m_shadowDirection, t.DirectionShadow());
    selectIndex(m_highlightDirection, t.DirectionHighlight());
    selectIndex(m_shadowDepth, t.DepthShadow());
    selectIndex(m_highlightDepth, t.DepthHighlight());
    m_loading = false;
    // One repaint after all the values have been set.
    sampleChanged();
}

void TGFont3DEffects::sampleChanged()
{
    m_preview->update();
}

void TGFont3DEffects::ApplyAndAccept()
{
    // With no target, nothing is written but the dialog still closes as accepted.
    if (m_target) {
        TGBaseLabel& t = *m_target;
        t.Font().Assign(m_sample->Font());
        t.SetDepthHighlight(m_sample->DepthHighlight());
        t.SetDepthShadow(m_sample->DepthShadow());
        t.SetDirectionHighlight(m_sample->DirectionHighlight());
        t.SetDirectionShadow(m_sample->DirectionShadow());
        t.SetcolorHighlight(m_sample->colorHighlight());
        t.SetcolorShadow(m_sample->colorShadow());
    }
    accept();
}

bool TGFont3DEffects::Execute(QWidget* parent, TGBaseLabel& label)
{
    // A modal dialog on the stack; the sample and controls are destroyed when it returns.
    TGFont3DEffects dialog(parent);
    dialog.SetTargetLabel(&label);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orv
