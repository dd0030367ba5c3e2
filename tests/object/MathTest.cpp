/*
 * Compares the scalar, quaternion, vector and matrix helpers with values worked out by hand,
 * within small tolerances. Where one rotation can be written as several sets of angles, the
 * rotations are compared instead of the numbers. The smoothing tests run many small frames and
 * carry the velocity from call to call.
 */
#include <gtest/gtest.h>

#include "platform/math/Math.h"

using namespace nr;

namespace {

TEST(Math, ScalarHelpersAgainstWorkedValues) {
    struct Row {
        const char* what;
        float got, want;
    };
    // SmoothDamp keeps its speed here between calls, so each separate motion needs its own
    // variable starting at 0.
    float vel = 0;
    const Row rows[] = {
        {"clamp", Mathf::Clamp(5.0f, 0.0f, 3.0f), 3},
        {"clamp01", Mathf::Clamp01(-2), 0},
        {"lerp clamps t", Mathf::Lerp(0, 10, 1.5f), 10},
        {"lerp", Mathf::Lerp(2, 4, 0.25f), 2.5f},
        {"move towards", Mathf::MoveTowards(0, 10, 3), 3},
        {"move towards stops at target", Mathf::MoveTowards(9, 10, 3), 10},
        {"move towards down", Mathf::MoveTowards(5, -5, 2), 3},
        {"repeat", Mathf::Repeat(370, 360), 10},
        {"repeat negative", Mathf::Repeat(-10, 360), 350},
        {"delta angle wraps", Mathf::DeltaAngle(350, 10), 20},
        {"delta angle negative", Mathf::DeltaAngle(10, 350), -20},
        {"lerp angle shortest way", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"lerp angle clamps", Mathf::LerpAngle(0, 90, 2), 90},
        {"round half to even 2.5", Mathf::Round(2.5f), 2},
        {"round half to even 3.5", Mathf::Round(3.5f), 4},
        {"round half to even -2.5", Mathf::Round(-2.5f), -2},
        {"round 2.6", Mathf::Round(2.6f), 3},
        {"inverse lerp", Mathf::InverseLerp(10, 20, 15), 0.5f},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, 1e-4) << r.what;
    // The time step of 1 s is ten times the smoothing time of 0.1 s, and the start lies only 0.01
    // below the target, which makes overshooting easy to provoke.
    float x = Mathf::SmoothDamp(9.99f, 10, vel, 0.1f, 1.0f);
    EXPECT_LE(x, 10.0f) << "smooth damp never overshoots";
    EXPECT_GT(x, 9.99f);
}

TEST(Math, SmoothDampConvergesAndAngleVariantTakesShortWay) {
    float v = 0, x = 0;
    // 200 frames of 1/60 s are about 3.3 s, or eleven smoothing times, enough to settle within
    // 0.01.
    for (int i = 0; i < 200; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60.0f);
    EXPECT_NEAR(x, 10, 0.01);
    // From 350 to 10 the short way is +20, and the result is not wrapped, so it settles at 370 and
    // not at 10.
    float va = 0, a = 350;
    for (int i = 0; i < 200; ++i) a = Mathf::SmoothDampAngle(a, 10, va, 0.3f, 1e9f, 1.0f / 60.0f);
    EXPECT_NEAR(a, 370, 0.05) << "goes up through 360, not down through 180";
}

TEST(Math, EulerOrderAndReadBack) {
    // Yaw 90 turns forward (+Z) to right (+X); pitch 90 turns forward down (-Y) in a left-handed frame.
    Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    Vector3 d = Quaternion::Euler(90, 0, 0) * Vector3::forward();
    EXPECT_NEAR(d.y, -1, 1e-5);
    // Roll about Z first, then pitch about X, then yaw about Y.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so the product reads roll, pitch, yaw from
    // right to left.
    Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(q == composed);
    const Vector3 cases[] = {{30, 40, 50}, {350, 10, 0}, {0, 270, 180}, {80, 200, 300}};
    for (Vector3 e : cases) {
        // The angles read back may differ from those put in and still mean the same turn, so both
        // are turned into quaternions before comparing.
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.x << "," << e.y << "," << e.z;
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
    Vector3 only = Quaternion::Euler(-10, 0, 0).eulerAngles();
    EXPECT_NEAR(only.x, 350, 1e-3) << "angles read back in 0..360";
}

TEST(Math, QuaternionHelpers) {
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    EXPECT_NEAR(look.eulerAngles().y, 90, 1e-3);
    Quaternion ft = Quaternion::FromToRotation({0, 0, 1}, {0, 1, 0});
    Vector3 up = ft * Vector3::forward();
    EXPECT_NEAR(up.y, 1, 1e-5);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 60, 0)), 60, 1e-3);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45, 1e-3);
    // The last argument limits the turn in degrees: 30 of the 90 are covered, giving a yaw of 30.
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30);
    EXPECT_NEAR(step.eulerAngles().y, 30, 1e-3);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    Vector3 p{0.5f, -1, 4};
    // Undoing the scale, turn and shift must return the starting point.
    Vector3 back = m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
    EXPECT_NEAR((back - p).Magnitude(), 0, 1e-4);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-3);
}

}  // namespace
