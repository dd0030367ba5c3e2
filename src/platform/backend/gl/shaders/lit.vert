// Instanced meshes: the object-to-world matrix arrives as four per-instance columns. Normals go
// through the cofactor matrix so stretched boxes keep square-on shading. The device compiles one
// variant per feature set with these switches defined ahead of the body: LIT, TEXTURED, SUN,
// SHADOWS, SHADOW_TAPS (1 or 4), CANDY, DOUBLE_SIDED, LIGHT_COUNT (0..8), FOG_MODE (0 off,
// 1 linear, 2 exponential, 3 exponential squared). Features left out cost nothing per pixel.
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
