#pragma once
#include <cstdint>

namespace nr {

// Mesh shader switches, combined into a variant key with the light count and fog mode; each
// becomes a #define of lit.vert and lit.frag.
enum LitSwitch : uint32_t {
    kLit = 1,
    kTextured = 2,
    kSun = 4,
    kShadows = 8,
    kCandy = 16,
    kDoubleSided = 32,
    // Sky and sun per corner: a flat-shaded mesh without candy paint, lights or a second side.
    kVertexLit = 64,
};
constexpr int kLightShift = 8;  // four bits: 0..8 lights
constexpr int kFogShift = 12;   // two bits: 0 off, then SceneView::FogMode + 1
constexpr int kMaxLights = 8;
// Comparison taps per shadowed pixel (1 or 4). One bilinear tap on the default 1024 map blurs as
// wide in metres as four taps on a 2048 map did, for a quarter of the lookups; docs/rendering.md.
constexpr int kShadowTaps = 1;

// Composite (post effect) shader switches.
enum CompositeSwitch : uint32_t { kBloom = 1, kGrading = 2, kLut = 4, kGradingScale = 8 };

}  // namespace nr
