// The traffic cars: every template builds cleanly into the car the traffic code expects, and
// the lamps a car switches itself follow its speed and the time of day.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <set>
#include <string>

#include "highway/TrafficCarLights.h"
#include "highway/TrafficCarMovement.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

std::vector<std::string> CarTemplates() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(AssetPaths::Resolve("templates/cars")))
        if (e.path().extension() == ".json") out.push_back("cars/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

float Axis(const Vector3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

// The drawn extent of the shell (and a lorry's load box) in the car's frame.
Bounds ShellBounds(GameObject* car) {
    Bounds out;
    bool any = false;
    for (const char* part : {"Body", "Cargo"}) {
        Transform* t = car->transform()->Find(part);
        auto* mf = t ? t->gameObject()->GetComponent<MeshFilter>() : nullptr;
        if (!mf || !mf->mesh) continue;
        if (any) out.Encapsulate(mf->mesh->bounds);
        else out = mf->mesh->bounds;
        any = true;
    }
    EXPECT_TRUE(any) << car->name << " has no Body";
    return out;
}

TEST(TrafficCars, EveryTemplateIsACompleteCar) {
    test::TestWorld tw;
    Debug::ClearRecorded();
    std::set<std::string> paints;
    const std::vector<std::string> names = CarTemplates();
    ASSERT_GE(names.size(), 6u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject* car = tw->Instantiate(TemplateRef{name}, Vector3::zero(), Quaternion::identity());
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->tag, "TrafficCar");
        // The collider wraps the painted shell to within a hand's width (the mirrors stand out
        // further across).
        auto* box = car->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        Bounds shell = ShellBounds(car);
        Bounds hull(box->center, box->size);
        for (int a = 0; a < 3; ++a) {
            const float slack = a == 0 ? 0.2f : 0.1f;
            EXPECT_LE(Axis(hull.min(), a), Axis(shell.min(), a) + slack) << "axis " << a;
            EXPECT_GE(Axis(hull.max(), a), Axis(shell.max(), a) - slack) << "axis " << a;
            EXPECT_LT(Axis(hull.size(), a), Axis(shell.size(), a) + 0.4f) << "axis " << a;
        }
        for (const char* child : {"LeftIndicator", "RightIndicator", "BrakeLights", "Headlights"}) {
            Transform* t = car->transform()->Find(child);
            ASSERT_NE(t, nullptr) << child;
            EXPECT_FALSE(t->gameObject()->activeSelf()) << child << " lit on a car just made";
        }
        // The side probes start just outside the collider, on their own side, at mid-length.
        Transform* left = car->transform()->Find("LeftRaycastPoint");
        Transform* right = car->transform()->Find("RightRaycastPoint");
        ASSERT_TRUE(left && right);
        EXPECT_LT(left->localPosition().x, hull.min().x);
        EXPECT_GT(right->localPosition().x, hull.max().x);
        EXPECT_GT(left->localPosition().y, hull.min().y);
        EXPECT_LT(left->localPosition().y, hull.max().y);
        EXPECT_NEAR(left->localPosition().z, hull.center.z, 0.5f);
        if (auto* r = car->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>();
            r && !r->materials.empty())
            paints.insert(fmt::format("{:.2f} {:.2f} {:.2f}", r->materials[0]->color.r, r->materials[0]->color.g,
                                      r->materials[0]->color.b));
        Object::Destroy(car);
        tw.Step();
    }
    EXPECT_GE(paints.size(), 5u);
    EXPECT_TRUE(Debug::RecordedWarnings().empty()) << Debug::RecordedWarnings().front();
    EXPECT_TRUE(Debug::RecordedErrors().empty()) << Debug::RecordedErrors().front();
}

// A car moved along its heading by hand, one fixed step at a time.
class CarLights : public ::testing::Test {
protected:
    void SetUp() override {
        car = tw->Instantiate(TemplateRef{"cars/saloon"}, {0, 0, 1.5f}, Quaternion::Euler(0, -90, 0));
        ASSERT_NE(car, nullptr);
        lights = car->GetComponent<TrafficCarLights>();
        ASSERT_NE(lights, nullptr);
        // The car's own drive is off: the test moves it.
        if (auto* drive = car->GetComponent<TrafficCarMovement>()) drive->enabled = false;
        brake = car->transform()->Find("BrakeLights")->gameObject();
        heads = car->transform()->Find("Headlights")->gameObject();
    }
    // Drives for `seconds` at `speed` m/s, one frame per fixed step.
    void Drive(float speed, float seconds) {
        const float dt = Time::fixedDeltaTime;
        for (float t = 0; t < seconds; t += dt) {
            car->transform()->Translate(car->transform()->forward() * speed * dt, Space::World);
            tw.Step(1, dt);
        }
    }
    test::TestWorld tw{1.0f / 60.0f};
    GameObject* car = nullptr;
    TrafficCarLights* lights = nullptr;
    GameObject* brake = nullptr;
    GameObject* heads = nullptr;
};

TEST_F(CarLights, BrakeLightsShowWhileTheCarSlowsAndAMomentAfter) {
    Drive(20, 1);
    EXPECT_NEAR(lights->forwardSpeed, 20, 0.01f);
    EXPECT_FALSE(brake->activeSelf()) << "cruising";
    Drive(10, 0.1f);  // halved at once, as traffic does behind something
    EXPECT_TRUE(brake->activeSelf());
    Drive(10, lights->brakeHold - 0.3f);
    EXPECT_TRUE(brake->activeSelf()) << "held after the slow-down";
    Drive(10, 0.5f);
    EXPECT_FALSE(brake->activeSelf()) << "off again at the new speed";
    Drive(12, 0.5f);
    EXPECT_FALSE(brake->activeSelf()) << "speeding up";
    // A gentle easing off stays below the brake's threshold; a firm one lights them.
    for (float v = 12; v > 11; v -= 0.01f) Drive(v, Time::fixedDeltaTime);
    EXPECT_FALSE(brake->activeSelf());
    for (float v = 11; v > 5; v -= 0.2f) Drive(v, Time::fixedDeltaTime);
    EXPECT_TRUE(brake->activeSelf());
}

TEST_F(CarLights, AShiftOfTheWholeWorldIsNoSlowDown) {
    Drive(20, 0.5f);
    // The floating origin moves every object back by whole segments between two steps.
    car->transform()->Translate({3000, 0, 0}, Space::World);
    Drive(20, 0.5f);
    EXPECT_FALSE(brake->activeSelf());
    EXPECT_NEAR(lights->forwardSpeed, 20, 0.01f);
}

TEST_F(CarLights, HeadlightsFollowTheNight) {
    tw.Step(2);
    EXPECT_FALSE(heads->activeSelf()) << "no highway sky, no night set";
    lights->night = true;
    tw.Step(1);
    EXPECT_TRUE(heads->activeSelf());
    lights->night = false;
    tw.Step(1);
    EXPECT_FALSE(heads->activeSelf());
}

}  // namespace
}  // namespace nr
