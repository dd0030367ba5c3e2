#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/Checkpoints.h"
#include "career/FinalDestination.h"
#include "career/InstantiationPoint.h"
#include "career/Level.h"
#include "career/LevelController.h"
#include "career/enterCheckpoint.h"
#include "career/track/CareerTrackTypes.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackLayout.h"
#include "career/track/TrackTheme.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// Distance along the laid-out track of the point nearest `p` (sampled every metre).
float AlongTrack(const TrackLayout& layout, const Vector3& p) {
    float best = 0, bestD = 1e30f;
    for (float s = 0; s <= layout.Length(); s += 1.0f) {
        float d = (layout.PoseAt(s).position - p).SqrMagnitude();
        if (d < bestD) bestD = d, best = s;
    }
    return best;
}

// The deck under a respawn point: within a metre and a half below it, on the "Ground" layer.
bool DeckUnder(const Vector3& p) {
    RaycastHit hit;
    int mask = static_cast<int>(ProjectSettings::Get().GetMask({"Ground"}));
    return Physics::Raycast(p + Vector3::up() * 0.5f, Vector3::down(), hit, 2.0f, mask,
                            QueryTriggerInteraction::Ignore);
}

// Every level of the career scene, opened one at a time as the level controller opens it: it
// builds without a loader warning or error and keeps the shape the career controller relies on.
TEST(CareerLevelSet, EveryLevelBuildsCleanlyAndKeepsItsShape) {
    test::TestWorld tw(1.0f / 60.0f);
    Debug::ClearRecorded();
    tw.Load("2");
    ASSERT_TRUE(LevelController::Instance);
    std::vector<Level*> levels;
    for (auto& l : LevelController::Instance->allLevels) levels.push_back(l.get());
    ASSERT_EQ(levels.size(), 20u);
    for (size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Level* level = levels[n];
        ASSERT_TRUE(level);
        for (Level* other : levels)
            if (other != level && other->levelElements) other->levelElements->SetActive(false);
        Debug::ClearRecorded();
        level->levelElements->SetActive(true);  // builds the track the first time
        Physics::SyncTransforms();
        for (const auto& w : Debug::RecordedWarnings()) ADD_FAILURE() << "warning: " << w;
        for (const auto& e : Debug::RecordedErrors()) ADD_FAILURE() << "error: " << e;

        auto faults = level->ConfigurationFaults();
        for (const auto& f : faults) ADD_FAILURE() << f;

        // One start point, the one the level names, on the deck.
        auto starts = level->GetComponentsInChildren<InstantiationPoint>(true);
        ASSERT_EQ(starts.size(), 1u);
        ASSERT_EQ(level->instantiationPoint.get(), starts[0]->transform());
        EXPECT_TRUE(DeckUnder(starts[0]->transform()->position())) << "no deck under the start";

        // One finish; one chain whose checkpoints follow the track in order, each over the deck.
        EXPECT_EQ(level->GetComponentsInChildren<FinalDestination>(true).size(), 1u);
        auto chains = level->levelElements->GetComponentsInChildren<Checkpoints>(true);
        ASSERT_EQ(chains.size(), 1u);
        LevelDescription d = LevelFileParser::ParseFile(
            CareerLevelFile("levels/career/level" + std::string(n < 10 ? "0" : "") + std::to_string(n)));
        TrackLayout layout(d, TrackTheme::Get(d.theme));
        float prev = AlongTrack(layout, starts[0]->transform()->position());
        Transform* chain = chains[0]->transform();
        ASSERT_GE(chain->childCount(), 1);
        for (int i = 0; i < chain->childCount(); ++i) {
            Transform* cp = chain->GetChild(i);
            SCOPED_TRACE(cp->gameObject()->name);
            Collider* box = cp->GetComponent<Collider>();
            ASSERT_TRUE(box && box->isTrigger);
            float at = AlongTrack(layout, cp->position());
            EXPECT_GT(at, prev) << "out of order along the track";
            EXPECT_TRUE(DeckUnder(cp->position())) << "a respawn here would drop the bike";
            prev = at;
        }
        Transform* finish = level->levelElements->GetComponentInChildren<FinalDestination>(true)->transform();
        EXPECT_GT(AlongTrack(layout, finish->position()), prev) << "the finish comes before the last checkpoint";

        // What the level switches on opening is there and outside the elements it opens anyway.
        for (auto& o : level->toClose) EXPECT_TRUE(o) << "toClose holds a missing object";
        for (auto& o : level->toOpen) {
            ASSERT_TRUE(o) << "toOpen holds a missing object";
            EXPECT_FALSE(o->transform()->IsChildOf(level->levelElements->transform()));
        }
        EXPECT_TRUE(level->HasOwnStarTimes());
        EXPECT_LT(level->Star3Time, level->Star2Time);
        EXPECT_LT(level->Star2Time, level->Star1Time);
    }
}

}  // namespace
}  // namespace nr
