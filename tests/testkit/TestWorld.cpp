/*
 * Brings up a headless game world for a test, with project settings, game and platform types,
 * in-memory preferences and null devices. Step and Run then advance it through World::Frame, and
 * nothing moves between those calls.
 */
#include "testkit/TestWorld.h"

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformSetup.h"
#include "platform/backend/null/NullRenderDevice.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/render/Screen.h"
#include "platform/object/Debug.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/store/PrefStore.h"

namespace nr::test {

TestWorld::TestWorld(float fixedDt) {
    Debug::InstallRecorder();
    Debug::ClearRecorded();
    StaticReset::ResetAll();
    ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
    RegisterGameTypes();
    Application::RegisterAllTypes();
    Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = fixedDt;
    PrefStore::Instance().OpenInMemory();
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
    // Every platform system on null devices, as a headless run has them.
    devices_ = std::make_unique<PlatformDevices>();
    InstallPlatformSystems(*world_, *devices_);
}

TestWorld::~TestWorld() {
    // The world goes first, while it is still current and the devices its systems were installed
    // on still exist.
    world_.reset();
    devices_.reset();
    World::SetCurrent(nullptr);
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void TestWorld::Run(double seconds, float dt) {
    double t = 0;
    while (t < seconds - 1e-9) {
        // The last frame is cut to the time left: 0.25 s at a dt of 0.1 runs 0.1, 0.1 and 0.05.
        // The 1e-9 above keeps a tiny leftover from becoming a frame of its own.
        float d = static_cast<float>(std::min<double>(dt, seconds - t));
        world_->Frame(d);
        t += d;
    }
}

void TestWorld::SetWindowSize(int width, int height) {
    if (auto* null = dynamic_cast<NullRenderDevice*>(devices_->render.get())) null->Resize(width, height);
    // Set whatever the device is, so the new size can be read before another frame runs.
    Screen::width = width;
    Screen::height = height;
}

void TestWorld::Load(const std::string& scene) { world_->scenes().LoadSceneNow(scene); }

void TestWorld::PlayInput(const std::string& events) {
    std::string error;
    // The caller passes only the event objects, separated by commas, as the brackets are added
    // here. A parse error marks the test failed but does not stop it, and no input is played.
    auto script = InputScript::Parse("{\"events\": [" + events + "]}", "test", &error);
    if (!script) {
        ADD_FAILURE() << "input script: " << error;
        return;
    }
    world_->GetSystem<InputSystem>()->PlayScript(*script);
}

}  // namespace nr::test
