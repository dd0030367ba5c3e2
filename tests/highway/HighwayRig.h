#pragma once
#include <gtest/gtest.h>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "highway/InfiniteModeGameController.h"
#include "platform/object/GameObject.h"
#include "testkit/TestWorld.h"

namespace nr::test {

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
