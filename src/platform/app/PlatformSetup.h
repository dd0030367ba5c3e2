#pragma once
#include <memory>
#include <string>

namespace nr {

class World;
class RenderDevice;
class WindowDevice;
class AudioDevice;
struct AppOptions;

// The devices a run owns; the window (none when headless) and the render device outlive the
// world that uses them, the audio device is handed to the audio system.
struct PlatformDevices {
    std::unique_ptr<WindowDevice> window;  // declared first: it outlives the renderer drawing into it
    std::unique_ptr<RenderDevice> render;
    std::unique_ptr<AudioDevice> audio;
    bool sdlInput = false;  // SDL's controller and sensor input was started
    ~PlatformDevices();
};

// Registers every platform component type (idempotent).
void RegisterPlatformTypes();

// Opens the devices the options ask for: a GL window, an offscreen GL context for headless
// screenshots, or the null backends. False with *error when a required device cannot open.
bool OpenDevices(const AppOptions& options, PlatformDevices& devices, std::string* error);

// Adds the platform systems to a world in frame order: input, physics, UI, tweens, cameras,
// audio, rendering. Devices may be empty (tests): rendering then uses a null device of its own.
void InstallPlatformSystems(World& world, PlatformDevices& devices);

}  // namespace nr
