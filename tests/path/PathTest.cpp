/*
 * Checks that a waypoint path maps distance to position by arc length, and that a follower moves
 * along it at a steady speed. Path tests compare sampled points with positions worked out by hand
 * on a square and an L, then measure how evenly a smoothed curve is spaced. Follower tests place
 * an object on a path, start it, step a fixed number of frames and compare the distance, laps and
 * events with speed times time. Closed paths wrap round, while open ones stop, turn back or start
 * over according to the end behaviour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/object/SceneAction.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "testkit/TestWorld.h"

namespace nr::test {
namespace {

// A power of two is exact in binary floating point, so many frames add up without rounding drift:
// 160 frames are exactly 2.5 s.
constexpr float kDt = 1.0f / 64.0f;

// A 10 m square on the ground (40 m round) and an L of 3 m then 4 m up (7 m long).
const std::vector<Vector3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
const std::vector<Vector3> kEll = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};

WaypointPath* MakePath(TestWorld& tw, const std::vector<Vector3>& points, bool closed, bool smooth = false) {
    auto* path = tw->CreateObject("Path")->AddComponent<WaypointPath>();
    path->waypoints = points;
    path->closed = closed;
    path->smooth = smooth;
    return path;
}

struct PointCase {
    bool closed;
    float distance;
    Vector3 expected;
};

// Closed paths wrap the distance in both directions: -5 becomes 35 and 125 is three laps of 40
// plus 5. Open paths clamp instead, so 9 on the 7 m path gives its last point and -1 its first.
TEST(WaypointPath, PointAgainstArcLengthOnClosedAndOpenPaths) {
    TestWorld tw;
    WaypointPath* square = MakePath(tw, kSquare, true);
    WaypointPath* ell = MakePath(tw, kEll, false);
    EXPECT_FLOAT_EQ(square->Length(), 40);
    EXPECT_FLOAT_EQ(ell->Length(), 7);
    const PointCase cases[] = {
        {true, 0, {0, 0, 0}},        {true, 5, {5, 0, 0}},   {true, 15, {10, 0, 5}}, {true, 35, {0, 0, 5}},
        {true, 40, {0, 0, 0}},       {true, 45, {5, 0, 0}},  {true, -5, {0, 0, 5}},  {true, 125, {5, 0, 0}},
        {false, 1.5f, {1.5f, 0, 0}}, {false, 3, {3, 0, 0}},  {false, 5, {3, 2, 0}},  {false, 7, {3, 4, 0}},
        {false, 9, {3, 4, 0}},       {false, -1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        WaypointPath* p = c.closed ? square : ell;
        EXPECT_NEAR(Vector3::Distance(p->PointAtDistance(c.distance), c.expected), 0, 1e-4f)
            << (c.closed ? "closed" : "open") << " at " << c.distance;
    }
    EXPECT_FLOAT_EQ(square->WaypointDistance(2), 20);
    EXPECT_FLOAT_EQ(ell->WaypointDistance(2), 7);

    // The path lives in its object's space and follows it.
    square->transform()->SetPositionAndRotation({100, 0, 0}, Quaternion::Euler(0, 90, 0));
    // A yaw of 90 degrees turns local +X into world -Z, so the local point (5, 0, 0) lands at
    // (100, 0, -5).
    EXPECT_NEAR(Vector3::Distance(square->PointAtDistance(5), {100, 0, -5}), 0, 1e-4f);
    // The new point lies on the closing side between the fourth corner and the first, which is why
    // the length stays 40.
    square->waypoints.push_back({0, 0, 5});  // edited from code: the length table follows
    EXPECT_FLOAT_EQ(square->Length(), 40);
    // The fourth corner is at 30, so 37.5 is 7.5 m down the closing side, at local (0, 0, 2.5);
    // the yaw turns that into +2.5 on world X.
    EXPECT_NEAR(Vector3::Distance(square->PointAtDistance(37.5f), {102.5f, 0, 0}), 0, 1e-4f);
}

TEST(WaypointPath, SmoothedPathPassesEveryWaypointAtEvenSpeed) {
    TestWorld tw;
    for (bool closed : {false, true}) {
        const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 2}, {14, 3, 12}, {4, 0, 16}, {-3, 1, 8}};
        WaypointPath* path = MakePath(tw, points, closed, true);
        // Sums the straight runs between neighbours without the closing side, so for a closed path
        // this is a looser lower bound.
        float chord = 0;
        for (size_t i = 1; i < points.size(); ++i) chord += Vector3::Distance(points[i - 1], points[i]);
        EXPECT_GT(path->Length(), chord) << "the curve is longer than the straight runs";
        for (int i = 0; i < path->WaypointCount(); ++i)
            EXPECT_NEAR(Vector3::Distance(path->PointAtDistance(path->WaypointDistance(i)), points[i]), 0, 1e-3f)
                << "waypoint " << i;
        // Equal steps of distance give equal steps along the curve.
        const int n = 200;
        float step = path->Length() / n, worst = 0;
        // Keeps the largest relative error of the steps; a curve sampled by its raw parameter
        // would bunch up near some waypoints and exceed the bound.
        for (int i = 0; i < n; ++i) {
            float d = Vector3::Distance(path->PointAtDistance(i * step), path->PointAtDistance((i + 1) * step));
            worst = std::max(worst, std::fabs(d - step) / step);
        }
        EXPECT_LT(worst, 0.02f) << (closed ? "closed" : "open");
        if (closed) {
            // 1 cm before the end of a closed curve must be 1 cm from the first waypoint, so a gap
            // or jump where the ends meet would show.
            EXPECT_NEAR(Vector3::Distance(path->PointAtDistance(path->Length() - 0.01f), points[0]), 0.01f, 2e-3f)
                << "no step at the seam";
        }
    }
}

struct FollowCase {
    const char* name;
    bool closed;
    PathEndBehaviour end;
    float speed;     // m/s
    int frames;      // of 1/64 s
    float distance;  // expected distance along the path afterwards
    int laps;
    bool moving;
    int ends;  // onEnd calls
};

class PathFollowing : public ::testing::TestWithParam<FollowCase> {};

// Runs one table row: the follower is first stepped while still, to check its placement, and then
// started. The expected distance serves twice, against the follower's own count and, through the
// path, against the object's position.
TEST_P(PathFollowing, PositionFollowsArcLength) {
    const FollowCase& c = GetParam();
    TestWorld tw;
    WaypointPath* path = MakePath(tw, c.closed ? kSquare : kEll, c.closed);
    GameObject* go = tw->CreateObject("Train");
    auto* f = go->AddComponent<PathFollower>();
    f->path = path;
    f->endBehaviour = c.end;
    int ends = 0;
    f->onEnd.AddListener([&] { ++ends; });
    // One step before starting lets the follower place its object, which was created at its
    // default position and not moved by the test.
    tw.Step(1, kDt);
    EXPECT_EQ(go->transform()->position(), path->PointAtDistance(0)) << "placed on the path at start";

    // Scene-bound, the way a trigger starts a train.
    SceneAction speed{go, "Train", "PathFollower", "SetSpeed", ActionArg(c.speed), true};
    SceneAction start{go, "Train", "PathFollower", "StartMoving", {}, false};
    ASSERT_TRUE(speed.Invoke());
    ASSERT_TRUE(start.Invoke());
    tw.Step(c.frames, kDt);
    EXPECT_NEAR(f->distance, c.distance, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(go->transform()->position(), path->PointAtDistance(c.distance)), 0, 1e-3f);
    EXPECT_NEAR(f->progress, c.distance / path->Length(), 1e-4f);
    EXPECT_EQ(f->laps, c.laps);
    EXPECT_EQ(f->moving, c.moving);
    EXPECT_EQ(ends, c.ends);
}

// Backwards, -4 m/s for 2.5 s is -10 m, which wraps to 30 and counts as a lap. With Stop, 48 m is
// cut off at 40 and no lap is counted, though onEnd still fires. The huge step covers 64e6 / 64 =
// 1,000,000 m, or 25000 laps of 40 m with nothing left over, yet onEnd is called once for that
// frame.
INSTANTIATE_TEST_SUITE_P(Table, PathFollowing,
                         ::testing::Values(
                             // 4 m/s for 2.5 s = 10 m.
                             FollowCase{"ClosedPart", true, PathEndBehaviour::Loop, 4, 160, 10, 0, true, 0},
                             // 16 m/s for 3 s = 48 m: one lap and 8 m.
                             FollowCase{"ClosedLoops", true, PathEndBehaviour::Loop, 16, 192, 8, 1, true, 1},
                             FollowCase{"ClosedBackwards", true, PathEndBehaviour::Loop, -4, 160, 30, 1, true, 1},
                             FollowCase{"ClosedStopsAfterALap", true, PathEndBehaviour::Stop, 16, 192, 40, 0, false, 1},
                             FollowCase{"OpenPart", false, PathEndBehaviour::Stop, 2, 160, 5, 0, true, 0},
                             FollowCase{"OpenStopsAtTheEnd", false, PathEndBehaviour::Stop, 2, 320, 7, 0, false, 1},
                             // 2 m/s for 5 s = 10 m: out to 7, back 3.
                             FollowCase{"OpenPingPong", false, PathEndBehaviour::PingPong, 2, 320, 4, 1, true, 1},
                             // 10 m: the end at 7, then 3 m from the start again.
                             FollowCase{"OpenLoopStartsOver", false, PathEndBehaviour::Loop, 2, 320, 3, 1, true, 1},
                             // A huge step ends on the path without spinning.
                             FollowCase{"HugeStep", true, PathEndBehaviour::Loop, 64e6f, 1, 0, 25000, true, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PathFollower, FacesTheWayItTravelsAndCallsWaypointEventsOncePerPass) {
    TestWorld tw;
    WaypointPath* path = MakePath(tw, kSquare, true);
    GameObject* go = tw->CreateObject("Prop");
    auto* f = go->AddComponent<PathFollower>();
    f->path = path;
    f->orientToPath = true;
    f->endBehaviour = PathEndBehaviour::Loop;
    std::vector<int> reached;
    f->waypointEvents.resize(4);
    for (int i = 0; i < 4; ++i) {
        f->waypointEvents[i].waypoint = i;
        // The listener receives the waypoint number as its value, so the list records which
        // waypoints were passed and in what order.
        f->waypointEvents[i].onReached.AddValueListener(
            [&](const ActionArg& a) { reached.push_back(std::get<int>(a)); });
    }
    f->SetSpeed(8);
    // 5 m is on the first side, which runs along +X; 15 m is on the second, which runs along +Z.
    f->SetDistance(5);
    EXPECT_NEAR(Vector3::Angle(go->transform()->forward(), {1, 0, 0}), 0, 0.5f);
    f->SetDistance(15);
    EXPECT_NEAR(Vector3::Angle(go->transform()->forward(), {0, 0, 1}), 0, 0.5f);
    f->SetSpeed(-8);
    // Placing again applies the new travel direction at the same distance without a frame being
    // stepped.
    f->Place();
    EXPECT_NEAR(Vector3::Angle(go->transform()->forward(), {0, 0, -1}), 0, 0.5f) << "backwards faces back";

    f->SetSpeed(8);
    f->SetDistance(5);
    f->StartMoving();
    tw.Step(8 * 64, kDt);  // 64 m from 5: past waypoints 1, 2, 3, 0, 1, 2 and on to 29 m
    EXPECT_NEAR(f->distance, 29, 1e-3f);
    // The exact list also shows that the earlier jump from 5 to 15 with SetDistance, which skips
    // over waypoint 1, raised no event.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 0, 1, 2}));

    f->SetSpeed(std::nanf(""));
    EXPECT_EQ(f->speed, 8) << "a speed that is not a number is ignored";
}

}  // namespace
}  // namespace nr::test
