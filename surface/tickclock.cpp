#include "surface/tickclock.h"

#include <QElapsedTimer>

namespace orv {

namespace {

std::function<quint32()>& tickSource()
{
    static std::function<quint32()> source;
    return source;
}

} // namespace

quint32 TickCount()
{
    if (const auto& s = tickSource())
        return s();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    // A tick of 0 means "no press" to the selection handle, so the real clock starts at 1.
    const quint32 t = quint32(timer.elapsed()) + 1;
    return t == 0 ? 1 : t;
}

void SetTickSource(std::function<quint32()> source)
{
    tickSource() = std::move(source);
}

} // namespace orv
