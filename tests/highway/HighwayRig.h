#pragma once
#include <gtest/gtest.h>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/TrafficCarMovement.h"
#include "platform/object/GameObject.h"
#include "testkit/TestWorld.h"

namespace nr::test {

// A traffic car of template `kind` at (x, z) heading down the road (−X), driving at `speed` and
// keeping to its lane; null if it could not be made.
inline TrafficCarMovement* LaneCar(TestWorld& tw, const char* kind, float x, float z, float speed = 0.0f) {
    GameObject* go = tw->Instantiate(TemplateRef{kind}, {x, 0.0f, z}, Quaternion::Euler(0.0f, -90.0f, 0.0f));
    auto* m = go ? go->GetComponent<TrafficCarMovement>() : nullptr;
    if (m) {
        m->speed = m->CarOriginalSpeed = speed;
        m->LaneChangeTime = -1000.0f;
    }
    return m;
}

// Scene 4 loaded, its controller found; Ride() skips the intro and picks up the bike and its
// camera on the first segment, the controller in the riding phase.
class HighwayRig : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load("4");
        ctl = InfiniteModeGameController::Instance;
        ASSERT_NE(ctl, nullptr);
    }
    void Ride() {
        ctl->DisableCinematics();
        tw.Step(2);
        bike = ctl->Player->GetComponent<BikeControlInfiniteMode>();
        ASSERT_NE(bike, nullptr);
        cam = BikeCameraInifiniteMode::Instance;
        ASSERT_NE(cam, nullptr);
    }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

    TestWorld tw{1.0f / 60.0f};
    InfiniteModeGameController* ctl = nullptr;
    BikeControlInfiniteMode* bike = nullptr;
    BikeCameraInifiniteMode* cam = nullptr;
};

}  // namespace nr::test
