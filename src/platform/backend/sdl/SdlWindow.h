#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderOptions.h"
#include "platform/render/WindowDevice.h"

struct SDL_Window;
union SDL_Event;

namespace nr {

// The game's SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context. Headless windows use
// SDL's offscreen video driver (EGL, no display needed).
class SdlWindow : public WindowDevice {
public:
    // Null (and *error set) when SDL or the context cannot be brought up.
    static std::unique_ptr<SdlWindow> Create(const RenderOptions& options, std::string* error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    bool gles() const { return gles_; }
    bool headless() const { return headless_; }
    int drawableWidth() const override { return drawableWidth_; }
    int drawableHeight() const override { return drawableHeight_; }
    const std::string& videoDriver() const override { return driver_; }

    // Drains the event queue, passing each event to the event listener; false once a quit or
    // window-close event was seen.
    bool PollEvents() override;
    // False when the driver refused (harmless under Xvfb and the offscreen driver).
    bool SetVSync(bool on) override;
    void SwapBuffers();

    // Receives every SDL event PollEvents drains (the input backend).
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { eventListener_ = std::move(listener); }
    // Called at the end of every PollEvents, so the renderer follows a change of size before
    // the frame's update sees Screen's size.
    void SetPolledListener(std::function<void()> listener) { polledListener_ = std::move(listener); }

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
    std::function<void(const SDL_Event&)> eventListener_;
    std::function<void()> polledListener_;
};

}  // namespace nr
