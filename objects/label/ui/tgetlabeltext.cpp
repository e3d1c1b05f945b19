/*
 * Builds the fixed-size "Text" dialog with its caption, line edit and an OK, Cancel, Help and
 * What's This button bar, and runs it modally through Execute. Execute preloads and selects the
 * current text so typing replaces it. It copies the edit's contents back only when the dialog is
 * accepted.
 */
#include "objects/label/ui/tgetlabeltext.h"

#include "objects/label/ui/dialogplacement.h"
#include "widgets/dialogbuttons.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

TGetLabelText::TGetLabelText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Text"));
    setFixedSize(356, 133);

    auto* caption = new QLabel(QStringLiteral("Enter Text"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("LabelText"));
    caption->setBuddy(m_text);

    std::tie(m_ok, m_cancel, m_help, m_whatsThis) = MakeDialogButtons(this, kHelpContext);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(m_ok);
    bar->addWidget(m_cancel);
    bar->addWidget(m_help);
    bar->addWidget(m_whatsThis->PointerButton());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_text);
    layout->addStretch();
    layout->addLayout(bar);

    m_whatsThis->Add({
        {m_text, QStringLiteral("Enter the text you wish displayed here")},
    });

    m_text->setFocus();
    // Comes after setFixedSize, because centring uses the dialog's own width and height.
    CenterOverParent(this);
}

bool TGetLabelText::Execute(QWidget* parent, QString& text)
{
    TGetLabelText dialog(parent);
    dialog.LabelText()->setText(text);
    // Selecting everything lets the first keystroke replace the old caption.
    dialog.LabelText()->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // An empty edit is returned as well.
    text = dialog.LabelText()->text();
    return true;
}

} // namespace orv
