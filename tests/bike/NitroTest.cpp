#include "bike/Nitro.h"

#include <gtest/gtest.h>

namespace nr {
namespace {

// What each pass tells the HUD, and when the burn gives the nitro torque: a burn reports the
// bar it ran down, a released button the bar it refilled, and nothing else moves the bar.
TEST(Nitro, EachPassReportsWhatItDidToTheBar) {
    constexpr float kDt = 0.02f;
    Nitro::State s;
    s.armed = true;
    s.bar = s.shown = 0.01f;
    EXPECT_EQ(Nitro::Pass(s, true, 3, 80, 1, kDt), Nitro::Bar::Burned);
    EXPECT_TRUE(Nitro::Boosted(s));
    EXPECT_FLOAT_EQ(s.shown, 0.01f) << "the shown level is the HUD's to follow";
    while (s.bar > 0) ASSERT_EQ(Nitro::Pass(s, true, 3, 80, 1, kDt), Nitro::Bar::Burned);
    // Empty: the next pass still burns the reserve but locks the bar.
    EXPECT_EQ(Nitro::Pass(s, true, 3, 80, 1, kDt), Nitro::Bar::Unchanged);
    EXPECT_TRUE(s.burning);
    EXPECT_FALSE(s.ready);
    EXPECT_EQ(Nitro::Pass(s, true, 3, 80, 1, kDt), Nitro::Bar::Unchanged);
    EXPECT_FALSE(s.burning);
    EXPECT_FALSE(Nitro::Boosted(s));

    // Let go: the bar refills from the shown level, and a full one reports nothing.
    s.shown = 0.99f;
    EXPECT_EQ(Nitro::Pass(s, false, 3, 80, 1, kDt), Nitro::Bar::Refilled);
    EXPECT_TRUE(s.ready);
    EXPECT_FLOAT_EQ(s.bar, s.shown);
    while (s.shown < 1) ASSERT_EQ(Nitro::Pass(s, false, 3, 80, 1, kDt), Nitro::Bar::Refilled);
    EXPECT_EQ(Nitro::Pass(s, false, 3, 80, 1, kDt), Nitro::Bar::Unchanged);

    // A burn with the reserve spent gives no torque even while it counts as burning.
    Nitro::State spent;
    spent.armed = true;
    spent.reserve = 0;
    EXPECT_EQ(Nitro::Pass(spent, true, 3, 80, 1, kDt), Nitro::Bar::Burned);
    EXPECT_TRUE(spent.burning);
    EXPECT_FALSE(spent.armed);
    EXPECT_FALSE(Nitro::Boosted(spent));
}

}  // namespace
}  // namespace nr
