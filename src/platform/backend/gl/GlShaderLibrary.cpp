/*
 * Compiles shader programs from shared sources, turning a variant's bits into #define lines
 * appended to the header. Init stores the header first, because Lit and Composite build with it
 * too, then compiles the fixed programs and a few variants through those same two methods. Lit and
 * Composite each look in their own cache, compile on a miss and set the sampler units once, so
 * asking again for a compiled variant costs only a lookup.
 */
#include "platform/backend/gl/GlShaderLibrary.h"

#include "platform/backend/gl/GlShaderSources.h"
#include "platform/backend/gl/GlShaderVariants.h"
#include "platform/object/Debug.h"

namespace nr {

namespace {

std::string LitDefines(uint32_t v) {
    std::string d;
    if (v & kLit) d += "#define LIT\n";
    if (v & kTextured) d += "#define TEXTURED\n";
    if (v & kSun) d += "#define SUN\n";
    if (v & kShadows) d += "#define SHADOWS\n";
    if (v & kCandy) d += "#define CANDY\n";
    if (v & kDoubleSided) d += "#define DOUBLE_SIDED\n";
    if (v & kVertexLit) d += "#define VERTEX_LIT\n";
    d += "#define SHADOW_TAPS " + std::to_string(kShadowTaps) + "\n";
    // The light count takes four bits and the fog mode two, so a variant can carry 0 to 15 lights
    // and modes 0 to 3. With 2 in the light field and 1 in the fog field, these lines write
    // LIGHT_COUNT 2 and FOG_MODE 1.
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

}  // namespace

bool GlShaderLibrary::Init(bool gles, std::string* error) {
    using S = GlShaderSources;
    header_ = gles ? S::kHeaderGles : S::kHeaderGl;
    if (!shadow_.Build(header_, S::kShadowVertex, S::kShadowFragment, "shadow", error) ||
        !particle_.Build(header_, S::kParticleVertex, S::kParticleFragment, "particle", error) ||
        !ui_.Build(header_, S::kUiVertex, S::kUiFragment, "ui", error) ||
        !bright_.Build(header_, S::kFullscreenVertex, S::kBrightFragment, "bloom bright pass", error) ||
        !blur_.Build(header_, S::kFullscreenVertex, S::kBlurFragment, "bloom blur", error))
        return false;
    built_ += 5;
    for (int sun = 0; sun < 2; ++sun) {
        sky_[sun] = std::make_unique<GlProgram>();
        if (!sky_[sun]->Build(header_ + (sun ? "#define SUN_DISC\n" : ""), S::kSkyVertex, S::kSkyFragment, "sky",
                              error))
            return false;
        ++built_;
    }
    // Variants are compiled when first drawn; the fullest ones are built now.
    uint32_t fullest = kLit | kTextured | kSun | kShadows | kCandy | kDoubleSided |
                       (static_cast<uint32_t>(kMaxLights) << kLightShift) | (3u << kFogShift);
    // The light field is left at zero here, so this variant is compiled with LIGHT_COUNT 0.
    uint32_t perCorner = kLit | kTextured | kSun | kShadows | kVertexLit | (3u << kFogShift);
    for (uint32_t v : {fullest, perCorner, uint32_t{kLit | kSun | kShadows | (1u << kFogShift)}})
        if (!Lit(v, error)) return false;
    return Composite(kBloom | kGrading | kLut, error) != nullptr;
}

// The returned pointer stays valid while more variants are added, because unordered_map does not
// move its elements when it grows.
GlShaderLibrary::LitVariant* GlShaderLibrary::Lit(uint32_t variant, std::string* error) {
    auto it = lit_.find(variant);
    if (it == lit_.end()) {
        LitVariant v;
        v.program = std::make_unique<GlProgram>();
        std::string why;
        std::string defines = LitDefines(variant);
        // Counted before the build, so a failed attempt counts too.
        ++built_;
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
            // glUniform1i writes to the program in use, so this one must be bound first; the
            // texture units then stay stored in it.
            p.Use();
            glUniform1i(p.Uniform("uTex"), 0);
            glUniform1i(p.Uniform("uShadowMap"), 1);
        }
        // A failed variant is stored as well, with a null program: later calls find it and return
        // null without compiling or reporting again.
        it = lit_.emplace(variant, std::move(v)).first;
    }
    return it->second.program ? &it->second : nullptr;
}

GlProgram* GlShaderLibrary::Composite(uint32_t variant, std::string* error) {
    // The mask keeps the index inside the sixteen slots.
    std::unique_ptr<GlProgram>& slot = composite_[variant & 15u];
    if (!slot) {
        slot = std::make_unique<GlProgram>();
        ++built_;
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

}  // namespace nr
