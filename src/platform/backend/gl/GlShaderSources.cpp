/*
 * Holds the GLSL text of the renderer's programs as strings that carry no version line and no
 * switches, so a program is a header, its #define lines and a body, in that order. Vertex and
 * fragment bodies pair up by matching out and in names, and kBrightFragment, kBlurFragment and
 * kCompositeFragment all take the vNdc and vUv of kFullscreenVertex. Depth drawn with the shadow
 * pair feeds the lookup in kLitFragment, and the composite adds a bloom texture to the finished
 * scene. Attribute locations and uniform names are a contract with the passes that fill them, so a
 * change here needs the same change there.
 */
#include "platform/backend/gl/GlShaderSources.h"

namespace nr {

// GLSL accepts nothing but blanks and comments ahead of #version, so this must come before the
// variant switches as well as the body. The core profile at this level already has
// layout(location) on vertex inputs, which the bodies rely on to fix their attribute slots.
const char* const GlShaderSources::kHeaderGl = "#version 330 core\n";
// Fragment shaders in GLSL ES have no default precision for float or for sampler2DShadow, so
// without those lines the fragment bodies would not compile. The int and sampler2D lines raise
// defaults that are lower in fragment shaders. With highp in both stages, world positions and
// shadow coordinates keep their precision on the way to the pixel.
const char* const GlShaderSources::kHeaderGles =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// Instanced meshes: the object-to-world matrix arrives as four per-instance columns. Normals go
// through the cofactor matrix so stretched boxes keep square-on shading. The device compiles one
// variant per feature set with these switches defined ahead of the body: LIT, TEXTURED, SUN,
// SHADOWS, SHADOW_TAPS (1 or 4), CANDY, DOUBLE_SIDED, LIGHT_COUNT (0..8), FOG_MODE (0 off,
// 1 linear, 2 exponential, 3 exponential squared). Features left out cost nothing per pixel.
const char* const GlShaderSources::kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
#ifdef TEXTURED
uniform vec4 uUvTransform;
out vec2 vUv;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to shadow-map texture space, [0, 1] on every axis
out vec3 vShadowPos;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 wp = model * vec4(aPos, 1.0);
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    if (dot(c0, cross(c1, c2)) < 0.0) n = -n;
    vWorldPos = wp.xyz;
    vNormal = n;
    vColor = aColor;
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef SHADOWS
    // The sun's projection is orthographic, so texture space is affine in the world position
    // and can be interpolated as it is.
    vShadowPos = (uShadowMatrix * wp).xyz;
#endif
    gl_Position = uViewProj * wp;
}
)";

// Light is summed first, then multiplied into the base colour; candy and emission are added after
// it, and fog comes last to cover them all. Falloff is (1 - d^2 / range^2)^2: at range 10 and
// distance 5 it is 0.75^2, about 0.56. A directional light has w = 0 in both vectors, so position
// and falloff drop out. SunShadow returns 1, fully lit, outside the map, and its bias grows from
// 0.0008 facing the sun to 0.0033 edge-on. Fog is the share of colour kept: for linear fog from 10
// to 30, distance 20 gives 20 * -0.05 + 1.5 = 0.5.
const char* const GlShaderSources::kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if defined(CANDY) || FOG_MODE > 0
uniform vec3 uCameraPos;
#endif
#ifdef LIT
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#ifdef SUN
uniform vec3 uSunDir;
uniform vec3 uSunColor;
#endif
#ifdef SHADOWS
in vec3 vShadowPos;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
#endif
#if LIGHT_COUNT > 0
// Point and spot lights: (position, 1) or, for a directional one, (-direction, 0).
uniform vec4 uLightPos[LIGHT_COUNT];
// Spot cone as (direction * a, b): the cone's edge ramp is clamp(dot(-L, direction) * a + b)
// smoothed; (0, 0, 0, 1) for lights without a cone.
uniform vec4 uLightDir[LIGHT_COUNT];
// (colour times intensity, 1 / range squared; 0 for directional lights).
uniform vec4 uLightColor[LIGHT_COUNT];
#endif
#ifdef CANDY
uniform vec3 uCandy;
#endif
#endif
#if FOG_MODE > 0
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // linear: (-1 / (end - start), end / (end - start)); exponential: density
#endif

#ifdef SHADOWS
float SunShadow(float ndl) {
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - (0.0008 + 0.0025 * (1.0 - ndl));
#if SHADOW_TAPS == 4
    // Four bilinear comparison taps: a 4 x 4 texel soft edge.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
    return s * 0.25;
#else
    // One bilinear comparison tap: a 2 x 2 texel soft edge.
    return texture(uShadowMap, vec3(p.xy, z));
#endif
}
#endif

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
#ifdef DOUBLE_SIDED
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef SUN
    float ndl = max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
    ndl *= mix(1.0, SunShadow(ndl), uShadowStrength);
#endif
    light += uSunColor * ndl;
#endif
#if LIGHT_COUNT > 0
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 d = uLightPos[i].xyz - vWorldPos * uLightPos[i].w;
        float dd = dot(d, d);
        vec3 L = d * inversesqrt(max(dd, 1e-8));
        float r = clamp(1.0 - dd * uLightColor[i].w, 0.0, 1.0);
        float t = clamp(uLightDir[i].w - dot(L, uLightDir[i].xyz), 0.0, 1.0);
        float atten = r * r * (t * t * (3.0 - 2.0 * t));
        light += uLightColor[i].rgb * (max(dot(n, L), 0.0) * atten);
    }
#endif
    rgb *= light;
#ifdef CANDY
    // Candy paint: a rim glow and, in sunlight, a tight highlight.
    vec3 v = normalize(uCameraPos - vWorldPos);
    float rim = 1.0 - max(dot(n, v), 0.0);
    float candy = rim * rim * rim * 0.35;
#ifdef SUN
    candy += pow(max(dot(n, normalize(v - uSunDir)), 0.0), 24.0) * ndl * 0.8;
#endif
    rgb += uCandy * candy;
#endif
#endif
    rgb += uEmission;
#if FOG_MODE > 0
    float dist = length(vWorldPos - uCameraPos);
#if FOG_MODE == 1
    float fog = clamp(dist * uFogParams.x + uFogParams.y, 0.0, 1.0);
#elif FOG_MODE == 2
    float fog = exp(-uFogParams.z * dist);
#else
    float e = uFogParams.z * dist;
    float fog = exp(-e * e);
#endif
    rgb = mix(uFogColor, rgb, fog);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// Reads position and the model columns from the same locations as kLitVertex, so a mesh's vertex
// array can serve both programs; locations 1 to 3 are left out because depth needs no normal,
// colour or texture coordinate. GlShadowPass puts view.shadowMatrix into uViewProj. The model
// transform has to stay equal to the one in kLitVertex, or shadows would part from their casters.
const char* const GlShaderSources::kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0));
}
)";

// Empty because the shadow framebuffer has no colour buffer and the rasteriser writes depth by
// itself. Nothing is discarded here, so a caster shadows with its whole triangles, whatever the
// alpha of its texture or colour.
const char* const GlShaderSources::kShadowFragment = R"(
void main() {}
)";

// One triangle that covers the screen, from the vertex number alone.
const char* const GlShaderSources::kFullscreenVertex = R"(
out vec2 vNdc;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The sky behind everything: drawn last among opaque things at the far plane, so only pixels
// that nothing covers are shaded. The view ray is linear across the screen before normalising.
const char* const GlShaderSources::kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = w.xyz - uCameraPos * w.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// SUN_DISC adds the sun's disc and glow.
const char* const GlShaderSources::kSkyFragment = R"(
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
#ifdef SUN_DISC
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uSunEdge;  // the disc's edge ramp over the cosine to the sun: clamp(d * x + y)
#endif
void main() {
    vec3 dir = normalize(vRay);
    float h = dir.y;
    vec3 c = mix(uHorizon, h >= 0.0 ? uTop : uBottom, pow(abs(h), uExponent));
#ifdef SUN_DISC
    float d = dot(dir, -uSunDir);
    float disc = clamp(d * uSunEdge.x + uSunEdge.y, 0.0, 1.0);
    disc *= disc * (3.0 - 2.0 * disc);
    float g = max(d, 0.0);
    g *= g;  // g^2
    g *= g;  // g^4
    g *= g;  // g^8
    g *= g;  // g^16
    g *= g;  // g^32
    g *= g;  // g^64
    c += uSunColor * (disc + g * 0.35);
#endif
    fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix: corners must arrive already placed in world space, and turning
// particles towards the camera has to happen before the buffer is filled. The untouched position
// also goes on as vWorldPos, from which the fragment shader measures the fog distance.
const char* const GlShaderSources::kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorldPos;
void main() {
    vColor = aColor;
    vUv = aUv;
    vWorldPos = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog is packed differently from kLitFragment: x is the mode (negative for none, then 0 linear, 1
// exponential, 2 exponential squared), y the density, z the start and w the end. Linear fog from
// 10 to 30 at distance 15 keeps (30 - 15) / 20 = 0.75 of the colour, and the 0.001 floor avoids
// dividing by zero when start equals end. Additive particles fade to black, which adds nothing to
// the picture; mixing in the fog colour would make distant ones glow with it.
const char* const GlShaderSources::kParticleFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFogParams;
uniform int uAdditive;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    float d = length(vWorldPos - uCameraPos);
    float fog = 1.0;
    if (uFogParams.x >= 0.0) {
        if (uFogParams.x < 0.5) fog = clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 0.001), 0.0, 1.0);
        else if (uFogParams.x < 1.5) fog = exp(-uFogParams.y * d);
        else fog = exp(-(uFogParams.y * d) * (uFogParams.y * d));
    }
    if (uAdditive == 1) c.rgb *= c.a * fog;
    else c.rgb = mix(uFogColor.rgb, c.rgb, fog);
    fragColor = c;
}
)";

// Takes positions in pixels from the top left with y pointing down, and flips y for clip space. On
// an 800 x 600 screen (0, 0) becomes (-1, 1), (400, 300) the centre and (800, 600) becomes (1,
// -1). Both parts of uScreen are divisors and must not be zero.
const char* const GlShaderSources::kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The result keeps straight alpha, since the blend function in GlUiPass multiplies colour by
// alpha; doing it here too would darken soft edges. A batch without a texture samples the store's
// white texel, so its vertex colour passes through unchanged and one program serves both kinds.
const char* const GlShaderSources::kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
)";

// Keeps what rises above the threshold, averaging a 4 x 4 block into each quarter-size pixel.
const char* const GlShaderSources::kBrightFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uThreshold;
void main() {
    vec3 c = texture(uTex, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    c += texture(uTex, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    c += texture(uTex, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    c += texture(uTex, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    c *= 0.25;
    float b = max(c.r, max(c.g, c.b));
    float knee = 0.1;
    float soft = clamp(b - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 0.0001);
    float keep = max(soft, b - uThreshold) / max(b, 0.0001);
    fragColor = vec4(c * keep, 1.0);
}
)";

// Nine-tap Gaussian in five bilinear samples along uDir.
const char* const GlShaderSources::kBlurFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uDir;
void main() {
    vec3 c = texture(uTex, vUv).rgb * 0.2270270270;
    c += texture(uTex, vUv + uDir * 1.3846153846).rgb * 0.3162162162;
    c += texture(uTex, vUv - uDir * 1.3846153846).rgb * 0.3162162162;
    c += texture(uTex, vUv + uDir * 3.2307692308).rgb * 0.0702702703;
    c += texture(uTex, vUv - uDir * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
)";

// Scene plus bloom, then grading as one colour matrix (exposure, tint, saturation and contrast
// are all affine in the colour), then the optional look-up strip. Switches: BLOOM, GRADING, LUT.
const char* const GlShaderSources::kCompositeFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
#ifdef BLOOM
uniform sampler2D uBloom;
uniform float uBloomIntensity;
#endif
#ifdef GRADING
uniform mat3 uGrade;
uniform vec3 uGradeOffset;
#endif
#ifdef GRADING_SCALE
uniform vec3 uGradeScale;  // the grading matrix when it has nothing off its diagonal
uniform vec3 uGradeOffset;
#endif
#ifdef LUT
uniform sampler2D uLut;
uniform float uLutContribution;

// A 256 x 16 strip: 16 slices of 16 x 16, red across, green down, blue by slice.
vec3 LookUp(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    float b = c.b * 15.0;
    float s0 = floor(b);
    float s1 = min(s0 + 1.0, 15.0);
    vec2 uv = vec2((c.r * 15.0 + 0.5) / 256.0, (c.g * 15.0 + 0.5) / 16.0);
    vec3 a = texture(uLut, uv + vec2(s0 / 16.0, 0.0)).rgb;
    vec3 d = texture(uLut, uv + vec2(s1 / 16.0, 0.0)).rgb;
    return mix(a, d, b - s0);
}
#endif

void main() {
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#ifdef BLOOM
    c += texture(uBloom, vUv).rgb * uBloomIntensity;
#endif
#ifdef GRADING
    c = uGrade * c + uGradeOffset;
#endif
#ifdef GRADING_SCALE
    c = c * uGradeScale + uGradeOffset;
#endif
#ifdef LUT
    c = mix(clamp(c, 0.0, 1.0), LookUp(c), uLutContribution);
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace nr
