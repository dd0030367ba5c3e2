#pragma once
#include <string>

namespace nr {

// The window the game runs in, beside the RenderDevice that draws into it: its size, its events
// and whether it was closed. The backend behind it hands window-system events to the input
// backend itself (the SDL window to SdlInput), so nothing of the window system crosses here.
class WindowDevice {
public:
    virtual ~WindowDevice() = default;

    // The drawing surface in pixels (differs from the window size on high-DPI screens).
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    // The window system's name for its video driver ("x11", "wayland", "offscreen").
    virtual const std::string& videoDriver() const = 0;
    // Handles pending window events; false once the window was asked to close.
    virtual bool PollEvents() = 0;
    // Waits for the display's refresh between frames; false when the driver refused.
    virtual bool SetVSync(bool on) = 0;
};

}  // namespace nr
