/*
 * Builds the user-title dialog (a prompt, a line edit, and Ok and Cancel buttons) and runs it over
 * a page. EditUserTitle fills the edit from the page's UserTitle, sizes and centres the form, and
 * runs it modally. Only after the dialog is accepted does it open a page change and store the new
 * text.
 */
#include "calendar/ui/usertitledialog.h"

#include "calendar/calpanel32.h"
#include "calendar/pagechange.h"
#include "widgets/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

TUserTitleForm::TUserTitleForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("User Defined Title"));
    setFont(TFont::MakeQFont(QStringLiteral("Arial"), 8, 0));

    auto* label = new QLabel(QStringLiteral("Enter calendar title (leave blank for default):"));
    m_titleText = new QLineEdit;
    m_titleText->setObjectName(QStringLiteral("TitleText"));
    label->setBuddy(m_titleText);
    m_ok = new QPushButton(QStringLiteral("Ok"));
    // As the default button, Ok is what Return in the line edit presses, so Return accepts the
    // dialog.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Escape rejects a QDialog, which is what Cancel does too.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_titleText);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

bool EditUserTitle(TCalendarPanel32& page, QWidget* parent)
{
    // If no parent is given, the main form becomes the dialog's parent.
    TUserTitleForm form(parent ? parent : MainForm());
    form.TitleText()->setText(page.UserTitle());
    // The form is sized to its contents first, so CenterForm centres it at its final size.
    form.adjustSize();
    CenterForm(&form);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The page change is opened before SetUserTitle runs; the title is stored only after it.
    PageChange change(page, QStringLiteral("User Defined Title"));
    change.settings();
    page.SetUserTitle(form.TitleText()->text());
    return true;
}

} // namespace orv
