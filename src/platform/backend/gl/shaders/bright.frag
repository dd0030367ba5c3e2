// Keeps what rises above the threshold: each eighth-size pixel is the mean of its four 4 x 4
// blocks, each averaged by four bilinear taps and then thresholded.
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uThreshold;

vec3 Bright(vec2 uv) {
    vec3 c = texture(uTex, uv + vec2(-1.0, -1.0) * uTexel).rgb;
    c += texture(uTex, uv + vec2(1.0, -1.0) * uTexel).rgb;
    c += texture(uTex, uv + vec2(-1.0, 1.0) * uTexel).rgb;
    c += texture(uTex, uv + vec2(1.0, 1.0) * uTexel).rgb;
    c *= 0.25;
    float b = max(c.r, max(c.g, c.b));
    float knee = 0.1;
    float soft = clamp(b - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 0.0001);
    float keep = max(soft, b - uThreshold) / max(b, 0.0001);
    return c * keep;
}

void main() {
    vec3 c = Bright(vUv + vec2(-2.0, -2.0) * uTexel);
    c += Bright(vUv + vec2(2.0, -2.0) * uTexel);
    c += Bright(vUv + vec2(-2.0, 2.0) * uTexel);
    c += Bright(vUv + vec2(2.0, 2.0) * uTexel);
    fragColor = vec4(c * 0.25, 1.0);
}
