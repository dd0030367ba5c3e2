#pragma once

namespace nr {

// GLSL bodies shared by GL 3.3 core and GLES 3.0; the device prepends the version header and
// the same variant switches (#define lines) on both.
struct GlShaderSources {
    static const char* const kHeaderGl;
    static const char* const kHeaderGles;
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kFullscreenVertex;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kParticleVertex;
    static const char* const kParticleFragment;
    static const char* const kUiVertex;
    static const char* const kUiFragment;
    static const char* const kBrightFragment;
    static const char* const kBlurFragment;
    static const char* const kCompositeFragment;
};

}  // namespace nr
