#if defined(VERTEX_LIT) && defined(LIT)
// Sky and sun from the corners (lit.vert); what is left is per pixel.
#define LIT_PER_CORNER
in vec4 vAmbient;
#ifdef SUN
in vec3 vSun;
#endif
#if FOG_MODE > 0
in vec3 vWorldPos;
#endif
#else
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
#endif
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
#ifdef LIT_PER_CORNER
in vec4 vShadowPos;
#else
in vec3 vShadowPos;
#endif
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

#include "common.glsl"

#ifdef SHADOWS
// bias: ShadowBias of the surface's normal.
float SunShadow(float bias) {
    vec3 p = vShadowPos.xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - bias;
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
#ifdef LIT_PER_CORNER
    vec3 rgb = vAmbient.rgb;
#ifdef SUN
#ifdef SHADOWS
    rgb += vSun * SunShadow(vShadowPos.w);
#else
    rgb += vSun;
#endif
#endif
    float alpha = vAmbient.a;
#ifdef TEXTURED
    vec4 texel = texture(uTex, vUv);
    rgb *= texel.rgb;
    alpha *= texel.a;
#endif
    rgb += uEmission;
#if FOG_MODE > 0
    rgb = mix(uFogColor, rgb, FogVisibility(FOG_MODE, uFogParams, length(vWorldPos - uCameraPos)));
#endif
    fragColor = vec4(rgb, alpha);
#else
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
    vec3 light = HemisphereAmbient(n, uAmbientSky, uAmbientGround);
#ifdef SUN
    float ndl = max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
    ndl *= mix(1.0, SunShadow(ShadowBias(ndl)), uShadowStrength);
#endif
    light += uSunColor * ndl;
#endif
#if LIGHT_COUNT > 0
    for (int i = 0; i < LIGHT_COUNT; ++i)
        light += LightContribution(n, vWorldPos, uLightPos[i], uLightDir[i], uLightColor[i]);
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
    rgb = mix(uFogColor, rgb, FogVisibility(FOG_MODE, uFogParams, length(vWorldPos - uCameraPos)));
#endif
    fragColor = vec4(rgb, base.a);
#endif
}
