#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bike/BikeCamera.h"
#include "bike/BikeControl.h"
#include "career/track/CareerTrackTypes.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackLayout.h"
#include "career/track/TrackTheme.h"
#include "platform/object/ProjectSettings.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "platform/object/GameObject.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// Counts the body's collisions: a bike on its wheels touches nothing with its chassis.
class Scrapes : public Component {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

class TrackRide : public ::testing::Test {
protected:
    // Opens a level with the bike at rest at the start, or `at` metres along the track.
    void Open(int level, float at = -1) {
        setenv("NR_PREVIEW_LEVEL", std::to_string(level).c_str(), 1);
        if (at >= 0) setenv("NR_PREVIEW_AT", std::to_string(at).c_str(), 1);
        tw.Load("track-preview");
        unsetenv("NR_PREVIEW_LEVEL");
        unsetenv("NR_PREVIEW_AT");
        bike = tw->FindObjectOfType<BikeControl>();
        ASSERT_NE(bike, nullptr);
        body = bike->GetComponent<Rigidbody>();
    }
    void Play(const std::string& events) { tw.PlayInput(events); }
    // Loop Hill's loop, as the level lays it out (null if the level has none).
    const LaidPiece* LoopHillLoop() {
        LevelDescription d = LevelFileParser::ParseFile(CareerLevelFile("levels/career/level01"));
        layout_ = std::make_unique<TrackLayout>(d, TrackTheme::Get(d.theme));
        for (const LaidPiece& p : layout_->pieces())
            if (p.kind == PieceKind::Loop) return &p;
        return nullptr;
    }
    std::unique_ptr<TrackLayout> layout_;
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

// Loop Hill's loop on full throttle from a standstill some way back, so the bike meets it at the
// speeds a rider brings: it goes round on its wheels, over the top upside down, and rides out on
// the exit deck upright, still quick.
TEST_F(TrackRide, FullThrottleCarriesTheBikeRoundTheLoopAndOut) {
    const int level = 1;
    const LaidPiece* loop = LoopHillLoop();
    ASSERT_NE(loop, nullptr);
    const Vector3 entry = loop->start.position, exit = loop->end.position;
    const Vector3 ahead = loop->start.Forward();
    float top = 0, reach = 0;  // the loop's height and how far ahead it reaches
    for (const PathFrame& f : loop->decks[0].path) {
        top = std::max(top, f.position.y);
        reach = std::max(reach, Vector3::Dot(f.position - entry, ahead));
    }
    for (float runUp : {25.0f, 45.0f, 70.0f}) {
        SCOPED_TRACE(runUp);
        Open(level, loop->startDistance - runUp);
        Play(R"({"t": 0, "key": "Up", "down": true})");
        auto* scrapes = bike->gameObject()->AddComponent<Scrapes>();
        float entrySpeed = -1, lowest = 1e9f, highest = -1e9f, exitSpeed = -1, peakLoad = 0;
        bool invertedAtTop = false, wheelsOnAtTop = false;
        for (int f = 0; f < 60 * 12 && exitSpeed < 0; ++f) {
            tw.Step();
            Vector3 p = body->position();
            float along = Vector3::Dot(p - entry, ahead);
            float v = body->velocity().Magnitude();
            if (entrySpeed < 0 && along > 0) entrySpeed = v;
            if (entrySpeed >= 0) lowest = std::min(lowest, v);
            float load = 0;
            for (const WheelComponent& w : bike->wheels)
                if (WheelHit h; w.collider->GetGroundHit(h)) load += h.force;
            peakLoad = std::max(peakLoad, load / (body->mass * 9.81f));
            if (p.y > highest) {
                highest = p.y;
                invertedAtTop = bike->transform()->up().y < -0.9f;
                wheelsOnAtTop = bike->wheels[0].collider->isGrounded() || bike->wheels[1].collider->isGrounded();
            }
            // Out on the exit deck, past the far side of the loop.
            if (Vector3::Dot(p - exit, ahead) > reach + 10 && p.y < exit.y + 3) exitSpeed = v;
        }
        std::printf(
            "run-up %.0f m: in at %.1f m/s, slowest %.1f m/s, out at %.1f m/s, top %.1f of %.1f m, "
            "peak load %.1f g\n",
            runUp, entrySpeed, lowest, exitSpeed, highest, top, peakLoad);
        EXPECT_EQ(scrapes->hits, 0) << "the chassis touched the deck";
        EXPECT_GT(entrySpeed, 60 / 3.6f);                           // 60 to 95 km/h
        EXPECT_GT(highest, top - 1.5f) << "never reached the top";  // the body hangs under the deck
        EXPECT_TRUE(invertedAtTop && wheelsOnAtTop) << "not over the top on its wheels";
        if (exitSpeed < 0) {
            ADD_FAILURE() << "never rode out";
            continue;
        }
        Vector3 p = body->position();
        EXPECT_NEAR(Vector3::Dot(p - exit, loop->start.Right()), 0, 2.0f) << "off the exit deck";
        EXPECT_GT(exitSpeed, entrySpeed * 0.7f) << "lost its speed in the loop";
        EXPECT_GT(bike->transform()->up().y, 0.95f);
        EXPECT_TRUE(bike->wheels[0].collider->isGrounded() && bike->wheels[1].collider->isGrounded());
    }
}

// The chase camera round Loop Hill's loop: up the climb, upside down over the top and down the
// far side it stays on the rider's side of the deck, never behind or inside it.
TEST_F(TrackRide, TheChaseCameraStaysOnTheRidersSideOfTheLoop) {
    const int level = 1;
    const LaidPiece* loop = LoopHillLoop();
    ASSERT_NE(loop, nullptr);
    Open(level, loop->startDistance - 45);
    auto* cam = tw->FindObjectOfType<BikeCamera>();
    ASSERT_NE(cam, nullptr);
    const int ground = static_cast<int>(ProjectSettings::Get().GetMask({"Ground"}));
    Play(R"({"t": 0, "key": "Up", "down": true})");
    int frames = 0, blocked = 0, inverted = 0;
    for (int f = 0; f < 60 * 6; ++f) {
        tw.Step();
        Vector3 bikeAt = body->position(), camAt = cam->transform()->position();
        if (bike->transform()->up().y < 0) ++inverted;
        ++frames;
        RaycastHit hit;
        if (Physics::Linecast(bikeAt, camAt, hit, ground)) {
            if (++blocked <= 3)
                ADD_FAILURE() << "frame " << f << ": " << hit.collider->gameObject()->name << " between the bike at "
                              << bikeAt.y << " m up and the camera";
        }
    }
    EXPECT_GT(inverted, 10) << "never went round the loop";
    EXPECT_EQ(blocked, 0) << "of " << frames << " frames";
}

}  // namespace
}  // namespace nr
