#include <gtest/gtest.h>

#include "platform/audio/AudioRolloff.h"

namespace nr {
namespace {

TEST(AudioRolloff, AttenuationCurves) {
    using M = AudioRolloffMode;
    struct Case {
        M mode;
        float min, max, distance, want;
    };
    const Case cases[] = {
        {M::Logarithmic, 1, 500, 0.5f, 1.0f},                                      // inside minDistance: full
        {M::Logarithmic, 1, 500, 1, 1.0f},    {M::Logarithmic, 1, 500, 4, 0.25f},  // inverse distance
        {M::Logarithmic, 2, 500, 8, 0.25f},   {M::Logarithmic, 1, 10, 100, 0.1f},  // stops falling at maxDistance
        {M::Linear, 1, 11, 1, 1.0f},          {M::Linear, 1, 11, 6, 0.5f},        {M::Linear, 1, 11, 11, 0.0f},
        {M::Linear, 1, 11, 50, 0.0f},         {M::Linear, 5, 5, 6, 0.0f},  // no room to fade: off beyond the edge
        {M::Logarithmic, 0, 500, 2, 0.005f},  // a zero minDistance counts as 1 cm, never 0/0
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioRolloff::Attenuation(c.mode, c.min, c.max, c.distance), c.want, 1e-5f)
            << static_cast<int>(c.mode) << " min " << c.min << " max " << c.max << " at " << c.distance;
}

TEST(AudioRolloff, SpatialBlendMixesTwoDAndThreeD) {
    EXPECT_FLOAT_EQ(AudioRolloff::BlendedGain(0.0f, 0.2f), 1.0f);
    EXPECT_FLOAT_EQ(AudioRolloff::BlendedGain(1.0f, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(AudioRolloff::BlendedGain(0.5f, 0.2f), 0.6f);
    EXPECT_FLOAT_EQ(AudioRolloff::BlendedGain(7.0f, 0.2f), 0.2f);
}

TEST(AudioRolloff, DirectionInTheListenerFrame) {
    const Quaternion facingRight = Quaternion::Euler(0, 90, 0);
    struct Case {
        Quaternion rot;
        Vector3 source;
        float blend;
        Vector3 want;
    };
    const Case cases[] = {
        {Quaternion::identity(), {3, 0, 0}, 1, {1, 0, 0}},    // on the right
        {Quaternion::identity(), {0, 0, -2}, 1, {0, 0, -1}},  // behind
        {facingRight, {5, 0, 0}, 1, {0, 0, 1}},               // turned towards it: ahead
        {facingRight, {0, 0, 5}, 1, {-1, 0, 0}},              // what was ahead is now on the left
        {Quaternion::identity(), {3, 0, 0}, 0, {0, 0, 1}},    // a 2D sound sits straight ahead
        {Quaternion::identity(), {0, 0, 0}, 1, {0, 0, 1}},    // on the listener
    };
    for (const Case& c : cases) {
        Vector3 d = AudioRolloff::Direction({0, 0, 0}, c.rot, c.source, c.blend);
        EXPECT_NEAR(d.x, c.want.x, 1e-4f);
        EXPECT_NEAR(d.y, c.want.y, 1e-4f);
        EXPECT_NEAR(d.z, c.want.z, 1e-4f);
    }
    Vector3 half = AudioRolloff::Direction({0, 0, 0}, Quaternion::identity(), {1, 0, 0}, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(half.x, half.z, 1e-4f);  // half way between ahead and right
}

}  // namespace
}  // namespace nr
