#include "platform/backend/gl/GlShaderSources.h"

namespace nr {

const char* const GlShaderSources::kHeaderGl = "#version 330 core\n";
const char* const GlShaderSources::kHeaderGles =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// Instanced meshes: the object-to-world matrix arrives as four per-instance columns. Normals go
// through the cofactor matrix so stretched boxes keep square-on shading.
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
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadowPos;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 wp = model * vec4(aPos, 1.0);
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    if (dot(c0, cross(c1, c2)) < 0.0) n = -n;
    vWorldPos = wp.xyz;
    vNormal = n;
    vColor = aColor;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadowPos = uShadowMatrix * wp;
    gl_Position = uViewProj * wp;
}
)";

const char* const GlShaderSources::kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadowPos;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform int uLit;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightDir[8];
uniform vec4 uLightColor[8];
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFogParams;
uniform vec4 uCandy;

float SunShadow(vec3 n) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uSunDir), 0.0, 1.0);
    float z = p.z - (0.0008 + 0.0025 * slope);
    // Four bilinear comparison taps: a 4 x 4 texel soft edge.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
    return s * 0.25;
}

float FogFactor(float d) {
    if (uFogParams.x < 0.0) return 1.0;
    if (uFogParams.x < 0.5) return clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 0.001), 0.0, 1.0);
    if (uFogParams.x < 1.5) return exp(-uFogParams.y * d);
    float e = uFogParams.y * d;
    return exp(-e * e);
}

void main() {
    vec4 base = uColor * vColor * texture(uTex, vUv);
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float sunVisible = 0.0;
        if (uHasSun == 1) {
            float ndl = max(dot(n, -uSunDir), 0.0);
            float sh = 1.0;
            if (uShadows == 1 && ndl > 0.0) sh = mix(1.0, SunShadow(n), uShadowStrength);
            sunVisible = ndl * sh;
            light += uSunColor * sunVisible;
        }
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec3 L;
            float atten = 1.0;
            if (uLightPos[i].w < 0.5) {
                L = -uLightDir[i].xyz;
            } else {
                vec3 d = uLightPos[i].xyz - vWorldPos;
                float dist = length(d);
                L = d / max(dist, 0.0001);
                float r = clamp(1.0 - (dist * dist) / (uLightColor[i].w * uLightColor[i].w), 0.0, 1.0);
                atten = r * r;
                if (uLightPos[i].w > 1.5) {
                    float cd = dot(-L, uLightDir[i].xyz);
                    atten *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), cd);
                }
            }
            light += uLightColor[i].rgb * max(dot(n, L), 0.0) * atten;
        }
        rgb = base.rgb * light;
        if (uCandy.a > 0.0) {
            vec3 v = normalize(uCameraPos - vWorldPos);
            vec3 h = normalize(v - uSunDir);
            float spec = pow(max(dot(n, h), 0.0), 24.0) * sunVisible;
            float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
            rgb += uCandy.rgb * (spec * 0.8 + rim * 0.35) * uCandy.a;
        }
    }
    rgb += uEmission;
    float fog = FogFactor(length(vWorldPos - uCameraPos));
    rgb = mix(uFogColor.rgb, rgb, fog);
    fragColor = vec4(rgb, base.a);
}
)";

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

const char* const GlShaderSources::kSkyFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
void main() {
    vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - uCameraPos);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(h, uExponent)) : mix(uHorizon, uBottom, pow(-h, uExponent));
    if (uSunSize > 0.0) {
        float d = dot(dir, -uSunDir);
        float disc = smoothstep(cos(uSunSize * 0.0174533), cos(uSunSize * 0.0174533 * 0.8), d);
        float glow = pow(max(d, 0.0), 64.0) * 0.35;
        c += uSunColor * (disc + glow);
    }
    fragColor = vec4(c, 1.0);
}
)";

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

const char* const GlShaderSources::kCompositeFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uLut;
uniform float uBloomIntensity;
uniform int uGrading;
uniform int uUseLut;
uniform float uLutContribution;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uTint;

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

void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uBloomIntensity > 0.0) c += texture(uBloom, vUv).rgb * uBloomIntensity;
    if (uGrading == 1) {
        c *= exp2(uExposure) * uTint;
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = mix(vec3(luma), c, uSaturation);
        c = (c - 0.5) * uContrast + 0.5;
        if (uUseLut == 1) c = mix(clamp(c, 0.0, 1.0), LookUp(c), uLutContribution);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace nr
