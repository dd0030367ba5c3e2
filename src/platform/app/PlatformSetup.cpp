/*
 * Connects the platform layer to its backends: it registers the component types, opens the sound,
 * render and input devices that suit the options, and adds the systems to a world. Application
 * calls RegisterPlatformTypes first, then OpenDevices, then InstallPlatformSystems with the same
 * PlatformDevices. Sound falls back to a silent device, whereas a renderer that cannot be opened
 * makes OpenDevices fail. Ownership is split: the audio device moves into its system, while the
 * renderer and the window stay in PlatformDevices and have to outlive the world.
 */
#include "platform/app/PlatformSetup.h"

#include <map>
#include <memory>

#include <cstdlib>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/AppOptions.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/CameraTypes.h"
#include "platform/backend/null/NullAudioDevice.h"
#include "platform/backend/openal/OpenAlAudioDevice.h"
#include "platform/backend/null/NullRenderDevice.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlUrl.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/object/ObjectTypes.h"
#include "platform/object/World.h"
#include "platform/object/GameObject.h"
#include "platform/path/PathTypes.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsMesh.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace nr {

namespace {

// Gives a MeshCollider without its own mesh the triangles of its object's MeshFilter. Each render
// mesh revision is converted once and shared by every collider that uses it.
void InstallMeshColliderProvider() {
    // Both pointers are weak, so the cache keeps neither the render mesh nor its physics copy
    // alive. When the last user lets go of the physics mesh, the next request converts it again.
    struct Entry {
        std::weak_ptr<Mesh> source;
        uint64_t revision = 0;
        std::weak_ptr<PhysicsMesh> mesh;
    };
    auto cache = std::make_shared<std::map<const Mesh*, Entry>>();
    // The lambda shares ownership of the cache, which therefore lives as long as the provider. An
    // object without a filter, a mesh or triangles gets null.
    MeshCollider::meshProvider = [cache](GameObject* o) -> std::shared_ptr<PhysicsMesh> {
        auto* filter = o ? o->GetComponent<MeshFilter>() : nullptr;
        MeshPtr source = filter ? filter->mesh : nullptr;
        if (!source || source->triangles.empty()) return nullptr;
        if (auto it = cache->find(source.get()); it != cache->end()) {
            const Entry& e = it->second;
            // The key is a bare address, which a new mesh can take over after the old one was
            // freed; comparing the locked source tells the two apart. A changed revision means the
            // geometry was edited, so the old copy no longer fits.
            if (e.source.lock() == source && e.revision == source->revision)
                if (auto m = e.mesh.lock()) return m;
        }
        // Entries of dead meshes are dropped only when a conversion is due anyway, which keeps
        // cache hits cheap and still stops the map from growing with each scene.
        std::erase_if(*cache, [](const auto& kv) { return kv.second.source.expired(); });
        auto m = std::make_shared<PhysicsMesh>();
        m->vertices = source->vertices;
        m->indices = source->triangles;
        // Records which revision of the render mesh these triangles were copied from.
        m->version = source->revision;
        (*cache)[source.get()] = {source, source->revision, m};
        return m;
    };
}

// Whether the machine has anywhere to send sound: a sound card, or a sound server's socket.
// Without one, opening OpenAL only makes ALSA print a page of errors before it fails.
bool HasAudioOutput() {
    namespace fs = std::filesystem;
    // With an error code, exists() reports a path it cannot check as absent instead of throwing.
    std::error_code ec;
    // Either variable shows that the user has chosen a sound driver or server, possibly on another
    // machine, so local devices and sockets prove nothing and opening OpenAL is worth a try.
    if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
    if (fs::exists("/dev/snd", ec)) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* sock : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(run) / sock, ec)) return true;
    return false;
}

}  // namespace

// Defined here because destroying the devices needs their complete types, which the headers above
// supply.
PlatformDevices::~PlatformDevices() = default;

void RegisterPlatformTypes() {
    // Guards against a second registration when this is called directly as well as through
    // Application::RegisterAllTypes.
    static bool done = false;
    if (done) return;
    done = true;
    InstallMeshColliderProvider();
    RegisterObjectTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterTweenTypes();
    RegisterCameraTypes();
    RegisterPathTypes();
    RegisterAnimTypes();
}

// Sound problems never fail the call; only a missing window or renderer does, with the reason in
// `error` if the caller passed one. Headless runs without a screenshot return early and leave
// devices.window null.
bool OpenDevices(const AppOptions& o, PlatformDevices& devices, std::string* error) {
    if (o.headless) {
        devices.audio = CreateNullAudioDevice();
    } else if (!HasAudioOutput()) {
        spdlog::info("No sound card or sound server found; playing silently");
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
        // The window size still sets the layout, as it would on screen.
        devices.render = std::make_unique<NullRenderDevice>(o.windowWidth, o.windowHeight, false);
        return true;
    }
    RenderOptions ro;
    ro.width = o.windowWidth;
    ro.height = o.windowHeight;
    ro.gles = o.gles;
    ro.headless = o.headless;
    ro.fullscreen = o.fullscreen;
    std::string err;
    // The render device is built on the window, so the window comes first. If either fails,
    // devices.render stays null and the one check below reports the text that the failing step
    // left in `err`.
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(ro, &err);
    if (window) devices.render = CreateGlRenderDevice(*window, ro, &err);
    if (!devices.render) {
        if (error) *error = "Cannot open the renderer: " + err;
        return false;
    }
    spdlog::info("Renderer: {}", devices.render->description());
    std::string inputErr;
    // Optional: without it the game goes on with a warning. The flag tells Application::Shutdown
    // whether there is something to shut down.
    if (SdlInput::Init(&inputErr)) devices.sdlInput = true;
    else spdlog::warn("Controllers and tilt unavailable: {}", inputErr);
    window->SetEventListener([](const SDL_Event& e) { SdlInput::Feed(e); });
    // Only the ownership moves. The window object stays at its address, so the reference passed to
    // CreateGlRenderDevice remains good.
    devices.window = std::move(window);
    // Headless runs only record the links they were asked to open.
    if (!o.headless) Device::urlOpener = SdlOpenUrl;
    return true;
}

void InstallPlatformSystems(World& world, PlatformDevices& devices) {
    // Lets a caller that skipped OpenDevices still get a complete world.
    if (!devices.render) devices.render = CreateNullRenderDevice();
    RenderDevice* dev = devices.render.get();
    auto* input = world.AddSystem(std::make_unique<InputSystem>());
    // Asks the device on each call, so a change of size is seen at once. The captured plain
    // pointer is one reason why the device has to outlive the world.
    input->screenSize = [dev] { return Vector2(static_cast<float>(dev->width()), static_cast<float>(dev->height())); };
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<TweenSystem>());
    world.AddSystem(std::make_unique<AnimationSystem>());
    world.AddSystem(std::make_unique<CameraSystem>(&world));
    // The audio system takes the device over and devices.audio is null afterwards, so a second
    // world built from the same devices would be silent.
    world.AddSystem(std::make_unique<AudioSystem>(devices.audio ? std::move(devices.audio) : CreateNullAudioDevice()));
    world.AddSystem(std::make_unique<RenderSystem>(dev));
}

}  // namespace nr
