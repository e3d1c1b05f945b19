#pragma once
// The main page zoom: a 32-bit factor between 0.2 and 1.0 stepped by 0.1, stored as a
// percentage in the preferences.
namespace orv {

float PercentToZoom(int percent);
int ZoomToPercent(float zoom);

// The factor one Zoom In step gives, or the same factor when the page is already at the top
// (steps only from at most 0.95).
float ZoomInStep(float zoom);
// One Zoom Out step: only above 0.6. The 32-bit value nearest 0.6 lies slightly above 0.6, so a
// page at 60 % from the preferences still goes to 50 %, while stepping down from 100 % ends at 60
// %.
float ZoomOutStep(float zoom);
bool CanZoomIn(float zoom);
bool CanZoomOut(float zoom);

// The zoom as the caption shows it: factor × 100 rounded to nearest, halves to even.
int ZoomCaptionPercent(float zoom);

} // namespace orv
