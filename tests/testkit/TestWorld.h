#pragma once
#include <memory>
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace nr {
struct PlatformDevices;
}

namespace nr::test {

// A world for tests: class-wide state reset, every type registered, project settings loaded,
// a fixed clock, and every platform system on null devices. Steps whole frames like the headless runner does.
class TestWorld {
public:
    explicit TestWorld(float fixedDt = 0.02f);
    ~TestWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }

    // Runs `frames` frames of dt seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Runs frames of dt until `seconds` of clock time have passed.
    void Run(double seconds, float dt = 1.0f / 60.0f);
    // The window size the headless renderer reports from the next frame on.
    void SetWindowSize(int width, int height);
    // Loads a scene now (number or name); throws LoadError.
    void Load(const std::string& scene);
    // Plays the input script {"events": [`events`]} from the next frame on; one that does not
    // parse fails the test.
    void PlayInput(const std::string& events);

private:
    std::unique_ptr<PlatformDevices> devices_;
    std::unique_ptr<World> world_;
};

}  // namespace nr::test
