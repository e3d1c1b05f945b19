#include "shell/zoom.h"

#include <cmath>

namespace orv {

float PercentToZoom(int p)
{
    if (p < 30)
        return 0.2f;
    if (p < 40)
        return 0.3f;
    if (p < 50)
        return 0.4f;
    if (p < 60)
        return 0.5f;
    if (p < 70)
        return 0.6f;
    if (p < 80)
        return 0.7f;
    if (p < 90)
        return 0.8f;
    if (p < 100)
        return 0.9f;
    return 1.0f;
}

int ZoomToPercent(float zoom)
{
    // The stored percentage is the one the caption shows. Comparing the 32-bit factor with the
    // exact decimal limits would store a page shown at 70 % (0.7f lies just below 0.7) as 60 %,
    // and the zoom would creep down at every restart.
    const int p = ZoomCaptionPercent(zoom);
    if (p < 30)
        return 20;
    if (p < 40)
        return 30;
    if (p < 50)
        return 40;
    if (p < 60)
        return 50;
    if (p < 70)
        return 60;
    if (p < 80)
        return 70;
    if (p < 90)
        return 80;
    if (p < 100)
        return 90;
    return 100;
}

bool CanZoomIn(float zoom)
{
    return static_cast<long double>(zoom) <= 0.95L;
}

bool CanZoomOut(float zoom)
{
    return static_cast<long double>(zoom) > 0.6L;
}

float ZoomInStep(float zoom)
{
    if (!CanZoomIn(zoom))
        return zoom;
    return static_cast<float>(static_cast<long double>(zoom) + 0.1L);
}

float ZoomOutStep(float zoom)
{
    if (!CanZoomOut(zoom))
        return zoom;
    return static_cast<float>(static_cast<long double>(zoom) - 0.1L);
}

int ZoomCaptionPercent(float zoom)
{
    return int(std::nearbyint(double(zoom) * 100.0));
}

} // namespace orv
