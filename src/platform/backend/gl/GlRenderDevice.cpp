#include "platform/backend/gl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/backend/gl/GlLightReach.h"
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
    sceneBegun_ = false;  // the first camera clears the frame's target
    direct_ = false;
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

namespace {

// Bloom or grading over the camera's picture: it must be drawn offscreen first.
bool WantsPost(const SceneView::Post& post) { return post.bloom || post.grading; }

}  // namespace

void GlRenderDevice::BeginScene(const SceneView& view) {
    if (!sceneBegun_) {
        // Straight into the window unless post effects will need the picture as a texture.
        direct_ = !replaying_ && !WantsPost(view.post);
        // A replay draws the kept views again, every one of them: it must not forget them.
        if (!replaying_) directCount_ = 0;
    } else if (direct_ && WantsPost(view.post)) {
        // A later camera wants post effects over what the earlier ones drew into the window:
        // carry that over and finish the frame offscreen.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.fbo);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        direct_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : scene_.fbo);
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
    DrawView(view);
    if (direct_) {
        if (directViews_.size() <= directCount_) directViews_.resize(directCount_ + 1);
        directViews_[directCount_++] = view;
    }
}

void GlRenderDevice::DrawView(const SceneView& view) {
    ++ctx_.viewSerial;
    ctx_.viewProj = view.projection * view.view;
    int x = static_cast<int>(std::lround(view.viewport.x * width_));
    int y = static_cast<int>(std::lround(view.viewport.y * height_));
    int w = static_cast<int>(std::lround(view.viewport.width * width_));
    int h = static_cast<int>(std::lround(view.viewport.height * height_));
    ctx_.viewBox = {x, y, x + w, y + h};
    instances_.Gather(view.shadowCasters, view.batches);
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

    // The sky above the horizon first, over everything; the rest of it after the opaque things.
    int horizon = skyShader ? GlSkyPass::HorizonRow(view, ctx_) : y + h;
    if (skyShader) sky_.Draw(view, ctx_, {x, horizon, x + w, y + h}, false);
    glScissor(x, y, w, h);
    timer_.Mark("sky");
    batches_.Draw(view, false, ctx_);
    timer_.Mark("opaque");
    // Below the horizon, only the rows the ground does not cover from edge to edge can show sky.
    if (skyShader)
        sky_.Draw(view, ctx_, {x, std::min(CoveredRows(view, ctx_.viewProj, ctx_.viewBox), horizon), x + w, horizon},
                  true);
    glScissor(x, y, w, h);
    timer_.Mark("sky");
    batches_.Draw(view, true, ctx_);
    particles_.Draw(view, ctx_);
    timer_.Mark("transparent");
    glDisable(GL_SCISSOR_TEST);
    if (WantsPost(view.post)) framePost_ = view.post;
}

void GlRenderDevice::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    bloom_ = sceneBegun_ && !direct_ && framePost_.bloom && framePost_.intensity > 0 && post_.ready();
    if (bloom_) post_.Bloom(scene_.color, framePost_, ctx_);
    // The cameras drew into the window already, or the composite goes straight there: no copy
    // of the finished frame is made unless a screenshot asks.
    if (!direct_) Compose(0, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    current_.programsBuilt = shaders_.built();
    stats_ = current_;
    if (frameNumber_ % 120 == 0) {
        meshes_.CollectGarbage();
        textures_.CollectGarbage();
    }
}

void GlRenderDevice::Prepare(const SceneView& view) {
    if (inFrame_) return;
    RenderStats shown = current_;
    ++ctx_.viewSerial;
    ctx_.viewProj = view.projection * view.view;
    ctx_.viewBox = {0, 0, width_, height_};
    instances_.Gather(view.shadowCasters, view.batches);
    batches_.Plan(view, ctx_);
    batches_.PlanEveryVariant(view);
    bool direct = !WantsPost(view.post);
    // Everything the view holds, drawn as a frame would but under a one-pixel scissor, into the
    // target the frame will use. Twice: measured on llvmpipe, a first frame after one such pass
    // still waited as long as without it (the shadow, opaque and interface passes each 10-20
    // times their usual time), after two it did not; the second pass costs a few milliseconds.
    for (int pass = 0; pass < 2; ++pass) {
        if (view.hasSun && view.sunShadows) shadow_.Draw(view, ctx_);
        glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : scene_.fbo);
        glViewport(0, 0, width_, height_);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        bool sky = view.clear == SceneView::Clear::Sky && view.sky && view.sky->shader == "Sky";
        if (sky) sky_.Draw(view, ctx_, {0, 0, 1, 1}, false, true);
        glScissor(0, 0, 1, 1);
        batches_.Draw(view, false, ctx_);
        if (sky) sky_.Draw(view, ctx_, {0, 0, 1, 1}, true, true);
        batches_.Draw(view, true, ctx_);
        particles_.Draw(view, ctx_);
        glDisable(GL_SCISSOR_TEST);
        if (!direct) {
            sceneBegun_ = true;
            framePost_ = view.post;
            bloom_ = framePost_.bloom && framePost_.intensity > 0 && post_.ready();
            if (bloom_) post_.Bloom(scene_.color, framePost_, ctx_);
            Compose(0, false);
        }
        ui_.Prepare(0, ctx_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }
    current_ = shown;
    // What the last frame was made of is overwritten: there is no frame to save until the next.
    hasFrame_ = false;
    lastFrameIntact_ = false;
    direct_ = false;
    directCount_ = 0;
}

void GlRenderDevice::Replay() {
    // Counts and timings stay those of the frame that was shown.
    RenderStats shown = current_;
    replaying_ = true;
    sceneBegun_ = false;
    for (size_t i = 0; i < directCount_; ++i) DrawView(directViews_[i]);
    replaying_ = false;
    current_ = shown;
    lastFrameIntact_ = true;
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
    // The finished frame is put together again from what it was made of: the scene (drawn
    // again when it went straight into the window), its bloom, the grading and the interface.
    if (direct_) Replay();
    Compose(readBack_.fbo(), false);
    ui_.Draw(readBack_.fbo(), uiCopy_, false, ctx_);
    return readBack_.SavePng(path, error);
}

}  // namespace nr
