/*
 * Builds a dialog's Ok, Cancel and Help buttons as children of the dialog, and a TWhatsThis
 * parented to the dialog that holds each button's "What's this?" text. It returns all four, and
 * the caller lays them out.
 */
#include "widgets/dialogbuttons.h"

#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QDialog>
#include <QPushButton>

namespace orv {

std::tuple<QPushButton*, QPushButton*, QPushButton*, TWhatsThis*>
MakeDialogButtons(QDialog* dialog, int helpContext, const QString& helpText,
                  std::function<void()> onOk)
{
    auto* ok = new QPushButton(QStringLiteral("Ok"), dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    auto* help = new QPushButton(QStringLiteral("Help"), dialog);
    auto* whatsThis = new TWhatsThis(dialog, helpContext);
    whatsThis->Add({
        {ok, QStringLiteral("Click to accept and return to the previous screen")},
        {cancel, QStringLiteral("Click to cancel and return to the previous screen")},
        {help, helpText},
    });
    // A given onOk replaces the accept connection, so the callback must accept the dialog itself
    // if Ok should close it. With no callback, Ok simply accepts.
    if (onOk)
        QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    else
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The lambda captures the context number by value, so Help always opens the page chosen when
    // the buttons were built.
    QObject::connect(help, &QPushButton::clicked, dialog, [helpContext] { ShowHelp(helpContext); });
    return {ok, cancel, help, whatsThis};
}

} // namespace orv
