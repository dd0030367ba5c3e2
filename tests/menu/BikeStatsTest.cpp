// The garage's stat bars against the bikes themselves: every bike is ridden on the test ground
// through its own inputs (throttle and steering, as the on-screen controls set them), its top
// speed, cornering grip and 0-100 time are measured, and the Power, Grip and Acceleration fills
// that those figures give must be the ones the catalogue shows, within 0.05.
//
//   ctest -R BikeStats -V     prints the table of figures and fills (docs/bikes.md keeps a copy)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "menu/AllGameBikeDetails.h"
#include "platform/math/Math.h"
#include "platform/object/Debug.h"
#include "platform/object/TemplateRef.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "testkit/PlaceAtRest.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

constexpr int kBikes = 8;
constexpr float kDt = 1.0f / 60.0f;  // the game's fixed step, one step per frame
constexpr float kG = 9.81f;

struct Figures {
    float topSpeed = 0;   // display units (2.7 x m/s)
    float zeroTo100 = 0;  // s, standing start, full throttle
    float grip = 0;       // the most lateral acceleration held in a turn at 60, in g
};

struct Fills {
    float power, grip, acceleration;
};

// How the figures fill the bars: each maps a range a player can feel onto 0..1.
Fills FillsOf(const Figures& f) {
    return {Mathf::Clamp01((f.topSpeed - 140.0f) / (280.0f - 140.0f)), Mathf::Clamp01((f.grip - 0.6f) / (1.3f - 0.6f)),
            Mathf::Clamp01((11.0f - f.zeroTo100) / (11.0f - 4.5f))};
}

// One bike on the test ground, in place of the scene's own.
class Ground {
public:
    explicit Ground(int n) {
        tw.Load("test-ground");
        GameObject* own = GameObject::Find("Bike");
        Vector3 at = own->transform()->position();
        Object::Destroy(own);
        tw.Step(1);
        GameObject* go = Instantiate(TemplateRef{"bikes/bike" + std::to_string(n)}, at, Quaternion::identity());
        bike = go ? go->GetComponent<BikeControl>() : nullptr;
        body = go ? go->GetComponent<Rigidbody>() : nullptr;
        tw.Step(2);
    }
    // Puts the bike at rest at a ground point, heading +Z.
    void Place(float x, float z) {
        test::PlaceAtRest(*body, x, z);
        tw.Step(30);
    }
    void Ride(float throttle, float steer) {
        bike->accelFwd = throttle;
        bike->steerAmount = steer;
        tw.Step(1, kDt);
    }
    test::TestWorld tw{kDt};
    BikeControl* bike = nullptr;
    Rigidbody* body = nullptr;
};

Figures Measure(int n) {
    Figures f;
    Ground g(n);
    EXPECT_TRUE(g.bike && g.body) << "bike " << n;
    if (!g.bike || !g.body) return f;

    // Full throttle down the runway until the speed stops rising (less than 0.5 in 5 s). The
    // straight is 3 km; a bike that is still pulling at its end is carried back to its start at
    // the same speed, as if the straight went on.
    g.Place(0.0f, 0.0f);
    std::vector<float> history;
    float t = 0;
    while (t < 150.0f) {
        g.Ride(1.0f, 0.0f);
        t += kDt;
        if (f.zeroTo100 == 0 && g.bike->speed >= 100.0f) f.zeroTo100 = t;
        f.topSpeed = std::max(f.topSpeed, g.bike->speed);
        history.push_back(g.bike->speed);
        int back = static_cast<int>(5.0f / kDt);
        if (t > 20.0f && static_cast<int>(history.size()) > back &&
            g.bike->speed - history[history.size() - 1 - static_cast<size_t>(back)] < 0.5f)
            break;
        Vector3 p = g.body->position();
        if (p.z > 2800.0f) {
            Vector3 v = g.body->velocity();
            Quaternion r = g.body->rotation();
            Vector3 to{p.x, p.y, 100.0f};
            g.body->SetPosition(to);
            g.body->MovePosition(to);
            g.body->MoveRotation(r);
            g.body->SetVelocity(v);
        }
    }
    EXPECT_LT(std::fabs(g.body->position().x), 3.0f) << "bike " << n << " ran off the straight";

    // On open grass: up to 60, then a steady turn holding 60 on the throttle; the lateral
    // acceleration (speed x yaw rate) averaged over 3 s once the turn has settled. The grip is
    // the best of a few steering amounts: past the tyres' peak slip more lock turns less.
    for (float steer : {0.4f, 0.55f, 0.7f, 0.85f, 1.0f}) {
        g.Place(400.0f, 1200.0f);
        for (int i = 0; i < 60 * 20 && g.bike->speed < 60.0f; ++i) g.Ride(1.0f, 0.0f);
        double sum = 0;
        int samples = 0;
        for (int i = 0; i < 60 * 5; ++i) {
            g.Ride(g.bike->speed < 60.0f ? 1.0f : 0.0f, steer);
            if (i < 60 * 2) continue;
            Vector3 v = g.body->velocity();
            float flat = std::sqrt(v.x * v.x + v.z * v.z);
            sum += flat * std::fabs(g.body->angularVelocity().y);
            ++samples;
        }
        f.grip = std::max(f.grip, static_cast<float>(sum / samples) / kG);
    }
    EXPECT_FALSE(g.bike->crash) << "bike " << n << " crashed in the turn";
    return f;
}

// A steady turn at full lock, the steering button held: yaw rate (degrees per second), lateral
// acceleration (g) and radius (m), averaged over 2 s once it has settled.
struct Turn {
    float yaw = 0, g = 0, radius = 0;
};

Turn HeldTurn(Ground& g, float speed) {
    // The runway for the long pull to speed; open grass beside it to turn on.
    g.bike->steer = g.bike->steerAmount = 0.0f;
    g.Place(600.0f, -100.0f);
    for (int i = 0; i < 60 * 60 && g.bike->speed < speed; ++i) g.Ride(1.0f, 0.0f);
    Turn t;
    if (g.bike->speed < speed) return t;
    int samples = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        g.Ride(g.bike->speed < speed ? 1.0f : 0.0f, 1.0f);
        if (i < 60 * 2) continue;
        Vector3 v = g.body->velocity();
        float flat = std::sqrt(v.x * v.x + v.z * v.z), yaw = std::fabs(g.body->angularVelocity().y);
        t.yaw += yaw * Mathf::Rad2Deg;
        t.g += flat * yaw / kG;
        t.radius += flat / std::max(yaw, 1e-3f);
        ++samples;
    }
    t.yaw /= samples, t.g /= samples, t.radius /= samples;
    return t;
}

// Every bike on a held button: at speed the tyres give about a road bike's grip (near 1 g, so a
// held key turns at the 10 to 25 degrees a second the career's bends ask for, not three times
// that), and at walking pace the lock still turns it round in a few metres.
TEST(BikeStats, AHeldButtonTurnsAtARoadBikesGripAndTightAtLowSpeed) {
    for (int n = 0; n < kBikes; ++n) {
        Ground g(n);
        ASSERT_TRUE(g.bike && g.body) << "bike " << n;
        const Turn slow = HeldTurn(g, 20.0f), mid = HeldTurn(g, 90.0f), fast = HeldTurn(g, 160.0f);
        std::printf("bike %d: 20: %.0f deg/s %.2f g %.0f m | 90: %.0f deg/s %.2f g | 160: %.0f deg/s %.2f g\n", n,
                    slow.yaw, slow.g, slow.radius, mid.yaw, mid.g, fast.yaw, fast.g);
        EXPECT_LT(slow.radius, 12.0f) << "bike " << n << " turns too wide at 20";
        EXPECT_GT(mid.yaw, 10.0f) << "bike " << n << " at 90";
        EXPECT_LT(mid.yaw, 25.0f) << "bike " << n << " at 90";
        EXPECT_GT(fast.g, 0.75f) << "bike " << n << " at 160";
        EXPECT_LT(fast.g, 1.5f) << "bike " << n << " at 160";
        EXPECT_FALSE(g.bike->crash) << "bike " << n;
    }
}

TEST(BikeStats, CatalogueFillsAreTheMeasuredOnes) {
    Figures figures[kBikes];
    for (int n = 0; n < kBikes; ++n) figures[n] = Measure(n);

    test::TestWorld menu;
    menu.Load("1");
    auto* details = menu->FindObjectOfType<AllGameBikeDetails>();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->Power.size(), static_cast<size_t>(kBikes));
    ASSERT_EQ(details->Grip.size(), static_cast<size_t>(kBikes));
    ASSERT_EQ(details->Acceleration.size(), static_cast<size_t>(kBikes));

    std::printf("| # | Name | Top speed | 0-100 | Grip | Power | Grip | Acceleration |\n");
    for (int n = 0; n < kBikes; ++n) {
        const Figures& f = figures[n];
        Fills fill = FillsOf(f);
        const auto i = static_cast<size_t>(n);
        std::printf("| %d | %s | %.0f | %.1f s | %.2f g | %.2f | %.2f | %.2f |\n", n, details->BikeNames.at(i).c_str(),
                    f.topSpeed, f.zeroTo100, f.grip, fill.power, fill.grip, fill.acceleration);
        EXPECT_NEAR(details->Power[i], fill.power, 0.05f) << "bike " << n << " top speed " << f.topSpeed;
        EXPECT_NEAR(details->Grip[i], fill.grip, 0.05f) << "bike " << n << " grip " << f.grip << " g";
        EXPECT_NEAR(details->Acceleration[i], fill.acceleration, 0.05f) << "bike " << n << " 0-100 " << f.zeroTo100;
    }
    // A player who pays more gets a faster bike: the most expensive is the fastest.
    for (int n = 0; n < kBikes - 1; ++n) EXPECT_LT(figures[n].topSpeed, figures[kBikes - 1].topSpeed) << n;
    EXPECT_TRUE(Debug::RecordedErrors().empty()) << Debug::RecordedErrors().front();
}

}  // namespace
}  // namespace nr
