#pragma once
// A white area showing a decorated text sample at its corner, as the dialogs preview it.
#include <QWidget>

namespace orv {

class TGSuperText;

class TSuperTextPreview : public QWidget
{
    Q_OBJECT
public:
    // Shows `sample` (kept, not owned).
    explicit TSuperTextPreview(TGSuperText* sample, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TGSuperText* m_sample;
};

} // namespace orv
