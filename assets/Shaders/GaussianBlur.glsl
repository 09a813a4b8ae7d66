// Five samples, _BlurSize pixels apart: down the picture in pass 0, and across it in pass 1.
uniform float _BlurSize;

vec4 Shade() {
  vec2 gap = (PASS == 0 ? vec2(0.0, _BlurSize) : vec2(_BlurSize, 0.0)) / vec2(textureSize(picture, 0));
  return 0.4026 * texture(picture, at) + 0.2442 * (texture(picture, at + gap) + texture(picture, at - gap)) +
         0.0545 * (texture(picture, at + 2.0 * gap) + texture(picture, at - 2.0 * gap));
}
