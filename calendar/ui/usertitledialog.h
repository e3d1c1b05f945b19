#pragma once
// "User Defined Title": edits the title the page shows instead of its default one.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orv {

class TCalendarPanel32;

class TUserTitleForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUserTitleForm(QWidget* parent = nullptr);

    QLineEdit* TitleText() const { return m_titleText; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QLineEdit* m_titleText;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// Runs the dialog for the page: on OK the page's UserTitle becomes the text (an empty one
// gives the default title) and the result is true, also when the text is unchanged, so the
// caller marks the document modified. Cancel changes nothing.
bool EditUserTitle(TCalendarPanel32& page, QWidget* parent = nullptr);

} // namespace orv
