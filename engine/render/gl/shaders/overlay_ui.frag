#version 300 es
// UI fragments, premultiplied alpha. Each quad says what to cut (engine/render/ui_batch.h):
// 0 glyph, 1 rectangle, 2 rounded panel with a darker bottom lip, 3 soft shadow, 4 disc,
// 5 picture, 10.. icons, 40.. flags. Shapes are signed distances in pixels, so every edge is
// antialiased over one pixel at any size. Icons are drawn in a -1..1 square in the middle of
// their rect. Pictures come premultiplied from the picture atlas.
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
const vec3 kWhite = vec3(1.0);
const float kTau = 6.2831853;

float Box(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Disc(vec2 p, float r) { return length(p) - r; }
float Segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float Star(vec2 p, float r, float inner) {
  // Five points, one straight up: mirror into one tenth of the turn, then the distance to
  // the edge from the tip to the valley beside it.
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Heart(vec2 p) {
  float point = Triangle(p, vec2(0.0, -0.95), vec2(0.86, 0.12), vec2(-0.86, 0.12));
  float lobes = Disc(vec2(abs(p.x), p.y) - vec2(0.42, 0.28), 0.48);
  return min(lobes, point);
}

// Premultiplied "over": a layer of colour `rgb` where distance `d` (icon units) is inside.
float gScale = 1.0;  // pixels per icon unit
void Layer(inout vec4 col, float d, vec3 rgb) {
  float a = clamp(0.5 - d * gScale, 0.0, 1.0);
  col = vec4(rgb * a + col.rgb * (1.0 - a), a + col.a * (1.0 - a));
}
// A shape with a dark rim: the outline layer first, the fill over it.
void Outlined(inout vec4 col, float d, vec3 fill, vec3 rim, float width) {
  Layer(col, d - width, rim);
  Layer(col, d, fill);
}

vec4 Icon(int icon, vec2 p, vec3 c) {
  vec3 dark = c * 0.62;
  vec3 light = mix(c, kWhite, 0.45);
  vec4 col = vec4(0.0);
  if (icon == 0) {  // coin
    Layer(col, Disc(p, 0.96), dark);
    Layer(col, Disc(p - vec2(0.0, 0.06), 0.86), c);
    Layer(col, abs(Disc(p - vec2(0.0, 0.06), 0.58)) - 0.07, mix(c, dark, 0.6));
    Layer(col, Box(p - vec2(0.0, 0.06), vec2(0.1, 0.34), 0.08), light);
  } else if (icon == 1) {  // key
    float ring = max(Disc(p - vec2(-0.48, 0.0), 0.42), -Disc(p - vec2(-0.48, 0.0), 0.17));
    float shaft = Box(p - vec2(0.35, 0.0), vec2(0.55, 0.11), 0.05);
    float teeth = min(Box(p - vec2(0.62, -0.2), vec2(0.08, 0.16), 0.03), Box(p - vec2(0.85, -0.18), vec2(0.07, 0.13), 0.03));
    Outlined(col, min(min(ring, shaft), teeth), c, dark, 0.08);
  } else if (icon == 2) {  // gear
    float an = kTau / 8.0;
    float a = atan(p.y, p.x);
    float s = floor(a / an + 0.5) * an;
    vec2 q = mat2(cos(s), -sin(s), sin(s), cos(s)) * p;
    float d = min(Disc(p, 0.66), Box(q - vec2(0.76, 0.0), vec2(0.18, 0.15), 0.04));
    d = max(d, -Disc(p, 0.27));
    Outlined(col, d, c, dark, 0.08);
  } else if (icon == 3) {  // lock
    Layer(col, abs(Box(p - vec2(0.0, 0.32), vec2(0.4, 0.48), 0.4)) - 0.11, dark);
    Outlined(col, Box(p - vec2(0.0, -0.35), vec2(0.72, 0.52), 0.16), c, dark, 0.08);
    Layer(col, min(Disc(p - vec2(0.0, -0.28), 0.13), Box(p - vec2(0.0, -0.48), vec2(0.05, 0.16), 0.03)), dark);
  } else if (icon == 4) {  // star
    Outlined(col, Star(p, 0.98, 0.45), c, dark, 0.09);
    Layer(col, Star(p * 1.9 - vec2(-0.3, 0.55), 0.98, 0.45) / 1.9 + 0.01, light);
  } else if (icon == 5) {  // play
    Layer(col, Triangle(p, vec2(-0.55, 0.78), vec2(-0.55, -0.78), vec2(0.8, 0.0)) - 0.06, c);
  } else if (icon == 6) {  // heart
    Outlined(col, Heart(p), c, dark, 0.08);
    Layer(col, Disc(p - vec2(-0.4, 0.38), 0.14), light);
  } else if (icon == 7) {  // chest
    vec3 gold = vec3(1.0, 0.8, 0.25);
    Outlined(col, Box(p - vec2(0.0, -0.3), vec2(0.9, 0.5), 0.1), c, dark, 0.07);
    Outlined(col, Box(p - vec2(0.0, 0.35), vec2(0.9, 0.28), 0.22), mix(c, kWhite, 0.15), dark, 0.07);
    Layer(col, Box(p - vec2(0.0, 0.05), vec2(0.9, 0.06), 0.0), dark);
    Outlined(col, Box(p - vec2(0.0, 0.0), vec2(0.16, 0.22), 0.05), gold, dark, 0.05);
  } else if (icon == 8) {  // arrow (right)
    float d = min(Box(p - vec2(-0.25, 0.0), vec2(0.55, 0.16), 0.06), Triangle(p, vec2(0.15, 0.6), vec2(0.15, -0.6), vec2(0.9, 0.0)));
    Layer(col, d, c);
  } else if (icon == 9) {  // sound
    float body = min(Box(p - vec2(-0.55, 0.0), vec2(0.2, 0.24), 0.05), Triangle(p, vec2(-0.45, 0.0), vec2(0.05, 0.62), vec2(0.05, -0.62)));
    float waves = max(min(abs(Disc(p - vec2(0.05, 0.0), 0.42)) - 0.07, abs(Disc(p - vec2(0.05, 0.0), 0.72)) - 0.07), 0.15 - p.x);
    Layer(col, min(body, waves), c);
  } else if (icon == 10) {  // vibration
    Layer(col, Box(p, vec2(0.32, 0.6), 0.12), c);
    Layer(col, Box(p - vec2(0.0, 0.04), vec2(0.22, 0.44), 0.04), dark);
    float waves = min(Segment(vec2(abs(p.x), p.y), vec2(0.55, 0.3), vec2(0.55, -0.3), 0.06),
                      Segment(vec2(abs(p.x), p.y), vec2(0.75, 0.18), vec2(0.75, -0.18), 0.06));
    Layer(col, waves, c);
  } else if (icon == 11) {  // fps: a bar chart
    float d = min(min(Box(p - vec2(-0.5, -0.35), vec2(0.15, 0.35), 0.04), Box(p - vec2(0.0, -0.15), vec2(0.15, 0.55), 0.04)),
                  Box(p - vec2(0.5, 0.05), vec2(0.15, 0.75), 0.04));
    Layer(col, d, c);
  } else if (icon == 12) {  // fire rate: a lightning bolt
    float d = min(Triangle(p, vec2(0.25, 0.95), vec2(-0.5, -0.1), vec2(0.1, -0.1)),
                  Triangle(p, vec2(-0.25, -0.95), vec2(0.5, 0.1), vec2(-0.1, 0.1)));
    Outlined(col, d - 0.03, c, dark, 0.08);
  } else if (icon == 13) {  // bullet
    float d = min(Box(p - vec2(0.0, -0.3), vec2(0.3, 0.55), 0.06), Disc(p - vec2(0.0, 0.25), 0.3));
    d = min(d, Triangle(p, vec2(-0.3, 0.25), vec2(0.3, 0.25), vec2(0.0, 0.9)));
    Outlined(col, d, c, dark, 0.08);
    Layer(col, Box(p - vec2(0.0, -0.62), vec2(0.34, 0.08), 0.03), dark);
  } else if (icon == 14) {  // income: a stack of coins
    for (int i = 0; i < 3; ++i) {
      vec2 q = (p - vec2(0.0, -0.55 + float(i) * 0.42)) * vec2(1.0, 2.2);
      Layer(col, Disc(q, 0.78) / 2.2, dark);
      Layer(col, Disc(q - vec2(0.0, 0.22), 0.72) / 2.2, c);
    }
  } else if (icon == 15) {  // check
    Layer(col, min(Segment(p, vec2(-0.6, 0.0), vec2(-0.15, -0.45), 0.15), Segment(p, vec2(-0.15, -0.45), vec2(0.7, 0.5), 0.15)), c);
  } else if (icon == 16) {  // close
    Layer(col, min(Segment(p, vec2(-0.6, -0.6), vec2(0.6, 0.6), 0.15), Segment(p, vec2(-0.6, 0.6), vec2(0.6, -0.6), 0.15)), c);
  } else if (icon == 17) {  // video: a camera body with its lens cone
    float body = Box(p - vec2(-0.22, 0.0), vec2(0.56, 0.44), 0.14);
    float lens = Triangle(p, vec2(0.3, 0.0), vec2(0.92, 0.46), vec2(0.92, -0.46)) - 0.04;
    Outlined(col, min(body, lens), c, dark, 0.08);
    Layer(col, Disc(p - vec2(-0.42, 0.18), 0.1), light);
  } else if (icon == 18) {  // start count: a plus on a disc
    Outlined(col, Disc(p, 0.88), c, dark, 0.08);
    Layer(col, min(Box(p, vec2(0.48, 0.13), 0.05), Box(p, vec2(0.13, 0.48), 0.05)), dark);
  } else {  // range: a target with its cross hairs
    float rings = min(abs(Disc(p, 0.72)) - 0.1, Disc(p, 0.2));
    float hairs = min(Box(p, vec2(0.98, 0.06), 0.02), Box(p, vec2(0.06, 0.98), 0.02));
    hairs = max(hairs, -Disc(p, 0.4));
    Outlined(col, min(rings, hairs), c, dark, 0.07);
  }
  return col;
}

vec3 Flag(int flag, vec2 uv) {  // uv -1..1 over the rect, y up
  vec3 red = vec3(0.86, 0.12, 0.18), white = vec3(1.0), blue = vec3(0.1, 0.22, 0.6);
  if (flag == 0) {  // tr: red with a white crescent and star
    vec2 p = uv * vec2(1.5, 1.0);
    float moon = max(Disc(p - vec2(-0.35, 0.0), 0.5), -Disc(p - vec2(-0.22, 0.0), 0.4));
    float star = Star(p - vec2(0.25, 0.0), 0.22, 0.1);
    return min(moon, star) * gScale < 0.0 ? white : red;
  } else if (flag == 1) {  // de
    return uv.y > 0.333 ? vec3(0.05) : uv.y > -0.333 ? red : vec3(1.0, 0.8, 0.0);
  } else if (flag == 2) {  // br
    vec2 p = uv * vec2(1.5, 1.0);
    if (Disc(p, 0.42) < 0.0) return blue;
    if (abs(p.x) / 1.3 + abs(p.y) / 0.85 < 1.0) return vec3(1.0, 0.85, 0.0);
    return vec3(0.0, 0.6, 0.25);
  } else if (flag == 3) {  // jp
    return Disc(uv * vec2(1.5, 1.0), 0.55) < 0.0 ? red : white;
  } else if (flag == 4) {  // us
    if (uv.x < -0.1 && uv.y > 0.0) return blue;
    return fract((uv.y + 1.0) * 3.5) < 0.5 ? red : white;
  } else if (flag == 5) {  // fr
    return uv.x < -0.333 ? blue : uv.x < 0.333 ? white : red;
  }
  // in: saffron, white with a blue wheel, green
  if (abs(uv.y) < 0.333) return abs(Disc(uv * vec2(1.5, 1.0), 0.25)) < 0.06 ? blue : white;
  return uv.y > 0.0 ? vec3(1.0, 0.6, 0.2) : vec3(0.07, 0.53, 0.03);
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
    gScale = 1.0;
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
  } else if (kind >= 40) {
    gScale = 1.0;
    vec2 uv = p / halfSize;
    float inside = clamp(0.5 - Box(p, halfSize, min(halfSize.x, halfSize.y) * 0.18), 0.0, 1.0);
    gScale = min(halfSize.x, halfSize.y);
    col = vec4(Flag(kind - 40, uv) * c.rgb, 1.0) * inside;
  } else {
    float s = min(halfSize.x, halfSize.y);
    gScale = s;
    col = Icon(kind - 10, p / s, c.rgb);
  }
  col *= c.a * FillMask(p, halfSize);
  if (col.a <= 0.002) discard;
  fragColour = col;
}
