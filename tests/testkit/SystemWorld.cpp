/*
 * Clears the recorded log and class-wide state before it creates a world and makes it current.
 */
#include "testkit/SystemWorld.h"

#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"

namespace nr::test {

SystemWorld::SystemWorld(bool loadProject) {
    Debug::InstallRecorder();
    Debug::ClearRecorded();
    StaticReset::ResetAll();
    if (loadProject) ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
}

SystemWorld::~SystemWorld() {
    // Destroyed while still current, so teardown code can still look it up.
    world_.reset();
    World::SetCurrent(nullptr);
}

}  // namespace nr::test
