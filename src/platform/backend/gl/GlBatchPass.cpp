#include "platform/backend/gl/GlBatchPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

#include "platform/backend/gl/GlLightReach.h"
#include "platform/backend/gl/GlShaderVariants.h"
#include "platform/backend/gl/GlUniforms.h"
#include "platform/render/GeometryUtility.h"

namespace nr {

namespace {

// Batches with more triangles than this are not drawn in pieces to spare pixels their lights.
constexpr int64_t kMaxSplitTriangles = 20000;

}  // namespace

void GlBatchPass::SetViewUniforms(GlProgram& p, const SceneView& view, const GlFrameContext& ctx) {
    SetMatrix(p, "uViewProj", ctx.viewProj);
    SetVec3(p, "uCameraPos", view.cameraPosition);
    SetRgb(p, "uAmbientSky", view.ambientSky);
    SetRgb(p, "uAmbientGround", view.ambientGround);
    SetVec3(p, "uSunDir", view.sun.direction.Normalized());
    SetRgb(p, "uSunColor", view.sun.color, view.sun.intensity);
    // Clip space [-1, 1] to the shadow map's texture space [0, 1].
    Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    SetMatrix(p, "uShadowMatrix", toTexture * view.shadowMatrix);
    glUniform1f(p.Uniform("uShadowStrength"), view.shadowStrength);
    glUniform2f(p.Uniform("uShadowTexel"), 1.0f / ctx.shadowSize, 1.0f / ctx.shadowSize);
    SetRgb(p, "uFogColor", view.fog.color);
    float span = std::max(view.fog.end - view.fog.start, 0.001f);
    glUniform3f(p.Uniform("uFogParams"), -1 / span, view.fog.end / span, view.fog.density);
}

void GlBatchPass::Plan(const SceneView& view, GlFrameContext& ctx) {
    plans_.clear();
    uint32_t fog = view.fog.enabled ? static_cast<uint32_t>(view.fog.mode) + 1 : 0;
    PixelBox lightBox[kMaxLights];
    int lights = std::min(static_cast<int>(view.lights.size()), kMaxLights);
    for (int l = 0; l < lights; ++l) lightBox[l] = LightBox(view.lights[l], ctx.viewProj, ctx.viewBox);
    // The shadow map's box: a batch wholly outside it is in sunlight everywhere (the lookup
    // answers 1 for every point outside), so it is drawn without the lookup.
    bool shadows = view.hasSun && view.sunShadows;
    std::array<Plane, 6> shadowBox{};
    if (shadows) shadowBox = GeometryUtility::CalculateFrustumPlanes(view.shadowMatrix);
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
        if (ctx.textures.Get(m.mainTexture) != ctx.textures.white()) v |= kTextured;
        if (m.shader != "Unlit") {
            v |= kLit;
            if (view.hasSun) v |= kSun;
            if (shadows && b.receiveShadows && GeometryUtility::TestPlanesAABB(shadowBox, bounds)) v |= kShadows;
            if (m.colors.count("_CandyColor")) v |= kCandy;
            if (m.doubleSided) v |= kDoubleSided;
            // Flat-shaded meshes are lit alike over each triangle by the sky and the sun: per
            // corner, not per pixel (the same picture; candy paint, a second side and lights
            // need the pixel's own view or position).
            plan.cornerLit = !(v & (kCandy | kDoubleSided)) && b.mesh->IsFlat();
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
                plan.box = ScreenBox(bounds, ctx.viewProj, ctx.viewBox);
                plan.lit = reach.Intersect(plan.box);
                if (plan.lit.empty()) plan.lights = 0;  // they light nothing of it on screen
                plan.split =
                    plan.lights > 0 && triangles <= kMaxSplitTriangles && plan.lit.area() * 3 < plan.box.area() * 2;
            }
            v |= static_cast<uint32_t>(plan.lights) << kLightShift;
            if (plan.cornerLit && plan.lights == 0) v |= kVertexLit;
        }
        plan.variant = v;
        plans_.push_back(plan);
    }
}

uint32_t GlBatchPass::UnlitPart(const BatchPlan& plan) {
    uint32_t v = plan.variant & ~(15u << kLightShift);
    return plan.cornerLit ? v | kVertexLit : v;
}

void GlBatchPass::PlanEveryVariant(const SceneView& view) {
    std::vector<BatchPlan> every;
    int lights = std::min(static_cast<int>(view.lights.size()), kMaxLights);
    // The driver builds its code per program and per state a draw meets (culling, blending,
    // the kind of texture bound), so one batch of each such kind is drawn with each count.
    std::set<std::tuple<uint32_t, bool, bool, int>> counted;
    for (const BatchPlan& plan : plans_) {
        BatchPlan p = plan;
        p.split = false;
        every.push_back(p);
        if (!(plan.variant & kLit)) continue;
        uint32_t none = UnlitPart(plan);
        // Without lights, as the parts of a split batch outside the lights' box are drawn.
        if (plan.lights > 0) {
            p.variant = none;
            p.lights = 0;
            every.push_back(p);
        }
        // With every light whose range reaches it, and with one light more: a light moves (the
        // bike's brake light rides along with the bike) and brightens from dark, so one may come
        // to reach this batch while the scene runs.
        Bounds bounds = BatchBounds(view.batches[plan.index]);
        int reach = 0;
        for (int l = 0; l < lights; ++l) reach += Reaches(view.lights[l], bounds) ? 1 : 0;
        const Material* m = view.batches[plan.index].material.get();
        const Texture* t = m ? m->mainTexture.get() : nullptr;
        int textureKind = t ? (t->linearFilter ? 1 : 0) | (t->repeat ? 2 : 0) : -1;
        bool transparent = m && m->transparent, doubleSided = m && m->doubleSided;
        for (int k : {reach, reach + 1}) {
            if (k < 1 || k > lights) continue;
            BatchPlan with = p;
            with.lights = k;
            for (int l = 0; l < k; ++l) with.light[l] = static_cast<uint8_t>(l);
            with.variant = (none & ~uint32_t{kVertexLit}) | static_cast<uint32_t>(k) << kLightShift;
            if (with.variant == plan.variant) continue;
            if (counted.insert({with.variant, transparent, doubleSided, textureKind}).second) every.push_back(with);
        }
    }
    plans_ = std::move(every);
}

void GlBatchPass::SetLights(const GlShaderLibrary::LitVariant& lit, const SceneView& view, const BatchPlan& plan) {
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

void GlBatchPass::Draw(const SceneView& view, bool transparent, GlFrameContext& ctx) {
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
    glBindTexture(GL_TEXTURE_2D, ctx.shadowTexture);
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
    GlShaderLibrary::LitVariant* current = nullptr;
    int culling = -1;
    for (const BatchPlan* plan : order) {
        const auto& b = view.batches[plan->index];
        GlMeshStore::Entry* e = ctx.meshes.Get(b.mesh);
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
        ctx.instances.Bind(*e, ctx.instances.batchOffset(plan->index), b.instances.size());
        bool counted = false;
        auto draw = [&](uint32_t variant, bool withLights) {
            GlShaderLibrary::LitVariant* lit = ctx.shaders.Lit(variant);
            if (!lit) return;
            if (lit != current) {
                current = lit;
                lit->program->Use();
                if (lit->viewSerial != ctx.viewSerial) {
                    SetViewUniforms(*lit->program, view, ctx);
                    lit->viewSerial = ctx.viewSerial;
                }
            }
            glUniform4f(lit->color, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform3f(lit->emission, m.emission.r, m.emission.g, m.emission.b);
            if (variant & kTextured) {
                glUniform4f(lit->uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                            m.mainTextureOffset.y);
                glBindTexture(GL_TEXTURE_2D, ctx.textures.Get(m.mainTexture));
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
            ctx.Count(first ? static_cast<int64_t>(sm.indexCount / 3) * static_cast<int64_t>(b.instances.size()) : 0,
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
        uint32_t unlit = UnlitPart(*plan);
        for (const PixelBox& o : outside) {
            if (o.empty()) continue;
            glScissor(o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0);
            draw(unlit, false);
        }
        const PixelBox& vb = ctx.viewBox;
        glScissor(vb.x0, vb.y0, vb.x1 - vb.x0, vb.y1 - vb.y0);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace nr
