#pragma once
// The millisecond tick the surface measures its thresholds with (the 10 ms drag start, the
// 150 ms click and the 1000 ms paste pause). Tests replace the source to control time.
#include <QtGlobal>
#include <functional>

namespace orv {

// Milliseconds on a monotonic clock, wrapping at 32 bits; never 0 from the default source.
quint32 TickCount();
// Replaces the source; an empty function restores the real clock.
void SetTickSource(std::function<quint32()> source);

} // namespace orv
