#version 300 es
// World overlay fragments, premultiplied alpha. Kinds (engine/render/world_batch.h):
// 0 glyph of the distance-field font with a dark outline, 1 soft round puff, 2 confetti paper,
// 3 trail ribbon (soft edges, bands that scroll with the texture offset).
precision mediump float;

in vec2 vUv;
in vec4 vColour;
in vec4 vParams;

uniform sampler2D uAtlas;

out vec4 fragColour;

const vec3 kInk = vec3(0.08, 0.09, 0.16);

void main() {
  int kind = int(vParams.x + 0.5);
  vec4 c = vColour;
  if (kind == 0) {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = smoothstep(0.5 - vParams.y - w, 0.5 - vParams.y + w, d);
    vec3 rgb = mix(kInk, c.rgb, fill);
    float a = edge * c.a;
    fragColour = vec4(rgb * a, a);
  } else if (kind == 1) {
    float r = length(vUv);
    float a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a) * c.a;
    vec3 rgb = mix(c.rgb, vec3(1.0), 0.35 * clamp(1.0 - r * 2.0, 0.0, 1.0));
    fragColour = vec4(rgb * a, a);
  } else if (kind == 2) {
    float shade = 0.85 + 0.15 * vUv.y;
    fragColour = vec4(c.rgb * shade * c.a, c.a);
  } else {
    float across = vParams.z;
    float edge = smoothstep(0.0, 0.3, across) * smoothstep(1.0, 0.7, across);
    float band = 0.82 + 0.18 * sin(vUv.x * 25.0);
    float a = c.a * edge;
    fragColour = vec4(c.rgb * band * a, a);
  }
  if (fragColour.a <= 0.002) discard;
}
