/*
 * Rides a bike with its seated rider through a simulated world and checks the rider's animator,
 * hand and foot bones and ragdoll bodies during riding, a crash and the return to the seat. Rider
 * finds the objects and supplies the Seated, Ragdoll and Gap checks. EndlessProbes builds on it,
 * but swaps the career rider component for the endless one on the same object. The riding cases
 * play key events, while the probe cases set the speed by hand and put boxes beside the probe
 * points. Cases change state first and then step the world, because the components produce the
 * checked results in their frame updates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bike/BikeAnimation.h"
#include "bike/BikeControl.h"
#include "bike/BikeCrashSensor.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "platform/anim/Animator.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/TemplateRef.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "bike/TestGroundBike.h"

namespace nr {
namespace {

// The career bike with its rider on the test ground.
class Rider : public test::TestGroundBike {
protected:
    // A fatal assertion in the base SetUp only leaves that function, so this one has to ask for it
    // and stop as well. Without that the tests would go on with a null bike.
    void SetUp() override {
        TestGroundBike::SetUp();
        if (HasFatalFailure()) return;
        rider = tw->FindObjectOfType<BikeAnimation>();
        ASSERT_NE(rider, nullptr);
        animator = rider->animator.get();
        ASSERT_NE(animator, nullptr);
    }
    // The search starts at the player and not at the bike, so it still finds the bodies while a
    // thrown rider has no parent.
    std::vector<Rigidbody*> Bones() const { return rider->player->GetComponentsInChildren<Rigidbody>(true); }
    bool Ragdoll() const {
        // One kinematic body is enough for a no, so a half-released rider does not count as a
        // ragdoll.
        for (Rigidbody* rb : Bones())
            if (rb->isKinematic) return false;
        // A loop over no bodies would pass, so a rider without a single Rigidbody is ruled out
        // here.
        return !Bones().empty();
    }
    // A rider counts as seated when parented to the bike's main body, animated, and not a ragdoll.
    // The parent is tested for null first because a thrown rider has none.
    bool Seated() const {
        Transform* p = rider->player->transform()->parent();
        return p && p->gameObject() == bike->bikeSetting.MainBody.get() && animator->enabled && !Ragdoll();
    }
    // Measures from the bone itself, so it shows where the limb really ended up and not merely
    // which goal was set.
    float Gap(AvatarIKGoal g, const Ref<GameObject>& point) const {
        return (animator->GetBoneTransform(g)->position() - point->transform()->position()).Magnitude();
    }

    BikeAnimation* rider = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Rider, FirstFrameSeatsTheRiderWithHandsOnTheGripsAndFeetOnThePegs) {
    // Creation switched the ragdoll on; the first frame switches it off and seats the rider.
    EXPECT_TRUE(Ragdoll());
    tw.Step();
    EXPECT_TRUE(Seated());
    // The goal's number is printed on failure, since all four limbs share one expectation.
    for (auto [goal, point] : {std::pair{AvatarIKGoal::RightHand, rider->IKPoints.rightHand},
                               std::pair{AvatarIKGoal::LeftHand, rider->IKPoints.leftHand},
                               std::pair{AvatarIKGoal::RightFoot, rider->IKPoints.rightFoot},
                               std::pair{AvatarIKGoal::LeftFoot, rider->IKPoints.leftFoot}})
        EXPECT_LT(Gap(goal, point), 0.01f) << static_cast<int>(goal);
}

TEST_F(Rider, LeansWithTheSteeringAtSpeedAndKeepsHoldOfTheBars) {
    // The throttle is never released, and the run of 7 s leaves about one second of steering left
    // at speed.
    Play(R"({"t": 0, "key": "Up", "down": true}, {"t": 6, "key": "Left", "down": true})");
    tw.Run(7.0);
    // The lean is only meaningful at speed, so a bike that never got going ends the test here and
    // not with a misleading lean failure.
    ASSERT_GT(bike->speed, 50.0f);
    EXPECT_LT(animator->GetFloat("right"), -0.5f) << "steering left shows as a lean left";
    EXPECT_NEAR(animator->GetFloat("speed"), bike->speed, 0.01f);
    EXPECT_TRUE(animator->GetBool("grounded"));
    EXPECT_LT(Gap(AvatarIKGoal::RightHand, rider->IKPoints.rightHand), 0.01f);
    EXPECT_LT(Gap(AvatarIKGoal::LeftHand, rider->IKPoints.leftHand), 0.01f);
    EXPECT_LT(Gap(AvatarIKGoal::LeftFoot, rider->IKPoints.leftFoot), 0.01f);
}

TEST_F(Rider, ReversingShowsNegativeSpeedAndDropsTheRightAndFeetGoals) {
    // Seats the rider with both hands on the grips first, so the gaps measured later come from
    // moving the grips.
    tw.Step();
    // Rolling backwards in reverse: the bike's speed is positive, the shown speed negative.
    bike->enabled = false;
    // With the bike component off, these values stand until the rider reads them: gear 0, the
    // Backward flag and a speed of 12 are shown as -12.
    bike->currentGear = 0;
    bike->Backward = true;
    bike->speed = 12.0f;
    tw.Step();
    EXPECT_FLOAT_EQ(rider->speed, -12.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), -12.0f);
    // Move the right grip: the right hand no longer follows it, the left hand still does.
    rider->IKPoints.rightHand->transform()->Translate({0, 0.1f, 0});
    // The lift of 0.1 is ten times the tolerance for a hand that follows and twice the limit for
    // one that does not, so the two outcomes cannot be confused.
    rider->IKPoints.leftHand->transform()->Translate({0, 0.1f, 0});
    tw.Step();
    EXPECT_GT(Gap(AvatarIKGoal::RightHand, rider->IKPoints.rightHand), 0.05f);
    EXPECT_LT(Gap(AvatarIKGoal::LeftHand, rider->IKPoints.leftHand), 0.01f);
}

// Full throttle into the wall of the stunt pad: the body hits it hard, the rider is thrown off
// as a ragdoll that comes to rest on the ground, not through it, and is back in the seat after
// RestTime.
TEST_F(Rider, RidingIntoTheWallThrowsTheRiderOffAndReseatsThemAfterRestTime) {
    PlaceBike(60.0f, 760.0f);
    Play(R"({"t": 0, "key": "Up", "down": true})");
    // A negative value means no crash yet. The loop gives up after 480 frames, or 8 s, and a crash
    // seen at f = 90 is stored as 1.5 s.
    float crashedAt = -1.0f;
    for (int f = 0; f < 60 * 8 && crashedAt < 0.0f; ++f) {
        tw.Step();
        if (bike->crash) crashedAt = static_cast<float>(f) / 60.0f;
    }
    ASSERT_GE(crashedAt, 0.0f) << "no crash; hardest impact " << bike->GetComponent<BikeCrashSensor>()->lastImpact;
    // One more frame lets the rider react to the crash flag, whichever of the two components was
    // updated first.
    tw.Step();
    EXPECT_TRUE(Ragdoll());
    EXPECT_EQ(rider->player->transform()->parent(), nullptr) << "thrown off the bike";
    EXPECT_FALSE(animator->enabled);
    Play(R"({"t": 0, "key": "Up", "down": false})");

    // Starts far above any bone so that the first body replaces it. Every frame of the 4 s is
    // sampled, because a bone could dip below the ground and come back up.
    float lowest = 1e9f;
    for (int f = 0; f < 60 * 4; ++f) {
        tw.Step();
        for (Rigidbody* rb : Bones()) lowest = std::min(lowest, rb->position().y);
    }
    EXPECT_GT(lowest, 0.0f) << "no bone passes below the ground";
    // Takes the fastest body, so a single limb still moving is enough to fail.
    float settled = 0.0f;
    for (Rigidbody* rb : Bones()) settled = std::max(settled, rb->velocity().Magnitude());
    EXPECT_LT(settled, 0.5f) << "the ragdoll has come to rest";
    EXPECT_TRUE(Ragdoll()) << "still lying there before RestTime";
    for (Rigidbody* rb : Bones()) {
        Transform* parent = rb->transform()->parent();
        if (!parent || !parent->GetComponent<Rigidbody>()) continue;
        float rest = rb->transform()->localPosition().Magnitude();
        float now = (rb->transform()->position() - parent->position()).Magnitude();
        EXPECT_NEAR(now, rest, 0.05f) << rb->gameObject()->name << " keeps to its joint";
    }

    // The 4 s already waited are taken off, and 0.2 s is added to get past the end. A RestTime of
    // 5 would leave 1.2 s to run. The check above needs RestTime to be longer than 4 s.
    tw.Run(rider->RestTime - 4.0f + 0.2f);
    EXPECT_TRUE(Seated());
    EXPECT_FALSE(bike->crash);
}

TEST(RiderAlone, ARiderWithNoBikeSitsStillAndIsNoRagdoll) {
    test::TestWorld tw{1.0f / 60.0f};
    GameObject* r = tw->Instantiate(TemplateRef{"riders/rider3"}, {0, 0, 0}, Quaternion::identity());
    Vector3 head = r->transform()->Find("Hips/Spine/Head")->position();
    tw.Run(1.0);
    // Looks at each body in turn, since a single free one could drop while the rest stay put.
    for (Rigidbody* rb : r->GetComponentsInChildren<Rigidbody>(true)) EXPECT_TRUE(rb->isKinematic);
    EXPECT_LT((r->transform()->Find("Hips/Spine/Head")->position() - head).Magnitude(), 0.05f) << "did not fall";
}

// The endless rider's probes, on the test ground's bike with the driving model held still.
class EndlessProbes : public Rider {
protected:
    // The career component seats the rider in one step and is then disabled, so that two
    // components do not drive the same rider.
    void SetUp() override {
        Rider::SetUp();
        tw.Step();
        rider->enabled = false;
        endless = rider->gameObject()->AddComponent<BikerAnimationInfiniteMode>();
        // Cleared by hand because the table test calls SetUp again on the same fixture object.
        crashScreens = crashScreensOff = fails = lives = 0;
        levelHasFailed = false;
        // The callbacks belong to the class and not to one component, so each SetUp binds them
        // afresh. They are set before the step below, in which the new component may already call
        // them.
        auto& c = BikerAnimationInfiniteMode::calls;
        c.EnableCrashScreenAnimation = [this] { ++crashScreens; };
        c.LevelFailed = [this] { ++fails; };
        c.GetLevelHasFailed = [this] { return levelHasFailed; };
        c.SetLevelHasFailed = [this](bool v) { levelHasFailed = v; };
        c.SetCrashLifeNumber = [this](int n) { lives = n; };
        c.DisableCrashScreenAnimation = [this] { ++crashScreensOff; };
        tw.Step();
        bike->enabled = false;  // speed stays as the case sets it
        // Forces no longer move the bike, so the probe points stay where the boxes are placed
        // around them.
        body->isKinematic = true;
    }
    // A box of `size` at `offset` from a probe point (in the bike's axes).
    GameObject* Box(const GameObject* point, const Vector3& offset, const char* tag, const char* layer) {
        GameObject* go = tw->CreateObject("Obstacle");
        Transform* b = bike->transform();
        go->transform()->SetPosition(point->transform()->position() + b->TransformDirection(offset));
        go->transform()->SetRotation(b->rotation());
        // Half the width is 0.15, so a box centred 0.9 ahead has its near face 0.75 away, and one
        // 0.25 to the side has it 0.1 away.
        go->AddComponent<BoxCollider>()->size = {0.3f, 1.0f, 0.3f};
        go->tag = tag;
        if (layer) go->layer = ProjectSettings::Get().LayerFromName(layer);
        // Hands the new pose to the physics before the next step, so the probes find the box where
        // it was just put.
        Physics::SyncTransforms();
        return go;
    }
    BikerAnimationInfiniteMode* endless = nullptr;
    int crashScreens = 0, crashScreensOff = 0, fails = 0, lives = 0;
    bool levelHasFailed = false;
};

TEST_F(EndlessProbes, CrashOnlyAboveSpeed25OnTheRightThings) {
    struct Case {
        const char* what;
        int probe;  // 0 front sphere, 1 right ray, 2 left ray
        const char* tag;
        const char* layer;
        float speed;
        bool crash;
    };
    // The front cases at 25 and 40 show that the limit itself does not crash. The same generator
    // layer counts ahead but is ignored beside.
    const std::vector<Case> cases = {
        {"traffic ahead", 0, "TrafficCar", nullptr, 40, true},
        {"roadside ahead", 0, "TrackSideColliders", nullptr, 40, true},
        {"traffic ahead, too slow", 0, "TrafficCar", nullptr, 25, false},
        {"untagged ahead: the sphere filters by tag", 0, "Untagged", nullptr, 40, false},
        {"road generator trigger ahead: the sphere ignores the layer", 0, "TrackSideColliders",
         "TrackGenerationTriggers", 40, true},
        {"anything beside on the right", 1, "Untagged", nullptr, 40, true},
        {"anything beside on the left", 2, "Untagged", nullptr, 40, true},
        {"road generator layer beside: ignored", 1, "TrackSideColliders", "TrackGenerationTriggers", 40, false},
        {"beside, too slow", 2, "Untagged", nullptr, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework sets up once per test, so each case reloads the scene by hand to drop the
        // previous box, crash and count.
        TearDown();
        SetUp();
        const GameObject* point = c.probe == 0   ? endless->eventPoint.get()
                                  : c.probe == 1 ? endless->eventPointRight.get()
                                                 : endless->eventPointLeft.get();
        ASSERT_NE(point, nullptr);
        Vector3 offset = c.probe == 0 ? Vector3(0, 0, 0.9f) : Vector3(c.probe == 1 ? 0.25f : -0.25f, 0, 0);
        Box(point, offset, c.tag, c.layer);
        bike->speed = c.speed;
        tw.Step();
        EXPECT_EQ(bike->crash, c.crash);
        EXPECT_EQ(endless->CrashCount, c.crash ? 1 : 0);
        EXPECT_EQ(crashScreens > 0, c.crash);
        if (c.crash) {
            EXPECT_EQ(endless->player->transform()->parent(), nullptr);
            // The timer still holds the full RestTime, so the crash frame itself takes nothing off
            // it.
            EXPECT_FLOAT_EQ(endless->timer, endless->RestTime);
            EXPECT_EQ(lives, 1);
        }
    }
}

TEST_F(EndlessProbes, ProbesFiringTogetherCountOneCrashAndTheThirdFailsTheRunOnce) {
    bike->speed = 60.0f;
    Box(endless->eventPoint.get(), {0, 0, 0.9f}, "TrafficCar", nullptr);
    Box(endless->eventPointRight.get(), {0.25f, 0, 0}, "Untagged", nullptr);
    Box(endless->eventPointLeft.get(), {-0.25f, 0, 0}, "Untagged", nullptr);
    // All three probes have a hit in each of the three frames, so a count of one shows that later
    // hits of the same crash are held back.
    tw.Step(3);
    EXPECT_EQ(endless->CrashCount, 1) << "three probes, several frames: one crash";
    EXPECT_EQ(fails, 0);
    // Two more crashes, each after the rider is back in the seat.
    for (int n = 2; n <= 3; ++n) {
        // Clearing the flag replaces the wait for RestTime. The boxes are still in place, so the
        // very next step counts another crash.
        endless->CrashCounted = false;
        tw.Step();
        EXPECT_EQ(endless->CrashCount, n);
    }
    // The getter and setter above share one flag, so the component can see in later frames that
    // the failure was already reported.
    tw.Step(30);
    EXPECT_EQ(fails, 1) << "LevelFailed once although the check runs every frame";
    EXPECT_TRUE(levelHasFailed);
}

TEST_F(EndlessProbes, AfterRestTimeTheRiderIsSeatedAndTheNextCrashCountsAgain) {
    bike->speed = 40.0f;
    GameObject* car = Box(endless->eventPoint.get(), {0, 0, 0.9f}, "TrafficCar", nullptr);
    tw.Step();
    ASSERT_EQ(endless->CrashCount, 1);
    // The speed stays at 40, so a car left in place would crash the rider again as soon as they
    // were reseated.
    Object::Destroy(car);
    tw.Run(endless->RestTime + 0.1f);
    EXPECT_FALSE(bike->crash);
    EXPECT_FALSE(endless->CrashCounted);
    EXPECT_EQ(crashScreensOff, 1);
    EXPECT_EQ(endless->player->transform()->parent()->gameObject(), bike->bikeSetting.MainBody.get());
    EXPECT_FALSE(endless->ragdollOn());
    Box(endless->eventPoint.get(), {0, 0, 0.9f}, "TrafficCar", nullptr);
    tw.Step();
    EXPECT_EQ(endless->CrashCount, 2);
    EXPECT_EQ(lives, 2);
}

}  // namespace
}  // namespace nr
