/*
 * Exercises the endless highway in its loaded scene: the bike's drive passes, the boost gauge, the
 * chain of road segments and the controller that runs score, failure, revive and pause. Tests set
 * the public fields a method reads and call it directly, often with a chosen time step, so the
 * expected numbers can be worked out by hand; tw.Step and tw.Run move the whole world where frames
 * matter. Ride() comes before anything that needs the bike past the intro, while tests of the
 * generator alone can leave it out. Preferences, Time::timeScale and AudioListener::volume are
 * global, so tests store a telling value first and look for it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "core/PlayerPrefsManager.h"
#include "core/PrefKeys.h"
#include "highway/HighwaySegmentDressing.h"
#include "highway/InfiniteCutSceneControl.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/ProceduralRoadGenerator.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "highway/TrafficCarMovement.h"
#include "highway/OvertakeController.h"
#include "highway/TransitionTriggerController.h"
#include "platform/audio/AudioListener.h"
#include "platform/object/Time.h"
#include "platform/physics/WheelCollider.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Slider.h"
#include "HighwayRig.h"

namespace nr {
namespace {

// Reads a raw store key. A key that was never written gives 0, so an expected 1 shows that the
// request was really made.
int StoreInt(const char* key) { return PrefStore::Instance().GetInt(key, 0); }

// Scene 4 loaded and, unless a test says otherwise, past its intro (Ride()).
class Highway : public test::HighwayRig {
protected:
    // A fatal assertion leaves only the function it stands in, so a failed base SetUp still
    // returns here. Without the HasFatalFailure check the search would go on in a world that may
    // not have loaded.
    void SetUp() override {
        HighwayRig::SetUp();
        if (HasFatalFailure()) return;
        gen = tw->FindObjectOfType<ProceduralRoadGenerator>();
        ASSERT_NE(gen, nullptr);
    }
    // Searches the world afresh on each call, so the count reflects segments added or removed
    // since the last one.
    std::vector<HighwaySegmentDressing*> Segments() { return tw.world().FindObjectsOfType<HighwaySegmentDressing>(); }

    // Found in the loaded scene by SetUp; the fixture does not own it.
    ProceduralRoadGenerator* gen = nullptr;
};

// --- the endless bike --------------------------------------------------------------------------

TEST_F(Highway, TouchThrottleIsOpenUnlessTheBrakeIsHeld) {
    Ride();
    struct Case {
        float fwd, back, accel;
    };
    // The brake reads as -1 and wins even over a full throttle. Without it the result is 1
    // whatever the throttle says: 0 and 0.5 both give full acceleration.
    for (Case c : {Case{0, 0, 1}, Case{0, -1, -1}, Case{1, -1, 1}, Case{0.5f, 0, 1}}) {
        bike->controlMode = InfiniteControlMode::touch;
        bike->accelFwd = c.fwd;
        bike->accelBack = c.back;
        bike->ReadInputs();
        EXPECT_EQ(bike->accel, c.accel) << "throttle " << c.fwd << " brake " << c.back;
    }
}

TEST_F(Highway, SlideNeedsSpeedAndFullSteeringKeepsTheHeading) {
    Ride();
    const float dt = Time::fixedDeltaTime;
    struct Case {
        float speed, steer;
        bool slides, keepsHeading;
    };
    // Speed 5 is too slow to slide, 40 is enough. Full steering to either side holds the heading,
    // while half steering slides and lets the bike turn back.
    for (Case c :
         {Case{5, 1, false, true}, Case{40, 1, true, true}, Case{40, -1, true, true}, Case{40, 0.5f, true, false}}) {
        // The road runs along yaw -90, so -70 starts each case 20 degrees off it. The rotation is
        // set again every time because the half-steer case changes it.
        Quaternion turned = Quaternion::Euler(0, -70, 0);
        bike->transform()->SetRotation(turned);
        Vector3 before = bike->transform()->position();
        bike->speed = c.speed;
        bike->steer = c.steer;
        bike->TorquePass(1.0f, dt);
        float dz = bike->transform()->position().z - before.z;
        // The sideways step scales with the steering and takes its sign: 1 gives 3 * SideMovement
        // * dt, -1 the same distance the other way, 0.5 half of it.
        if (c.slides) EXPECT_NEAR(dz, 2.0f * c.steer * 1.5f * bike->SideMovement * dt, 1e-4f) << c.speed;
        else EXPECT_EQ(dz, 0.0f) << c.speed;
        // DeltaAngle compares angles modulo 360, so a yaw read back as 290 still equals -70.
        float yaw = bike->transform()->eulerAngles().y;
        // One pass turns the bike only a little, so the other branch asks just that the 20 degrees
        // to the road have shrunk below 19.99.
        if (c.keepsHeading) EXPECT_NEAR(Mathf::DeltaAngle(yaw, -70.0f), 0.0f, 1e-3f) << c.steer;
        else EXPECT_LT(std::fabs(Mathf::DeltaAngle(yaw, -90.0f)), 19.99f) << "turned back towards the road";
    }
}

TEST_F(Highway, StoppedDriveBrakesButTheBoosterStillPushes) {
    Ride();
    // A forward limit of zero is also what LevelFailed leaves on the bike, so this is the drive of
    // a run that has ended.
    bike->bikeSetting.LimitForwardSpeed = 0.0f;
    bike->currentGear = 1;
    bike->NeutralGear = false;
    bike->accel = 1.0f;
    bike->brake = false;
    bike->wantedRPM = 5000.0f;
    bike->AccelBoost = true;
    bike->boosterPower = 5.0f;
    WheelCollider* rear = bike->wheels[1].collider;
    float x = bike->transform()->position().x;
    bike->TorquePass(1.0f, Time::fixedDeltaTime);
    EXPECT_EQ(rear->motorTorque, 0.0f);
    EXPECT_EQ(rear->brakeTorque, 2000.0f);
    // The booster moves the bike itself along negative x, not through the wheels, which is why it
    // works with no motor torque and the brakes on. The power is already at its cap of 5, so this
    // pass cannot build it further and alter the distance.
    EXPECT_NEAR(bike->transform()->position().x, x - 2.0f * 5.0f * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(Highway, BoosterBuildsUpWhileEngagedAndFallsInTheCoolDown) {
    Ride();
    bike->boosterPower = 0.0f;
    bike->AccelBoost = true;
    int steps = 0;
    // The bound of 100 ends the loop if the power stops growing, so a fault shows as a wrong count
    // and not as a hang.
    while (bike->boosterPower < bike->maxBoosterPower && steps < 100) {
        bike->TorquePass(1.0f, Time::fixedDeltaTime);
        ++steps;
    }
    EXPECT_EQ(steps, 13);  // 0.4 a step up to 5
    cam->StartTimer = true;
    bike->TorquePass(1.0f, Time::fixedDeltaTime);
    // Twelve passes reach 4.8 and the thirteenth is capped at 5, not 5.2, so one pass of cool-down
    // leaves 5 - 0.4 = 4.6. AccelBoost is still set here: the running timer outweighs it.
    EXPECT_NEAR(bike->boosterPower, 4.6f, 1e-4f);
}

TEST_F(Highway, AFinishedNitroBarBurnsOnlyOneWheelPassAgain) {
    Ride();
    BikeSetting& s = bike->bikeSetting;
    s.displayValue = 0.0f;
    s.NitroIsRefilled = true;
    bike->currentGear = 3;
    bike->speed = 80.0f;
    bike->shifmotor = true;
    bike->shift = true;
    // The bar is already empty, yet this pass still shifts and only clears NitroIsRefilled. The
    // next pass finds the flag down and stops.
    bike->NitroPass(Time::fixedDeltaTime);
    EXPECT_TRUE(bike->shifting);
    EXPECT_FALSE(s.NitroIsRefilled);
    bike->NitroPass(Time::fixedDeltaTime);
    EXPECT_FALSE(bike->shifting);
    // The reserve is never refilled on this bike.
    bike->shift = false;
    // The button is up during these passes, so a refill would have nothing working against it.
    for (int i = 0; i < 600; ++i) bike->NitroPass(Time::fixedDeltaTime);
    EXPECT_EQ(s.displayValue, 0.0f);
}

// --- the boost gauge ---------------------------------------------------------------------------

TEST_F(Highway, BoostGaugeDrainsLocksForItsCoolDownAndRefills) {
    Ride();
    cam->fillSpeed = 1.0f;
    cam->RefillTime = 1.0f;  // 2 s of cool-down
    cam->displayValue = 1.0f;
    cam->AddBoost(true);
    EXPECT_TRUE(bike->AccelBoost);
    const float dt = 0.05f;
    float t = 0;
    // StartTimer goes up when the gauge runs dry and begins the lock. At fillSpeed 1 a full gauge
    // lasts about 20 steps of 0.05 s; the tolerance allows for one step more or less.
    while (!cam->StartTimer && t < 5) {
        cam->BoostGauge(dt);
        t += dt;
    }
    EXPECT_NEAR(t, 1.05f, 0.06f);  // about a second of boost
    EXPECT_FALSE(bike->AccelBoost) << "a dry gauge forces the boost off";
    float dry = cam->displayValue;
    // The button is let go before the lock is timed, so no held boost interferes with the refill
    // measured afterwards.
    cam->AddBoost(false);
    float lock = 0;
    while (cam->StartTimer && lock < 10) {
        cam->BoostGauge(dt);
        lock += dt;
        // Asked again after the step: the step that ends the lock is left out, as the gauge need
        // not stand still in it.
        if (cam->StartTimer) {
            EXPECT_EQ(cam->displayValue, dry) << "no refill during the cool-down";
        }
    }
    EXPECT_NEAR(lock, 2.0f, 0.06f);
    float refill = 0;
    while (cam->displayValue < 1.0f && refill < 5) {
        cam->BoostGauge(dt);
        refill += dt;
    }
    EXPECT_NEAR(refill, 1.0f, 0.06f);
}

TEST_F(Highway, BoostPressOnANearlyEmptyGaugeDoesNotEngage) {
    Ride();
    cam->displayValue = 0.1f;
    cam->AddBoost(true);
    // BoostNow follows the button and AccelBoost tells whether the push is engaged. On a gauge
    // this low the two differ.
    EXPECT_TRUE(cam->BoostNow);
    EXPECT_FALSE(bike->AccelBoost);
    cam->BoostGauge(0.05f);
    EXPECT_LT(cam->displayValue, 0.1f) << "the held button still drains a gauge above 0.01";
}

TEST_F(Highway, SteeringCentresWhenNoButtonIsHeldUnlessTheAssistOwnsIt) {
    Ride();
    bike->steerAmount = 1.0f;
    cam->RightButtonPressing = true;
    // With a button held the check leaves the steering alone; once it is released, a single call
    // puts it straight to zero without easing.
    cam->SteeringReleaseCheck();
    EXPECT_EQ(bike->steerAmount, 1.0f);
    cam->RightButtonPressing = false;
    cam->SteeringReleaseCheck();
    EXPECT_EQ(bike->steerAmount, 0.0f);
}

// --- road generation -------------------------------------------------------------------------

TEST_F(Highway, TransitionClockQueuesOneTransitionEvery25Seconds) {
    gen->TransitionTime = 0;
    // Half-second frames add up exactly: 25 s is still within the interval, the next frame
    // passes it and the one after queues the transition.
    for (int i = 0; i < 51; ++i) gen->TickTransitionClock(0.5f);
    // 51 frames make 25.5 s, but the flag goes up only in the frame that finds the clock already
    // past 25 s, the 52nd.
    EXPECT_FALSE(gen->DoTransitionNow);
    gen->TickTransitionClock(0.5f);
    EXPECT_TRUE(gen->DoTransitionNow);
    EXPECT_EQ(gen->TransitionTime, 0.0f);
    // A second request before any attachment is still one transition piece.
    for (int i = 0; i < 60; ++i) gen->TickTransitionClock(0.5f);
    // Another 30 s have passed with the flag still up. It is a flag and not a counter, and
    // attaching one transition clears it.
    gen->InstantiateNextRoadObject();
    auto* d = gen->NextRoadObject->GetComponent<HighwaySegmentDressing>();
    // nextTheme holds a theme index on a transition piece and -1 on an ordinary segment.
    EXPECT_GE(d->nextTheme, 0);
    EXPECT_FALSE(gen->DoTransitionNow);
    // No rider enters a trigger here, so the chain is moved on by hand before the next piece is
    // attached.
    gen->CurrentRoadObject = gen->NextRoadObject;
    gen->InstantiateNextRoadObject();
    EXPECT_EQ(gen->NextRoadObject->GetComponent<HighwaySegmentDressing>()->nextTheme, -1);
}

TEST_F(Highway, PausedGameStopsTheTransitionClock) {
    Ride();
    // Three seconds is far enough from the 25 s interval that the clock cannot wrap during the
    // test.
    gen->TransitionTime = 3.0f;
    ctl->PauseGame();
    tw.Step(120);
    EXPECT_EQ(gen->TransitionTime, 3.0f);
    ctl->ResumeGame();
    // Sixty steps of 1/60 s take the clock from 3 to 4; the tolerance is about three frames.
    tw.Step(60);
    EXPECT_NEAR(gen->TransitionTime, 4.0f, 0.05f);
}

TEST_F(Highway, ThemesCycleThroughTheFirstThreeEntries) {
    // After the transition piece of theme k, ordinary segments come from theme k + 1 (mod 3).
    std::vector<int> themes;
    // Seven rounds go through the three themes twice and begin a third time, which shows the wrap
    // from 2 to 0.
    for (int i = 0; i < 7; ++i) {
        // The first call uses the flag up for the transition piece, so the second call yields the
        // ordinary segment whose theme is recorded.
        gen->DoTransitionNow = true;
        gen->InstantiateNextRoadObject();
        gen->CurrentRoadObject = gen->NextRoadObject;
        gen->InstantiateNextRoadObject();
        themes.push_back(static_cast<int>(gen->NextRoadObject->GetComponent<HighwaySegmentDressing>()->theme));
        gen->CurrentRoadObject = gen->NextRoadObject;
    }
    EXPECT_EQ(themes, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(Highway, EnteringASegmentAttachesTheNextAndLeavingRemovesTheOneBehind) {
    // Kept now, because entering the second segment moves this one from CurrentRoadObject to
    // PreviousRoadObject.
    GameObject* first = gen->CurrentRoadObject;
    auto* second = tw->Find("GameLevel/Road1")->GetComponentInChildren<TransitionTriggerController>();
    ASSERT_NE(second, nullptr);
    Collider* rider = nullptr;
    Ride();
    rider = bike->GetComponent<Collider>();
    second->OnTriggerEnter(rider);
    // If the repeat moved the chain on again, PreviousRoadObject would hold the second segment and
    // no longer the first.
    second->OnTriggerEnter(rider);  // the bike's second collider
    EXPECT_EQ(gen->PreviousRoadObject.get(), first);
    EXPECT_EQ(gen->CurrentRoadObject.get(), second->ParentObject.get());
    // The road grows towards negative x in pieces 150 long, so the next position is the current
    // one minus 150.
    ASSERT_TRUE(gen->NextRoadObject);
    // The new segment starts where the current one ends.
    EXPECT_NEAR(gen->NextRoadObject->transform()->position().x,
                second->ParentObject->transform()->position().x - 150.0f, 1e-3f);
    // While the run has failed nothing is removed; afterwards the next exit removes it.
    ctl->LevelHasFailed = true;
    second->OnTriggerExit(rider);
    // The step gives a removal time to show, so the check after it proves that none was asked for.
    tw.Step();
    EXPECT_EQ(gen->PreviousRoadObject.get(), first);
    ctl->LevelHasFailed = false;
    second->OnTriggerExit(nullptr);  // any collider, traffic included
    tw.Step();
    EXPECT_FALSE(gen->PreviousRoadObject);
    // The current segment and the one ahead remain.
    EXPECT_EQ(Segments().size(), 2u);
}

// --- the controller --------------------------------------------------------------------------

// The banner counts the cars passed while it is up: "x2" from the second, and a fresh count
// once it has gone.
TEST_F(Highway, TheOvertakeBannerCountsTheCarsPassedWhileItShows) {
    Ride();
    auto* oc = ctl->Player->GetComponentInChildren<OvertakeController>();
    ASSERT_NE(oc, nullptr);
    // Real traffic would add its own overtakes to the banner and to the total, so the road is
    // emptied first.
    for (TrafficCarMovement* c : tw->FindObjectsOfType<TrafficCarMovement>()) Object::Destroy(c->gameObject());
    tw.Step();
    GameObject* car = tw->Instantiate(TemplateRef{"cars/saloon"}, {-500.0f, 0.0f, 6.0f}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    // Parked: out of the camera's sight a driving car takes itself off the road after a second,
    // and this one must last the whole test.
    Object::Destroy(car->GetComponent<TrafficCarMovement>());
    // The collider is handed to OnTriggerEnter directly, so where the car stands does not matter
    // and one car can serve for every pass.
    Collider* body = car->GetComponent<Collider>();
    Transform* back = ctl->OverTakeObject->transform()->Find("CountBack");
    ASSERT_NE(back, nullptr);
    Text* count = back->Find("Count") ? back->Find("Count")->GetComponent<Text>() : nullptr;
    ASSERT_NE(count, nullptr);
    oc->OnTriggerEnter(body);
    EXPECT_TRUE(Shown(ctl->OverTakeObject));
    EXPECT_FALSE(back->gameObject()->activeInHierarchy()) << "one car: no count";
    // The later cars come half a second into the banner. Its hide is timed from the first car, and
    // they do not put it off.
    tw.Run(0.5);
    oc->OnTriggerEnter(body);
    oc->OnTriggerEnter(body);
    EXPECT_TRUE(back->gameObject()->activeInHierarchy());
    EXPECT_EQ(count->text, "x3");
    tw.Run(1.1);  // the first car's hide
    EXPECT_FALSE(Shown(ctl->OverTakeObject));
    oc->OnTriggerEnter(body);
    EXPECT_TRUE(Shown(ctl->OverTakeObject));
    EXPECT_FALSE(back->gameObject()->activeInHierarchy()) << "the count starts again";
    // One car, then two, then one: the total runs on when the banner's own count starts again.
    EXPECT_EQ(oc->overtakes, 4);
}

TEST_F(Highway, ScoreCountsOnePointPerThirdOfASecondAboveSpeedFive) {
    Ride();
    struct Case {
        float speed;
        int points;
    };
    // The limit is strict: exactly 5 scores nothing, 5.1 scores. Above it speed makes no
    // difference, so 120 earns the same 3 points in a second.
    for (Case c : {Case{0, 0}, Case{5, 0}, Case{5.1f, 3}, Case{120, 3}}) {
        ctl->HighscoreCount = 0;
        // Clears the part of a third of a second left from the case before, which could bring a
        // point early.
        ctl->DelayInHighScoreCount = 0;
        bike->speed = c.speed;
        // 1 s of fixed steps, the bike held at that speed.
        for (int i = 0; i < 60; ++i) ctl->CountScore(1.0f / 60.0f);
        EXPECT_EQ(ctl->HighscoreCount, c.points) << "speed " << c.speed;
    }
}

TEST_F(Highway, TheBadgeShowsOnlyOnceTheStoredScoreIsBeaten) {
    Ride();
    struct Case {
        int stored, score;
        bool shown;
    };
    // With nothing stored there is no record to beat, so even 50 shows no badge. Equalling 12 is
    // not enough; 13 is.
    for (Case c : {Case{0, 50, false}, Case{12, 12, false}, Case{12, 13, true}}) {
        ctl->HighScoreObject->SetActive(false);
        ctl->PreviousHighScore = c.stored;
        ctl->HighscoreCount = c.score;
        ctl->DelayInHighScoreCount = 0;
        // At speed 0 CountScore adds no point, so the score compared is exactly the one set above
        // and 12 cannot slip to 13.
        bike->speed = 0;
        ctl->CountScore(0.01f);
        EXPECT_EQ(Shown(ctl->HighScoreObject), c.shown) << c.stored << " vs " << c.score;
    }
}

TEST_F(Highway, EachFailureStoresItsScoreEvenALowerOne) {
    Ride();
    PlayerPrefsManager::SetInfiniteModeHighScore(500);
    ctl->HighscoreCount = 120;
    ctl->LevelFailed();
    EXPECT_EQ(PlayerPrefsManager::GetInfiniteModeHighScore(), 120);
    EXPECT_TRUE(Shown(ctl->LevelFailedMenu));
    EXPECT_FALSE(Shown(ctl->GameplayMenu));
    EXPECT_TRUE(Shown(ctl->RewardAdButton));
    tw.Step(30);  // 0.5 s at normal speed: the bike is still there
    EXPECT_TRUE(Shown(ctl->Player));
    // Ten more steps make 40 in all, so the bike is put away between 0.5 s and about 0.67 s after
    // the failure.
    tw.Step(10);
    EXPECT_FALSE(Shown(ctl->Player));
    EXPECT_EQ(bike->bikeSetting.LimitForwardSpeed, 0.0f);
}

TEST_F(Highway, ReviveIsOfferedOncePerRun) {
    Ride();
    ctl->LevelHasFailed = true;
    ctl->LevelFailed();
    ASSERT_TRUE(Shown(ctl->RewardAdButton));
    ctl->RewardVideo();
    EXPECT_EQ(StoreInt("RewardAdCallDB"), 1);
    // The ad layer reports the reward; the scene's reward response revives.
    PrefStore::Instance().SetInt(PrefKeys::RewardWacthed, 1);
    ASSERT_NE(BikerAnimationInfiniteMode::Instance, nullptr);
    // Crash count, sound level and lives are put into a used-up state, so each check after the
    // revive sees a real reset and not a value that was right all along.
    BikerAnimationInfiniteMode::Instance->CrashCount = 3;
    PlayerPrefsManager::SetGameSound(0.4f);
    for (const Ref<GameObject>& life : ctl->PlayerLives) life->SetActive(false);
    ctl->RevivePlayerAndLevel();
    EXPECT_FALSE(ctl->LevelHasFailed);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f) << "the player's own sound level";
    for (const Ref<GameObject>& life : ctl->PlayerLives) EXPECT_TRUE(Shown(life)) << "three lives again";
    EXPECT_EQ(bike->bikeSetting.LimitForwardSpeed, 220.0f);
    EXPECT_TRUE(Shown(ctl->Player));
    ASSERT_NE(BikerAnimationInfiniteMode::Instance, nullptr);
    EXPECT_EQ(BikerAnimationInfiniteMode::Instance->CrashCount, 0);
    // The second failure of the same run: the revive above has used up the offer, and bringing the
    // run back does not renew it.
    ctl->LevelFailed();
    EXPECT_FALSE(Shown(ctl->RewardAdButton));
    EXPECT_TRUE(Shown(ctl->ReviveUsedNote)) << "in its place";
}

TEST_F(Highway, PauseStopsTimeAndRestartRequestsOneInterstitialWithoutSaving) {
    Ride();
    PlayerPrefsManager::SetInfiniteModeHighScore(77);
    PlayerPrefsManager::SetGameSound(0.5f);
    // Lower than the stored 77 on purpose: a failure would overwrite it with 10, so an unchanged
    // 77 shows that a restart does not save.
    ctl->HighscoreCount = 10;
    ctl->PauseGame();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_TRUE(Shown(ctl->PauseMenu));
    EXPECT_EQ(StoreInt("MRECAdCallDBShow"), 1);
    ctl->ResumeGame();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.5f);
    EXPECT_FALSE(Shown(ctl->PauseMenu));
    // Paused again so that RestartGame begins with time stopped and has to set the scale back to 1
    // itself.
    ctl->PauseGame();
    ctl->RestartGame();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(StoreInt("LvlCompleteAdCallDB"), 1);
    EXPECT_EQ(PlayerPrefsManager::GetInfiniteModeHighScore(), 77);
}

TEST_F(Highway, ControlSwitchTakesTouchOrTiltAndIgnoresOtherNumbers) {
    Ride();
    struct Case {
        int num;
        InfiniteControlMode mode;
        bool touchHud;
        float smooth;
        int stored;
    };
    // The order matters: 7 is ignored, so its row expects what the touch row before it left
    // behind, the stored 2 included.
    for (Case c :
         {Case{3, InfiniteControlMode::tilt, false, 2.0f, 3}, Case{2, InfiniteControlMode::touch, true, 0.25f, 2},
          Case{7, InfiniteControlMode::touch, true, 0.25f, 2}}) {
        ctl->ChangeGameControls(c.num);
        EXPECT_EQ(bike->controlMode, c.mode) << c.num;
        EXPECT_EQ(Shown(ctl->TouchControlHUD), c.touchHud) << c.num;
        EXPECT_EQ(Shown(ctl->TiltControlHUD), !c.touchHud) << c.num;
        EXPECT_EQ(cam->smooth, c.smooth) << c.num;
        EXPECT_EQ(PlayerPrefsManager::GetSelectedControls(), c.stored) << c.num;
    }
}

TEST_F(Highway, VolumeSlidersSetTheListenerAndTheMusicAndAreStored) {
    Ride();
    // Moving the slider is the only action; the listener and the stored preference must follow
    // from its change handler.
    ctl->Sound_Slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetGameSound(), 0.3f);
    ctl->Music_Slider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetGameMusic(), 0.2f);
    for (const Ref<AudioSource>& m : ctl->AllGamePlayMusicSources) EXPECT_FLOAT_EQ(m->volume, 0.2f);
}

}  // namespace
}  // namespace nr
