#pragma once
// The "Text" dialog: edits a label's one line of text.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class TWhatsThis;

class TGetLabelText : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 40004;

    explicit TGetLabelText(QWidget* parent = nullptr);

    QLineEdit* LabelText() const { return m_text; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_help; }
    TWhatsThis* WhatsThis() const { return m_whatsThis; }

    // Shows the dialog on `text`; on OK `text` becomes what was typed (empty text too).
    static bool Execute(QWidget* parent, QString& text);

private:
    QLineEdit* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TWhatsThis* m_whatsThis;
};

} // namespace orv
