#include "shell/hints.h"

#include <QApplication>
#include <QProxyStyle>

namespace orv {

namespace {
// The application's style with the hint delay: the application asks the style of the control
// under the mouse how long to wait before it shows the tool tip.
class HintDelayStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void InstallHintDelay()
{
    if (!qApp || dynamic_cast<HintDelayStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new HintDelayStyle);
}

} // namespace orv
