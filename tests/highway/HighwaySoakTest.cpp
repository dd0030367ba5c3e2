#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bike/BikeControlInfiniteMode.h"
#include "highway/HighwayAutopilot.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/OvertakeController.h"
#include "highway/TrafficCarMovement.h"
#include "platform/object/Debug.h"
#include "platform/object/Time.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

double ResidentMb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Thirty minutes of the highway with its traffic, ridden by the autopilot (a failed run is
// revived at once): the cars come and go, and the resident memory at the end is within 5 % of
// what it was after the first two minutes.
TEST(HighwaySoak, ThirtyMinutesOfTrafficKeepTheMemoryFlat) {
    test::TestWorld tw{1.0f / 60.0f};
    tw.Load("4");
    auto* ctl = InfiniteModeGameController::Instance;
    ASSERT_NE(ctl, nullptr);
    // Every look of every segment (three per theme and piece) is built once and then shared; a
    // ride meets the last of them only after ten minutes or so. Built here first, so the check
    // sees the ride's growth and not the first build of each look.
    for (const char* piece :
         {"desert-road", "desert-transition", "forest-road", "forest-transition", "city-road", "city-transition"})
        for (int variant = 0; variant < 3; ++variant)
            if (GameObject* seg = tw->Instantiate(TemplateRef{std::string("highway/") + piece}, {0.0f, -500.0f, 0.0f},
                                                  Quaternion::identity()))
                Object::Destroy(seg);
    tw.Step();
    for (TrafficCarMovement* c : tw->FindObjectsOfType<TrafficCarMovement>())
        if (c->transform()->position().y < -100.0f) Object::Destroy(c->gameObject());
    ctl->DisableCinematics();
    tw.Step(2);
    ctl->Player->AddComponent<HighwayAutopilot>();
    auto* oc = ctl->Player->GetComponentInChildren<OvertakeController>();
    ASSERT_NE(oc, nullptr);
    auto* bike = ctl->Player->GetComponent<BikeControlInfiniteMode>();
    int crashes = 0;
    bool wasCrashed = false;
    double early = 0;
    size_t mostCars = 0;
    for (int minute = 1; minute <= 30; ++minute) {
        for (int f = 0; f < 60 * 60; ++f) {
            tw.Step();
            if (bike->crash && !wasCrashed) ++crashes;
            wasCrashed = bike->crash;
            // A failed run is revived once the fail screen has put the bike away, as after the
            // rewarded ad: the ride goes on.
            if (ctl->LevelHasFailed && !ctl->Player->activeSelf()) ctl->RevivePlayerAndLevel();
            if (f % 120 == 0) mostCars = std::max(mostCars, tw->FindObjectsOfType<TrafficCarMovement>().size());
        }
        // The log's record of info lines (capped at 10000, for run reports) fills from the
        // booster's lines over the whole ride; it is not the game's memory.
        Debug::ClearRecorded();
        if (minute == 2) early = ResidentMb();
        std::printf("minute %d: %.1f MB, %zu cars, %d overtakes, crashes %d\n", minute, ResidentMb(),
                    tw->FindObjectsOfType<TrafficCarMovement>().size(), oc->overtakes, crashes);
        std::fflush(stdout);
    }
    double late = ResidentMb();
    RecordProperty("rss_minute2_mb", std::to_string(early));
    RecordProperty("rss_minute30_mb", std::to_string(late));
    std::printf("resident memory %.1f MB at minute 2, %.1f MB at minute 30; %d overtakes; at most %zu cars\n", early,
                late, oc->overtakes, mostCars);
    EXPECT_LE(late, early * 1.05);
    EXPECT_GT(oc->overtakes, 300);
    EXPECT_LE(mostCars, 120u) << "cars out of view are removed";
}

}  // namespace
}  // namespace nr
