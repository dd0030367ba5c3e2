/*
 * Runs the bike's components in a stepped test world: wheel contacts, control modes, drive torque,
 * crashes, the power-up, the camera, the glider and the HUD, and at the end a trigger gate that
 * answers only to the player. The fixture lays the ground; tests spawn the bike from its template
 * and, where needed, a camera that targets it. Fields written or entry points called take effect
 * in the steps that follow, so a test sets state, steps and then reads. The camera also forwards
 * the player's input, to the bike or, after a change of target, to the glider. Torque and trigger
 * checks call their methods directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bike/BikeCamera.h"
#include "bike/BikeControl.h"
#include "bike/BikeGUI.h"
#include "bike/BikeSceneHud.h"
#include "bike/GliderCamSet.h"
#include "bike/GliderInput.h"
#include "bike/HUDFPSMoto.h"
#include "core/PlayerPrefsManager.h"
#include "core/TriggerEventSystem.h"
#include "platform/object/TemplateRef.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// A flat ground and the first bike on it, without the test ground's scenery and HUD.
class BikeOnGround : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* ground = tw->CreateObject("Ground");
        ground->tag = "Asphalt";
        // The box is 1 high, so a centre at −0.5 puts its top face at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    }
    // Leaves the bike and its rigid body in the fixture for the test to use. The wheel contacts
    // exist when it returns, but no step has run yet: a test that needs what the first step sets
    // up must call tw.Step(). `before` gets the bike after it has been instantiated and ahead of
    // that step.
    BikeControl* SpawnBike(const std::function<void(BikeControl&)>& before = nullptr) {
        GameObject* go = tw->Instantiate(TemplateRef{"bikes/bike0"}, {0, 0.92f, 0}, Quaternion::identity());
        bike = go->GetComponent<BikeControl>();
        if (before) before(*bike);
        body = go->GetComponent<Rigidbody>();
        return bike;
    }
    // The target is set before any step runs, because by the end of the first one the camera has
    // taken its view points and rider from it.
    GameObject* CreateCamera(GameObject* target) {
        GameObject* go = tw->CreateObject("Camera");
        go->transform()->SetPosition({0, 3, -6});
        cam = go->AddComponent<BikeCamera>();
        cam->target = target;
        return go;
    }

    test::TestWorld tw;
    BikeControl* bike = nullptr;
    Rigidbody* body = nullptr;
    BikeCamera* cam = nullptr;
};

TEST_F(BikeOnGround, WheelContactsAreBuiltOnTheCentrePlaneWithTheTemplateSettings) {
    SpawnBike();
    const char* names[] = {"Wheel_FWheelCollider", "Wheel_BWheelCollider"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        WheelCollider* c = bike->wheels[static_cast<size_t>(i)].collider;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->gameObject()->name, names[i]);
        EXPECT_EQ(c->transform()->parent(), bike->transform());
        // At x = 0 the contact lies in line with the body; off to one side, the push of the
        // suspension would roll the bike over.
        EXPECT_EQ(c->transform()->localPosition().x, 0.0f);
        EXPECT_EQ(c->radius, bike->bikeWheels.setting.Radius);
        EXPECT_EQ(c->mass, bike->bikeWheels.setting.Weight);
        EXPECT_EQ(c->suspensionDistance, bike->bikeWheels.setting.Distance);
        EXPECT_EQ(c->suspensionSpring.spring, bike->bikeSetting.springs);
        EXPECT_EQ(c->suspensionSpring.damper, bike->bikeSetting.dampers);
        EXPECT_EQ(c->forwardFriction.extremumSlip, 0.4f);
        EXPECT_EQ(c->forwardFriction.asymptoteSlip, 0.8f);
        EXPECT_EQ(c->forwardFriction.asymptoteValue, 0.5f);
        EXPECT_EQ(c->sidewaysFriction.extremumSlip, 0.2f);
        EXPECT_EQ(c->sidewaysFriction.asymptoteSlip, 0.5f);
        // The sideways curve's peak and tail are the bike's share of the plain curve's 1 and 0.75.
        EXPECT_FLOAT_EQ(c->sidewaysFriction.extremumValue, bike->bikeSetting.sideGrip);
        EXPECT_FLOAT_EQ(c->sidewaysFriction.asymptoteValue, 0.75f * bike->bikeSetting.sideGrip);
        // Only the sideways curve is scaled by sideGrip. The forward curve keeps its peak of 1 and
        // its tail of 0.5.
        EXPECT_EQ(c->forwardFriction.extremumValue, 1.0f);
    }
    // Wheel 0 steers and is not driven; wheel 1 is driven, and its maxSteer of 0 keeps it
    // straight.
    EXPECT_EQ(bike->wheels[0].maxSteer, bike->bikeSetting.maxSteerAngle);
    EXPECT_FALSE(bike->wheels[0].drive);
    EXPECT_EQ(bike->wheels[1].maxSteer, 0.0f);
    EXPECT_TRUE(bike->wheels[1].drive);
    EXPECT_FALSE(bike->NeutralGear);  // automatic
}

TEST_F(BikeOnGround, TheSavedControlChoiceSetsTheModeAndTheHud) {
    struct Case {
        int saved;
        ControlMode expected;
        bool touchShown;
    };
    // The template says touch; start it in simple so "unchanged" shows.
    const Case cases[] = {{0, ControlMode::simple, true},
                          {1, ControlMode::simple, true},
                          {2, ControlMode::touch, true},
                          {3, ControlMode::tilt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // A world of its own for each case, so that the saved choice is applied afresh by a new
        // bike to a new HUD.
        test::TestWorld w;
        GameObject* hudGo = w->CreateObject("HUD");
        GameObject* touch = w->CreateObject("Touch");
        GameObject* tilt = w->CreateObject("Tilt");
        // Touch starts shown and tilt hidden, so only the saved value 3 has to swap them.
        tilt->SetActive(false);
        auto* hud = hudGo->AddComponent<BikeSceneHud>();
        hud->TouchControlHUD = touch;
        hud->TiltControlHUD = tilt;
        PlayerPrefsManager::SetSelectedControls(c.saved);
        GameObject* go = w->Instantiate(TemplateRef{"bikes/bike0"}, {0, 0.92f, 0}, Quaternion::identity());
        auto* b = go->GetComponent<BikeControl>();
        // Written after the bike is created but before the step that applies the saved choice: 0
        // and 1 end in simple, while 2 and 3 replace it.
        b->controlMode = ControlMode::simple;
        w.Step();
        EXPECT_EQ(b->controlMode, c.expected);
        EXPECT_EQ(touch->activeSelf(), c.touchShown);
        EXPECT_EQ(tilt->activeSelf(), !c.touchShown);
    }
}

TEST_F(BikeOnGround, TheSpeedLimitBrakesAndNeutralOrHandbrakeCutTheTorque) {
    struct Case {
        int gear;
        float speed;
        bool neutral, handbrake;
        float accel, torque, brake;
        const char* what;
    };
    // Efficiency 1 and no torque carried over: the torque is ratio × 120.
    const Case cases[] = {
        {3, 219.0f, false, false, 1, 4.5f * 120, 0, "below the forward limit"},
        {3, 220.0f, false, false, 1, 0, 2000, "at the forward limit"},
        {5, 400.0f, false, false, 1, 0, 2000, "far above it"},
        {0, 59.0f, false, false, 1, -10.0f * 120, 0, "reverse below its limit"},
        {0, 60.0f, false, false, 1, 0, 2000, "at the reverse limit"},
        {1, 10.0f, true, false, 1, 0, 0, "neutral"},
        {1, 10.0f, false, true, 1, 0, 0, "handbrake"},
        {1, 10.0f, false, false, 0, 0, 0, "no throttle"},
    };
    GameObject* go = tw->CreateObject("Contact");
    auto* c = go->AddComponent<WheelCollider>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A bare component outside the world is enough, since DriveWheel works from the fields set
        // here and the contact passed in. A new one for each case keeps the cases apart.
        BikeControl b;
        b.currentGear = k.gear;
        b.speed = k.speed;
        b.NeutralGear = k.neutral;
        b.brake = k.handbrake;
        b.accel = k.accel;
        b.wantedRPM = 5500;
        b.curTorque = 120;
        // The contact is shared by all cases and DriveWheel carries over part of its last motor
        // torque, so what an earlier case left would add to this one's result.
        c->motorTorque = 0;
        c->brakeTorque = 0;
        // In gear 3 a speed of 219 gives 4.5 × 120 = 540 of torque and no brake, while 220 gives
        // no torque and a brake of 2000: the limit itself already counts as too fast. Gear 0 does
        // the same between 59 and 60, with a negative ratio that drives backwards.
        b.DriveWheel(*c, 1.0f);
        EXPECT_FLOAT_EQ(c->motorTorque, k.torque);
        EXPECT_FLOAT_EQ(c->brakeTorque, k.brake);
    }
    // The torque builds up over steps: 0.9 of the last step's torque is carried over.
    BikeControl b;
    b.currentGear = 1;
    b.speed = 10;
    b.accel = 1;
    b.wantedRPM = 5500;
    b.NeutralGear = false;
    c->motorTorque = 100;
    b.DriveWheel(*c, 0.5f);
    // First gear has a ratio of 9 and curTorque is left at its default, taken as 100: 9 × 100 ×
    // 0.5 = 450 of new torque, plus 0.9 × 100 = 90 carried over, makes 540.
    EXPECT_FLOAT_EQ(c->motorTorque, 9 * 100 * 0.5f + 90);
}

TEST_F(BikeOnGround, ACrashFreesTheBodyAndClearingItRightsTheBody) {
    SpawnBike();
    tw.Step(10);
    // A crash frees the body, switches the contacts for the visual wheels' colliders and
    // levels the visual body.
    bike->crash = true;
    // Both start away from 0, so that the levelling during the crash can be seen.
    bike->MotorRotation = -30;
    bike->Wheelie = 20;
    tw.Step(2);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    // Each wheel has two shapes, of which one is on at a time: the contact while riding, the
    // sphere during a crash. The end of the test checks that they are swapped back.
    for (const WheelComponent& w : bike->wheels) {
        EXPECT_FALSE(w.collider->enabled);
        EXPECT_TRUE(w.wheel->GetComponent<SphereCollider>()->enabled);
    }
    EXPECT_EQ(bike->Wheelie, 0.0f);
    EXPECT_TRUE(bike->bikeSetting.MainBody->transform()->localRotation() == Quaternion::identity());

    // Wherever the tumble left it, clearing the crash rolls the body back to 0, or to 180 when
    // it lies more than half over, keeping its heading.
    struct Case {
        float roll, expected;
    };
    // The border is a quarter turn: 89 still rolls back to 0 and 120 goes on to 180. 200 is only
    // 20 past upside down, so it ends at 180 too.
    const Case cases[] = {{30, 0}, {-60, 0}, {200, 180}, {120, 180}, {89, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        bike->crash = true;
        // This step lets the bike see the crash. Without it the flag would go on and off again
        // between two steps, and there would be no change to react to.
        tw.Step();
        body->SetRotation(Quaternion::Euler(0, 40, c.roll));
        // Stops the spin left from the tumble, which would turn the body away from its heading of
        // 40 degrees during the next steps.
        body->SetAngularVelocity({});
        bike->crash = false;
        tw.Step(4);  // the correction lands with the next physics step
        // Compared as directions: the Euler angles of a half-turned body have two spellings.
        Vector3 up = body->rotation() * Vector3::up(), fwd = body->rotation() * Vector3::forward();
        // A roll turns the body about its own forward axis, so it leaves `fwd` at the heading and
        // shows in `up` alone: up.y is 1 at a roll of 0 and −1 at 180.
        EXPECT_NEAR(up.y, c.expected == 0 ? 1.0f : -1.0f, 1e-3f);
        EXPECT_NEAR(Mathf::Atan2(fwd.x, fwd.z) * Mathf::Rad2Deg, 40.0f, 1.0f);
    }
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotationZ);
    EXPECT_TRUE(bike->wheels[0].collider->enabled);
    EXPECT_FALSE(bike->wheels[0].wheel->GetComponent<SphereCollider>()->enabled);
}

TEST_F(BikeOnGround, APowerUpStarIsTakenAndTheEffectEndsAfterTwoAndAHalfSeconds) {
    SpawnBike();
    tw.Step();
    GameObject* star = tw->CreateObject("Star");
    star->AddComponent<ParticleSystem>();
    // A Ref can still be asked whether its object is alive after it has been destroyed; a plain
    // pointer would dangle.
    Ref<GameObject> starRef = star;
    // The pickup with the collider is a child of the star. The bike touches the child, but the
    // parent must go.
    GameObject* pickup = tw->CreateObject("Pickup", star->transform());
    pickup->tag = "CollectableStar";
    auto* col = pickup->AddComponent<SphereCollider>();
    GameObject* other = tw->CreateObject("Coin");
    other->tag = "Collectable";
    auto* otherCol = other->AddComponent<SphereCollider>();
    Ref<GameObject> otherRef = other;

    // Called directly, so nothing has to collide. A plain "Collectable" is left alone and starts
    // no effect; only the star's tag does.
    bike->OnTriggerEnter(otherCol);
    tw.Step();
    EXPECT_TRUE(IsAlive(otherRef));
    EXPECT_FALSE(bike->bikeParticles.BikeElectricShockParticle1->activeSelf());

    bike->OnTriggerEnter(col);
    tw.Step();
    EXPECT_FALSE(IsAlive(starRef));
    EXPECT_TRUE(bike->bikeParticles.BikeElectricShockParticle1->activeSelf());
    EXPECT_TRUE(bike->bikeParticles.BikeElectricShockParticle2->activeSelf());
    // With the step above, a little more than 2.4 s have passed, just short of the 2.5 s the
    // effect lasts. The next 0.2 s go past its end.
    tw.Run(2.4);
    EXPECT_TRUE(bike->bikeParticles.BikeElectricShockParticle1->activeSelf());
    tw.Run(0.2);
    EXPECT_FALSE(bike->bikeParticles.BikeElectricShockParticle1->activeSelf());
    EXPECT_FALSE(bike->bikeParticles.BikeElectricShockParticle2->activeSelf());
}

TEST_F(BikeOnGround, TheCameraCyclesItsViewPoints) {
    SpawnBike();
    CreateCamera(bike->gameObject());
    tw.Step();
    ASSERT_EQ(cam->cameraSwitchView.size(), 3u);  // taken from the bike
    EXPECT_EQ(cam->BikerMan, bike->bikeSetting.bikerMan);
    int seen[5];
    for (int& s : seen) {
        s = cam->Switch;
        cam->CameraSwitch();
    }
    // Three view points make four positions: 0 is the normal chase view and Switch n stands on
    // view point n − 1, so the count goes to 3 before it wraps to 0.
    EXPECT_EQ((std::vector<int>(seen, seen + 5)), (std::vector<int>{0, 1, 2, 3, 0}));
    // The wrap follows the size of the list: with one view point Switch goes 0, 1, 0, and with an
    // empty list it stays at 0.
    cam->cameraSwitchView.resize(1);
    cam->Switch = 0;
    cam->CameraSwitch();
    EXPECT_EQ(cam->Switch, 1);
    cam->CameraSwitch();
    EXPECT_EQ(cam->Switch, 0);
    cam->cameraSwitchView.clear();
    cam->CameraSwitch();
    EXPECT_EQ(cam->Switch, 0);

    // A view point puts the camera on it.
    cam->cameraSwitchView = bike->bikeSetting.cameraSwitchView;
    cam->Switch = 1;
    tw.Step();
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), cam->cameraSwitchView[0]->transform()->position()),
              1e-3f);
}

TEST_F(BikeOnGround, SceneryBetweenPivotAndCameraPullsTheCameraIn) {
    SpawnBike();
    CreateCamera(bike->gameObject());
    tw.Step(5);
    // The camera circles a point `height` above the body, and with nothing in its way stands
    // exactly `distance` from it.
    Vector3 pivot = body->position() + Vector3{0, cam->height, 0};
    EXPECT_NEAR(Vector3::Distance(cam->transform()->position(), pivot), cam->distance, 1e-3f);

    // A wall 3 m behind the pivot on the Ground layer: ignored with the empty mask, pulls the
    // camera in once the layer is in the mask.
    GameObject* wall = tw->CreateObject("Wall");
    wall->layer = 9;
    wall->transform()->SetPosition(pivot + Vector3{0, 0, -3.0f});
    wall->AddComponent<BoxCollider>()->size = {20, 20, 0.2f};
    tw.Step(2);
    Vector3 back = cam->transform()->rotation() * Vector3::back();
    EXPECT_FLOAT_EQ(cam->AdjustLineOfSight(pivot, back), cam->distance);
    // Bit n of the mask stands for layer n, so this picks the wall's layer, 9.
    cam->lineOfSightMask = 1 << 9;
    // The wall is 0.2 thick and centred 3 m behind the pivot, so its near face is 2.9 m away. The
    // bounds of 2.8 and 3.2 leave room for the slope of the line of sight.
    float d = cam->AdjustLineOfSight(pivot, back);
    EXPECT_LT(d, 3.2f);
    EXPECT_GT(d, 2.8f);
    tw.Step();
    // The pivot is worked out again, as the body may have moved since the first one was taken.
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), body->position() + Vector3{0, cam->height, 0}), 3.2f);
}

TEST_F(BikeOnGround, ResettingTheBikeIsLockedOutForTwoSeconds) {
    SpawnBike();
    CreateCamera(bike->gameObject());
    tw.Run(1.0);
    cam->RestBike();
    EXPECT_EQ(cam->restTime, 2.0f);
    tw.Step(3);  // the push lands with the next physics step
    const float vy = body->velocity().y;
    EXPECT_GT(vy, 3.0f);  // 500 kN for one step lifts the bike
    // Set by hand to the middle of the lock-out. The call that follows must neither push the bike
    // nor put the timer back to 2.
    cam->restTime = 1.0f;
    cam->RestBike();  // within the lock-out: nothing
    EXPECT_EQ(cam->restTime, 1.0f);
    tw.Step(3);
    // With no second push gravity only takes speed away, so the bike must now rise more slowly
    // than before.
    EXPECT_LT(body->velocity().y, vy);
    // Less than 1 s is left on the timer, so 1.2 s runs it out, and it has to stop at exactly 0
    // and not go below.
    tw.Run(1.2);
    EXPECT_EQ(cam->restTime, 0.0f);
}

TEST_F(BikeOnGround, EntryPointsDriveTheBikeOrTheGlider) {
    SpawnBike();
    CreateCamera(bike->gameObject());
    GameObject* lines = tw->CreateObject("SpeedLines");
    lines->SetActive(false);
    cam->HighSpeedParticles = lines;
    tw.Step();
    cam->BikeAccelForward(1);
    cam->BikeAccelBack(-1);
    cam->BikeSteer(0.5f);
    cam->BikeHandBrake(true);
    cam->BikeShift(true);
    // No step is needed: the camera's entry points write straight into the bike's fields.
    EXPECT_EQ(bike->accelFwd, 1.0f);
    EXPECT_EQ(bike->accelBack, -1.0f);
    EXPECT_EQ(bike->steerAmount, 0.5f);
    EXPECT_TRUE(bike->brake);
    EXPECT_TRUE(bike->shift);
    EXPECT_TRUE(lines->activeSelf());
    cam->BikeShift(false);
    EXPECT_FALSE(lines->activeSelf());

    GameObject* glider = tw->CreateObject("Glider");
    auto* input = glider->AddComponent<GliderInput>();
    // The view set sits on a child of the glider, and ChangeTarget has to find it there. Its three
    // views then replace the bike's view points, in the same order.
    GameObject* views = tw->CreateObject("Views", glider->transform());
    auto* set = views->AddComponent<GliderCamSet>();
    set->View1 = tw->CreateObject("V1");
    set->View2 = tw->CreateObject("V2");
    set->View3 = tw->CreateObject("V3");
    cam->ChangeTarget(glider);
    EXPECT_TRUE(cam->isGlider);
    EXPECT_EQ(cam->distance, 8.0f);
    EXPECT_EQ(cam->height, 0.5f);
    EXPECT_EQ(cam->cameraSwitchView[0], set->View1);
    EXPECT_EQ(cam->cameraSwitchView[2], set->View3);
    tw.Step();
    cam->BikeAccelForward(0.7f);
    cam->BikeSteer(-0.4f);
    cam->BikeHandBrake(false);  // ignored while gliding
    cam->BikeShift(true);       // still reaches the bike
    EXPECT_EQ(input->verticalInput, 0.7f);
    EXPECT_EQ(input->horizontalInput, -0.4f);
    // The brake is still on from the call made while riding, so it shows that the release was
    // ignored. The shift was off, so it shows that this call got through.
    EXPECT_TRUE(bike->brake);
    EXPECT_TRUE(bike->shift);
    // Still 1 from before: the 0.7 went to the glider alone.
    EXPECT_EQ(bike->accelFwd, 1.0f);
}

TEST_F(BikeOnGround, HudPartsFindTheirObjectsAndTheFrameRateNeedsAText) {
    // The HUD finds its parts by tag, so the tagged objects are in the world before the bike
    // brings its BikeGUI along.
    GameObject* speed = tw->CreateObject("Speed");
    speed->tag = "SpeedText";
    auto* speedText = speed->AddComponent<Text>();
    GameObject* needle = tw->CreateObject("NeedleImage");
    needle->tag = "Needle";
    needle->AddComponent<Image>();
    SpawnBike();
    auto* gui = bike->GetComponent<BikeGUI>();
    tw.Step();
    EXPECT_EQ(gui->speedText.get(), speedText);
    EXPECT_EQ(gui->needle.get(), needle);
    EXPECT_EQ(gui->GearText.get(), nullptr);  // none tagged: stays empty, the rest works
    EXPECT_EQ(speedText->text, "0");
    EXPECT_FLOAT_EQ(gui->thisAngle, BikeGUI::NeedleAngle(bike->motorRPM));

    // An endless-highway HUD does not look for a career bike.
    GameObject* other = tw->CreateObject("EndlessHud");
    auto* endless = other->AddComponent<BikeGUI>();
    // Set before the first step, so that no search for the bike is made, although one is in this
    // world.
    endless->IsInfiniteMode = true;
    tw.Step();
    EXPECT_EQ(endless->bikeScript.get(), nullptr);

    GameObject* fpsGo = tw->CreateObject("Fps");
    auto* fps = fpsGo->AddComponent<HUDFPSMoto>();
    tw.Step();
    // With no Text on its object there is nothing to write to, so the component turns itself off.
    EXPECT_FALSE(fps->enabled);
    GameObject* fpsText = tw->CreateObject("FpsText");
    auto* t = fpsText->AddComponent<Text>();
    fpsText->AddComponent<HUDFPSMoto>();
    tw.Run(0.6);
    EXPECT_EQ(t->text, "60.00 FPS");
    EXPECT_EQ(t->color, (Color{0, 1, 0, 1}));
}

TEST(TriggerEventSystemTest, OnlyThePlayerTagRunsTheActions) {
    test::TestWorld tw;
    GameObject* go = tw->CreateObject("Gate");
    auto* gate = go->AddComponent<TriggerEventSystem>();
    int entered = 0, left = 0;
    gate->TriggerEnterEvent.AddListener([&] { ++entered; });
    gate->TriggerExitEvent.AddListener([&] { ++left; });
    GameObject* traffic = tw->CreateObject("Car");
    traffic->tag = "TrafficCar";
    auto* carCol = traffic->AddComponent<BoxCollider>();
    GameObject* player = tw->CreateObject("Bike");
    player->tag = "Player";
    auto* bikeCol = player->AddComponent<BoxCollider>();

    // The handlers are called directly, so nothing has to move through the gate. The sum of both
    // counters catches a wrong call of either action.
    gate->OnTriggerEnter(carCol);
    gate->OnTriggerExit(carCol);
    EXPECT_EQ(entered + left, 0);
    EXPECT_FALSE(gate->PlayerEntered);
    gate->OnTriggerEnter(bikeCol);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(gate->PlayerEntered);
    gate->OnTriggerExit(bikeCol);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(gate->PlayerEntered);  // stays set after leaving
}

}  // namespace
}  // namespace nr
