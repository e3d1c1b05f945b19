#pragma once
// What the recurring date dialogs need from the program around them: the information box,
// the beep and the placing of a dialog over the main window. The shell passes its own; a
// service left empty falls back to a plain equivalent.
#include <QString>
#include <functional>

class QWidget;

namespace orv {

struct RecurringDialogServices
{
    std::function<void(const QString& text)> ShowInfo;
    std::function<void()> Beep;
    std::function<void(QWidget* dialog)> CenterForm;

    void info(QWidget* parent, const QString& text) const;
    void beep() const;
    void place(QWidget* dialog) const;
};

} // namespace orv
