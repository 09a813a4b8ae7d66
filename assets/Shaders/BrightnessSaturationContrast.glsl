uniform float _Brightness, _Saturation, _Contrast;

vec4 Shade() {
  vec4 color = texture(picture, at);
  vec3 bright = color.rgb * _Brightness;
  vec3 grey = vec3(dot(bright, vec3(0.2125, 0.7154, 0.0721)));
  return vec4(mix(vec3(0.5 * color.a), mix(grey, bright, _Saturation), _Contrast), color.a);
}
