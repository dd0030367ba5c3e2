#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bike/BikeCamera.h"
#include "bike/BikeControl.h"
#include "bike/BikeGUI.h"
#include "bike/BikeSceneHud.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/Debug.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "bike/TestGroundBike.h"

namespace nr {
namespace {

// The test ground, ridden from input scripts with the desktop keys, which press the on-screen
// controls exactly as a player on a desktop does.
class BikeRide : public test::TestGroundBike {
protected:
    void SetUp() override {
        TestGroundBike::SetUp();
        if (HasFatalFailure()) return;
        camera = tw->FindObjectOfType<BikeCamera>();
        ASSERT_NE(camera, nullptr);
    }
    bool BothWheelsDown() const {
        return bike->wheels[0].collider->isGrounded() && bike->wheels[1].collider->isGrounded();
    }
    // Signed pitch and roll of the body, degrees.
    float Pitch() const { return Mathf::DeltaAngle(0.0f, body->rotation().eulerAngles().x); }
    float Roll() const { return Mathf::DeltaAngle(0.0f, body->rotation().eulerAngles().z); }
    float Yaw() const { return body->rotation().eulerAngles().y; }

    BikeCamera* camera = nullptr;
};

TEST_F(BikeRide, TenSecondsOfFullThrottleReachTheHighGearsAndAHundred) {
    Play(R"({"t": 0, "key": "Up", "down": true})");
    std::vector<int> gears;
    for (int f = 0; f < 600; ++f) {
        tw.Step();
        if (gears.empty() || gears.back() != bike->currentGear) gears.push_back(bike->currentGear);
    }
    // Pulls away in first and only ever shifts up, one gear at a time.
    ASSERT_GE(gears.size(), 2u);
    for (size_t i = 1; i < gears.size(); ++i) EXPECT_EQ(gears[i], gears[i - 1] + 1) << "gear sequence broke at " << i;
    EXPECT_GE(bike->currentGear, 4);
    EXPECT_GT(bike->speed, 100.0f);
    // Straight down the runway, upright, on both wheels.
    EXPECT_LT(std::fabs(body->position().x), 1.0f);
    EXPECT_LT(std::fabs(Pitch()), 3.0f);
    EXPECT_LT(std::fabs(Roll()), 0.5f);
    EXPECT_TRUE(BothWheelsDown());
    // The HUD shows what the bike does.
    auto* gui = bike->GetComponent<BikeGUI>();
    ASSERT_TRUE(gui->speedText && gui->GearText);
    EXPECT_EQ(gui->speedText->text, BikeGUI::SpeedString(bike->speed));
    EXPECT_EQ(gui->GearText->text, std::to_string(bike->currentGear));
    EXPECT_TRUE(Debug::RecordedErrors().empty());
}

TEST_F(BikeRide, BrakingFromAHundredStopsInAboutSixtyMetres) {
    Play(R"({"t": 0, "key": "Up", "down": true}, {"t": 8.5, "key": "Up", "down": false},
            {"t": 8.5, "key": "Down", "down": true})");
    tw.Run(8.5);
    const float startSpeed = bike->speed;
    const Vector3 start = body->position();
    float brakeLight = 0;
    int frames = 0;
    while (bike->speed >= 1.0f && frames < 600) {
        tw.Step();
        ++frames;
        brakeLight = std::max(brakeLight, bike->bikeLights.brakeLights[0]->intensity);
    }
    const float distance = Vector3::Distance(start, body->position());
    RecordProperty("brakingDistance", std::to_string(distance));
    RecordProperty("brakingFrom", std::to_string(startSpeed));
    RecordProperty("brakingSeconds", std::to_string(frames / 60.0f));
    // From 100 the bike stops in about 60 m and 3.4 s (roughly 1.2 g), in a straight line.
    EXPECT_GT(startSpeed, 99.0f);
    EXPECT_LT(distance, 63.0f) << "from " << startSpeed;
    EXPECT_LT(frames / 60.0f, 4.0f);
    EXPECT_LT(std::fabs(body->position().x - start.x), 1.0f);
    EXPECT_GT(brakeLight, 4.0f);
    // Still holding the brake at a standstill: first gear drops to reverse, and the bike backs off.
    tw.Run(3.0);
    EXPECT_EQ(bike->currentGear, 0);
    EXPECT_LT(body->velocity().z, -1.0f);
}

TEST_F(BikeRide, TheMediumJumpIsClearedAndTheBikeLandsUpright) {
    PlaceBike(45, 200);  // 90 m before the medium ramp on the stunt lane
    Play(R"({"t": 0, "key": "Up", "down": true})");
    for (int f = 0; f < 60 * 10 && body->position().z < 285.0f; ++f) tw.Step();
    ASSERT_TRUE(BothWheelsDown()) << "should reach the ramp on its wheels";
    const float rampSpeed = bike->speed;
    float airTime = 0, takeOffZ = 0, landZ = 0;
    bool flying = false, landed = false;
    for (int f = 0; f < 60 * 5 && !landed; ++f) {
        tw.Step();
        bool down = bike->wheels[0].collider->isGrounded() || bike->wheels[1].collider->isGrounded();
        if (!down) {
            if (!flying) takeOffZ = body->position().z;
            flying = true;
            airTime += 1.0f / 60.0f;
        } else if (flying) {
            landed = true;
            landZ = body->position().z;
        }
    }
    ASSERT_TRUE(landed);
    RecordProperty("airTime", std::to_string(airTime));
    RecordProperty("jumpLength", std::to_string(landZ - takeOffZ));
    RecordProperty("rampSpeed", std::to_string(rampSpeed));
    EXPECT_GT(rampSpeed, 60.0f);
    EXPECT_GT(airTime, 0.5f);
    EXPECT_GT(landZ - takeOffZ, 15.0f);
    EXPECT_GT(landZ, 312.0f) << "short of the landing ramp";
    tw.Run(1.0);
    EXPECT_TRUE(BothWheelsDown());
    EXPECT_LT(std::fabs(Pitch()), 12.0f);
    EXPECT_LT(std::fabs(Roll()), 0.5f);
    EXPECT_GT(bike->speed, 50.0f);
    EXPECT_LT(std::fabs(body->position().x - 45.0f), 2.0f);
}

TEST_F(BikeRide, LeansIntoATurnAndTheCameraFollowsFromBehind) {
    Play(R"({"t": 0, "key": "Up", "down": true}, {"t": 4, "key": "Right", "down": true},
            {"t": 7, "key": "Right", "down": false})");
    tw.Run(4.0);
    const float yaw0 = Yaw();
    float leanMost = 0;
    for (int f = 0; f < 180; ++f) {
        tw.Step();
        leanMost = std::min(leanMost, bike->MotorRotation);
    }
    EXPECT_LT(leanMost, -25.0f);  // rolls right (negative) into a right turn
    EXPECT_GT(Mathf::DeltaAngle(yaw0, Yaw()), 45.0f);
    EXPECT_LT(std::fabs(Roll()), 0.5f);  // the lean is the visual body's, the rigid body stays upright
    tw.Run(2.0);
    EXPECT_GT(bike->MotorRotation, -5.0f);  // straightened up again
    // The camera sits `distance` behind and above the pivot, looking along the bike's heading.
    Vector3 pivot = body->position() + Vector3{0, camera->height, 0};
    Vector3 cam = camera->transform()->position();
    EXPECT_NEAR(Vector3::Distance(pivot, cam), camera->distance, 0.05f);
    EXPECT_GT(cam.y, pivot.y);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(camera->transform()->eulerAngles().y, Yaw())), 10.0f);
}

TEST_F(BikeRide, NitroLiftsTheFrontAndDrainsTheBar) {
    Play(R"({"t": 0, "key": "Up", "down": true}, {"t": 5, "key": "Left Shift", "down": true})");
    tw.Run(5.0);
    ASSERT_GE(bike->currentGear, 2);
    const float speedBefore = bike->speed;
    tw.Run(1.5);
    EXPECT_TRUE(bike->shifting);
    EXPECT_GT(bike->Wheelie, 15.0f);
    EXPECT_EQ(bike->curTorque, bike->bikeSetting.shiftPower);
    ASSERT_TRUE(BikeSceneHud::Instance && BikeSceneHud::Instance->NitroFiller);
    EXPECT_NEAR(BikeSceneHud::Instance->NitroFiller->fillAmount, 0.5f, 0.03f);  // 1.5 s of a 3 s bar
    EXPECT_GT(bike->bikeParticles.shiftParticle1->emission.rateOverTime, 30.0f);
    EXPECT_TRUE(camera->HighSpeedParticles->activeSelf());
    EXPECT_GT(bike->speed, speedBefore);
}

TEST_F(BikeRide, APowerUpStarShowsTheBannerForTwoAndAHalfSeconds) {
    GameObject* star = tw->CreateObject("Star");
    star->AddComponent<ParticleSystem>();
    star->tag = "CollectableStar";
    auto* trigger = star->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 1.0f;
    star->transform()->SetPosition(body->position() + Vector3{0, 0, 12});
    Ref<GameObject> starRef = star;
    GameObject* banner = BikeSceneHud::Instance->PowerUpImage;
    ASSERT_FALSE(banner->activeSelf());
    Play(R"({"t": 0, "key": "Up", "down": true})");
    for (int f = 0; f < 300 && IsAlive(starRef); ++f) tw.Step();
    ASSERT_FALSE(IsAlive(starRef)) << "the bike rode through the star";
    EXPECT_TRUE(banner->activeSelf());
    auto* pulse = banner->GetComponent<TweenComponent>();
    ASSERT_NE(pulse, nullptr);
    ASSERT_TRUE(pulse->tween());
    EXPECT_TRUE(pulse->tween()->IsPlaying());
    tw.Run(2.6);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(BikeRide, DirtThrowsDustAndAsphaltOnlySmokesUnderTheHandbrake) {
    auto effect = [&](int wheel) -> std::pair<ParticleSystem*, AudioSource*> {
        GameObject* fx = bike->Particle[static_cast<size_t>(wheel)];
        if (!fx) return {nullptr, nullptr};
        return {fx->GetComponentInChildren<ParticleSystem>(), fx->GetComponent<AudioSource>()};
    };
    // Both wheels' effects are there, quiet, before the bike first touches the ground, and the
    // ride reuses them.
    const GameObject* made[2] = {bike->Particle[0], bike->Particle[1]};
    for (int w : {0, 1}) {
        auto [ps, audio] = effect(w);
        ASSERT_TRUE(ps && audio) << "wheel " << w;
        EXPECT_FALSE(ps->emission.enabled);
        EXPECT_FALSE(audio->isPlaying());
    }
    PlaceBike(-60, 60);  // on the dirt patch
    Play(R"({"t": 0, "key": "Up", "down": true}, {"t": 3, "key": "Up", "down": false},
            {"t": 3, "key": "Down", "down": true})");
    tw.Run(2.5);
    auto [dust, rolling] = effect(1);
    ASSERT_TRUE(dust && rolling);
    EXPECT_EQ(bike->Particle[1]->name, "WheelParticle");
    EXPECT_TRUE(dust->emission.enabled);
    EXPECT_TRUE(rolling->isPlaying());
    EXPECT_EQ(rolling->clip, bike->bikeSetting.hitGround[2].groundSound);  // the dirt entry
    EXPECT_EQ(dust->main.startColor, bike->bikeSetting.hitGround[2].brakeColor);

    // On asphalt a rolling wheel throws nothing; the handbrake locks the rear into a smoking,
    // squealing skid.
    tw.Run(3.0);
    PlaceBike(0, 100);
    Play(R"({"t": 0, "key": "Up", "down": true}, {"t": 6, "key": "Up", "down": false},
            {"t": 6, "key": "Space", "down": true})");
    tw.Run(5.0);
    EXPECT_FALSE(effect(1).first->emission.enabled);
    tw.Run(1.5);
    ASSERT_TRUE(bike->brake);
    auto [smoke, skid] = effect(1);
    EXPECT_TRUE(smoke->emission.enabled);
    EXPECT_TRUE(skid->isPlaying());
    EXPECT_EQ(skid->clip, bike->bikeSetting.hitGround[0].brakeSound);
    EXPECT_GT(skid->volume, 0.5f);
    EXPECT_EQ(bike->Particle[0].get(), made[0]);
    EXPECT_EQ(bike->Particle[1].get(), made[1]);
    int effects = 0;
    for (Transform* c : bike->transform()->children()) effects += c->gameObject()->name == "WheelParticle";
    EXPECT_EQ(effects, 2);
}

TEST_F(BikeRide, TheTiltSwitchStoresTheChoiceAndSwapsTheControls) {
    auto* hud = BikeSceneHud::Instance;
    ASSERT_NE(hud, nullptr);
    tw.Step();
    ASSERT_TRUE(hud->TouchControlHUD->activeSelf());
    auto* tilt = tw->Find("Canvas/SafeArea/TopBar/TiltButton")->GetComponent<Button>();
    tilt->onClick.Invoke();
    EXPECT_EQ(PlayerPrefsManager::GetSelectedControls(), 3);
    EXPECT_EQ(bike->controlMode, ControlMode::tilt);
    EXPECT_FALSE(hud->TouchControlHUD->activeSelf());
    EXPECT_TRUE(hud->TiltControlHUD->activeSelf());
    EXPECT_TRUE(hud->TitlSelectionImage->activeSelf());
    EXPECT_FALSE(hud->ButtonSelectionImage->activeSelf());
    // With tilt controls the steering keys lean the (simulated) device instead of pressing the
    // hidden steering buttons; the throttle key still presses the throttle.
    Play(R"({"t": 0, "key": "Up", "down": true}, {"t": 0, "key": "Right", "down": true})");
    tw.Run(1.0);
    EXPECT_EQ(bike->steerAmount, 0.0f);
    EXPECT_GT(bike->steer, 0.2f);
    EXPECT_EQ(bike->accelFwd, 1.0f);
}

}  // namespace
}  // namespace nr
