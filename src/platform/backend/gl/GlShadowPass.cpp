/*
 * Renders the depth of the view's shadow casters, seen from the sun, into a square texture. Init
 * must succeed before Draw, which clears the map, then draws the casters as instanced meshes with
 * the mesh store, instance buffer and shadow program taken from the frame context. The texture is
 * set up for comparison, so it suits a shadow sampler such as the one in kLitFragment. Draw leaves
 * its own framebuffer and viewport bound, so the next pass has to set both.
 */
#include "platform/backend/gl/GlShadowPass.h"

#include "platform/backend/gl/GlUniforms.h"

namespace nr {

GlShadowPass::~GlShadowPass() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlShadowPass::Init(int size, std::string* error) {
    size_ = size;
    // Depth compared in the sampler, filtered for soft edges.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow needs this mode. With GL_LEQUAL a lookup gives 1 where the tested depth is
    // no farther than the stored one, meaning lit, and linear filtering blends the comparison
    // results rather than the depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // With no colour attachment, drawing and reading colour are both switched off, so depth alone
    // can make the framebuffer complete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the shadow map framebuffer is incomplete";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlShadowPass::Draw(const SceneView& view, GlFrameContext& ctx) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the scissor and the depth mask, so both are reset before it; otherwise old
    // depth could survive in part of the map.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Closed solids only by their front faces (the nearest to the sun always is one); open ones,
    // thin decks and planes, by both. The offset keeps lit faces clean.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Matches neither 0 nor 1, so the first caster drawn sets the culling state whatever was left
    // before.
    int culling = -1;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    GlProgram& program = ctx.shaders.shadow();
    program.Use();
    SetMatrix(program, "uViewProj", view.shadowMatrix);
    for (size_t i = 0; i < view.shadowCasters.size(); ++i) {
        const auto& b = view.shadowCasters[i];
        GlMeshStore::Entry* e = ctx.meshes.Get(b.mesh);
        if (!e || b.instances.empty()) continue;
        SubMesh sm = b.mesh->GetSubMesh(b.subMesh);
        if (!sm.indexCount) continue;
        int cull = b.bothFaces ? 0 : 1;
        if (cull != culling) {
            if (cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            culling = cull;
        }
        // The offset goes by the caster's place in view.shadowCasters, so skipped casters still
        // count in i.
        ctx.instances.Bind(*e, ctx.instances.casterOffset(i), b.instances.size());
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(sm.firstIndex) * 4),
                                static_cast<GLsizei>(b.instances.size()));
        ctx.Count(static_cast<int64_t>(sm.indexCount / 3) * static_cast<int64_t>(b.instances.size()),
                  static_cast<int>(b.instances.size()), false);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace nr
