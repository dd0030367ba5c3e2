/*
 * Checks the bike's formulas and state rules without a world: interpolation, steering, engine
 * speed, gear shifts, nitro, input reading and HUD readouts. The tests set fields on a bare
 * BikeControl or call static functions, then compare the result with tables that sit on and beside
 * the limits. Shifts are timed by the static level clock, which the gearbox tests move by hand,
 * while the nitro pass is given its time step. Clock and device input are static, so the gearbox,
 * nitro and input tests reset static state before they begin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bike/BikeControl.h"
#include "bike/BikeGUI.h"
#include "bike/BikeMath.h"
#include "bike/Gearbox.h"
#include "bike/HUDFPSMoto.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"

namespace nr {
namespace {

TEST(BikeMathTest, InterpolationWords) {
    struct Case {
        float x, t, k, step, blend, angle;
    };
    // The driving model's interpolation words: step is MoveTowards(x, t, k), blend Lerp(x, t, k),
    // angle LerpAngle(x, t, k).
    const Case cases[] = {
        {0, 10, 3, 3, 10, 10},  // k above 1 clamps the blends
        {0, 10, 0.5f, 0.5f, 5, 5},
        {10, 0, 0.5f, 9.5f, 5, 5},
        {0, 0.2f, 0.5f, 0.2f, 0.1f, 0.1f},  // within the step: lands on the target
        {350, 10, 0.5f, 349.5f, 180, 360},  // the angle goes the short way over 360
        {10, 350, 0.5f, 10.5f, 180, 0},
        {0, 180, 1, 1, 180, 180},
        {0, 181, 1, 1, 181, -179},
        {0, 720 + 30, 1, 1, 750, 30},
        {0, 5, -1, 5, 0, 0},  // a negative factor clamps to 0 (the step form lands on target)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " t " << c.t << " k " << c.k);
        // The step form is not called with a negative k. The two blends are, and there −1 clamps
        // to 0, which leaves x where it was.
        if (c.k >= 0) {
            EXPECT_NEAR(Mathf::MoveTowards(c.x, c.t, c.k), c.step, 1e-4f);
        }
        EXPECT_NEAR(Mathf::Lerp(c.x, c.t, c.k), c.blend, 1e-4f);
        // The shortest turn is added to x and the sum is not wrapped: from 350 to 10 is +20, so
        // half of it gives 360 and not 0. From 0 to 181 the short way is −179, and a target of 750
        // counts as 30.
        EXPECT_NEAR(Mathf::LerpAngle(c.x, c.t, c.k), c.angle, 1e-3f);
    }
}

TEST(BikeMathTest, SteeringFallsOffWithSpeed) {
    struct Case {
        float speed, expected;
    };
    // Full lock 30 degrees, maxSteerAngle 30: full lock up to 30, then 30 ÷ (speed ÷ 30).
    const Case cases[] = {{0, 30}, {29, 30}, {30, 30}, {60, 15}, {90, 10}, {900, 1}, {5000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // At 60 the divisor is 60 ÷ 30 = 2, which gives 15 degrees. At 5000 it would be about 167
        // and leave 0.18, but the fall-off ends where full input still gives 1 degree.
        EXPECT_NEAR(BikeMath::SteerAngle(1.0f, 30.0f, c.speed, 30.0f), c.expected, 1e-4f);
        // The input scales the limit that the speed allows, with its sign: −0.5 at a speed of 60
        // gives −7.5 degrees.
        EXPECT_NEAR(BikeMath::SteerAngle(-0.5f, 30.0f, c.speed, 30.0f), -0.5f * c.expected, 1e-4f);
    }
    // The rear wheel (full lock 0) never steers.
    EXPECT_EQ(BikeMath::SteerAngle(1.0f, 0.0f, 10.0f, 30.0f), 0.0f);
}

TEST(BikeMathTest, EfficiencyEngineSpeedAndRevLimiter) {
    BikeControl bike;
    const auto& table = bike.efficiencyTable;
    ASSERT_EQ(table.size(), 22u);
    struct Case {
        float rpm, e;
    };
    // The row is rpm ÷ 250 rounded down and kept within the 22 entries: 249 reads row 0, 250 row
    // 1, 5249 row 20 and 5250 row 21, the last. Negative speeds read the first row, and anything
    // higher stays on the last.
    const Case cases[] = {{-300, 0.6f}, {0, 0.6f},    {249, 0.6f},   {250, 0.65f}, {1999, 1.0f},
                          {2000, 1.0f}, {5249, 0.1f}, {5250, 0.05f}, {1e6f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        EXPECT_FLOAT_EQ(BikeMath::Efficiency(table, c.rpm, bike.efficiencyTableStep), c.e);
    }

    // The filter: 95 % old, 5 % of |wheel rpm × ratio|, whatever the sign of either.
    EXPECT_NEAR(Gearbox::EngineSpeed(1000, 200, 9), 1000 * 0.95f + 1800 * 0.05f, 1e-3f);
    // Both signs drop out: 950 + 2000 × 0.05 = 1050.
    EXPECT_NEAR(Gearbox::EngineSpeed(1000, -200, -10), 1000 * 0.95f + 2000 * 0.05f, 1e-3f);
    // The step that would pass 5500 drops to 5200; exactly 5500 stays.
    EXPECT_EQ(Gearbox::EngineSpeed(5400, 8000, 1), 5200.0f);
    // The call above reaches 5400 × 0.95 + 8000 × 0.05 = 5530 and is cut back. This one gives 5225
    // + 275 = 5500, which is not past the limit.
    EXPECT_NEAR(Gearbox::EngineSpeed(5500, 5500, 1), 5500.0f, 1e-3f);
    // However hard the wheel spins the engine never stays above 5500.
    float rpm = 0;
    // The wheel asks for 27000, so each pass adds 1350 to 95 % of the old value: 1350, 2632, 3851,
    // 5008. The fifth pass would reach 6108 and drops to 5200, and so does each one after it.
    for (int i = 0; i < 500; ++i) {
        rpm = Gearbox::EngineSpeed(rpm, 3000, 9);
        ASSERT_LE(rpm, 5500.0f);
    }

    EXPECT_FLOAT_EQ(BikeMath::EnginePitch(700, 700, 4000), 1.2f);
    EXPECT_FLOAT_EQ(BikeMath::EnginePitch(0, 700, 4000), 1.0f);
    // Between 700 and 4000 rev/min the pitch rises by 1, from 1.2 to 2.2. A straight line would
    // fall to 0.99 at 0 and run far past 10 at a million, so the results of 1 and 10 are the two
    // clamps.
    EXPECT_NEAR(BikeMath::EnginePitch(4000, 700, 4000), 2.2f, 1e-5f);
    EXPECT_FLOAT_EQ(BikeMath::EnginePitch(1e6f, 700, 4000), 10.0f);
    // The two engine speeds are equal here, so their difference, a natural divisor for the slope,
    // is 0. The pitch must still be a finite number.
    EXPECT_TRUE(std::isfinite(BikeMath::EnginePitch(900, 700, 700)));
}

class GearboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticReset::ResetAll();
        // Well after 0, so that no hold-off stands in the way of the first shift.
        Time::timeSinceLevelLoad = 10.0;
    }
    void At(double t) { Time::timeSinceLevelLoad = t; }
    BikeControl bike;
};

TEST_F(GearboxTest, UpShiftsHoldOffEveryShiftForASecondDownShiftsForATenth) {
    bike.NeutralGear = false;
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 1);
    EXPECT_EQ(bike.shiftTime, 1.0f);
    At(10.5);
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 1);
    bike.ShiftDown();  // an up-shift holds off down-shifts too
    EXPECT_EQ(bike.currentGear, 1);
    // A hold-off is over at exactly its length: one second after the shift at 10.0 the next one
    // goes through, which it did not at 10.5.
    At(11.0);
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 2);
    At(12.0);
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 1);
    // shiftTime becomes 1 after an up-shift and 2 after a down-shift. It is not the length of this
    // hold-off, which ends 0.1 s later, as the next calls show.
    EXPECT_EQ(bike.shiftTime, 2.0f);
    At(12.05);
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 1);
    At(12.1);
    bike.ShiftDown();  // 0.1 s after a down-shift
    EXPECT_EQ(bike.currentGear, 0);
    At(12.3);
    bike.ShiftDown();  // nothing below reverse
    EXPECT_EQ(bike.currentGear, 0);
    bike.ShiftUp();  // and an up-shift 0.1 s after a down-shift
    EXPECT_EQ(bike.currentGear, 1);
    // The calls are a second apart, so none is refused for its timing. Four of them climb from 1
    // to 5, and the rest find no higher gear.
    for (int i = 0; i < 10; ++i) {
        At(20.0 + i * 1.0);
        bike.ShiftUp();
    }
    EXPECT_EQ(bike.currentGear, 5);  // the top of a six-entry table
}

TEST_F(GearboxTest, ManualSequenceRunsReverseNeutralFirst) {
    bike.bikeSetting.automaticGear = false;
    ASSERT_TRUE(bike.NeutralGear);
    // Gear 0 stands for both reverse and neutral, and only the flag tells them apart. A shift
    // between the two therefore changes `neutral` and leaves the number at 0.
    struct Step {
        bool up;
        int gear;
        bool neutral;
    };
    // From neutral: up to 1, down to neutral, down to reverse, down (nothing), up to neutral, up to 1, 2.
    const Step steps[] = {{true, 1, false}, {false, 0, true}, {false, 0, false}, {false, 0, false},
                          {true, 0, true},  {true, 1, false}, {true, 2, false},  {false, 1, false}};
    double t = 10;
    for (const Step& s : steps) {
        // As long as the longest hold-off, so that each step is decided by the sequence and not by
        // the clock.
        t += 1.0;
        At(t);
        if (s.up) bike.ShiftUp();
        else bike.ShiftDown();
        EXPECT_EQ(bike.currentGear, s.gear) << "at t " << t;
        EXPECT_EQ(bike.NeutralGear, s.neutral) << "at t " << t;
    }
}

TEST_F(GearboxTest, AutomaticGearboxDecisions) {
    struct Case {
        int gear;
        float accel, speed, rpm;
        bool brake;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {0, 1, 0, 0, false, 1, "throttle at rest pulls away in first"},
        {0, 1, 5, 0, false, 0, "no pull-away shift at a speed of 5 (rolling backwards)"},
        {0, 1, 50, 4500, false, 0, "gear 0 with throttle does nothing else"},
        {1, -1, 0.5f, 0, false, 0, "brake input at rest in first goes to reverse"},
        {1, -1, 1, 0, false, 1, "not below 1 yet"},
        {1, 1, 20, 4100, false, 2, "up above 4000 rev/min"},
        {1, 1, 20, 4000, false, 1, "not at exactly 4000"},
        {1, 1, 10, 4100, false, 1, "not at a speed of 10 or less"},
        {1, 1, 20, 4100, true, 1, "not with the handbrake"},
        {1, 0, 20, 4100, false, 1, "not without throttle"},
        {2, 0, 20, 1400, false, 1, "down below 1500 from second"},
        {1, 0, 20, 1400, false, 1, "never down from first"},
        {3, 1, 20, 1499, false, 2, "down below 1500 even on throttle"},
        {5, 1, 200, 5200, false, 5, "nothing above the top gear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bike for each case, as the clock stands still here and the hold-off after one
        // case's shift would block the next.
        BikeControl b;
        b.NeutralGear = false;
        b.currentGear = c.gear;
        b.accel = c.accel;
        b.speed = c.speed;
        b.motorRPM = c.rpm;
        b.brake = c.brake;
        b.AutomaticGearbox();
        EXPECT_EQ(b.currentGear, c.expected);
    }
}

class NitroTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;
    void SetUp() override {
        StaticReset::ResetAll();
        // These three meet the conditions for a burn: a gear above first, a speed above 20 and an
        // armed reserve. A test that expects no burn breaks one of them.
        bike.currentGear = 3;
        bike.speed = 80;
        bike.shifmotor = true;
    }
    // One fixed step: the nitro block runs once per wheel.
    void Step() {
        // Two passes for each step double the rates: a reserve that gains kDt × 5 in one pass
        // recovers by 10 a second.
        bike.NitroPass(kDt);
        bike.NitroPass(kDt);
    }
    BikeControl bike;
};

TEST_F(NitroTest, AFullBarBurnsInThreeSecondsAndRefillsInThree) {
    bike.shift = true;
    int steps = 0;
    // The limit of 1000 steps, or 20 s, ends the loop with a failed check if the bar never runs
    // empty.
    while (bike.bikeSetting.displayValue > 0 && steps < 1000) {
        Step();
        ++steps;
        ASSERT_TRUE(bike.shifting);
        ASSERT_EQ(bike.curTorque, bike.bikeSetting.shiftPower);
    }
    EXPECT_NEAR(steps * kDt, 3.0f, 2 * kDt);
    // The bar runs out before the reserve does: with about 40 left in the reserve, it is the empty
    // bar that ends this burn.
    EXPECT_NEAR(bike.powerShift, 40.0f, 0.5f);
    // Empty: the next pass locks the nitro; holding the button keeps it locked and unfilled.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FALSE(bike.bikeSetting.NitroIsRefilled);
    EXPECT_FALSE(bike.shifting);
    EXPECT_EQ(bike.curTorque, bike.bikeSetting.bikePower);
    EXPECT_EQ(bike.currentFillAmount, 0.0f);

    // Letting go of the button is what unlocks the nitro: the flag returns on the first step, long
    // before the bar is full.
    bike.shift = false;
    Step();
    EXPECT_TRUE(bike.bikeSetting.NitroIsRefilled);
    // The step above has already filled a little, so it counts towards the three seconds.
    steps = 1;
    while (bike.currentFillAmount < 1 && steps < 1000) {
        Step();
        ++steps;
    }
    EXPECT_NEAR(steps * kDt, 3.0f, 2 * kDt);
    EXPECT_FLOAT_EQ(bike.bikeSetting.displayValue, 1.0f);
}

TEST_F(NitroTest, BurnsNothingBelowSecondGearAtLowSpeedOrUnarmed) {
    struct Case {
        int gear;
        float speed;
        bool armed;
        const char* what;
    };
    const Case cases[] = {{1, 80, true, "first gear"},
                          {0, 80, true, "reverse"},
                          {3, 20, true, "a speed of 20"},
                          {3, 80, false, "not armed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BikeControl b;
        b.currentGear = c.gear;
        b.speed = c.speed;
        b.shift = true;
        b.shifmotor = c.armed;
        b.powerShift = 10;  // too low to re-arm in the same pass
        // The shown value and the fill amount describe the same bar, so both are set to the same
        // level.
        b.bikeSetting.displayValue = b.currentFillAmount = 0.5f;
        // A single pass and not a full step, so the gain checked below is that of one wheel.
        b.NitroPass(kDt);
        EXPECT_FALSE(b.shifting);
        EXPECT_FLOAT_EQ(b.bikeSetting.displayValue, 0.5f);  // no burn, and no refill while held
        EXPECT_FLOAT_EQ(b.currentFillAmount, 0.5f);
        // The reserve recovers even with the button held, unlike the bar: 10 + 0.02 × 5 = 10.1.
        EXPECT_NEAR(b.powerShift, 10 + kDt * 5, 1e-5f);
    }
}

TEST_F(NitroTest, AnEmptyReserveDisarmsUntilItRecoversAbove20) {
    bike.shift = true;
    // Less than one step uses up, so the reserve has to stop at 0 and not turn negative.
    bike.powerShift = 0.1f;
    Step();  // burns to 0
    EXPECT_EQ(bike.powerShift, 0.0f);
    Step();  // at 0 the reserve disarms and the torque is the plain one
    EXPECT_FALSE(bike.shifmotor);
    EXPECT_EQ(bike.curTorque, bike.bikeSetting.bikePower);
    int steps = 0;
    while (!bike.shifmotor && steps < 1000) {
        Step();
        ++steps;
    }
    // Recovers at 10 per second: armed again once above 20, a little over 2 s later, and the
    // held button burns again at once.
    EXPECT_NEAR(steps * kDt, 2.0f, 3 * kDt);
    EXPECT_TRUE(bike.shifting);
}

TEST(BikeInputTest, ControlModesReadTheirInputs) {
    StaticReset::ResetAll();
    BikeControl b;
    b.controlMode = ControlMode::touch;
    b.accelFwd = 1;
    b.accelBack = -1;
    b.steerAmount = 1;
    b.brake = true;
    b.ReadInputs();
    EXPECT_EQ(b.accel, 1.0f);  // throttle wins when both are held
    // One read moves the steering by 0.07 towards the wanted 1, so the second read below arrives
    // at 0.14. The throttle has no such delay.
    EXPECT_NEAR(b.steer, 0.07f, 1e-6f);
    EXPECT_TRUE(b.brake);  // the entry points' handbrake stays
    b.accelFwd = 0;
    b.ReadInputs();
    EXPECT_EQ(b.accel, -1.0f);
    EXPECT_NEAR(b.steer, 0.14f, 1e-6f);

    b.controlMode = ControlMode::tilt;
    Input::acceleration = {4.0f, 0, 0};
    // Close enough to 2.5 for one read to land on the clamped target, even though the device
    // reports 4.
    b.steer = 2.45f;
    b.ReadInputs();
    EXPECT_NEAR(b.steer, 2.5f, 1e-6f);  // may pass 1: the device value clamps at 2.5
    // A crash sets steering and throttle to 0 in one read, without easing them back.
    b.crash = true;
    b.ReadInputs();
    EXPECT_EQ(b.steer, 0.0f);
    EXPECT_EQ(b.accel, 0.0f);
    Input::acceleration = {};

    // With control switched off, a held throttle no longer counts. The nitro button and the
    // handbrake are cleared as well, while touch mode alone left the handbrake on.
    b.activeControl = false;
    b.crash = false;
    b.shift = true;
    b.controlMode = ControlMode::touch;
    b.accelFwd = 1;
    b.ReadInputs();
    EXPECT_EQ(b.accel, 0.0f);
    EXPECT_EQ(b.steer, 0.0f);
    EXPECT_FALSE(b.shift);
    EXPECT_FALSE(b.brake);
}

TEST(BikeHudTest, SpeedColoursGearTextAndNeedle) {
    const Color white{1, 1, 1, 1}, blue{38 / 255.0f, 129 / 255.0f, 1, 1}, yellow{251 / 255.0f, 1, 0, 1},
        red{1, 69 / 255.0f, 38 / 255.0f, 1};
    struct SpeedCase {
        float speed;
        const char* text;
        Color color;
    };
    const SpeedCase speeds[] = {{0, "0", white},      {49.9f, "49", white},    {50, "50", blue},  {99.99f, "99", blue},
                                {100, "100", yellow}, {149.9f, "149", yellow}, {150, "150", red}, {230.7f, "230", red}};
    for (const SpeedCase& c : speeds) {
        SCOPED_TRACE(c.speed);
        // The text cuts the decimals off and does not round: 49.9 shows "49" in white, so the
        // digits and the colour change together at 50. The limits 50, 100 and 150 belong to the
        // faster colour.
        EXPECT_EQ(BikeGUI::SpeedString(c.speed), c.text);
        EXPECT_EQ(BikeGUI::SpeedColor(c.speed), c.color);
    }

    struct GearCase {
        int gear;
        float speed;
        const char* text;
        Color color;
    };
    const GearCase gears[] = {{0, 5, "R", {1, 0, 0, 1}}, {0, 0.5f, "N", white},         {3, 0, "N", white},
                              {3, 1, "N", white},        {3, 1.01f, "3", {0, 1, 0, 1}}, {1, 40, "1", {0, 1, 0, 1}}};
    for (const GearCase& c : gears) {
        SCOPED_TRACE(testing::Message() << "gear " << c.gear << " speed " << c.speed);
        // The speed decides first: at 1 or less both gear 0 and gear 3 read a white N. Above that,
        // gear 0 is a red R and a forward gear its own number in green.
        BikeGUI::GearReadout g = BikeGUI::Gear(c.gear, c.speed);
        EXPECT_EQ(g.text, c.text);
        EXPECT_EQ(g.color, c.color);
    }

    struct NeedleCase {
        float rpm, angle;
    };
    const NeedleCase needles[] = {{0, -175}, {700, -140}, {-200, -180}, {3500, 0}, {5300, 90}, {20000, 90}};
    for (const NeedleCase& c : needles) {
        SCOPED_TRACE(c.rpm);
        // The angle is rpm ÷ 20 − 175, held between −180 and 90: 700 gives 35 − 175 = −140. −200
        // would give −185 and stops at −180, and 20000 stops at 90.
        EXPECT_FLOAT_EQ(BikeGUI::NeedleAngle(c.rpm), c.angle);
    }

    // Two decimals, rounded and not cut: 59.996 becomes 60.00. A value with fewer decimals is
    // filled up with zeros.
    EXPECT_EQ(HUDFPSMoto::Format(59.996f), "60.00 FPS");
    EXPECT_EQ(HUDFPSMoto::Format(29.5f), "29.50 FPS");
}

}  // namespace
}  // namespace nr
