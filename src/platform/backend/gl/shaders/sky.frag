// SUN_DISC adds the sun's disc and glow.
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
