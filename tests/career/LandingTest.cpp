// Clean landings: off the test ground's medium kicker at speed the bike lands on the landing ramp
// on its wheels and rides on, but a bike that comes down nose first or at a steep pitch throws
// its rider. Each case turns the body at the top of the flight, as a rider who left the lip badly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "bike/BikeControl.h"
#include "bike/BikeCrashSensor.h"
#include "bike/TestGroundBike.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"

namespace nr {
namespace {

struct Landing {
    const char* name;
    float pitch;  // degrees added at the top of the flight; positive is nose down
    bool crashes;
};

class KickerLanding : public test::TestGroundBike, public ::testing::WithParamInterface<Landing> {
protected:
    bool Airborne() const { return !bike->wheels[0].collider->isGrounded() && !bike->wheels[1].collider->isGrounded(); }
};

TEST_P(KickerLanding, OnlyACleanLandingKeepsTheRiderOn) {
    const Landing& c = GetParam();
    PlaceBike(45, 200);  // 90 m before the medium ramp on the stunt lane
    Play(R"({"t": 0, "key": "Up", "down": true})");
    bool flying = false, turned = false;
    for (int f = 0; f < 60 * 12 && !turned; ++f) {
        tw.Step();
        flying = flying || (body->position().z > 285.0f && Airborne());
        if (flying && body->velocity().y <= 0.0f) {
            // The top of the flight: the nose turned down or up by the case's pitch.
            Quaternion r = Quaternion::Euler(c.pitch, 0.0f, 0.0f) * body->rotation();
            body->SetRotation(r);
            body->MoveRotation(r);
            body->SetAngularVelocity({});
            turned = true;
        }
    }
    ASSERT_TRUE(turned) << "never left the kicker";
    bool crashed = false;
    for (int f = 0; f < 60 * 3 && !crashed; ++f) {
        tw.Step();
        crashed = bike->crash;
    }
    const BikeCrashSensor* sensor = bike->GetComponent<BikeCrashSensor>();
    std::printf("%s (%+.0f deg): %s, down %.0f deg off the ground, hardest body impact %.1f m/s\n", c.name, c.pitch,
                crashed ? "crash" : "rides on", sensor->lastLanding, sensor->lastImpact);
    EXPECT_EQ(crashed, c.crashes) << c.name;
    if (!c.crashes) {
        EXPECT_FALSE(Airborne());
        EXPECT_GT(bike->speed, 50.0f) << "rides on after the landing";
    }
}

INSTANTIATE_TEST_SUITE_P(Landings, KickerLanding,
                         ::testing::Values(Landing{"as it flies", 0.0f, false},
                                           Landing{"nose a little down", 10.0f, false},
                                           Landing{"tail a little down", -10.0f, false},
                                           Landing{"nose first", 40.0f, true}, Landing{"steep nose down", 60.0f, true},
                                           Landing{"tail first at a steep pitch", -65.0f, true},
                                           Landing{"tail first at a steeper pitch", -80.0f, true}),
                         [](const auto& p) {
                             std::string n = p.param.name;
                             for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

}  // namespace
}  // namespace nr
