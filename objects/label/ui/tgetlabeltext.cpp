#include "objects/label/ui/tgetlabeltext.h"

#include "objects/label/ui/dialogplacement.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/whatsthis.h"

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

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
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
    layout->addWidget(caption);
    layout->addWidget(m_text);
    layout->addStretch();
    layout->addLayout(bar);

    m_whatsThis->Add({
        {m_text, QStringLiteral("Enter the text you wish displayed here")},
        {m_ok, QStringLiteral("Click to accept and return to the previous screen")},
        {m_cancel, QStringLiteral("Click to cancel and return to the previous screen")},
        {m_help, QStringLiteral("Click to bring up Windows Help for the program")},
    });

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(kHelpContext); });

    m_text->setFocus();
    CenterOverParent(this);
}

bool TGetLabelText::Execute(QWidget* parent, QString& text)
{
    TGetLabelText dialog(parent);
    dialog.LabelText()->setText(text);
    dialog.LabelText()->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.LabelText()->text();
    return true;
}

} // namespace orv
