#include "shell/zoom.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(Zoom, PercentConversionsTable)
{
    const std::pair<int, float> toZoom[] = {{0, 0.2f},  {29, 0.2f},  {30, 0.3f},
                                            {59, 0.5f}, {60, 0.6f},  {65, 0.6f},
                                            {99, 0.9f}, {100, 1.0f}, {250, 1.0f}};
    for (auto [p, z] : toZoom)
        EXPECT_EQ(PercentToZoom(p), z) << p;
    // What is stored is what the caption shows, however the factor was reached.
    for (int p = 20; p <= 100; p += 10)
        EXPECT_EQ(ZoomToPercent(PercentToZoom(p)), p) << p;
    float z = 1.0f;
    for (int p = 90; p >= 60; p -= 10) {
        z = ZoomOutStep(z);
        EXPECT_EQ(ZoomToPercent(z), p);
    }
}

TEST(Zoom, SteppingLimits)
{
    // Down from 100 % ends at 60 %.
    float z = 1.0f;
    int steps = 0;
    while (CanZoomOut(z)) {
        z = ZoomOutStep(z);
        ++steps;
    }
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(ZoomCaptionPercent(z), 60);
    // 60 % restored from the preferences still goes down once, to 50 %, and no further.
    z = PercentToZoom(60);
    ASSERT_TRUE(CanZoomOut(z));
    z = ZoomOutStep(z);
    EXPECT_EQ(ZoomCaptionPercent(z), 50);
    EXPECT_FALSE(CanZoomOut(z));
    EXPECT_EQ(ZoomOutStep(z), z);
    // 90 % goes up to 100 %, and 100 % stays.
    z = ZoomInStep(PercentToZoom(90));
    EXPECT_EQ(ZoomCaptionPercent(z), 100);
    EXPECT_FALSE(CanZoomIn(z));
    EXPECT_EQ(ZoomInStep(1.0f), 1.0f);
    // Up from 20 % reaches 100 % in eight steps.
    z = 0.2f;
    for (int i = 0; i < 8; ++i)
        z = ZoomInStep(z);
    EXPECT_EQ(ZoomCaptionPercent(z), 100);
}
