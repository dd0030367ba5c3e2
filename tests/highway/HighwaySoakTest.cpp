#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "bike/BikeControlInfiniteMode.h"
#include "highway/HighwayAutopilot.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/OvertakeController.h"
#include "highway/TrafficCarMovement.h"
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
    ctl->DisableCinematics();
    tw.Step(2);
    ctl->Player->AddComponent<HighwayAutopilot>();
    auto* oc = ctl->Player->GetComponentInChildren<OvertakeController>();
    ASSERT_NE(oc, nullptr);
    double early = 0;
    size_t mostCars = 0;
    for (int minute = 1; minute <= 30; ++minute) {
        for (int f = 0; f < 60 * 60; ++f) {
            tw.Step();
            if (ctl->LevelHasFailed) ctl->RevivePlayerAndLevel();
            if (f % 120 == 0) mostCars = std::max(mostCars, tw->FindObjectsOfType<TrafficCarMovement>().size());
        }
        if (minute == 2) early = ResidentMb();
    }
    double late = ResidentMb();
    RecordProperty("rss_minute2_mb", std::to_string(early));
    RecordProperty("rss_minute30_mb", std::to_string(late));
    std::printf("resident memory %.1f MB at minute 2, %.1f MB at minute 30; %d overtakes; at most %zu cars\n", early,
                late, oc->overtakes, mostCars);
    EXPECT_LE(late, early * 1.05);
    EXPECT_GT(oc->overtakes, 300);
    EXPECT_LE(mostCars, 60u);
}

}  // namespace
}  // namespace nr
