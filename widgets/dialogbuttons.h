#pragma once
// The Ok, Cancel and Help buttons of the page objects' dialogs and the dialog's "What's this?"
// helper, made the one way they all want them: children of the dialog, Ok the default button,
// Cancel rejects, Help opens the dialog's help page, and each button's "What's this?" text.
// The dialog lays them out.
#include <QString>
#include <functional>
#include <tuple>

class QDialog;
class QPushButton;

namespace orv {

class TWhatsThis;

// Ok, Cancel, Help and the dialog's TWhatsThis (for the dialog's other controls' texts and its
// pointer button). Ok accepts the dialog unless `onOk` is given; `helpText` is Help's
// "What's this?" text.
std::tuple<QPushButton*, QPushButton*, QPushButton*, TWhatsThis*> MakeDialogButtons(
    QDialog* dialog, int helpContext,
    const QString& helpText = QStringLiteral("Click to bring up Windows Help for the program"),
    std::function<void()> onOk = {});

} // namespace orv
