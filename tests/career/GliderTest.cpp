/*
 * Checks the glider in three stages: the controller on a hand-built rig, one thruster on a plain
 * box, and the glider of a real player template in flight. The tests write horizontalInput and
 * verticalInput straight into the controller, then either call its FixedUpdate or step the world,
 * and read back thruster powers, body tilt or the path flown. InitiateGlider is the turning point:
 * before it the glider is kinematic and follows the bike, after it the glider moves on its own
 * rigidbody. The world is stepped at least once before that call, so that the components have
 * started and the glider has taken up the bike's pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "career/PlayerCharacterContol.h"
#include "career/glider/GliderController.h"
#include "career/glider/ThrustEngine.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/TemplateRef.h"
#include "platform/object/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// A glider of its own: the controller with its three thrusters and visual body, riding along
// with a bike under one player root, and a controller scene service with the HUD pieces the
// transformation hides.
class GliderRig : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* hud = tw->CreateObject("GameController");
        gc = hud->AddComponent<GameControllerScript>();
        gc->SpeedoMeter = tw->CreateObject("Speedometer");
        gc->ScoringPanel = tw->CreateObject("Score");
        gc->ShiftButton = tw->CreateObject("Shift");

        player = tw->CreateObject("Player");
        riders = player->AddComponent<PlayerCharacterContol>();
        bike = tw->CreateObject("Bike", player->transform());
        bike->transform()->SetLocalPosition({0, 1, 0});
        // The 30 degree yaw gives the bike a heading of its own, so a glider that failed to take
        // it over would show 0 instead.
        bike->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
        bikeBody = bike->AddComponent<Rigidbody>();
        // Without gravity the bike keeps the velocity a test gives it, so the speed handed to the
        // glider can be predicted.
        bikeBody->useGravity = false;
        seat = tw->CreateObject("BikeRider", bike->transform());
        gc->PlayerCharacter = seat;

        glider = tw->CreateObject("Glider", player->transform());
        auto* rb = glider->AddComponent<Rigidbody>();
        // Kinematic body and disabled collider are the riding-along state; InitiateGlider has to
        // reverse both.
        rb->isKinematic = true;
        glider->AddComponent<BoxCollider>()->enabled = false;
        follow = glider->AddComponent<FollowTarget>();
        follow->target = bike->transform();
        g = glider->AddComponent<GliderController>();
        // The expected numbers in the tests rest on these settings: lift changes by 1 per second,
        // the body rolls up to 30 and pitches up to 15 degrees, and it turns at 90 degrees per
        // second.
        g->verticalDamping = 1.0f;
        g->sideWaysTilt = 30.0f;
        g->lateralTilt = 15.0f;
        g->damping = 90.0f;
        g->followTarget = follow;
        g->bikeBody = bike;
        GameObject* body = tw->CreateObject("Body", glider->transform());
        g->body = body->transform();
        g->gliderBody = tw->CreateObject("Wing", body->transform());
        g->ShapShiftEffect = tw->CreateObject("Burst", glider->transform());
        g->ShapShiftEffect->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            GameObject* t = tw->CreateObject("Thrust", glider->transform());
            // The chosen member is assigned through the conditional: the first engine becomes the
            // sideways one, the second the lateral one and the third the lift. All three push the
            // same glider body.
            ThrustEngine* e = t->AddComponent<ThrustEngine>();
            e->boundObject = rb;
            (i == 0 ? g->horizontalThrust : i == 1 ? g->lateralThrust : g->verticalThrust) = e;
        }
        // The index in this list is the character number, so the order matters; all start hidden
        // so that a test can see which one gets shown.
        for (int i = 0; i < 3; ++i) {
            GameObject* m = tw->CreateObject("GliderRider", body->transform());
            m->SetActive(false);
            riders->GliderCharacters.push_back(m);
        }
        g->onGliderChange.AddListener([this] { ++changes; });
        tw.Step();
    }

    // The world owns the objects; the pointers below only refer into it and are valid as long as
    // it lives.
    test::TestWorld tw{1.0f / 60.0f};
    GameControllerScript* gc = nullptr;
    GameObject* player = nullptr;
    PlayerCharacterContol* riders = nullptr;
    GameObject* bike = nullptr;
    Rigidbody* bikeBody = nullptr;
    GameObject* seat = nullptr;
    GameObject* glider = nullptr;
    FollowTarget* follow = nullptr;
    GliderController* g = nullptr;
    int changes = 0;
};

TEST_F(GliderRig, ThrustFollowsTheInput) {
    const float step = Time::fixedDeltaTime;
    struct Row {
        // The expected side thrust is −3 times the horizontal input, so 0.5 gives −1.5.
        float horizontal, vertical;
        float side, lateral;
        // Falling from 8 to 6 at 1 per second takes 2 s, so the 200-step row settles only if the
        // fixed step is at least 0.01 s, and the 30-step row is still falling only if it is below
        // 1/15 s.
        float liftAfter;  // lift thrust after `steps` steps from 8
        int steps;
    };
    const Row rows[] = {
        {0, 0, 0, 1, 8, 30},                // no input: lift 8 and pitch thrust 1 at once
        {1, 1, -3, 10, 8 - 30 * step, 30},  // full up: lift falls toward 6 at the damping rate
        {0, 1, 0, 10, 6, 200},              // ... and holds there
        {-1, -1, 3, -1, 8, 30},             // full down: pitch thrust −1, lift back up to 8
        {0.5f, 0.05f, -1.5f, 1, 8, 1},      // a touch of up inside the dead band is none
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.vertical);
        // Lift moves gradually and would carry over from the row before, so each row starts again
        // from 8.
        g->verticalThrust->maxPower = 8.0f;
        g->horizontalInput = r.horizontal;
        g->verticalInput = r.vertical;
        // Called directly rather than by stepping the world, so exactly r.steps updates happen and
        // no physics runs between them.
        for (int i = 0; i < r.steps; ++i) g->FixedUpdate();
        EXPECT_FLOAT_EQ(g->horizontalThrust->maxPower, r.side);
        EXPECT_FLOAT_EQ(g->lateralThrust->maxPower, r.lateral);
        EXPECT_NEAR(g->verticalThrust->maxPower, r.liftAfter, 1e-4f);
    }
}

TEST_F(GliderRig, TransformationLetsTheGliderGoAndPutsTheBikeAway) {
    // Has to be stored before InitiateGlider, which shows the rider with this index; 2 is used
    // because a fallback to 0 would then be noticed.
    PlayerPrefsManager::SetSelectedCharacter(2);
    bikeBody->SetVelocity({0, 2, 20});
    // Before: hidden, riding along with the bike, no thrust.
    EXPECT_FALSE(g->started);
    // SetUp leaves the body active, so it is the controller that must have hidden it during the
    // first step.
    EXPECT_FALSE(g->body->gameObject()->activeSelf());
    EXPECT_TRUE(follow->enabled);
    tw.Step();
    EXPECT_NEAR(Vector3::Distance(glider->transform()->position(), bike->transform()->position()), 0, 1e-3f);

    g->InitiateGlider();
    EXPECT_TRUE(g->started);
    EXPECT_TRUE(g->body->gameObject()->activeSelf());
    EXPECT_FALSE(follow->enabled);
    EXPECT_EQ(glider->transform()->parent(), nullptr);
    EXPECT_FALSE(glider->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(glider->GetComponent<BoxCollider>()->enabled);
    EXPECT_NEAR(glider->transform()->eulerAngles().y, 30, 0.1f);  // the bike's heading
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(g->ShapShiftEffect->activeSelf());
    EXPECT_FALSE(gc->SpeedoMeter->activeSelf());
    EXPECT_FALSE(gc->ScoringPanel->activeSelf());
    EXPECT_FALSE(gc->ShiftButton->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(riders->GliderCharacters[i]->activeSelf(), i == 2) << i;
    EXPECT_FALSE(seat->activeSelf());
    // The bike's speed goes on with the glider.
    EXPECT_NEAR(glider->GetComponent<Rigidbody>()->velocity().z, 20, 0.5f);
    EXPECT_TRUE(bike->activeSelf());

    // The bike outlives the change by about two seconds: it is still there at 1.9 s and gone by
    // 2.1 s, together with the burst effect.
    tw.Run(1.9);
    EXPECT_TRUE(bike->activeSelf());
    EXPECT_TRUE(g->ShapShiftEffect->activeSelf());
    tw.Run(0.2);
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_TRUE(bikeBody->isKinematic);
    EXPECT_FALSE(g->ShapShiftEffect->activeSelf());

    g->InitiateGlider();  // the trigger again: nothing more happens
    EXPECT_EQ(changes, 1);
}

TEST_F(GliderRig, InputRollsAndPitchesTheBodyAtTheDampingRate) {
    g->InitiateGlider();
    g->horizontalInput = 1.0f;
    g->verticalInput = 1.0f;
    tw.Step(6);  // 0.1 s: at most 9 degrees each way
    Vector3 e = g->body->localEulerAngles();
    // Euler angles may be read back as 0 to 360, so a roll of −9 can appear as 351; DeltaAngle
    // turns it into a signed angle again.
    float roll = Mathf::DeltaAngle(0, e.z), pitch = Mathf::DeltaAngle(0, e.x);
    EXPECT_LT(roll, -2.0f);
    EXPECT_GT(roll, -9.5f);
    EXPECT_GT(pitch, 2.0f);
    // Full roll needs 30 / 90 = 0.33 s and full pitch 15 / 90 = 0.17 s, so a second is ample for
    // both to settle.
    tw.Run(1.0);
    e = g->body->localEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.z), -30, 0.5f);  // full right: −sideWaysTilt
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.x), 15, 0.5f);
    g->horizontalInput = 0.0f;
    g->verticalInput = 0.0f;
    tw.Run(1.0);
    e = g->body->localEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.z), 0, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, e.x), 0, 0.5f);
}

TEST(ThrustEngine, PushesItsBodyAlongItsUpAndIdlesWithoutOne) {
    test::TestWorld tw{1.0f / 60.0f};
    GameObject* box = tw->CreateObject("Box");
    auto* rb = box->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2.0f;
    box->AddComponent<BoxCollider>();
    GameObject* nozzle = tw->CreateObject("Nozzle", box->transform());
    nozzle->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // its up is the box's forward
    auto* pushing = nozzle->AddComponent<ThrustEngine>();
    pushing->boundObject = rb;
    pushing->maxPower = 4.0f;
    pushing->currentPowerPercentage = 0.5f;

    // Neither a bound body nor one of its own: never pushes anything.
    GameObject* loose = tw->CreateObject("Loose");
    auto* idle = loose->AddComponent<ThrustEngine>();
    idle->maxPower = 100.0f;

    tw.Run(1.0);
    // The engine set this flag itself on finding no body to push, since the test never touches it.
    EXPECT_TRUE(idle->forceDisableThruster);
    EXPECT_FALSE(pushing->forceDisableThruster);
    EXPECT_EQ(pushing->thruster.get(), rb);
    // 4 × 0.5 N on 2 kg for a second: 1 m/s forward.
    EXPECT_NEAR(rb->velocity().z, 1.0f, 0.05f);
    // Gravity is off, so any vertical speed would mean a push in the wrong direction.
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.01f);
}

// The glider of a real player template flies as a player expects: with no input it glides on
// and sinks gently; up climbs, down dives, right turns right.
TEST(GliderFlight, TheTemplateGliderGlidesClimbsDivesAndTurns) {
    struct Row {
        const char* what;
        float horizontal, vertical;
    };
    // Glide must stay first: the dive row is compared with the sink rate it measures.
    const Row rows[] = {{"glide", 0, 0}, {"climb", 0, 1}, {"dive", 0, -1}, {"right", 1, 0}};
    float sinkGlide = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new world for each row keeps the pose and speed of one flight out of the next.
        test::TestWorld tw{1.0f / 60.0f};
        GameObject* player = tw->Instantiate(TemplateRef{"career/player0"}, {0, 200, 0}, Quaternion::identity());
        ASSERT_TRUE(player);
        auto* g = player->GetComponentInChildren<GliderController>(true);
        ASSERT_TRUE(g);
        // Held still, the bike cannot fall during the step below and drag the following glider
        // with it.
        if (auto* bikeRb = player->GetComponentInChildren<BikeControl>(true)->GetComponent<Rigidbody>())
            bikeRb->isKinematic = true;
        tw.Step();
        g->InitiateGlider();
        // The selected rider hangs under the keel, face down, head forward.
        Transform* rider = g->transform()->Find("Body/Riders/Rider0");
        ASSERT_TRUE(rider);
        EXPECT_TRUE(rider->gameObject()->activeInHierarchy());
        Transform* hips = rider->Find("Hips");
        Transform* head = rider->Find("Hips/Spine/Head");
        ASSERT_TRUE(hips && head);
        // Measured in the glider's own frame, so the limits below hold whatever its heading and
        // height.
        Vector3 local = g->transform()->InverseTransformPoint(hips->position());
        std::printf("hips %.2f %.2f %.2f head %.2f %.2f %.2f\n", local.x, local.y, local.z,
                    g->transform()->InverseTransformPoint(head->position()).x,
                    g->transform()->InverseTransformPoint(head->position()).y,
                    g->transform()->InverseTransformPoint(head->position()).z);
        EXPECT_LT(local.y, -0.8f);
        EXPECT_GT(g->transform()->InverseTransformPoint(head->position()).z, local.z + 0.3f);
        auto* rb = g->GetComponent<Rigidbody>();
        // Set after InitiateGlider, which hands the bike's velocity to the glider and would
        // replace an earlier value.
        rb->SetVelocity({0, 0, 22});
        Vector3 from = g->transform()->position();
        g->horizontalInput = r.horizontal;
        g->verticalInput = r.vertical;
        // The heading is only known within ±180 degrees: at 40 degrees per second, two seconds
        // read as 80, but six would make 240 and read as −120.
        const float seconds = r.horizontal != 0 ? 2.0f : 6.0f;  // a turn soon goes round
        tw.Run(seconds);
        Vector3 to = g->transform()->position();
        // Positive means losing height, so a climb gives a negative sink.
        float sink = (from.y - to.y) / seconds;
        float ahead = to.z - from.z;
        std::printf("%s: sink %.2f m/s, %.1f m ahead, %.1f m right, heading %.1f, speed %.1f m/s\n", r.what, sink,
                    ahead, to.x - from.x, Mathf::DeltaAngle(0, g->transform()->eulerAngles().y),
                    rb->velocity().Magnitude());
        // An average of 12 m/s along the starting direction, that is 72 m in six seconds or 24 m
        // in the two-second turn, from a start at 22 m/s.
        EXPECT_GT(ahead, 12.0f * seconds) << "it flies on";
        if (r.vertical == 0 && r.horizontal == 0) {
            sinkGlide = sink;
            EXPECT_GT(sink, 0.3f);
            EXPECT_LT(sink, 4.0f);
            EXPECT_NEAR(to.x, from.x, 1.0f);
        }
        if (r.vertical > 0) {
            EXPECT_LT(sink, 0.0f) << "climbs";
        }
        if (r.vertical < 0) {
            // Judged against the glide, not against zero, because the glider already sinks with no
            // input.
            EXPECT_GT(sink, sinkGlide + 0.5f) << "dives";
        }
        if (r.horizontal > 0) {
            EXPECT_GT(to.x - from.x, 5.0f);
            float heading = Mathf::DeltaAngle(0, g->transform()->eulerAngles().y);
            EXPECT_GT(heading, 40.0f);
            EXPECT_LT(heading, 110.0f);
        }
    }
}

}  // namespace
}  // namespace nr
