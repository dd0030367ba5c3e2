#include "platform/backend/gl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/render/Screen.h"

namespace nr {

std::unique_ptr<RenderDevice> CreateGlRenderDevice(const RenderOptions& options, std::string* error) {
    return GlRenderDevice::Create(options, error);
}

std::unique_ptr<RenderDevice> CreateGlRenderDevice(SdlWindow& window, const RenderOptions& options,
                                                   std::string* error) {
    return GlRenderDevice::Create(window, options, error);
}

GlRenderDevice::GlRenderDevice() : ctx_(shaders_, meshes_, textures_, instances_, current_, timer_) {}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(const RenderOptions& options, std::string* error) {
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options, error);
    if (!window) return nullptr;
    std::unique_ptr<GlRenderDevice> d(new GlRenderDevice());
    d->ownedWindow_ = std::move(window);
    if (!d->Init(*d->ownedWindow_, options, error)) return nullptr;
    return d;
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(SdlWindow& window, const RenderOptions& options,
                                                       std::string* error) {
    std::unique_ptr<GlRenderDevice> d(new GlRenderDevice());
    if (!d->Init(window, options, error)) return nullptr;
    return d;
}

bool GlRenderDevice::Init(SdlWindow& window, const RenderOptions& options, std::string* error) {
    window_ = &window;
    gles_ = options.gles;
    if (gles_ ? epoxy_is_desktop_gl() : !epoxy_is_desktop_gl()) {
        if (error)
            *error =
                gles_ ? "asked for OpenGL ES but got desktop OpenGL" : "asked for desktop OpenGL but got OpenGL ES";
        return false;
    }
    int version = epoxy_gl_version();
    if (version < 30 || (!gles_ && version < 33)) {
        if (error)
            *error = "the GL context is version " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                     (gles_ ? ", OpenGL ES 3.0 is needed" : ", OpenGL 3.3 is needed");
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(gles_ ? "GLES 3.0" : "GL 3.3 core") + " on " + (renderer ? renderer : "?") + " (" +
                   window_->videoDriver() + ")";

    if (!shaders_.Init(gles_, error)) return false;
    instances_.Init();
    sky_.Init();
    particles_.Init();
    post_.Init();
    ui_.Init();
    textures_.Init();
    if (!shadow_.Init(std::clamp(options.shadowMapSize, 256, 4096), error)) return false;
    ctx_.shadowTexture = shadow_.texture();
    ctx_.shadowSize = shadow_.size();

    ResizeTargets();
    if (!scene_.fbo || !readBack_.fbo()) {
        if (error) *error = "cannot create the frame's framebuffers";
        return false;
    }
    // Window events can change the surface's size; follow it between frames.
    window_->SetPolledListener([this] {
        if (!inFrame_) ResizeTargets();
    });
    return true;
}

GlRenderDevice::~GlRenderDevice() {
    if (!window_) return;
    window_->SetPolledListener(nullptr);
    scene_.Free();
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void GlRenderDevice::ResizeTargets() {
    int w = std::max(window_->drawableWidth(), 1), h = std::max(window_->drawableHeight(), 1);
    if (w == width_ && h == height_ && scene_.fbo) return;
    width_ = w;
    height_ = h;
    ctx_.width = w;
    ctx_.height = h;
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    scene_.Make(w, h, depth_);
    readBack_.Resize(w, h);
    post_.Resize(w, h);
    hasFrame_ = false;
    Screen::width = w;
    Screen::height = h;
}

void GlRenderDevice::BeginFrame() {
    ResizeTargets();
    Screen::width = width_;
    Screen::height = height_;
    inFrame_ = true;
    resolved_ = false;
    sceneBegun_ = false;  // the first camera clears scene_
    lastFrameIntact_ = false;
    uiCopy_.vertices.clear();
    uiCopy_.indices.clear();
    uiCopy_.batches.clear();
    framePost_ = SceneView::Post{};
    current_ = RenderStats{};
    current_.frames = stats_.frames;
    ++frameNumber_;
    meshes_.NextFrame();
    timer_.BeginFrame();
}

void GlRenderDevice::BeginScene(const SceneView& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    if (sceneBegun_) return;
    sceneBegun_ = true;
    // A first camera that fills the screen and clears it leaves nothing of the last frame.
    bool full = view.viewport.x <= 0 && view.viewport.y <= 0 && view.viewport.x + view.viewport.width >= 1 &&
                view.viewport.y + view.viewport.height >= 1;
    bool clears = view.clear == SceneView::Clear::Sky || view.clear == SceneView::Clear::SolidColor;
    if (full && clears) return;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderDevice::DrawScene(const SceneView& view) {
    if (!inFrame_) BeginFrame();
    if (resolved_) return;  // the scene is finished once the interface is drawn over it
    ++ctx_.viewSerial;
    ctx_.viewProj = view.projection * view.view;
    int x = static_cast<int>(std::lround(view.viewport.x * width_));
    int y = static_cast<int>(std::lround(view.viewport.y * height_));
    int w = static_cast<int>(std::lround(view.viewport.width * width_));
    int h = static_cast<int>(std::lround(view.viewport.height * height_));
    ctx_.viewBox = {x, y, x + w, y + h};
    instances_.Upload(view.shadowCasters, view.batches);
    batches_.Plan(view, ctx_);
    bool shadows = view.hasSun && view.sunShadows;
    if (shadows) shadow_.Draw(view, ctx_);
    timer_.Mark("shadow");

    lastFrameIntact_ = false;
    BeginScene(view);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    bool skyShader = view.clear == SceneView::Clear::Sky && view.sky && view.sky->shader == "Sky";
    switch (view.clear) {
        case SceneView::Clear::Sky:
        case SceneView::Clear::SolidColor: {
            if (skyShader) {
                glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel left open
                break;
            }
            Color c = view.background;
            if (view.clear == SceneView::Clear::Sky && view.sky) c = view.sky->color;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case SceneView::Clear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case SceneView::Clear::Nothing:
            break;
    }
    timer_.Mark("clear");

    batches_.Draw(view, false, ctx_);
    timer_.Mark("opaque");
    if (skyShader) sky_.Draw(view, ctx_);
    timer_.Mark("sky");
    batches_.Draw(view, true, ctx_);
    particles_.Draw(view, ctx_);
    timer_.Mark("transparent");
    glDisable(GL_SCISSOR_TEST);
    if (view.post.bloom || view.post.grading) framePost_ = view.post;
}

void GlRenderDevice::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    bloom_ = sceneBegun_ && framePost_.bloom && framePost_.intensity > 0 && post_.ready();
    if (bloom_) post_.Bloom(scene_.color, framePost_, ctx_);
    // Straight into the window: no copy of the finished frame is made unless a screenshot asks.
    Compose(0, true);
    timer_.Mark("composite");
}

void GlRenderDevice::Compose(GLuint fbo, bool tally) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width_, height_);
    if (!sceneBegun_) {
        // No camera drew: a black screen under the interface.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    post_.Compose(fbo, scene_.fbo, scene_.color, framePost_, bloom_, tally, ctx_);
}

void GlRenderDevice::DrawUi(const UiDrawList& list) {
    if (!inFrame_) BeginFrame();
    Resolve();
    uiCopy_ = list;
    ui_.Draw(0, list, true, ctx_);
    timer_.Mark("ui");
}

void GlRenderDevice::EndFrame() {
    if (!inFrame_) return;
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->SwapBuffers();
    timer_.Mark("present");
    timer_.EndFrame();
    inFrame_ = false;
    hasFrame_ = true;
    lastFrameIntact_ = true;
    current_.frames = stats_.frames + 1;
    stats_ = current_;
    if (frameNumber_ % 120 == 0) {
        meshes_.CollectGarbage();
        textures_.CollectGarbage();
    }
}

bool GlRenderDevice::SaveScreenshot(const std::string& path, std::string* error) {
    if (!hasFrame_) {
        if (error) *error = "no frame has been drawn yet, nothing to save to " + path;
        return false;
    }
    if (inFrame_ && !lastFrameIntact_) {
        if (error) *error = "a frame is being drawn over the last one; save " + path + " between frames";
        return false;
    }
    // The finished frame is put together again from what it was made of: the scene, its bloom,
    // the grading and the interface.
    Compose(readBack_.fbo(), false);
    ui_.Draw(readBack_.fbo(), uiCopy_, false, ctx_);
    return readBack_.SavePng(path, error);
}

}  // namespace nr
