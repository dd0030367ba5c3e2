#include "platform/app/PlatformSetup.h"

#include <spdlog/spdlog.h>

#include "platform/app/AppOptions.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/backend/null/NullAudioDevice.h"
#include "platform/backend/openal/OpenAlAudioDevice.h"
#include "platform/backend/null/NullRenderDevice.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/object/ObjectTypes.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace nr {

PlatformDevices::~PlatformDevices() = default;

void RegisterPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterObjectTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterTweenTypes();
}

bool OpenDevices(const AppOptions& o, PlatformDevices& devices, std::string* error) {
    if (o.headless) {
        devices.audio = CreateNullAudioDevice();
    } else {
        std::string audioErr;
        devices.audio = CreateOpenAlAudioDevice(&audioErr);
        if (!devices.audio) {
            spdlog::warn("No audio device ({}); playing silently", audioErr);
            devices.audio = CreateNullAudioDevice();
        }
    }
    // Headless runs draw nothing unless a screenshot is wanted; then an offscreen GL context.
    if (o.headless && o.screenshot.empty()) {
        devices.render = CreateNullRenderDevice();
        return true;
    }
    RenderOptions ro;
    ro.width = o.windowWidth;
    ro.height = o.windowHeight;
    ro.gles = o.gles;
    ro.headless = o.headless;
    ro.fullscreen = o.fullscreen;
    std::string err;
    devices.render = CreateGlRenderDevice(ro, &err);
    if (!devices.render) {
        if (error) *error = "Cannot open the renderer: " + err;
        return false;
    }
    spdlog::info("Renderer: {}", devices.render->description());
    std::string inputErr;
    if (SdlInput::Init(&inputErr)) devices.sdlInput = true;
    else spdlog::warn("Controllers and tilt unavailable: {}", inputErr);
    devices.render->SetEventHandler([](const void* e) { FeedSdlEvent(e); });
    return true;
}

void InstallPlatformSystems(World& world, PlatformDevices& devices) {
    if (!devices.render) devices.render = CreateNullRenderDevice();
    RenderDevice* dev = devices.render.get();
    auto* input = world.AddSystem(std::make_unique<InputSystem>());
    input->screenSize = [dev] { return Vector2(static_cast<float>(dev->width()), static_cast<float>(dev->height())); };
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<TweenSystem>());
    world.AddSystem(std::make_unique<AudioSystem>(devices.audio ? std::move(devices.audio) : CreateNullAudioDevice()));
    world.AddSystem(std::make_unique<RenderSystem>(dev));
}

}  // namespace nr
