/*
 * Checks which contact messages objects receive, in what order and how often. The fixture switches
 * gravity off and puts a 2 m trigger box with a log at the origin; tests then add bodies, advance
 * whole physics steps and read the logs from both sides. Tests that need a collision with the
 * ground turn gravity back on or switch the zone off first. Log lines join the kind of message and
 * the name of the other object, so object names are part of the expected results.
 */
#include "PhysicsFixture.h"

namespace nr::test {
namespace {

class ContactsTest : public PhysicsTest {
protected:
    // The base setup runs first because the world is used right after it. Without gravity a ball
    // stays where it is put, so overlaps depend only on the velocities a test sets.
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::gravity = {0, 0, 0};
        zone = world->CreateObject("Zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        zoneLog = zone->AddComponent<ContactLog>();
    }

    // Makes a ball of radius 0.25 with its own log. Drag is zero so a set velocity stays constant;
    // log is optional and receives the ball's log when given.
    Rigidbody* Ball(const std::string& name, const Vector3& pos, ContactLog** log = nullptr) {
        GameObject* b = world->CreateObject(name);
        b->transform()->SetPosition(pos);
        b->AddComponent<SphereCollider>()->radius = 0.25f;
        auto* rb = b->AddComponent<Rigidbody>();
        rb->drag = 0;
        auto* l = b->AddComponent<ContactLog>();
        if (log) *log = l;
        return rb;
    }

    GameObject* zone = nullptr;
    ContactLog* zoneLog = nullptr;
};

TEST_F(ContactsTest, TriggerEntersOnceStaysEveryStepAndExitsOnLeaving) {
    ContactLog* ballLog = nullptr;
    Rigidbody* ball = Ball("Ball", {-3, 0, 0}, &ballLog);
    Steps(1);
    ball->SetVelocity({5, 0, 0});  // 0.1 m per step through 2.5 m of overlap
    // 70 steps carry the ball 7 m, from x = -3 to about 4, well past the far face of the zone.
    Steps(70);
    ASSERT_FALSE(zoneLog->lines.empty());
    EXPECT_EQ(zoneLog->lines.front(), "TriggerEnter:Ball");
    EXPECT_EQ(zoneLog->lines.back(), "TriggerExit:Ball");
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1);
    // 2.5 m at 0.1 m per step is about 25 overlapping steps; the first reports Enter, which leaves
    // about 24 for Stay.
    EXPECT_NEAR(zoneLog->Count("TriggerStay:Ball"), 24, 2);
    EXPECT_EQ(ballLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(ballLog->Count("TriggerStay:Zone"), zoneLog->Count("TriggerStay:Ball"));
    EXPECT_EQ(ballLog->Count("TriggerExit:Zone"), 1);
    EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f);  // triggers never push
}

TEST_F(ContactsTest, ExitFiresWhenEitherSideGoesAway) {
    enum Action { DisableBallCollider, DeactivateBall, DestroyBall, DisableZone, DeactivateZone };
    // Zone and log are shared by all rounds, so each round switches the zone on again at its start
    // and ends by clearing the log.
    for (Action a : {DisableBallCollider, DeactivateBall, DestroyBall, DisableZone, DeactivateZone}) {
        ContactLog* ballLog = nullptr;
        Rigidbody* ball = Ball("Ball", {0, 0, 0}, &ballLog);
        // The reference empties when the ball is destroyed, so the cleanup can tell whether it
        // still has something to destroy.
        Ref<GameObject> ballObject(ball->gameObject());
        zone->SetActive(true);
        zone->GetComponent<BoxCollider>()->SetEnabled(true);
        Steps(3);
        ASSERT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1) << a;
        switch (a) {
            case DisableBallCollider:
                ball->GetComponent<SphereCollider>()->SetEnabled(false);
                break;
            case DeactivateBall:
                ball->gameObject()->SetActive(false);
                break;
            case DestroyBall:
                Object::Destroy(ball->gameObject());
                break;
            case DisableZone:
                zone->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case DeactivateZone:
                zone->SetActive(false);
                break;
        }
        Steps(3);
        bool zoneSide = a == DisableZone || a == DeactivateZone;
        // A zone that is itself deactivated is not asked for its own Exit; that case is checked
        // from the ball's log below.
        if (a != DeactivateZone) {
            EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1) << a;
        }
        if (!zoneSide) {
            EXPECT_EQ(zoneLog->lines.back(), "TriggerExit:Ball") << a;
        } else {
            EXPECT_EQ(ballLog->Count("TriggerExit:Zone"), 1) << a;
            EXPECT_EQ(ballLog->lines.back(), "TriggerExit:Zone") << a;
        }
        // After DestroyBall the log component is gone with its object, so ballLog must not be read
        // in that round.
        if (a != DestroyBall) {
            EXPECT_EQ(ballLog->Count("TriggerEnter:Zone"), 1) << a;
        }
        if (GameObject* o = ballObject.get()) Object::Destroy(o);
        zone->SetActive(true);
        zone->GetComponent<BoxCollider>()->SetEnabled(true);
        // One step lets the destruction finish and late messages arrive before the log is cleared,
        // so they cannot count towards the next round.
        Steps(1);
        zoneLog->lines.clear();
    }
}

// The collider sits on the child and the Rigidbody on the parent. The zone must name the child,
// while child and parent each hear of the zone once.
TEST_F(ContactsTest, CompoundChildrenReportToTheirObjectAndTheBody) {
    GameObject* bike = world->CreateObject("Bike");
    bike->transform()->SetPosition({0, 0, -3});
    auto* rb = bike->AddComponent<Rigidbody>();
    auto* bodyLog = bike->AddComponent<ContactLog>();
    GameObject* part = world->CreateObject("Part", bike->transform());
    part->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* partLog = part->AddComponent<ContactLog>();
    Steps(1);
    rb->SetVelocity({0, 0, 5});
    // 25 steps at 5 m/s move the bike 2.5 m to z = -0.5, so the part is inside the zone and has
    // not left it.
    Steps(25);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Part"), 1);
    EXPECT_EQ(partLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(bodyLog->Count("TriggerEnter:Zone"), 1);
}

TEST_F(ContactsTest, SimultaneousContactsArriveInCreationOrder) {
    Ball("First", {0.5f, 0, 0});
    Ball("Second", {-0.5f, 0, 0});
    Ball("Third", {0, 0.5f, 0});
    // All three balls already overlap the zone, so their Enter messages fall in the same step and
    // only creation order can sort them.
    Steps(1);
    ASSERT_GE(zoneLog->lines.size(), 3u);
    EXPECT_EQ(zoneLog->lines[0], "TriggerEnter:First");
    EXPECT_EQ(zoneLog->lines[1], "TriggerEnter:Second");
    EXPECT_EQ(zoneLog->lines[2], "TriggerEnter:Third");
}

TEST_F(ContactsTest, CollisionsReportImpactAndEnd) {
    Physics::gravity = {0, -9.81f, 0};
    zone->SetActive(false);
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    ContactLog* ballLog = nullptr;
    Rigidbody* ball = Ball("Ball", {0, 1.25f, 0}, &ballLog);  // falls 1 m: about 4.4 m/s at impact
    // The fall takes about 0.45 s, or 23 steps of 0.02 s, which leaves some 37 steps of resting
    // contact for the Stay count.
    Steps(60);
    EXPECT_EQ(groundLog->Count("CollisionEnter:Ball"), 1);
    EXPECT_EQ(ballLog->Count("CollisionEnter:Ground"), 1);
    EXPECT_GT(ballLog->Count("CollisionStay:Ground"), 20);
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& c = ballLog->collisions[0];
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.relativeVelocity.y, 4.4f, 0.4f);  // the ground comes up at the ball
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    // Each side gets the normal pointing towards itself: up for the ball, down for the ground.
    EXPECT_NEAR(groundLog->collisions[0].GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_GT(c.impulse.y, 0.0f);
    // Moving the ball 5 m up breaks the contact at once, and both sides must report the end.
    ball->SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(ballLog->Count("CollisionExit:Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit:Ball"), 1);
}

TEST_F(ContactsTest, KinematicBodiesTriggerButDoNotCollideWithStatics) {
    zone->SetActive(false);
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    zone->SetActive(true);
    Rigidbody* slab = Box("Slab", {0, 0, 0}, {1, 1, 1});  // overlaps the ground and the zone
    slab->isKinematic = true;
    Steps(3);
    // An empty log means the ground received no message at all, even though the slab overlaps it
    // from the start.
    EXPECT_TRUE(groundLog->lines.empty());
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Slab"), 1);
}

}  // namespace
}  // namespace nr::test
