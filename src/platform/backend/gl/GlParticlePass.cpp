/*
 * Expands each particle on the CPU into four world-space corners and draws every non-empty batch
 * with its own blend mode and texture. Init must run once, with a GL context current, before the
 * first Draw that has particles. Draw puts the quads of all batches into one vertex buffer in list
 * order, then walks the same list again and finds each batch's indices by a running count of
 * quads.
 */
#include "platform/backend/gl/GlParticlePass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/gl/GlUniforms.h"
#include "platform/render/TextureLibrary.h"

namespace nr {

namespace {

struct ParticleVertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(ParticleVertex) == 24);

// Clamps before scaling, since a colour above 1 would not fit the byte; the added 0.5 rounds to
// nearest, so 0.5 becomes 128.
uint8_t ToByte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GlParticlePass::~GlParticlePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint bufs[] = {vbo_, ibo_};
    if (vbo_ || ibo_) glDeleteBuffers(2, bufs);
    if (disc_) glDeleteTextures(1, &disc_);
}

void GlParticlePass::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so Draw can refill the indices after binding vao_
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    TexturePtr disc = TextureLibrary::Get("particle");
    disc_ = GlTextureStore::Upload(disc->width, disc->height, disc->pixels.data(), true, false, false);
}

void GlParticlePass::Draw(const SceneView& view, GlFrameContext& ctx) {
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
            // The quad's half axes, turned within the camera's plane: at 90 degrees r points along
            // the camera's up and u to its left, each half the particle's size long.
            Vector3 r = (right * cs + up * sn) * h, u = (up * cs - right * sn) * h;
            uint8_t c[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b), ToByte(p.color.a)};
            const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int k = 0; k < 4; ++k)
                verts.push_back(
                    {corners[k].x, corners[k].y, corners[k].z, c[0], c[1], c[2], c[3], uvs[k][0], uvs[k][1]});
        }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(ParticleVertex)), verts.data(),
                 GL_STREAM_DRAW);
    if (total > quadCapacity_) {
        // The index pattern depends on the quad's number alone, so it is rebuilt just on growth.
        // Capacity at least doubles to keep that rare: 100 held and 150 needed make 200. Quad 1
        // uses vertices 4, 5, 6 and 4, 6, 7.
        quadCapacity_ = std::max(total, quadCapacity_ * 2);
        std::vector<uint32_t> idx;
        idx.reserve(quadCapacity_ * 6);
        for (uint32_t q = 0; q < quadCapacity_; ++q) {
            uint32_t b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    GlProgram& program = ctx.shaders.particle();
    program.Use();
    SetMatrix(program, "uViewProj", ctx.viewProj);
    SetVec3(program, "uCameraPos", view.cameraPosition);
    // The same fog as the meshes (lit.frag): parameters for its formula and its mode.
    SetRgb(program, "uFogColor", view.fog.color);
    // With these, distance * x + y runs from 1 at the start to 0 at the end: 10 and 50 give -0.025
    // and 1.25. The floor keeps equal ends from dividing by zero.
    float span = std::max(view.fog.end - view.fog.start, 0.001f);
    glUniform3f(program.Uniform("uFogParams"), -1 / span, view.fog.end / span, view.fog.density);
    glUniform1i(program.Uniform("uFogMode"), view.fog.enabled ? static_cast<int>(view.fog.mode) + 1 : 0);
    glUniform1i(program.Uniform("uTex"), 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    size_t first = 0;
    for (const auto& pb : view.particles) {
        if (pb.particles.empty()) continue;
        // The additive blend adds colour without weighting it by alpha and leaves the target's
        // alpha alone.
        if (pb.additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(program.Uniform("uAdditive"), pb.additive ? 1 : 0);
        // uTex reads unit 0 and this binds to the active unit, so unit 0 must be active here.
        glBindTexture(GL_TEXTURE_2D, pb.texture ? ctx.textures.Get(pb.texture) : disc_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pb.particles.size() * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * 4));
        ctx.Count(static_cast<int64_t>(pb.particles.size() * 2), 0, true);
        first += pb.particles.size();
    }
    // Depth clears obey this mask too, so leaving it off would stop later ones from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace nr
