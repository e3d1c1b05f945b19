// Compiled only by the model_library_rejects_widgets test, which expects this to fail: a
// model library (here linked like orv_calendar) cannot include a widget header.
#include <QtWidgets/QWidget>

int probe()
{
    return sizeof(QWidget);
}
