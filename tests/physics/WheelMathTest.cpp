/*
 * Checks the wheel helpers against numbers worked out by hand: friction against slip, the signs of
 * slip, suspension force, a force limited so that it stops motion without reversing it, and the
 * sharing of a body's mass among its wheels. Inputs go in as literals, so no world, body or wheel
 * object is needed, and the tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/WheelMath.h"

namespace nr {
namespace {

TEST(WheelMath, FrictionCurvePassesThroughItsPointsAndIsOdd) {
    // Slip and value at the peak (0.4, 1.0), slip and value where the curve levels off (0.8, 0.5),
    // then stiffness.
    WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    struct Case {
        float slip, expected;
    } cases[] = {
        {0.0f, 0.0f},    {0.4f, 1.0f},   {0.8f, 0.5f},  {2.0f, 0.5f},
        {-0.4f, -1.0f},  {-5.0f, -0.5f}, {0.6f, 0.75f},  // halfway between extremum and asymptote
        {0.2f, 0.6875f},                                 // rise: 1.5t - 0.5t^3 at t = 0.5
    };
    for (const Case& k : cases) EXPECT_NEAR(WheelMath::FrictionCurve(c, k.slip), k.expected, 1e-5f) << k.slip;
    // Rising to the peak, falling after it.
    float prev = -1;
    for (float s = 0; s <= 0.4f; s += 0.01f) {
        float v = WheelMath::FrictionCurve(c, s);
        EXPECT_GE(v, prev);
        prev = v;
    }
    // prev still holds the last rising sample, close to the peak of 1, so the first falling sample
    // is compared across the peak as well.
    for (float s = 0.41f; s <= 0.8f; s += 0.01f) {
        float v = WheelMath::FrictionCurve(c, s);
        EXPECT_LE(v, prev + 1e-6f);
        prev = v;
    }
    // Stiffness scales the result: the peak that read 1 above now reads 1/3 at the same slip.
    c.stiffness = 1.0f / 3.0f;
    EXPECT_NEAR(WheelMath::FrictionCurve(c, 0.4f), 1.0f / 3.0f, 1e-6f);
}

TEST(WheelMath, FrictionCurveToleratesDegenerateSlips) {
    // With both slips at zero there is no stretch to interpolate over, so a slip past them must
    // give the final value, 0.6, and not a division by zero.
    WheelFrictionCurve flat{0.0f, 1.0f, 0.0f, 0.6f, 1.0f};
    EXPECT_NEAR(WheelMath::FrictionCurve(flat, 0.3f), 0.6f, 1e-6f);
    WheelFrictionCurve cliff{0.5f, 1.0f, 0.2f, 0.3f, 1.0f};  // asymptote before the extremum
    // The rise wins up to the extremum at 0.5 although 0.25 is past the asymptote slip: t = 0.25 /
    // 0.5 = 0.5 gives 0.75 - 0.0625 = 0.6875.
    EXPECT_NEAR(WheelMath::FrictionCurve(cliff, 0.25f), 0.5f * 1.0f * 1.5f - 0.5f * 0.125f, 1e-6f);
    EXPECT_NEAR(WheelMath::FrictionCurve(cliff, 0.6f), 0.3f, 1e-6f);
    EXPECT_FALSE(std::isnan(WheelMath::FrictionCurve(cliff, 0.5f)));
}

TEST(WheelMath, SlipSigns) {
    EXPECT_LT(WheelMath::ForwardSlip(1.0f, 3.0f), 0.0f);             // spinning up: driving
    EXPECT_GT(WheelMath::ForwardSlip(3.0f, 1.0f), 0.0f);             // slower than the ground: braking
    EXPECT_NEAR(WheelMath::ForwardSlip(10.0f, 0.0f), 1.0f, 1e-6f);   // locked
    EXPECT_NEAR(WheelMath::ForwardSlip(0.0f, 10.0f), -1.0f, 1e-6f);  // spinning on the spot
    EXPECT_NEAR(WheelMath::ForwardSlip(0.0f, 0.0f), 0.0f, 1e-6f);
    // 0.1 / 0.5 = 0.2, so the divisor does not fall below 0.5 at crawling speed.
    EXPECT_NEAR(WheelMath::ForwardSlip(0.1f, 0.0f), 0.2f, 1e-6f);  // measured against the minimum speed
    // 0.785398 is pi / 4, the angle whose tangent is 1. In the next case the plain ratio is 1
    // again, so the expected minus sign must come from the sideways speed alone.
    EXPECT_NEAR(WheelMath::SidewaysSlip(1.0f, 1.0f), 0.785398f, 1e-5f);
    EXPECT_NEAR(WheelMath::SidewaysSlip(-1.0f, -1.0f), -0.785398f, 1e-5f);  // rolling backwards too
    EXPECT_NEAR(WheelMath::SidewaysSlip(0.0f, 0.0f), 0.0f, 1e-6f);
}

TEST(WheelMath, SuspensionCarriesItsWeightAtTheTarget) {
    JointSpring s{35000.0f, 4000.0f, 0.5f};
    float travel = 0.2f, weight = 2452.5f;
    // Target 0.5 of 0.2 m travel puts the rest point at 0.1 m of compression. From there 0.05 m
    // more adds 0.05 * 35000 = 1750, and closing at 0.5 m/s adds 0.5 * 4000 = 2000.
    EXPECT_NEAR(WheelMath::SuspensionForce(s, travel, 0.1f, 0.0f, weight), weight, 1e-3f);
    EXPECT_NEAR(WheelMath::SuspensionForce(s, travel, 0.15f, 0.0f, weight), weight + 1750.0f, 1e-2f);
    EXPECT_NEAR(WheelMath::SuspensionForce(s, travel, 0.1f, 0.5f, weight), weight + 2000.0f, 1e-2f);
    EXPECT_EQ(WheelMath::SuspensionForce(s, travel, 0.0f, -2.0f, weight), 0.0f);  // never pulls
    s.targetPosition = 1.0f;                                                      // rests fully extended
    EXPECT_NEAR(WheelMath::SuspensionForce(s, travel, 0.0f, 0.0f, weight), weight, 1e-3f);
}

TEST(WheelMath, ClampToStopNeverOvershoots) {
    EXPECT_EQ(WheelMath::ClampToStop(100.0f, 1.0f, 10.0f, 0.02f), 100.0f);
    // The limit is the force that takes away all speed in one step: 10 * 1 / 0.02 = 500. At zero
    // speed it is 0, so even a small force is dropped.
    EXPECT_EQ(WheelMath::ClampToStop(1000.0f, 1.0f, 10.0f, 0.02f), 500.0f);
    EXPECT_EQ(WheelMath::ClampToStop(-1000.0f, -1.0f, 10.0f, 0.02f), -500.0f);
    EXPECT_EQ(WheelMath::ClampToStop(50.0f, 0.0f, 10.0f, 0.02f), 0.0f);
}

TEST(WheelMath, SprungMassesBalanceAboutTheCentreOfMass) {
    auto two = WheelMath::SprungMasses(500.0f, {{0, 0.7f}, {0, -0.7f}});
    EXPECT_NEAR(two[0], 250.0f, 1e-3f);
    EXPECT_NEAR(two[1], 250.0f, 1e-3f);
    auto lever = WheelMath::SprungMasses(400.0f, {{0, 1.0f}, {0, -3.0f}});  // centre 1 m behind the front
    EXPECT_NEAR(lever[0], 300.0f, 1e-2f);
    EXPECT_NEAR(lever[1], 100.0f, 1e-2f);
    // Exact balance would need 200 on the first wheel and -100 on the second. A wheel cannot carry
    // negative mass, so the first takes the whole 100.
    auto outside = WheelMath::SprungMasses(100.0f, {{0, -1.0f}, {0, -2.0f}});  // centre ahead of both
    EXPECT_NEAR(outside[0], 100.0f, 1e-3f);
    EXPECT_NEAR(outside[1], 0.0f, 1e-3f);
    auto car = WheelMath::SprungMasses(1200.0f, {{-0.8f, 1.5f}, {0.8f, 1.5f}, {-0.8f, -1.5f}, {0.8f, -1.5f}});
    for (float m : car) EXPECT_NEAR(m, 300.0f, 1e-2f);
    // Three wheels in a row can balance in many ways, so only the total and the moment about the
    // centre are checked, not each share.
    auto line = WheelMath::SprungMasses(300.0f, {{0, 1}, {0, 0}, {0, -1}});
    float sum = line[0] + line[1] + line[2];
    EXPECT_NEAR(sum, 300.0f, 1e-2f);
    EXPECT_NEAR(line[0] * 1 + line[2] * -1, 0.0f, 1e-2f);
    EXPECT_NEAR(WheelMath::SprungMasses(80.0f, {{3, 3}})[0], 80.0f, 1e-4f);
    EXPECT_TRUE(WheelMath::SprungMasses(80.0f, {}).empty());
}

}  // namespace
}  // namespace nr
