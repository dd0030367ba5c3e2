/*
 * Checks easing curves by calling Easing::Evaluate directly, with no world or clock. One test
 * walks the enum by index and holds each curve to its end points. The other compares hand-worked
 * values, then samples the overshooting and bouncing curves for their extremes.
 */
#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

namespace nr {
namespace {

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop covers the enum only while its values run from 0 to kCount - 1 without gaps.
    for (int i = 0; i < Easing::kCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-4f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-4f) << Easing::Name(e);
    }
}

TEST(Easing, CurvesHaveTheirShapes) {
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125; OutBounce first touches 1 at t = 1 / 2.75.
    struct Case {
        Ease e;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},         {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.e, c.t), c.value, 1e-4f) << Easing::Name(c.e) << " at " << c.t;
    // Back overshoots past the end, Elastic swings around it, Bounce never passes it.
    float maxBack = 0, maxElastic = 0, maxBounce = 0, minInBack = 0;
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        maxBack = std::max(maxBack, Easing::Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Easing::Evaluate(Ease::InBack, t));
        maxElastic = std::max(maxElastic, Easing::Evaluate(Ease::OutElastic, t));
        maxBounce = std::max(maxBounce, Easing::Evaluate(Ease::OutBounce, t));
    }
    EXPECT_NEAR(maxBack, 1.1f, 0.01f);
    EXPECT_LT(minInBack, -0.09f);
    EXPECT_GT(maxElastic, 1.3f);
    EXPECT_LE(maxBounce, 1.0f + 1e-6f);
}

}  // namespace
}  // namespace nr
