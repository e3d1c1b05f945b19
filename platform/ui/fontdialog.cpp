/*
 * Converts between TFont and QFont and runs a font dialog that embeds the platform's QFontDialog
 * with a TColorButton below it. AskFont presets both widgets from the caller's font. On OK it
 * builds the result with FontFromDialog and assigns it to the caller's font in one step; on Cancel
 * the font is untouched.
 */
#include "platform/ui/fontdialog.h"

#include "platform/ui/colorbutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

QFont FontDialogPreset(const TFont& font)
{
    QFont q(font.Name());
    // Font sizes below one point are raised to 1, so the preset always has a valid point size.
    q.setPointSize(std::max(1, font.Size()));
    q.setBold(font.Bold());
    q.setItalic(font.Italic());
    q.setUnderline(font.Underline());
    q.setStrikeOut(font.StrikeOut());
    return q;
}

TFont FontFromDialog(const QFont& chosen, TColor color, const TFont& before)
{
    const TFontStyles style = StylesOf(chosen);
    // A font the dialog reports without a point size, for example one sized in pixels, keeps the
    // previous size.
    const int size = chosen.pointSize() > 0 ? chosen.pointSize() : before.Size();
    return TFont(chosen.family(), size, style, color);
}

bool AskFont(QWidget* parent, TFont& font, const QString& title, FontChoice choice)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    // The platform's font dialog embedded as a plain widget, without its own buttons.
    auto* fonts = new QFontDialog(FontDialogPreset(font), &dialog);
    // NoButtons because the outer dialog supplies its own OK and Cancel.
    QFontDialog::FontDialogOptions options = QFontDialog::NoButtons;
    if (choice == FontChoice::ScalableOnly)
        options |= QFontDialog::ScalableFonts;
    fonts->setOptions(options);
    // The options filter the list only when it is filled again.
    fonts->setCurrentFont(FontDialogPreset(font));
    // A name the system substitutes ("Arial" shown as another family) is kept unless the user
    // picks another family.
    const QString shownFamily = fonts->currentFont().family();
    // Qt::Widget makes the font dialog a child inside the layout rather than a separate window.
    fonts->setWindowFlags(Qt::Widget);
    layout->addWidget(fonts);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Color"), &dialog));
    auto* colour = new TColorButton(&dialog);
    colour->SetColor(font.Color());
    colourRow->addWidget(colour);
    colourRow->addStretch();
    layout->addLayout(colourRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TFont chosen = FontFromDialog(fonts->currentFont(), colour->Color(), font);
    // If the family shown at the start is still selected, the original name is kept, while size,
    // style and colour come from the dialog.
    if (fonts->currentFont().family() == shownFamily)
        chosen = TFont(font.Name(), chosen.Size(), chosen.Style(), chosen.Color());
    font.Assign(chosen);
    return true;
}

} // namespace orv
