/*
 * Draws a list of interface batches over a framebuffer in list order, without depth testing. Init
 * records the vertex layout once; each Draw then refills both buffers from the list and issues one
 * indexed draw per batch that has indices, with its own texture and clip box. Prepare sends a
 * small invisible list through that same Draw, so it exercises the same state and program as real
 * interface drawing.
 */
#include "platform/backend/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace nr {

GlUiPass::~GlUiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint bufs[] = {vbo_, ibo_};
    if (vbo_ || ibo_) glDeleteBuffers(2, bufs);
}

void GlUiPass::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so it must be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
}

void GlUiPass::Draw(GLuint fbo, const UiDrawList& list, bool tally, GlFrameContext& ctx) {
    if (list.batches.empty() || list.vertices.empty() || list.indices.empty()) return;
    int width = ctx.width, height = ctx.height;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would leave it at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Indices past the vertex array are dropped rather than handed to the driver.
    std::vector<uint32_t> idx = list.indices;
    uint32_t last = static_cast<uint32_t>(list.vertices.size() - 1);
    // An index past the end becomes the last vertex: with 4 vertices, 9 turns into 3. The index
    // count stays the same, so the batches' ranges still fit.
    for (uint32_t& i : idx) i = std::min(i, last);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STREAM_DRAW);
    GlProgram& ui = ctx.shaders.ui();
    ui.Use();
    glUniform2f(ui.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(ui.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0 || b.firstIndex >= idx.size()) continue;
        // The check above keeps this subtraction from wrapping. With 10 indices, a batch of 9
        // starting at 6 is cut to 4.
        uint32_t count = std::min<uint32_t>(b.indexCount, static_cast<uint32_t>(idx.size()) - b.firstIndex);
        // A negative width means no clipping, while a width of zero is a real clip box that lets
        // nothing through.
        if (b.clip[2] >= 0) {
            glEnable(GL_SCISSOR_TEST);
            int sx = static_cast<int>(std::floor(b.clip[0]));
            int sw = static_cast<int>(std::ceil(b.clip[2]));
            int sh = static_cast<int>(std::ceil(b.clip[3]));
            // Clip boxes count from the top, glScissor from the bottom: at height 600, a box at y
            // 10 that is 50 high starts at 600 - 10 - 50 = 540.
            int sy = height - static_cast<int>(std::floor(b.clip[1])) - sh;
            glScissor(sx, sy, std::max(sw, 0), std::max(sh, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, ctx.textures.Get(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * 4));
        if (tally) ctx.Count(count / 3, 0, false);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The probes stay in probes_ after the call, which keeps the store's weak references alive, so a
// later call can reuse the uploads.
void GlUiPass::Prepare(GLuint fbo, GlFrameContext& ctx) {
    if (probes_.empty()) {
        // The texture store's kinds: nearest or linear filtering, clamped or repeating (linear
        // and repeating ones have mipmaps), and each side a power of two or not.
        for (int kind = 0; kind < 16; ++kind) {
            // Each bit of kind picks one property: 11 is 1 + 2 + 8, so linear, repeating, 4 wide
            // and 3 high.
            auto t = std::make_shared<Texture>();
            t->linearFilter = kind & 1;
            t->repeat = kind & 2;
            t->width = kind & 4 ? 3 : 4;
            t->height = kind & 8 ? 3 : 4;
            t->pixels.assign(static_cast<size_t>(t->width) * t->height * 4, 255);
            t->name = "interface probe";
            probes_.push_back(std::move(t));
        }
    }
    UiDrawList list;
    for (const TexturePtr& t : probes_) {
        uint32_t first = static_cast<uint32_t>(list.vertices.size());
        // Bit 0 of k is x and bit 1 is y, giving (0, 0), (1, 0), (0, 1), (1, 1); the two triangles
        // below share the edge between corners 1 and 2.
        for (int k = 0; k < 4; ++k)
            list.vertices.push_back({static_cast<float>(k & 1), static_cast<float>(k >> 1), 0, 0, 1, 1, 1, 0});
        UiBatch b;
        b.texture = t;
        b.firstIndex = static_cast<uint32_t>(list.indices.size());
        b.indexCount = 6;
        // One pixel, and see-through: the draw is made, no pixel changes.
        b.clip[0] = b.clip[1] = 0;
        b.clip[2] = b.clip[3] = 1;
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        list.batches.push_back(std::move(b));
    }
    // Passing false for tally keeps the probe draws out of the frame's counts.
    Draw(fbo, list, false, ctx);
}

}  // namespace nr
