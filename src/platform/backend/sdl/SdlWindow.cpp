/*
 * Brings up SDL video, a window and an OpenGL context in that order, and takes them down in
 * reverse. Create fills one SdlWindow step by step, so a failure after the window exists is
 * cleaned up by the destructor. Afterwards PollEvents does the running work: it keeps the close
 * flag and drawable size current, hands each event to one listener and finishes by calling the
 * other.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

namespace nr {

std::unique_ptr<SdlWindow> SdlWindow::Create(const RenderOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // The hint has to come before SDL_InitSubSystem, which is where SDL picks its video driver.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->gles_ = options.gles;
    w->headless_ = options.headless;
    const char* driver = SDL_GetCurrentVideoDriver();
    w->driver_ = driver ? driver : "";

    // GL attributes are global to SDL and are read when the window and context are created, so
    // they are reset and set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Without post effects the renderer draws the scene straight into the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    // With window_ null the destructor skips SDL_QuitSubSystem, so this path has to balance the
    // init itself.
    if (!w->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("cannot open a window");
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        std::string what =
            options.gles ? "cannot create an OpenGL ES 3.0 context" : "cannot create an OpenGL 3.3 core context";
        return fail(what);  // the destructor closes the window and SDL
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, so this must follow SDL_GL_MakeCurrent.
    w->SetVSync(options.vsync && !options.headless);
    w->RefreshSize();
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // A non-null window_ also means this object still holds the video and event subsystems.
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlWindow::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Falls back to window units when SDL reports an empty drawable.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) SDL_GetWindowSize(window_, &drawableWidth_, &drawableHeight_);
}

bool SdlWindow::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        // Alt+F4 closes the game even where no window manager turns it into a close request.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) closed_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                RefreshSize();
        }
        // Runs after RefreshSize, so a listener handling a resize already reads the new drawable
        // size. Events queued behind a close request are still delivered.
        if (eventListener_) eventListener_(e);
    }
    if (polledListener_) polledListener_();
    return !closed_;
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

bool SdlWindow::SetVSync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

}  // namespace nr
