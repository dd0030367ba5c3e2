// Keeps what rises above the threshold, averaging a 4 x 4 block into each quarter-size pixel.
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
