#include <gtest/gtest.h>

#include <cstdio>

#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Random.h"
#include "testkit/StateHash.h"
#include "testkit/TestWorld.h"

using namespace nr;
using namespace nr::test;

namespace {

// Rides the test ground for a few seconds with a fixed script and seed, turning with `steerKey`;
// returns the state hash.
uint64_t Ride(uint64_t seed, const std::string& steerKey) {
    TestWorld tw(1.0f / 60.0f);
    Random::InitState(seed);
    tw.Load("test-ground");
    std::string err;
    std::string text = R"({"events": [
        {"t": 0.2, "key": "Up", "down": true},
        {"t": 1.5, "key": "STEER", "down": true},
        {"t": 2.0, "key": "STEER", "down": false},
        {"t": 2.5, "key": "Left Shift", "down": true},
        {"t": 3.0, "key": "Up", "down": false}]})";
    for (size_t p; (p = text.find("STEER")) != std::string::npos;) text.replace(p, 5, steerKey);
    auto script = InputScript::Parse(text, "ride", &err);
    EXPECT_TRUE(script) << err;
    if (!script) return 0;
    tw->GetSystem<InputSystem>()->PlayScript(std::move(*script));
    tw.Run(3.5);
    return StateHash(tw.world());
}

TEST(Determinism, SameSeedAndScriptGiveTheSameState) {
    uint64_t a = Ride(7, "Right");
    // Printed so a refactoring can be checked against the previous build's figure.
    std::printf("state hash %016llx\n", static_cast<unsigned long long>(a));
    EXPECT_EQ(a, Ride(7, "Right"));
    EXPECT_NE(a, Ride(7, "Left")) << "the hash sees the ride";
}

}  // namespace
