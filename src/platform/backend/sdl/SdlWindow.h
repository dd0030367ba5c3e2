#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderOptions.h"

struct SDL_Window;

namespace nr {

// The game's SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context. Headless windows use
// SDL's offscreen video driver (EGL, no display needed).
class SdlWindow {
public:
    // Null (and *error set) when SDL or the context cannot be brought up.
    static std::unique_ptr<SdlWindow> Create(const RenderOptions& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    bool gles() const { return gles_; }
    bool headless() const { return headless_; }
    // The size of the drawing surface in pixels (differs from the window size on high-DPI screens).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    const std::string& videoDriver() const { return driver_; }

    // Drains the event queue, passing each SDL_Event to `handler`; false once a quit or
    // window-close event was seen.
    bool PollEvents(const std::function<void(const void* sdlEvent)>& handler);
    void SwapBuffers();
    // False when the driver refused (harmless under Xvfb and the offscreen driver).
    bool SetVSync(bool on);

private:
    SdlWindow() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool headless_ = false;
    bool closed_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::string driver_;
};

}  // namespace nr
