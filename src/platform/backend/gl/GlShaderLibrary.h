#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backend/gl/GlProgram.h"

namespace nr {

// Every shader program the device uses: the fixed ones, built at start-up, and the mesh and
// composite variants (GlShaderVariants.h), built when first asked for. Sources are the .glsl
// files under shaders/, embedded at build time (GlShaderSources).
class GlShaderLibrary {
public:
    // One compiled mesh shader with the locations the device sets.
    struct LitVariant {
        std::unique_ptr<GlProgram> program;  // null when it failed to compile
        uint64_t viewSerial = 0;             // the view whose uniforms it holds
        GLint color = -1, emission = -1, uvTransform = -1, candy = -1;
        GLint lightPos = -1, lightDir = -1, lightColor = -1;
    };

    // Builds the fixed programs and the fullest variants, so a broken shader shows at start-up;
    // false with *error (the compiler's log) when one does not build.
    bool Init(bool gles, std::string* error);

    // The compiled variant, or null when it does not compile (logged once, or put in *error).
    LitVariant* Lit(uint32_t variant, std::string* error = nullptr);
    GlProgram* Composite(uint32_t variant, std::string* error = nullptr);
    // The sky without or with the sun's disc.
    GlProgram& Sky(bool sunDisc) { return *sky_[sunDisc ? 1 : 0]; }

    GlProgram& shadow() { return shadow_; }
    GlProgram& particle() { return particle_; }
    GlProgram& ui() { return ui_; }
    GlProgram& bright() { return bright_; }
    GlProgram& blur() { return blur_; }
    // Programs compiled so far, the fixed ones included.
    int64_t built() const { return built_; }

private:
    std::string header_;  // #version and precision lines
    int64_t built_ = 0;
    GlProgram shadow_, particle_, ui_, bright_, blur_;
    std::unordered_map<uint32_t, LitVariant> lit_;
    std::unique_ptr<GlProgram> sky_[2];         // without and with the sun's disc
    std::unique_ptr<GlProgram> composite_[16];  // by bloom, grading (matrix or scale) and look-up strip
};

}  // namespace nr
