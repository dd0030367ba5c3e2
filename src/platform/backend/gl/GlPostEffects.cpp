#include "platform/backend/gl/GlPostEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/GlShaderVariants.h"

namespace nr {

namespace {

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

GlPostEffects::~GlPostEffects() {
    a_.Free();
    b_.Free();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlPostEffects::Init() { glGenVertexArrays(1, &vao_); }

void GlPostEffects::Resize(int w, int h) {
    a_.Make(std::max(w / 8, 1), std::max(h / 8, 1), 0);
    b_.Make(std::max(w / 8, 1), std::max(h / 8, 1), 0);
}

void GlPostEffects::Bloom(GLuint sceneColor, const SceneView::Post& post, GlFrameContext& ctx) {
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, a_.fbo);
    glViewport(0, 0, a_.w, a_.h);
    GlProgram& bright = ctx.shaders.bright();
    bright.Use();
    glUniform1i(bright.Uniform("uTex"), 0);
    glUniform2f(bright.Uniform("uTexel"), 1.0f / ctx.width, 1.0f / ctx.height);
    glUniform1f(bright.Uniform("uThreshold"), post.threshold);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ctx.Count(1, 1, false);
    ctx.timer.Mark("bright");
    GlProgram& blur = ctx.shaders.blur();
    blur.Use();
    glUniform1i(blur.Uniform("uTex"), 0);
    // Across, then down, at eighth size: 1.118 eighth texels a step spread the glow as far as a
    // quarter-size blur followed by one twice as wide at eighth size (variances 0.67 + 2.68 =
    // 3.35 eighth texels squared at radius 1), in two small passes instead of four.
    float r = std::max(post.radius, 0.1f) * 1.118f;
    float du = r / static_cast<float>(a_.w), dv = r / static_cast<float>(a_.h);
    const struct {
        const GlRenderTarget* from;
        const GlRenderTarget* to;
        float du, dv;
    } passes[2] = {{&a_, &b_, du, 0}, {&b_, &a_, 0, dv}};
    for (const auto& pass : passes) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.to->fbo);
        glViewport(0, 0, pass.to->w, pass.to->h);
        glUniform2f(blur.Uniform("uDir"), pass.du, pass.dv);
        glBindTexture(GL_TEXTURE_2D, pass.from->color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ctx.Count(1, 1, false);
    }
    glBindVertexArray(0);
    ctx.timer.Mark("blur");
}

void GlPostEffects::Compose(GLuint fbo, GLuint sceneFbo, GLuint sceneColor, const SceneView::Post& post, bool glow,
                            bool tally, GlFrameContext& ctx) {
    bool lut = post.grading && post.lut;
    // Grading as a matrix, or per channel when it has nothing off the diagonal, or not at all
    // when it changes nothing.
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vector3 offset;
    uint32_t grading = 0;
    if (post.grading) {
        GradingMatrix(post, m, &offset);
        bool diagonal = m[1] == 0 && m[2] == 0 && m[3] == 0 && m[5] == 0 && m[6] == 0 && m[7] == 0;
        bool identity = diagonal && m[0] == 1 && m[4] == 1 && m[8] == 1 && offset == Vector3::zero();
        grading = identity ? 0u : diagonal ? kGradingScale : kGrading;
    }
    GlProgram* composite = nullptr;
    if (glow || grading || lut) composite = ctx.shaders.Composite((glow ? kBloom : 0u) | grading | (lut ? kLut : 0u));
    if (!composite) {
        // Nothing to apply: the scene as drawn.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBlitFramebuffer(0, 0, ctx.width, ctx.height, 0, 0, ctx.width, ctx.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return;
    }
    glBindVertexArray(vao_);
    composite->Use();
    if (glow) glUniform1f(composite->Uniform("uBloomIntensity"), post.intensity);
    if (grading == kGrading) glUniformMatrix3fv(composite->Uniform("uGrade"), 1, GL_FALSE, m);
    if (grading == kGradingScale) glUniform3f(composite->Uniform("uGradeScale"), m[0], m[4], m[8]);
    if (grading) glUniform3f(composite->Uniform("uGradeOffset"), offset.x, offset.y, offset.z);
    if (lut) {
        glUniform1f(composite->Uniform("uLutContribution"), Mathf::Clamp01(post.lutContribution));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, ctx.textures.Get(post.lut));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glow ? a_.color : ctx.textures.white());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (tally) ctx.Count(1, 1, false);
    glBindVertexArray(0);
}

}  // namespace nr
