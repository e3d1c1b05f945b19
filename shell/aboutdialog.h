#pragma once
// The About box: the program's picture, its version and a button that closes it.
#include <QDialog>
#include <QImage>

class QPushButton;

namespace orv {

// The program's picture: a calendar sheet with a ring binding, a title band and a month grid,
// drawn at the given edge length in pixels.
QImage ProgramPicture(int size);

class TSplashform : public QDialog
{
    Q_OBJECT
public:
    explicit TSplashform(QWidget* parent = nullptr);
    QPushButton* OkButton() const { return m_ok; }

private:
    QPushButton* m_ok;
};

// Shows the About box modally, placed with CenterForm.
void ShowAboutBox(QWidget* parent = nullptr);

} // namespace orv
