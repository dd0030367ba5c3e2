in vec4 vColor;
in vec2 vUv;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // as the mesh shader's
uniform int uFogMode;     // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform int uAdditive;

#include "common.glsl"

void main() {
    vec4 c = vColor * texture(uTex, vUv);
    float fog = FogVisibility(uFogMode, uFogParams, length(vWorldPos - uCameraPos));
    if (uAdditive == 1) c.rgb *= c.a * fog;
    else c.rgb = mix(uFogColor.rgb, c.rgb, fog);
    fragColor = c;
}
