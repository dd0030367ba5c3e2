#include "bike/Gearbox.h"

#include <gtest/gtest.h>

namespace nr {
namespace {

// A shift the box takes is the one that plays the shift sound; one it holds off must leave
// every field as it was, or a held-off key press would still restart the hold-off.
TEST(Gearbox, AShiftIsTakenOrLeavesTheStateAlone) {
    struct Case {
        bool automatic, up;
        Gearbox::State before;
        float now;
        bool taken;
        Gearbox::State after;
        const char* what;
    };
    const Case cases[] = {
        {true, true, {0, false, 0, 0}, 5, true, {1, false, 6, 1}, "automatic pull-away"},
        {true, true, {1, false, 5.5f, 0}, 5, false, {1, false, 5.5f, 0}, "held off"},
        {true, true, {5, false, 0, 0}, 5, false, {5, false, 0, 0}, "top gear"},
        {true, false, {0, false, 0, 0}, 5, false, {0, false, 0, 0}, "nothing below reverse"},
        {true, false, {2, false, 0, 0}, 5, true, {1, false, 5.1f, 2}, "automatic down"},
        {false, true, {0, false, 0, 0}, 5, true, {0, true, 6, 1}, "manual reverse to neutral"},
        {false, true, {0, true, 0, 0}, 5, true, {1, false, 6, 1}, "manual neutral to first"},
        {false, false, {1, false, 0, 0}, 5, true, {0, true, 5.1f, 2}, "manual first to neutral"},
        {false, false, {0, true, 0, 0}, 5, true, {0, false, 5.1f, 2}, "manual neutral to reverse"},
        {false, false, {0, false, 0, 0}, 5, false, {0, false, 0, 0}, "manual nothing below reverse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gearbox box{c.automatic, 6, 4000, 1500};
        Gearbox::State s = c.before;
        EXPECT_EQ(c.up ? box.ShiftUp(s, c.now) : box.ShiftDown(s, c.now), c.taken);
        EXPECT_EQ(s.gear, c.after.gear);
        EXPECT_EQ(s.neutral, c.after.neutral);
        EXPECT_FLOAT_EQ(s.shiftDelay, c.after.shiftDelay);
        EXPECT_FLOAT_EQ(s.shiftTime, c.after.shiftTime);
    }
}

TEST(Gearbox, AManualBoxNeverShiftsByItselfAndNeutralRevsFree) {
    Gearbox manual{false, 6, 4000, 1500};
    for (int gear : {0, 1, 3})
        EXPECT_EQ(manual.AutomaticShift({gear, false, 0, 0}, 1, 50, 4500, false), Gearbox::Shift::None);

    // The engine sample: free-revving in neutral, the throttle on idle under the handbrake in
    // the low gears, the wheel's own speed otherwise.
    EXPECT_FLOAT_EQ(Gearbox::EngineSample({0, true, 0, 0}, 0.5f, false, 700, 123), 700);
    EXPECT_FLOAT_EQ(Gearbox::EngineSample({1, false, 0, 0}, 0.5f, true, 700, 123), 350);
    EXPECT_FLOAT_EQ(Gearbox::EngineSample({2, false, 0, 0}, 0.5f, true, 700, 123), 123);
    EXPECT_FLOAT_EQ(Gearbox::EngineSample({1, false, 0, 0}, 0.5f, false, 700, 123), 123);

    // Ratios clamp to the table; a bike without one has no drive at all.
    const std::vector<float> gears{-10, 9, 6};
    EXPECT_FLOAT_EQ(Gearbox::Ratio(gears, -1), -10);
    EXPECT_FLOAT_EQ(Gearbox::Ratio(gears, 7), 6);
    EXPECT_FLOAT_EQ(Gearbox::Ratio({}, 1), 0);
}

}  // namespace
}  // namespace nr
