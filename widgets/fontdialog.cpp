#include "widgets/fontdialog.h"

#include "widgets/colorbutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

bool AskFont(QWidget* parent, TFont& font, const QString& title, FontChoice choice)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    // The platform's font dialog embedded as a plain widget, without its own buttons.
    auto* fonts = new QFontDialog(FontDialogPreset(font), &dialog);
    QFontDialog::FontDialogOptions options = QFontDialog::NoButtons;
    if (choice == FontChoice::ScalableOnly)
        options |= QFontDialog::ScalableFonts;
    fonts->setOptions(options);
    // The options filter the list only when it is filled again.
    fonts->setCurrentFont(FontDialogPreset(font));
    fonts->setWindowFlags(Qt::Widget);
    layout->addWidget(fonts);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Color"), &dialog));
    auto* colour = new TColorButton(&dialog);
    colour->setObjectName(QStringLiteral("FontColor"));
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
    // A name the system substitutes ("Arial" shown as another family) stays unless the user
    // picks another family.
    const TFont chosen = FontFromDialog(fonts->currentFont(), colour->Color(), font);
    if (!(chosen == font))
        font.Assign(chosen);
    return true;
}

} // namespace orv
