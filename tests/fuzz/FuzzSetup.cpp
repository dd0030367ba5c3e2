/*
 * Does the setup in a static initialiser, so later calls skip it; project settings are loaded
 * before the types are registered.
 */
#include "FuzzSetup.h"

#include <spdlog/spdlog.h>

#include "platform/app/Application.h"
#include "platform/object/ProjectSettings.h"

namespace nr::fuzz {

void SetUpOnce() {
    static const bool done = [] {
        spdlog::set_level(spdlog::level::off);
        ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
        Application::RegisterAllTypes();
        return true;
    }();
    (void)done;
}

}  // namespace nr::fuzz
