#pragma once
#include <gtest/gtest.h>

#include <string>

#include "bike/BikeControl.h"
#include "platform/physics/Rigidbody.h"
#include "testkit/PlaceAtRest.h"
#include "testkit/TestWorld.h"

namespace nr::test {

// The career bike on the test ground at the game's fixed step, for the ride tests.
class TestGroundBike : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load("test-ground");
        bike = tw->FindObjectOfType<BikeControl>();
        ASSERT_NE(bike, nullptr);
        body = bike->GetComponent<Rigidbody>();
    }
    // Plays {"events": [...]} from the next frame on.
    void Play(const std::string& events) { tw.PlayInput(events); }
    // Puts the bike at rest at a ground point, heading +Z.
    void PlaceBike(float x, float z) { PlaceAtRest(*body, x, z); }

    TestWorld tw{1.0f / 60.0f};  // the game's fixed step
    BikeControl* bike = nullptr;
    Rigidbody* body = nullptr;
};

}  // namespace nr::test
