// Fog and lighting shared by the shaders that need them; an include line naming this file pulls
// it in when the shaders are embedded at build time (cmake/EmbedShaders.cmake).

// How much of a surface shows through fog `dist` metres away: 1 clear, 0 all fog. mode: 1 linear,
// 2 exponential, 3 exponential squared, anything else no fog. params: for linear fog
// (-1 / (end - start), end / (end - start)) in x and y; the density for the others in z.
float FogVisibility(int mode, vec3 params, float dist) {
    if (mode == 1) return clamp(dist * params.x + params.y, 0.0, 1.0);
    if (mode == 2) return exp(-params.z * dist);
    if (mode == 3) {
        float e = params.z * dist;
        return exp(-e * e);
    }
    return 1.0;
}

// Ambient light between the ground's colour (normal down) and the sky's (normal up).
vec3 HemisphereAmbient(vec3 n, vec3 sky, vec3 ground) { return mix(ground, sky, n.y * 0.5 + 0.5); }

// One point, spot or directional light at a surface point with unit normal n. pos: (position, 1)
// or (-direction, 0); dir: the cone as (direction * a, b), whose edge ramp is
// clamp(dot(-L, direction) * a + b) smoothed, (0, 0, 0, 1) without a cone; color: (colour times
// intensity, 1 / range squared, 0 for directional lights).
vec3 LightContribution(vec3 n, vec3 worldPos, vec4 pos, vec4 dir, vec4 color) {
    vec3 d = pos.xyz - worldPos * pos.w;
    float dd = dot(d, d);
    vec3 L = d * inversesqrt(max(dd, 1e-8));
    float r = clamp(1.0 - dd * color.w, 0.0, 1.0);
    float t = clamp(dir.w - dot(L, dir.xyz), 0.0, 1.0);
    float atten = r * r * (t * t * (3.0 - 2.0 * t));
    return color.rgb * (max(dot(n, L), 0.0) * atten);
}

// How far a shadow-map lookup is moved towards the sun for a surface whose normal makes
// max(dot(n, -sun), 0) = ndl with it: more on surfaces the sun grazes.
float ShadowBias(float ndl) { return 0.0008 + 0.0025 * (1.0 - ndl); }
