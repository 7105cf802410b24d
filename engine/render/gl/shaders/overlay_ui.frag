#version 300 es
// UI fragments, premultiplied alpha. Each quad says what to cut (engine/render/ui_batch.h):
// 0 glyph, 1 rectangle, 2 rounded panel with a darker bottom lip, 3 soft shadow, 4 disc,
// 5 picture, 6 painted icon. Shapes are signed distances in pixels, so every edge is
// antialiased over one pixel at any size. Pictures come premultiplied from the picture atlas;
// an icon's picture holds weights (tint, white, brass) rather than colours, so it takes any
// tint. Icons and flags are painted on the CPU (engine/render/ui_icons.cpp): a shader holding
// them all cost the software driver megabytes per compiled variant.
precision highp float;

in vec2 vLocal;
in vec2 vUv;
in vec4 vColour;
flat in vec4 vShape;
flat in vec4 vExtra;

uniform sampler2D uAtlas;     // the font's distance field
uniform sampler2D uPictures;  // the picture atlas

out vec4 fragColour;

const vec3 kInk = vec3(0.08, 0.09, 0.16);
const vec3 kBrass = vec3(1.0, 0.8, 0.25);  // engine::kIconBrass
const float kTau = 6.2831853;

float Box(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Disc(vec2 p, float r) { return length(p) - r; }
// Premultiplied "over": a layer of colour `rgb` where distance `d` (pixels) is inside.
void Layer(inout vec4 col, float d, vec3 rgb) {
  float a = clamp(0.5 - d, 0.0, 1.0);
  col = vec4(rgb * a + col.rgb * (1.0 - a), a + col.a * (1.0 - a));
}
// 1 inside the part a fill keeps (horizontal from the left; radial clockwise from 12 o'clock).
float FillMask(vec2 p, vec2 halfSize) {
  int method = int(vExtra.z + 0.5);
  float amount = vExtra.w;
  if (method == 1) return clamp(-halfSize.x + 2.0 * halfSize.x * amount - p.x + 0.5, 0.0, 1.0);
  if (method == 2) {
    float turn = fract(atan(p.x, p.y) / kTau + 1.0);
    return amount >= 1.0 || turn <= amount ? 1.0 : 0.0;
  }
  return 1.0;
}

void main() {
  int kind = int(vShape.w + 0.5);
  vec4 c = vColour;
  vec2 halfSize = vShape.xy;
  vec2 p = vLocal;
  vec4 col;
  if (kind == 0) {
    float sd = (texture(uAtlas, vLocal).r - 0.5) * vExtra.y;  // pixels, positive inside
    float fill = clamp(sd + 0.5, 0.0, 1.0);
    float edge = vExtra.x > 0.0 ? clamp(sd + vExtra.x + 0.5, 0.0, 1.0) : fill;
    vec3 rgb = mix(kInk, c.rgb, fill);
    col = vec4(rgb, 1.0) * edge;
  } else if (kind == 1) {
    float inside = clamp(0.5 - Box(p, halfSize, 0.0), 0.0, 1.0);
    col = vec4(c.rgb, 1.0) * inside;
  } else if (kind == 2) {
    float r = vShape.z, lip = vExtra.y;
    float whole = Box(p, halfSize, r);
    // The face sits on top of the lip; the lip shows as a darker band along the bottom.
    float face = Box(p - vec2(0.0, lip * 0.5), halfSize - vec2(0.0, lip * 0.5), r);
    float shine = 1.0 + 0.12 * clamp(p.y / max(halfSize.y, 1.0), -1.0, 1.0);
    col = vec4(0.0);
    Layer(col, whole, c.rgb * 0.7);
    Layer(col, face, min(c.rgb * shine, vec3(1.0)));
  } else if (kind == 3) {
    float blur = max(vExtra.x, 1.0);
    float d = Box(p, halfSize, vShape.z);
    col = vec4(0.0, 0.0, 0.0, 1.0) * (1.0 - smoothstep(-blur * 0.5, blur, d));
  } else if (kind == 4) {
    float r = min(halfSize.x, halfSize.y);
    col = vec4(c.rgb, 1.0) * clamp(0.5 - Disc(p, r), 0.0, 1.0);
  } else if (kind == 5) {
    col = texture(uPictures, vUv) * vec4(c.rgb, 1.0);
  } else {
    vec4 w = texture(uPictures, vUv);
    col = vec4(c.rgb * w.r + vec3(w.g) + kBrass * w.b, w.a);
  }
  col *= c.a * FillMask(p, halfSize);
  if (col.a <= 0.002) discard;
  fragColour = col;
}
