// A black silhouette, cast further aside the higher its object is above the plane z = _ShadowBaseZ.
uniform float _ShadowBaseZ, _ShadowOffsetXRate, _ShadowOffsetYRate, _ObjectZ;

#define OFFSET (_ShadowBaseZ - _ObjectZ) * vec2(_ShadowOffsetXRate, _ShadowOffsetYRate)

vec4 Shade() { return vec4(0.0, 0.0, 0.0, texture(picture, at).a * tint.a); }
