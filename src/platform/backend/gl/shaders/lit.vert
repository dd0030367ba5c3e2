// Instanced meshes: the object-to-world matrix arrives as four per-instance columns. Normals go
// through the cofactor matrix so stretched boxes keep square-on shading. The device compiles one
// variant per feature set with these switches defined ahead of the body: LIT, TEXTURED, SUN,
// SHADOWS, SHADOW_TAPS (1 or 4), CANDY, DOUBLE_SIDED, LIGHT_COUNT (0..8), FOG_MODE (0 off,
// 1 linear, 2 exponential, 3 exponential squared), VERTEX_LIT (a flat-shaded mesh without
// candy paint, lights or a second side: sky and sun per corner). Features left out cost nothing
// per pixel.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
#if defined(VERTEX_LIT) && defined(LIT)
// The mesh is flat-shaded (each triangle's corners share its normal), so the sun and the sky
// light every point of a triangle alike: they are worked out here, once per corner, and the
// fragment shader only adds the shadow, the emission and the fog. Sky light and the
// unshadowed share of the sun, with the alpha; the share of the sun a shadow takes away.
uniform vec4 uColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 vAmbient;
#ifdef SUN
uniform vec3 uSunDir;
uniform vec3 uSunColor;
#ifdef SHADOWS
uniform float uShadowStrength;
#endif
out vec3 vSun;
#endif
#if FOG_MODE > 0
out vec3 vWorldPos;
#endif
#include "common.glsl"
#else
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
#endif
#ifdef TEXTURED
uniform vec4 uUvTransform;
out vec2 vUv;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to shadow-map texture space, [0, 1] on every axis
#ifdef VERTEX_LIT
out vec4 vShadowPos;  // w: the depth bias, which depends on the normal
#else
out vec3 vShadowPos;
#endif
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 wp = model * vec4(aPos, 1.0);
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    if (dot(c0, cross(c1, c2)) < 0.0) n = -n;
#if defined(VERTEX_LIT) && defined(LIT)
    n = normalize(n);
    vec4 base = uColor * aColor;
    vAmbient = vec4(base.rgb * HemisphereAmbient(n, uAmbientSky, uAmbientGround), base.a);
#ifdef SUN
    float ndl = max(dot(n, -uSunDir), 0.0);
    vSun = base.rgb * uSunColor * ndl;
#ifdef SHADOWS
    vAmbient.rgb += vSun * (1.0 - uShadowStrength);
    vSun *= uShadowStrength;
#endif
#endif
#if FOG_MODE > 0
    vWorldPos = wp.xyz;
#endif
#else
    vWorldPos = wp.xyz;
    vNormal = n;
    vColor = aColor;
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef SHADOWS
    // The sun's projection is orthographic, so texture space is affine in the world position
    // and can be interpolated as it is.
#ifdef VERTEX_LIT
    vShadowPos = vec4((uShadowMatrix * wp).xyz, ShadowBias(ndl));
#else
    vShadowPos = (uShadowMatrix * wp).xyz;
#endif
#endif
    gl_Position = uViewProj * wp;
}
