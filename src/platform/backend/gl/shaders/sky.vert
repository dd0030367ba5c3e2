// The sky behind everything: drawn last among opaque things at the far plane, so only pixels
// that nothing covers are shaded. The view ray is linear across the screen before normalising.
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = w.xyz - uCameraPos * w.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
