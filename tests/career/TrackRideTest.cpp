#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bike/BikeControl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "platform/object/GameObject.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

class TrackRide : public ::testing::Test {
protected:
    void Open(int level) {
        setenv("NR_PREVIEW_LEVEL", std::to_string(level).c_str(), 1);
        tw.Load("track-preview");
        unsetenv("NR_PREVIEW_LEVEL");
        bike = tw->FindObjectOfType<BikeControl>();
        ASSERT_NE(bike, nullptr);
        body = bike->GetComponent<Rigidbody>();
    }
    void Play(const std::string& events) { tw.PlayInput(events); }
    test::TestWorld tw{1.0f / 60.0f};
    BikeControl* bike = nullptr;
    Rigidbody* body = nullptr;
};

// The first level's deck carries the bike: it settles at the start, pulls away on both wheels
// and, after a jump-free straight, is still riding the surface rather than sinking into it.
TEST_F(TrackRide, TheBikeRidesTheFirstLevelsDeck) {
    Open(0);
    Play(R"({"t": 0, "key": "Up", "down": true})");
    tw.Run(1.0);
    const float startZ = body->position().z;
    tw.Run(4.0);
    EXPECT_GT(body->position().z - startZ, 50.0f);
    EXPECT_NEAR(body->position().y, 0.9f, 0.15f);
    EXPECT_TRUE(bike->wheels[0].collider->isGrounded() && bike->wheels[1].collider->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(bike->wheels[0].collider->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->tag, "Asphalt");
}

}  // namespace
}  // namespace nr
