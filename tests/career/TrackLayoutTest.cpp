#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "career/Checkpoints.h"
#include "career/FinalDestination.h"
#include "career/InstantiationPoint.h"
#include "career/Level.h"
#include "career/enterCheckpoint.h"
#include "career/track/LevelBuilder.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackLayout.h"
#include "career/track/TrackTheme.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/World.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// Heading and grade of a path between two of its points.
void Direction(const Vector3& a, const Vector3& b, float& yaw, float& pitch) {
    Vector3 d = b - a;
    float h = std::sqrt(d.x * d.x + d.z * d.z);
    yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
    pitch = std::atan2(d.y, h) * 180.0f / 3.14159265f;
}

// Every piece kind, laid after a curve so headings are not trivially zero: each piece's deck
// starts exactly where the one before ends, leaves in the direction its end pose says, and the
// next piece starts from that pose.
TEST(TrackLayout, PiecesJoinWithoutGapsOrKinks) {
    const std::string pieces[] = {
        "straight 30",     "curve right 60 r=30 bank=15",
        "ramp up 30 4",    "kicker 10 angle=20",
        "straight 5",      "ramp down 20 3",
        "tabletop 10 h=2", "loop 12",
        "halfpipe 30",     "beam 20",
        "bridge 30",       "steps 4 h=-0.3",
        "tunnel 30",       "containers 24 stack=2",
        "launch 20",
    };
    for (const std::string& p : pieces) {
        std::string text = "theme hills\nstars 1 2 3\nstraight 20\ncurve left 30\n" + p +
                           "\nramp down 20 1\nstraight 20\ncheckpoint\nfinish\nstraight 5\n";
        LevelDescription d = LevelFileParser::Parse(text, p);
        TrackLayout layout(d, TrackTheme::Get("hills"));
        const auto& laid = layout.pieces();
        for (size_t i = 0; i + 1 < laid.size(); ++i) {
            const LaidPiece& a = laid[i];
            const LaidPiece& b = laid[i + 1];
            EXPECT_LT(Vector3::Distance(a.end.position, b.start.position), 1e-4f) << p << ": piece " << i;
            EXPECT_NEAR(Mathf::DeltaAngle(a.end.yaw, b.start.yaw), 0, 1e-3f) << p;
            if (a.decks.empty()) continue;
            const auto& path = a.decks.back().path;
            EXPECT_LT(Vector3::Distance(path.front().position, a.start.position), 1e-3f) << p << ": piece " << i;
            EXPECT_LT(Vector3::Distance(path.back().position, a.end.position), 1e-3f) << p << ": piece " << i;
            if (a.kind == PieceKind::Loop) continue;  // its last stretch comes down to the exit
            float yaw, pitch;
            Direction(path[path.size() - 2].position, path.back().position, yaw, pitch);
            EXPECT_NEAR(Mathf::DeltaAngle(yaw, a.end.yaw), 0, 3) << p << ": piece " << i << " leaves off its heading";
            EXPECT_NEAR(pitch, a.end.pitch, 3) << p << ": piece " << i << " leaves off its grade";
        }
    }
}

TEST(TrackLayout, LoopComesBackLevelBesideItsEntry) {
    LevelDescription d = LevelFileParser::Parse(
        "theme hills\nstars 1 2 3\nwidth 6\nstraight 10\nloop 12\nstraight 10\ncheckpoint\nfinish\nstraight 5\n",
        "loop");
    TrackLayout layout(d, TrackTheme::Get("hills"));
    const LaidPiece& loop = layout.pieces()[1];
    Vector3 shift = loop.end.position - loop.start.position;
    EXPECT_NEAR(shift.x, 6 + 1.5f, 1e-3f);  // exits a deck's width and a margin to the right
    EXPECT_NEAR(shift.y, 0, 1e-3f);
    EXPECT_NEAR(shift.z, 0, 1e-3f);
    float top = 0;
    for (const PathFrame& f : loop.decks[0].path) top = std::max(top, f.position.y);
    EXPECT_GT(top, 2 * 12.0f);  // eased in and out, so taller than a circle of the radius
    EXPECT_FALSE(layout.Rideable(layout.pieces()[1].startDistance + 10));
}

// Every career level file builds, and its tree loads with no warning or error.
TEST(CareerLevels, EveryLevelBuildsAndLoadsCleanly) {
    test::TestWorld tw;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(AssetPaths::Resolve("levels/career"))) {
        if (entry.path().extension() != ".level") continue;
        ++count;
        std::string name = "levels/career/" + entry.path().stem().string();
        GameObject* root = tw->Instantiate(TemplateRef{name}, Vector3::zero(), Quaternion::identity());
        ASSERT_NE(root, nullptr) << name;
        // The shape the career level set-up expects: one start point, the elements closed,
        // a checkpoint chain, a finish, and an intro only when the level says it has one.
        Level* level = root->GetComponent<Level>();
        ASSERT_NE(level, nullptr) << name;
        ASSERT_TRUE(level->instantiationPoint && level->levelElements) << name;
        EXPECT_NE(level->instantiationPoint->gameObject()->GetComponent<InstantiationPoint>(), nullptr) << name;
        EXPECT_FALSE(level->levelElements->activeSelf()) << name;
        EXPECT_EQ(level->HasIntroCutScene, static_cast<bool>(level->IntroCutSceneElements)) << name;
        EXPECT_GT(level->Star3Time, 0) << name;
        EXPECT_EQ(root->GetComponentsInChildren<InstantiationPoint>(true).size(), 1u) << name;
        Transform* chain = root->transform()->Find("Elements/Checkpoints");
        ASSERT_TRUE(chain && chain->gameObject()->GetComponent<Checkpoints>()) << name;
        EXPECT_GT(chain->childCount(), 0) << name;
        for (int i = 0; i < chain->childCount(); ++i)
            EXPECT_NE(chain->GetChild(i)->gameObject()->GetComponent<enterCheckpoint>(), nullptr) << name;
        EXPECT_EQ(root->GetComponentsInChildren<FinalDestination>(true).size(), 1u) << name;
        // Opening the level builds its track under the elements.
        level->levelElements->SetActive(true);
        EXPECT_NE(root->transform()->Find("Elements/Track/Track"), nullptr) << name;
        Object::Destroy(root);
        tw.Step();
    }
    EXPECT_GE(count, 3);
    EXPECT_TRUE(Debug::RecordedWarnings().empty()) << Debug::RecordedWarnings().front();
    EXPECT_TRUE(Debug::RecordedErrors().empty()) << Debug::RecordedErrors().front();
}

}  // namespace
}  // namespace nr
