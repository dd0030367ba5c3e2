#include "platform/backend/gl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/backend/gl/GlShaderSources.h"
#include "platform/object/Debug.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureLibrary.h"

namespace nr {

namespace {

// Interleaved mesh vertex: position, normal, colour (RGBA8), uv.
struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(GpuVertex) == 36);

struct ParticleVertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(ParticleVertex) == 24);

uint8_t ToByte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

GLuint MakeTexture(int w, int h, const void* pixels, bool linear, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

void SetMatrix(GlProgram& p, const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.m);
}
void SetVec3(GlProgram& p, const char* name, const Vector3& v) { glUniform3f(p.Uniform(name), v.x, v.y, v.z); }
void SetRgb(GlProgram& p, const char* name, const Color& c, float scale = 1) {
    glUniform3f(p.Uniform(name), c.r * scale, c.g * scale, c.b * scale);
}

// Particle fog as (mode, density, start, end); mode < 0 means off.
void SetFog(GlProgram& p, const SceneView::Fog& fog) {
    glUniform4f(p.Uniform("uFogColor"), fog.color.r, fog.color.g, fog.color.b, 1);
    glUniform4f(p.Uniform("uFogParams"), fog.enabled ? static_cast<float>(static_cast<int>(fog.mode)) : -1.0f,
                fog.density, fog.start, fog.end);
}

// Mesh shader switches, combined into a variant key with the light count and fog mode.
enum LitSwitch : uint32_t {
    kLit = 1,
    kTextured = 2,
    kSun = 4,
    kShadows = 8,
    kCandy = 16,
    kDoubleSided = 32,
};
constexpr int kLightShift = 8;  // four bits: 0..8 lights
constexpr int kFogShift = 12;   // two bits: 0 off, then SceneView::FogMode + 1
constexpr int kMaxLights = 8;
// Comparison taps per shadowed pixel (1 or 4). One bilinear tap on the default 1024 map blurs as
// wide in metres as four taps on a 2048 map did, for a quarter of the lookups; docs/rendering.md.
constexpr int kShadowTaps = 1;

enum CompositeSwitch : uint32_t { kBloom = 1, kGrading = 2, kLut = 4, kGradingScale = 8 };

// Batches with more triangles than this are not drawn in pieces to spare pixels their lights.
constexpr int64_t kMaxSplitTriangles = 20000;

std::string LitDefines(uint32_t v) {
    std::string d;
    if (v & kLit) d += "#define LIT\n";
    if (v & kTextured) d += "#define TEXTURED\n";
    if (v & kSun) d += "#define SUN\n";
    if (v & kShadows) d += "#define SHADOWS\n";
    if (v & kCandy) d += "#define CANDY\n";
    if (v & kDoubleSided) d += "#define DOUBLE_SIDED\n";
    d += "#define SHADOW_TAPS " + std::to_string(kShadowTaps) + "\n";
    d += "#define LIGHT_COUNT " + std::to_string((v >> kLightShift) & 15u) + "\n";
    d += "#define FOG_MODE " + std::to_string((v >> kFogShift) & 3u) + "\n";
    return d;
}

std::string CompositeDefines(uint32_t v) {
    std::string d;
    if (v & kBloom) d += "#define BLOOM\n";
    if (v & kGrading) d += "#define GRADING\n";
    if (v & kGradingScale) d += "#define GRADING_SCALE\n";
    if (v & kLut) d += "#define LUT\n";
    return d;
}

// World box around every instance of a batch.
Bounds BatchBounds(const SceneView::MeshBatch& b) {
    Bounds r = b.mesh->bounds.Transformed(b.instances[0]);
    for (size_t i = 1; i < b.instances.size(); ++i) r.Encapsulate(b.mesh->bounds.Transformed(b.instances[i]));
    return r;
}

// A sphere holding everything a point or spot light reaches. A spot's lit region is a cone
// capped by its range; a sphere about the cone's middle holds it more tightly than its range.
void LightSphere(const SceneView::Light& l, Vector3* centre, float* radius) {
    *centre = l.position;
    *radius = l.range;
    if (l.kind != SceneView::LightKind::Spot) return;
    float k = std::sqrt(std::max(0.25f, 1.25f - std::cos(0.5f * l.spotAngle * Mathf::Deg2Rad)));
    if (k >= 1) return;
    *centre = l.position + l.direction.Normalized() * (l.range * 0.5f);
    *radius = l.range * k;
}

// Whether a light's range touches the box (directional lights reach everything).
bool Reaches(const SceneView::Light& l, const Bounds& b) {
    if (l.kind == SceneView::LightKind::Directional) return true;
    Vector3 p;
    float r;
    LightSphere(l, &p, &r);
    Vector3 c = Vector3::Min(Vector3::Max(p, b.min()), b.max());
    return (c - p).SqrMagnitude() <= r * r;
}

// The window pixels a world box covers, clipped to `view` (all of `view` when the box reaches
// behind the eye; empty when it is off screen).
PixelBox ScreenBox(const Bounds& box, const Matrix4x4& viewProj, const PixelBox& view) {
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    for (int i = 0; i < 8; ++i) {
        Vector3 e = box.extents;
        Vector3 p = box.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
        Vector4 c = viewProj * Vector4{p.x, p.y, p.z, 1};
        if (c.w <= 1e-3f) return view;
        x0 = std::min(x0, c.x / c.w), x1 = std::max(x1, c.x / c.w);
        y0 = std::min(y0, c.y / c.w), y1 = std::max(y1, c.y / c.w);
    }
    auto px = [](float ndc, int lo, int span) {
        return lo + static_cast<int>(std::clamp(ndc * 0.5f + 0.5f, 0.0f, 1.0f) * static_cast<float>(span));
    };
    int w = view.x1 - view.x0, h = view.y1 - view.y0;
    // A pixel either side for rounding.
    PixelBox b{px(x0, view.x0, w) - 1, px(y0, view.y0, h) - 1, px(x1, view.x0, w) + 1, px(y1, view.y0, h) + 1};
    return b.Intersect(view);
}

// The window pixels a light can reach (all of them for a directional light).
PixelBox LightBox(const SceneView::Light& l, const Matrix4x4& viewProj, const PixelBox& view) {
    if (l.kind == SceneView::LightKind::Directional) return view;
    Vector3 c;
    float r;
    LightSphere(l, &c, &r);
    return ScreenBox(Bounds(c, Vector3{2 * r, 2 * r, 2 * r}), viewProj, view);
}

// Exposure and tint, saturation and contrast as one matrix and offset (each step is affine in
// the colour): out = M * in + offset.
void GradingMatrix(const SceneView::Post& post, float m[9], Vector3* offset) {
    const float w[3] = {0.2126f, 0.7152f, 0.0722f};
    float k[3] = {post.tint.r, post.tint.g, post.tint.b};
    float e = std::exp2(post.exposure);
    float s = post.saturation, c = post.contrast;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            m[col * 3 + row] = c * ((row == col ? s : 0.0f) + (1 - s) * w[col]) * k[col] * e;
    float o = 0.5f * (1 - c);
    *offset = {o, o, o};
}

}  // namespace

std::unique_ptr<RenderDevice> CreateGlRenderDevice(const RenderOptions& options, std::string* error) {
    return GlRenderDevice::Create(options, error);
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(const RenderOptions& options, std::string* error) {
    std::unique_ptr<GlRenderDevice> d(new GlRenderDevice());
    if (!d->Init(options, error)) return nullptr;
    return d;
}

bool GlRenderDevice::Init(const RenderOptions& options, std::string* error) {
    window_ = SdlWindow::Create(options, error);
    if (!window_) return false;
    gles_ = options.gles;
    shadowSize_ = std::clamp(options.shadowMapSize, 256, 4096);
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

    header_ = gles_ ? GlShaderSources::kHeaderGles : GlShaderSources::kHeaderGl;
    using S = GlShaderSources;
    if (!shadow_.Build(header_, S::kShadowVertex, S::kShadowFragment, "shadow", error) ||
        !particle_.Build(header_, S::kParticleVertex, S::kParticleFragment, "particle", error) ||
        !ui_.Build(header_, S::kUiVertex, S::kUiFragment, "ui", error) ||
        !bright_.Build(header_, S::kFullscreenVertex, S::kBrightFragment, "bloom bright pass", error) ||
        !blur_.Build(header_, S::kFullscreenVertex, S::kBlurFragment, "bloom blur", error))
        return false;
    // Variants are compiled when first drawn; the fullest ones are built now so a broken
    // shader shows at start-up.
    for (int sun = 0; sun < 2; ++sun) {
        sky_[sun] = std::make_unique<GlProgram>();
        if (!sky_[sun]->Build(header_ + (sun ? "#define SUN_DISC\n" : ""), S::kSkyVertex, S::kSkyFragment, "sky",
                              error))
            return false;
    }
    uint32_t fullest = kLit | kTextured | kSun | kShadows | kCandy | kDoubleSided |
                       (static_cast<uint32_t>(kMaxLights) << kLightShift) | (3u << kFogShift);
    for (uint32_t v : {fullest, uint32_t{kLit | kSun | kShadows | (1u << kFogShift)}})
        if (!LitFor(v, error)) return false;
    if (!CompositeFor(kBloom | kGrading | kLut, error)) return false;

    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(16));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(1, 1, white, false, true, false);
    TexturePtr disc = TextureLibrary::Get("particle");
    particleTexture_ = MakeTexture(disc->width, disc->height, disc->pixels.data(), true, false, false);

    // The sun's shadow map: depth compared in the sampler, filtered for soft edges.
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the shadow map framebuffer is incomplete";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    ResizeTargets();
    if (!scene_.fbo || !final_.fbo) {
        if (error) *error = "cannot create the frame's framebuffers";
        return false;
    }
    return true;
}

GlRenderDevice::~GlRenderDevice() {
    if (!window_) return;
    for (auto& [k, e] : meshes_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    FreeTarget(scene_);
    FreeTarget(final_);
    FreeTarget(bloomA_);
    FreeTarget(bloomB_);
    FreeTarget(bloomC_);
    FreeTarget(bloomD_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &particleTexture_);
    GLuint vaos[] = {emptyVao_, particleVao_, uiVao_};
    glDeleteVertexArrays(3, vaos);
    GLuint bufs[] = {instanceVbo_, particleVbo_, particleIbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(5, bufs);
}

void GlRenderDevice::MakeTarget(Target& t, int w, int h, GLuint depth) {
    FreeTarget(t);
    t.w = w;
    t.h = h;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) FreeTarget(t);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderDevice::FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    t = Target{};
}

void GlRenderDevice::ResizeTargets() {
    int w = std::max(window_->drawableWidth(), 1), h = std::max(window_->drawableHeight(), 1);
    if (w == width_ && h == height_ && scene_.fbo) return;
    width_ = w;
    height_ = h;
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    MakeTarget(scene_, w, h, depth_);
    MakeTarget(final_, w, h, 0);
    MakeTarget(bloomA_, std::max(w / 4, 1), std::max(h / 4, 1), 0);
    MakeTarget(bloomB_, std::max(w / 4, 1), std::max(h / 4, 1), 0);
    MakeTarget(bloomC_, std::max(w / 8, 1), std::max(h / 8, 1), 0);
    MakeTarget(bloomD_, std::max(w / 8, 1), std::max(h / 8, 1), 0);
    hasFrame_ = false;
    Screen::width = w;
    Screen::height = h;
}

bool GlRenderDevice::PollEvents() {
    bool open = window_->PollEvents(handler_);
    if (!inFrame_) ResizeTargets();
    return open;
}

void GlRenderDevice::SetVSync(bool on) { window_->SetVSync(on); }

GlRenderDevice::MeshEntry* GlRenderDevice::MeshFor(const MeshPtr& mesh) {
    if (!mesh || mesh->triangles.empty() || mesh->vertices.empty()) return nullptr;
    MeshEntry& e = meshes_[mesh.get()];
    if (e.owner.expired() || e.owner.lock() != mesh) {
        // A new mesh, or a new mesh at the address of a freed one.
        if (!e.vao) {
            glGenVertexArrays(1, &e.vao);
            glGenBuffers(1, &e.vbo);
            glGenBuffers(1, &e.ibo);
        }
        e.owner = mesh;
        e.revision = 0;
    }
    e.lastFrame = frameNumber_;
    if (e.revision == mesh->revision) return &e;
    const Mesh& m = *mesh;
    std::vector<GpuVertex> verts(m.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        GpuVertex& g = verts[i];
        g.px = m.vertices[i].x;
        g.py = m.vertices[i].y;
        g.pz = m.vertices[i].z;
        Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::up();
        g.nx = n.x;
        g.ny = n.y;
        g.nz = n.z;
        Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        g.r = ToByte(c.r);
        g.g = ToByte(c.g);
        g.b = ToByte(c.b);
        g.a = ToByte(c.a);
        Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
        g.u = uv.x;
        g.v = uv.y;
    }
    // Indices past the vertex array would read out of bounds on some drivers: clamp them.
    std::vector<uint32_t> idx = m.triangles;
    uint32_t last = static_cast<uint32_t>(verts.size() - 1);
    for (uint32_t& i : idx) i = std::min(i, last);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(28));
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribDivisor(4 + i, 1);
    }
    glBindVertexArray(0);
    e.revision = mesh->revision;
    return &e;
}

GLuint GlRenderDevice::TextureFor(const TexturePtr& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() < static_cast<size_t>(texture->width) * texture->height * 4)
        return whiteTexture_;
    TextureEntry& e = textures_[texture.get()];
    if (e.owner.expired() || e.owner.lock() != texture) {
        e.owner = texture;
        e.revision = 0;
    }
    if (e.revision != texture->revision) {
        if (e.id) glDeleteTextures(1, &e.id);
        e.id = MakeTexture(texture->width, texture->height, texture->pixels.data(), texture->linearFilter,
                           texture->repeat, texture->repeat && texture->linearFilter);
        e.revision = texture->revision;
        texture->deviceHandle = e.id;
        texture->deviceRevision = e.revision;
    }
    return e.id;
}

void GlRenderDevice::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderDevice::Count(int64_t triangles, int instances, bool scene) {
    current_.drawCalls++;
    if (scene) current_.sceneDrawCalls++;
    current_.triangles += triangles;
    current_.instances += instances;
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
    post_ = SceneView::Post{};
    current_ = RenderStats{};
    current_.frames = stats_.frames;
    ++frameNumber_;
    timer_.BeginFrame();
}

GlRenderDevice::LitVariant* GlRenderDevice::LitFor(uint32_t variant, std::string* error) {
    auto it = lit_.find(variant);
    if (it == lit_.end()) {
        LitVariant v;
        v.program = std::make_unique<GlProgram>();
        std::string why;
        std::string defines = LitDefines(variant);
        if (!v.program->Build(header_ + defines, GlShaderSources::kLitVertex, GlShaderSources::kLitFragment, "lit",
                              &why)) {
            why += " (with " + defines + ")";
            if (error) *error = why;
            else Debug::LogError("Renderer: " + why);
            v.program.reset();
        } else {
            GlProgram& p = *v.program;
            v.color = p.Uniform("uColor");
            v.emission = p.Uniform("uEmission");
            v.uvTransform = p.Uniform("uUvTransform");
            v.candy = p.Uniform("uCandy");
            v.lightPos = p.Uniform("uLightPos");
            v.lightDir = p.Uniform("uLightDir");
            v.lightColor = p.Uniform("uLightColor");
            p.Use();
            glUniform1i(p.Uniform("uTex"), 0);
            glUniform1i(p.Uniform("uShadowMap"), 1);
        }
        it = lit_.emplace(variant, std::move(v)).first;
    }
    return it->second.program ? &it->second : nullptr;
}

GlProgram* GlRenderDevice::CompositeFor(uint32_t variant, std::string* error) {
    std::unique_ptr<GlProgram>& slot = composite_[variant & 15u];
    if (!slot) {
        slot = std::make_unique<GlProgram>();
        std::string why;
        if (!slot->Build(header_ + CompositeDefines(variant), GlShaderSources::kFullscreenVertex,
                         GlShaderSources::kCompositeFragment, "composite", &why)) {
            if (error) *error = why;
            else Debug::LogError("Renderer: " + why);
            return nullptr;  // the slot stays without a program, so this is logged once
        }
        slot->Use();
        glUniform1i(slot->Uniform("uScene"), 0);
        glUniform1i(slot->Uniform("uBloom"), 1);
        glUniform1i(slot->Uniform("uLut"), 2);
    }
    return slot->id() ? slot.get() : nullptr;
}

void GlRenderDevice::UploadInstances(const std::vector<SceneView::MeshBatch>& a,
                                     const std::vector<SceneView::MeshBatch>& b) {
    instanceData_.clear();
    casterOffset_.clear();
    batchOffset_.clear();
    for (auto* list : {&a, &b}) {
        auto& offsets = list == &a ? casterOffset_ : batchOffset_;
        for (const auto& batch : *list) {
            offsets.push_back(instanceData_.size() / 16);
            for (const Matrix4x4& m : batch.instances) instanceData_.insert(instanceData_.end(), m.m, m.m + 16);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instanceData_.size() * sizeof(float);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
}

void GlRenderDevice::BindInstances(GLuint vao, size_t firstMatrix) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64,
                              reinterpret_cast<void*>(firstMatrix * 64 + static_cast<size_t>(i) * 16));
}

void GlRenderDevice::DrawShadowPass(const SceneView& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: thin decks and planes must shadow too; the offset keeps lit faces clean.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadow_.Use();
    SetMatrix(shadow_, "uViewProj", view.shadowMatrix);
    for (size_t i = 0; i < view.shadowCasters.size(); ++i) {
        const auto& b = view.shadowCasters[i];
        MeshEntry* e = MeshFor(b.mesh);
        if (!e || b.instances.empty()) continue;
        SubMesh sm = b.mesh->GetSubMesh(b.subMesh);
        if (!sm.indexCount) continue;
        BindInstances(e->vao, casterOffset_[i]);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(sm.firstIndex) * 4),
                                static_cast<GLsizei>(b.instances.size()));
        Count(static_cast<int64_t>(sm.indexCount / 3) * static_cast<int64_t>(b.instances.size()),
              static_cast<int>(b.instances.size()), false);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void GlRenderDevice::DrawSky(const SceneView& view, const Matrix4x4& viewProj) {
    const Material& m = *view.sky;
    float sunSize = view.hasSun ? m.GetFloat("_SunSize", 0.0f) : 0.0f;
    GlProgram& p = *sky_[sunSize > 0 ? 1 : 0];
    p.Use();
    SetMatrix(p, "uInvViewProj", viewProj.Inverse());
    SetVec3(p, "uCameraPos", view.cameraPosition);
    SetRgb(p, "uTop", m.HasProperty("_TopColor") ? m.GetColor("_TopColor") : Color(0.25f, 0.5f, 0.9f));
    SetRgb(p, "uHorizon", m.HasProperty("_HorizonColor") ? m.GetColor("_HorizonColor") : Color(0.75f, 0.85f, 0.95f));
    SetRgb(p, "uBottom", m.HasProperty("_BottomColor") ? m.GetColor("_BottomColor") : Color(0.45f, 0.45f, 0.5f));
    glUniform1f(p.Uniform("uExponent"), std::max(m.GetFloat("_Exponent", 1.0f), 0.01f));
    if (sunSize > 0) {
        SetVec3(p, "uSunDir", view.sun.direction.Normalized());
        SetRgb(p, "uSunColor", view.sun.color, std::min(view.sun.intensity, 1.5f));
        float r = sunSize * Mathf::Deg2Rad;
        // Smooth from the disc's rim (cosine of its radius) to its core (0.8 of the radius).
        float rim = std::cos(r), core = std::cos(r * 0.8f);
        float a = 1 / std::max(core - rim, 1e-6f);
        glUniform2f(p.Uniform("uSunEdge"), a, -rim * a);
    }
    // At the far plane behind what was drawn: the depth test leaves only the open sky to shade.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    Count(1, 1, false);
}

void GlRenderDevice::SetViewUniforms(GlProgram& p, const SceneView& view, const Matrix4x4& viewProj) {
    SetMatrix(p, "uViewProj", viewProj);
    SetVec3(p, "uCameraPos", view.cameraPosition);
    SetRgb(p, "uAmbientSky", view.ambientSky);
    SetRgb(p, "uAmbientGround", view.ambientGround);
    SetVec3(p, "uSunDir", view.sun.direction.Normalized());
    SetRgb(p, "uSunColor", view.sun.color, view.sun.intensity);
    // Clip space [-1, 1] to the shadow map's texture space [0, 1].
    Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    SetMatrix(p, "uShadowMatrix", toTexture * view.shadowMatrix);
    glUniform1f(p.Uniform("uShadowStrength"), view.shadowStrength);
    glUniform2f(p.Uniform("uShadowTexel"), 1.0f / shadowSize_, 1.0f / shadowSize_);
    SetRgb(p, "uFogColor", view.fog.color);
    float span = std::max(view.fog.end - view.fog.start, 0.001f);
    glUniform3f(p.Uniform("uFogParams"), -1 / span, view.fog.end / span, view.fog.density);
}

void GlRenderDevice::PlanBatches(const SceneView& view, const Matrix4x4& viewProj) {
    plans_.clear();
    uint32_t fog = view.fog.enabled ? static_cast<uint32_t>(view.fog.mode) + 1 : 0;
    PixelBox lightBox[kMaxLights];
    int lights = std::min(static_cast<int>(view.lights.size()), kMaxLights);
    for (int l = 0; l < lights; ++l) lightBox[l] = LightBox(view.lights[l], viewProj, viewBox_);
    static const Material kDefault;
    for (size_t i = 0; i < view.batches.size(); ++i) {
        const auto& b = view.batches[i];
        if (b.instances.empty() || !b.mesh) continue;
        const Material& m = b.material ? *b.material : kDefault;
        BatchPlan plan;
        plan.index = i;
        Bounds bounds = BatchBounds(b);
        plan.distance = Vector3::Distance(bounds.center, view.cameraPosition);
        uint32_t v = fog << kFogShift;
        if (TextureFor(m.mainTexture) != whiteTexture_) v |= kTextured;
        if (m.shader != "Unlit") {
            v |= kLit;
            if (view.hasSun) v |= kSun;
            if (view.hasSun && view.sunShadows && b.receiveShadows) v |= kShadows;
            if (m.colors.count("_CandyColor")) v |= kCandy;
            if (m.doubleSided) v |= kDoubleSided;
            // Only the lights whose range touches the batch on screen are looped over.
            PixelBox reach;
            for (int l = 0; l < lights; ++l)
                if (!lightBox[l].empty() && Reaches(view.lights[l], bounds)) {
                    plan.light[plan.lights++] = static_cast<uint8_t>(l);
                    reach = reach.Union(lightBox[l]);
                }
            // A big surface under a small light (the ground under a lamp) is drawn in pieces:
            // the lights' box with them, the rest of its own box without.
            if (plan.lights > 0) {
                int64_t triangles = static_cast<int64_t>(b.mesh->GetSubMesh(b.subMesh).indexCount / 3) *
                                    static_cast<int64_t>(b.instances.size());
                plan.box = ScreenBox(bounds, viewProj, viewBox_);
                plan.lit = reach.Intersect(plan.box);
                if (plan.lit.empty()) plan.lights = 0;  // they light nothing of it on screen
                plan.split =
                    plan.lights > 0 && triangles <= kMaxSplitTriangles && plan.lit.area() * 3 < plan.box.area() * 2;
            }
            v |= static_cast<uint32_t>(plan.lights) << kLightShift;
        }
        plan.variant = v;
        plans_.push_back(plan);
    }
}

void GlRenderDevice::SetLights(const LitVariant& lit, const SceneView& view, const BatchPlan& plan) {
    float pos[kMaxLights * 4], dir[kMaxLights * 4], col[kMaxLights * 4];
    for (int k = 0; k < plan.lights; ++k) {
        const SceneView::Light& l = view.lights[plan.light[k]];
        Vector3 d = l.direction.Normalized();
        bool directional = l.kind == SceneView::LightKind::Directional;
        float range = std::max(l.range, 0.01f);
        Vector3 p = directional ? -d : l.position;
        float* pk = pos + k * 4;
        float* dk = dir + k * 4;
        float* ck = col + k * 4;
        pk[0] = p.x, pk[1] = p.y, pk[2] = p.z, pk[3] = directional ? 0.0f : 1.0f;
        // The cone fades in over the outer quarter of its cosine range.
        float a = 0, b = 1;
        if (l.kind == SceneView::LightKind::Spot) {
            float outer = std::cos(0.5f * l.spotAngle * Mathf::Deg2Rad);
            a = 1 / std::max(0.25f * (1 - outer), 1e-6f);
            b = -outer * a;
        }
        dk[0] = d.x * a, dk[1] = d.y * a, dk[2] = d.z * a, dk[3] = b;
        ck[0] = l.color.r * l.intensity, ck[1] = l.color.g * l.intensity, ck[2] = l.color.b * l.intensity;
        ck[3] = directional ? 0.0f : 1.0f / (range * range);
    }
    glUniform4fv(lit.lightPos, plan.lights, pos);
    glUniform4fv(lit.lightDir, plan.lights, dir);
    glUniform4fv(lit.lightColor, plan.lights, col);
}

void GlRenderDevice::DrawBatches(const SceneView& view, const Matrix4x4& viewProj, bool transparent) {
    std::vector<const BatchPlan*> order;
    for (const BatchPlan& plan : plans_) {
        const auto& b = view.batches[plan.index];
        if ((b.material && b.material->transparent) == transparent) order.push_back(&plan);
    }
    if (order.empty()) return;
    if (transparent) {
        // Far to near by each batch's first instance.
        auto dist = [&](const BatchPlan* p) {
            const Matrix4x4& m = view.batches[p->index].instances[0];
            return (Vector3{m.at(0, 3), m.at(1, 3), m.at(2, 3)} - view.cameraPosition).SqrMagnitude();
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](const BatchPlan* a, const BatchPlan* b) { return dist(a) > dist(b); });
    } else {
        // Near to far, so the depth test spares hidden pixels their shading.
        std::stable_sort(order.begin(), order.end(),
                         [](const BatchPlan* a, const BatchPlan* b) { return a->distance < b->distance; });
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CW);  // the game's meshes wind clockwise seen from the front
    glCullFace(GL_BACK);
    static const Material kDefault;
    LitVariant* current = nullptr;
    int culling = -1;
    for (const BatchPlan* plan : order) {
        const auto& b = view.batches[plan->index];
        MeshEntry* e = MeshFor(b.mesh);
        if (!e) continue;
        SubMesh sm = b.mesh->GetSubMesh(b.subMesh);
        if (!sm.indexCount) continue;
        const Material& m = b.material ? *b.material : kDefault;
        int cull = m.doubleSided ? 0 : 1;
        if (cull != culling) {
            if (cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            culling = cull;
        }
        BindInstances(e->vao, batchOffset_[plan->index]);
        bool counted = false;
        auto draw = [&](uint32_t variant, bool withLights) {
            LitVariant* lit = LitFor(variant);
            if (!lit) return;
            if (lit != current) {
                current = lit;
                lit->program->Use();
                if (lit->viewSerial != viewSerial_) {
                    SetViewUniforms(*lit->program, view, viewProj);
                    lit->viewSerial = viewSerial_;
                }
            }
            glUniform4f(lit->color, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform3f(lit->emission, m.emission.r, m.emission.g, m.emission.b);
            if (variant & kTextured) {
                glUniform4f(lit->uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                            m.mainTextureOffset.y);
                glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture));
            }
            if (variant & kCandy) {
                const Color& c = m.colors.at("_CandyColor");
                glUniform3f(lit->candy, c.r, c.g, c.b);
            }
            if (withLights && plan->lights > 0) SetLights(*lit, view, *plan);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<size_t>(sm.firstIndex) * 4),
                                    static_cast<GLsizei>(b.instances.size()));
            // A batch drawn in pieces counts its triangles and instances once.
            bool first = !counted;
            counted = true;
            Count(first ? static_cast<int64_t>(sm.indexCount / 3) * static_cast<int64_t>(b.instances.size()) : 0,
                  first ? static_cast<int>(b.instances.size()) : 0, true);
        };
        if (!plan->split) {
            draw(plan->variant, true);
            continue;
        }
        const PixelBox& in = plan->lit;
        const PixelBox& v = plan->box;
        glScissor(in.x0, in.y0, in.x1 - in.x0, in.y1 - in.y0);
        draw(plan->variant, true);
        const PixelBox outside[4] = {{v.x0, v.y0, v.x1, in.y0},
                                     {v.x0, in.y1, v.x1, v.y1},
                                     {v.x0, in.y0, in.x0, in.y1},
                                     {in.x1, in.y0, v.x1, in.y1}};
        uint32_t unlit = plan->variant & ~(15u << kLightShift);
        for (const PixelBox& o : outside) {
            if (o.empty()) continue;
            glScissor(o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0);
            draw(unlit, false);
        }
        glScissor(viewBox_.x0, viewBox_.y0, viewBox_.x1 - viewBox_.x0, viewBox_.y1 - viewBox_.y0);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void GlRenderDevice::DrawParticles(const SceneView& view, const Matrix4x4& viewProj) {
    size_t total = 0;
    for (const auto& pb : view.particles) total += pb.particles.size();
    if (!total) return;
    // Camera right and up in world space from the view matrix rows.
    Vector3 right{view.view.at(0, 0), view.view.at(0, 1), view.view.at(0, 2)};
    Vector3 up{view.view.at(1, 0), view.view.at(1, 1), view.view.at(1, 2)};
    std::vector<ParticleVertex> verts;
    verts.reserve(total * 4);
    for (const auto& pb : view.particles)
        for (const auto& p : pb.particles) {
            float h = p.size * 0.5f;
            float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
            Vector3 r = (right * cs + up * sn) * h, u = (up * cs - right * sn) * h;
            uint8_t c[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b), ToByte(p.color.a)};
            const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k)
                verts.push_back(
                    {corners[k].x, corners[k].y, corners[k].z, c[0], c[1], c[2], c[3], uvs[k][0], uvs[k][1]});
        }
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(ParticleVertex)), verts.data(),
                 GL_STREAM_DRAW);
    if (total > particleQuadCapacity_) {
        particleQuadCapacity_ = std::max(total, particleQuadCapacity_ * 2);
        std::vector<uint32_t> idx;
        idx.reserve(particleQuadCapacity_ * 6);
        for (uint32_t q = 0; q < particleQuadCapacity_; ++q) {
            uint32_t b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    particle_.Use();
    SetMatrix(particle_, "uViewProj", viewProj);
    SetVec3(particle_, "uCameraPos", view.cameraPosition);
    SetFog(particle_, view.fog);
    glUniform1i(particle_.Uniform("uTex"), 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    size_t first = 0;
    for (const auto& pb : view.particles) {
        if (pb.particles.empty()) continue;
        if (pb.additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(particle_.Uniform("uAdditive"), pb.additive ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, pb.texture ? TextureFor(pb.texture) : particleTexture_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pb.particles.size() * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * 4));
        Count(static_cast<int64_t>(pb.particles.size() * 2), 0, true);
        first += pb.particles.size();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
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
    ++viewSerial_;
    Matrix4x4 viewProj = view.projection * view.view;
    int x = static_cast<int>(std::lround(view.viewport.x * width_));
    int y = static_cast<int>(std::lround(view.viewport.y * height_));
    int w = static_cast<int>(std::lround(view.viewport.width * width_));
    int h = static_cast<int>(std::lround(view.viewport.height * height_));
    viewBox_ = {x, y, x + w, y + h};
    UploadInstances(view.shadowCasters, view.batches);
    PlanBatches(view, viewProj);
    bool shadows = view.hasSun && view.sunShadows;
    if (shadows) DrawShadowPass(view);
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

    DrawBatches(view, viewProj, false);
    timer_.Mark("opaque");
    if (skyShader) DrawSky(view, viewProj);
    timer_.Mark("sky");
    DrawBatches(view, viewProj, true);
    DrawParticles(view, viewProj);
    timer_.Mark("transparent");
    glDisable(GL_SCISSOR_TEST);
    if (view.post.bloom || view.post.grading) post_ = view.post;
}

void GlRenderDevice::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    bloom_ =
        sceneBegun_ && post_.bloom && post_.intensity > 0 && bloomA_.fbo && bloomB_.fbo && bloomC_.fbo && bloomD_.fbo;
    if (bloom_) {
        glBindVertexArray(emptyVao_);
        glActiveTexture(GL_TEXTURE0);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomA_.fbo);
        glViewport(0, 0, bloomA_.w, bloomA_.h);
        bright_.Use();
        glUniform1i(bright_.Uniform("uTex"), 0);
        glUniform2f(bright_.Uniform("uTexel"), 1.0f / width_, 1.0f / height_);
        glUniform1f(bright_.Uniform("uThreshold"), post_.threshold);
        glBindTexture(GL_TEXTURE_2D, scene_.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Count(1, 1, false);
        timer_.Mark("bright");
        blur_.Use();
        glUniform1i(blur_.Uniform("uTex"), 0);
        // Across then down at quarter size, then twice as wide at eighth size: the wider pass
        // needs no finer grid, and the glow comes out as soft for a quarter of the pixels.
        float r = std::max(post_.radius, 0.1f);
        float du = r / static_cast<float>(bloomA_.w), dv = r / static_cast<float>(bloomA_.h);
        const struct {
            const Target* from;
            const Target* to;
            float du, dv;
        } passes[4] = {{&bloomA_, &bloomB_, du, 0},
                       {&bloomB_, &bloomA_, 0, dv},
                       {&bloomA_, &bloomC_, 2 * du, 0},
                       {&bloomC_, &bloomD_, 0, 2 * dv}};
        for (const auto& pass : passes) {
            glBindFramebuffer(GL_FRAMEBUFFER, pass.to->fbo);
            glViewport(0, 0, pass.to->w, pass.to->h);
            glUniform2f(blur_.Uniform("uDir"), pass.du, pass.dv);
            glBindTexture(GL_TEXTURE_2D, pass.from->color);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            Count(1, 1, false);
        }
        glBindVertexArray(0);
        timer_.Mark("blur");
    }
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
    bool lut = post_.grading && post_.lut;
    // Grading as a matrix, or per channel when it has nothing off the diagonal, or not at all
    // when it changes nothing.
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vector3 offset;
    uint32_t grading = 0;
    if (post_.grading) {
        GradingMatrix(post_, m, &offset);
        bool diagonal = m[1] == 0 && m[2] == 0 && m[3] == 0 && m[5] == 0 && m[6] == 0 && m[7] == 0;
        bool identity = diagonal && m[0] == 1 && m[4] == 1 && m[8] == 1 && offset == Vector3::zero();
        grading = identity ? 0u : diagonal ? kGradingScale : kGrading;
    }
    GlProgram* composite = nullptr;
    if (bloom_ || grading || lut) composite = CompositeFor((bloom_ ? kBloom : 0u) | grading | (lut ? kLut : 0u));
    if (!composite) {
        // Nothing to apply: the scene as drawn.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return;
    }
    glBindVertexArray(emptyVao_);
    composite->Use();
    if (bloom_) glUniform1f(composite->Uniform("uBloomIntensity"), post_.intensity);
    if (grading == kGrading) glUniformMatrix3fv(composite->Uniform("uGrade"), 1, GL_FALSE, m);
    if (grading == kGradingScale) glUniform3f(composite->Uniform("uGradeScale"), m[0], m[4], m[8]);
    if (grading) glUniform3f(composite->Uniform("uGradeOffset"), offset.x, offset.y, offset.z);
    if (lut) {
        glUniform1f(composite->Uniform("uLutContribution"), Mathf::Clamp01(post_.lutContribution));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, TextureFor(post_.lut));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom_ ? bloomD_.color : whiteTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (tally) Count(1, 1, false);
    glBindVertexArray(0);
}

void GlRenderDevice::DrawUi(const UiDrawList& list) {
    if (!inFrame_) BeginFrame();
    Resolve();
    uiCopy_ = list;
    DrawUiInto(0, list, true);
    timer_.Mark("ui");
}

void GlRenderDevice::DrawUiInto(GLuint fbo, const UiDrawList& list, bool tally) {
    if (list.batches.empty() || list.vertices.empty() || list.indices.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Indices past the vertex array are dropped rather than handed to the driver.
    std::vector<uint32_t> idx = list.indices;
    uint32_t last = static_cast<uint32_t>(list.vertices.size() - 1);
    for (uint32_t& i : idx) i = std::min(i, last);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STREAM_DRAW);
    ui_.Use();
    glUniform2f(ui_.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(ui_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0 || b.firstIndex >= idx.size()) continue;
        uint32_t count = std::min<uint32_t>(b.indexCount, static_cast<uint32_t>(idx.size()) - b.firstIndex);
        if (b.clip[2] >= 0) {
            glEnable(GL_SCISSOR_TEST);
            int sx = static_cast<int>(std::floor(b.clip[0]));
            int sw = static_cast<int>(std::ceil(b.clip[2]));
            int sh = static_cast<int>(std::ceil(b.clip[3]));
            int sy = height_ - static_cast<int>(std::floor(b.clip[1])) - sh;
            glScissor(sx, sy, std::max(sw, 0), std::max(sh, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * 4));
        if (tally) Count(count / 3, 0, false);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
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
    if (frameNumber_ % 120 == 0) CollectGarbage();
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
    // The window's pixels cannot be read back everywhere, so the finished frame is put together
    // again from what it was made of: the scene, its bloom, the grading and the interface.
    Compose(final_.fbo, false);
    DrawUiInto(final_.fbo, uiCopy_, false);
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; pictures run top to bottom.
    std::vector<uint8_t> flipped(pixels.size());
    size_t row = static_cast<size_t>(width_) * 4;
    for (int yy = 0; yy < height_; ++yy)
        std::memcpy(&flipped[static_cast<size_t>(yy) * row], &pixels[static_cast<size_t>(height_ - 1 - yy) * row], row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return ImageFile::WritePng(path, width_, height_, flipped.data(), static_cast<int>(row), error);
}

}  // namespace nr
