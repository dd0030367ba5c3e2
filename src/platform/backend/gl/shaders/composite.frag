// Scene plus bloom, then grading as one colour matrix (exposure, tint, saturation and contrast
// are all affine in the colour), then the optional look-up strip. Switches: BLOOM, GRADING, LUT.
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
