in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
