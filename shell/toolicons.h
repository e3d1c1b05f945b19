#pragma once
// The tool bar's pictures, drawn in code so they stay crisp at every device pixel ratio.
#include <QIcon>

namespace orv {

enum class ToolIcon {
    ZoomIn,
    ZoomOut,
    Properties,
    Print,
    Preview,
    IconTool,
    Pointer,
    Text,
    Image,
    RichText,
    SuperText,
    FloatingCalendar,
};

QIcon MakeToolIcon(ToolIcon which);

} // namespace orv
