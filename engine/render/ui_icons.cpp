// Icon and flag painting: the signed-distance shapes of each icon, layered back to front.
#include "engine/render/ui_icons.h"

#include "engine/core/log.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

namespace engine {
namespace {

using glm::vec2;
using glm::vec3;

// Paints small pictures on the CPU from signed distances, which are negative inside a shape, and
// makes and reads the names that identify them. IconPictureName and FlagPictureName round the
// shown size up to a step and write it into the name; PaintPicture reads that name back and calls
// PaintIcon or PaintFlag. Both visit pixel centres: icons stack layers in a Paint through
// PaintIconAt, while flags take their colour from FlagColour and their cover from a rounded Box.
// Only the set of bad names already warned about outlives a call.
constexpr float kTau = 6.2831853f;
constexpr int kSmallestSide = 8;

// What a painted pixel mixes: weights of the tint, of white and of the brass.
const vec3 kTint{1.f, 0.f, 0.f};
const vec3 kWhiteWeight{0.f, 1.f, 0.f};
const vec3 kBrassWeight{0.f, 0.f, 1.f};

float Sign(float v) { return v > 0.f ? 1.f : v < 0.f ? -1.f : 0.f; }

// The half size b includes the rounding: the box is shrunk by r, then the distance is grown back
// by r. With b = (0.5, 0.5), r = 0.1 and p = (1, 0), q is (0.6, -0.4) and the result 0.5.
float Box(vec2 p, vec2 b, float r) {
  const vec2 q = glm::abs(p) - b + r;
  return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - r;
}
float Disc(vec2 p, float r) { return glm::length(p) - r; }
float Segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  // The nearest point of the segment is a + ba * h, and the clamp gives it round ends. The two
  // ends must differ, or this divides zero by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  const vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  const vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  const vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.f, 1.f);
  const vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.f, 1.f);
  const vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.f, 1.f);
  // The sign of the winding, so corners may be given in either order; the icons use both.
  const float s = Sign(e0.x * e2.y - e0.y * e2.x);
  // Each pair holds the squared distance to one edge and which side of it p is on. The minimum is
  // taken per component: x ends as the nearest edge, y turns negative once p is outside at least
  // one edge.
  const vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                   vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                          vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -std::sqrt(d.x) * Sign(d.y);
}
float Star(vec2 p, float r, float inner) {
  // Five points, one straight up: mirror into one tenth of the turn, then the distance to the
  // edge from the tip to the valley beside it.
  const vec2 k1(0.809016994f, -0.587785252f);
  const vec2 k2(-k1.x, k1.y);
  p.x = std::abs(p.x);
  // The max leaves a point alone when it is already on the near side of the mirror line; only
  // points beyond it are reflected.
  p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
  p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  // From here p is measured from the tip. ba leads from the tip to the valley per unit of r, so
  // inner is a fraction of r: r = 0.98 with inner = 0.45 puts the valleys 0.441 from the centre.
  const vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.f, 1.f);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, r);
  return glm::length(p - ba * h) * Sign(p.y * ba.x - p.x * ba.y);
}
float Heart(vec2 p) {
  // The triangle gives the lower point and fills the gap between the lobes. Mirroring x lets one
  // disc stand for both lobes, and min joins the parts.
  const float point = Triangle(p, {0.f, -0.95f}, {0.86f, 0.12f}, {-0.86f, 0.12f});
  const float lobes = Disc(vec2(std::abs(p.x), p.y) - vec2(0.42f, 0.28f), 0.48f);
  return std::min(lobes, point);
}

// A premultiplied pixel being painted, back to front.
struct Paint {
  vec3 weights{0.f};
  float alpha = 0.f;
  float scale = 1.f;  // painted pixels per icon unit

  // "Over": a layer of `w` where distance `d` (icon units) is inside.
  void Layer(float d, vec3 w) {
    // Multiplying by scale turns icon units into painted pixels, so the edge fades over one pixel
    // at any size: cover is 0.5 on the edge and 0.25 a quarter pixel outside it.
    const float a = std::clamp(0.5f - d * scale, 0.f, 1.f);
    weights = w * a + weights * (1.f - a);
    alpha = a + alpha * (1.f - a);
  }
  // A shape with a dark rim: the outline layer first, the fill over it.
  void Outlined(float d, vec3 fill, vec3 rim, float width) {
    // Subtracting the width grows the shape, so the rim lies outside the fill and the fill keeps
    // its size. Rims therefore need room in the picture's margin.
    Layer(d - width, rim);
    Layer(d, fill);
  }
};

// Calls run back to front, since each layer covers those before it. In the distances min joins
// shapes, max with a negated distance cuts a hole, and abs(d) - w leaves a band of half width w
// along the edge.
void PaintIconAt(Paint& col, int icon, vec2 p) {
  const vec3 c = kTint;
  // Only the tint's weight drops, not the cover, so this mixes to a darker tint rather than a more
  // transparent one.
  const vec3 dark = c * 0.62f;
  const vec3 light = glm::mix(c, kWhiteWeight, 0.45f);
  switch (icon) {
    case 0:  // coin
      col.Layer(Disc(p, 0.96f), dark);
      col.Layer(Disc(p - vec2(0.f, 0.06f), 0.86f), c);
      // The band makes an engraved ring from 0.51 to 0.65 out from the disc's centre.
      col.Layer(std::abs(Disc(p - vec2(0.f, 0.06f), 0.58f)) - 0.07f, glm::mix(c, dark, 0.6f));
      col.Layer(Box(p - vec2(0.f, 0.06f), {0.1f, 0.34f}, 0.08f), light);
      break;
    case 1: {  // key
      const float ring = std::max(Disc(p - vec2(-0.48f, 0.f), 0.42f), -Disc(p - vec2(-0.48f, 0.f), 0.17f));
      const float shaft = Box(p - vec2(0.35f, 0.f), {0.55f, 0.11f}, 0.05f);
      const float teeth = std::min(Box(p - vec2(0.62f, -0.2f), {0.08f, 0.16f}, 0.03f),
                                   Box(p - vec2(0.85f, -0.18f), {0.07f, 0.13f}, 0.03f));
      col.Outlined(std::min(std::min(ring, shaft), teeth), c, dark, 0.08f);
      break;
    }
    case 2: {  // gear
      const float an = kTau / 8.f;
      const float a = std::atan2(p.y, p.x);
      // Snaps the angle to the nearest of eight teeth, and the matrix below turns p back by it, so
      // one box at the right serves all teeth. A point at 50 degrees snaps to 45 and is tested at
      // 5.
      const float s = std::floor(a / an + 0.5f) * an;
      const vec2 q = glm::mat2(std::cos(s), -std::sin(s), std::sin(s), std::cos(s)) * p;
      float d = std::min(Disc(p, 0.66f), Box(q - vec2(0.76f, 0.f), {0.18f, 0.15f}, 0.04f));
      // The hole is cut after the teeth are joined on, and before the outline, so the rim also
      // runs around the inside of the hole.
      d = std::max(d, -Disc(p, 0.27f));
      col.Outlined(d, c, dark, 0.08f);
      break;
    }
    case 3:  // lock
      // The shackle is a closed band; the body must be painted after it to hide its lower end.
      col.Layer(std::abs(Box(p - vec2(0.f, 0.32f), {0.4f, 0.48f}, 0.4f)) - 0.11f, dark);
      col.Outlined(Box(p - vec2(0.f, -0.35f), {0.72f, 0.52f}, 0.16f), c, dark, 0.08f);
      col.Layer(std::min(Disc(p - vec2(0.f, -0.28f), 0.13f), Box(p - vec2(0.f, -0.48f), {0.05f, 0.16f}, 0.03f)), dark);
      break;
    case 4:  // star
      col.Outlined(Star(p, 0.98f, 0.45f), c, dark, 0.09f);
      // Scaling p by 1.9 shrinks the star but also inflates its distances, so they are divided by
      // 1.9 again; otherwise the edge would be too sharp for Layer.
      col.Layer(Star(p * 1.9f - vec2(-0.3f, 0.55f), 0.98f, 0.45f) / 1.9f + 0.01f, light);
      break;
    case 5:  // play
      col.Layer(Triangle(p, {-0.55f, 0.78f}, {-0.55f, -0.78f}, {0.8f, 0.f}) - 0.06f, c);
      break;
    case 6:  // heart
      col.Outlined(Heart(p), c, dark, 0.08f);
      col.Layer(Disc(p - vec2(-0.4f, 0.38f), 0.14f), light);
      break;
    case 7:  // chest
      col.Outlined(Box(p - vec2(0.f, -0.3f), {0.9f, 0.5f}, 0.1f), c, dark, 0.07f);
      col.Outlined(Box(p - vec2(0.f, 0.35f), {0.9f, 0.28f}, 0.22f), glm::mix(c, kWhiteWeight, 0.15f), dark, 0.07f);
      col.Layer(Box(p - vec2(0.f, 0.05f), {0.9f, 0.06f}, 0.f), dark);
      col.Outlined(Box(p, {0.16f, 0.22f}, 0.05f), kBrassWeight, dark, 0.05f);
      break;
    case 8: {  // arrow (right)
      const float d = std::min(Box(p - vec2(-0.25f, 0.f), {0.55f, 0.16f}, 0.06f),
                               Triangle(p, {0.15f, 0.6f}, {0.15f, -0.6f}, {0.9f, 0.f}));
      col.Layer(d, c);
      break;
    }
    case 9: {  // sound
      const float body = std::min(Box(p - vec2(-0.55f, 0.f), {0.2f, 0.24f}, 0.05f),
                                  Triangle(p, {-0.45f, 0.f}, {0.05f, 0.62f}, {0.05f, -0.62f}));
      // The last term of the max keeps only what lies right of x = 0.15, turning the two full
      // rings into arcs.
      const float waves = std::max(std::min(std::abs(Disc(p - vec2(0.05f, 0.f), 0.42f)) - 0.07f,
                                            std::abs(Disc(p - vec2(0.05f, 0.f), 0.72f)) - 0.07f),
                                   0.15f - p.x);
      col.Layer(std::min(body, waves), c);
      break;
    }
    case 10: {  // vibration
      col.Layer(Box(p, {0.32f, 0.6f}, 0.12f), c);
      col.Layer(Box(p - vec2(0.f, 0.04f), {0.22f, 0.44f}, 0.04f), dark);
      // Mirroring x draws the bars on both sides from one pair of segments.
      const vec2 m(std::abs(p.x), p.y);
      const float waves = std::min(Segment(m, {0.55f, 0.3f}, {0.55f, -0.3f}, 0.06f),
                                   Segment(m, {0.75f, 0.18f}, {0.75f, -0.18f}, 0.06f));
      col.Layer(waves, c);
      break;
    }
    case 11: {  // fps: a bar chart
      const float d = std::min(std::min(Box(p - vec2(-0.5f, -0.35f), {0.15f, 0.35f}, 0.04f),
                                        Box(p - vec2(0.f, -0.15f), {0.15f, 0.55f}, 0.04f)),
                               Box(p - vec2(0.5f, 0.05f), {0.15f, 0.75f}, 0.04f));
      col.Layer(d, c);
      break;
    }
    case 12: {  // fire rate: a lightning bolt
      const float d = std::min(Triangle(p, {0.25f, 0.95f}, {-0.5f, -0.1f}, {0.1f, -0.1f}),
                               Triangle(p, {-0.25f, -0.95f}, {0.5f, 0.1f}, {-0.1f, 0.1f}));
      col.Outlined(d - 0.03f, c, dark, 0.08f);
      break;
    }
    case 13: {  // bullet
      float d = std::min(Box(p - vec2(0.f, -0.3f), {0.3f, 0.55f}, 0.06f), Disc(p - vec2(0.f, 0.25f), 0.3f));
      d = std::min(d, Triangle(p, {-0.3f, 0.25f}, {0.3f, 0.25f}, {0.f, 0.9f}));
      col.Outlined(d, c, dark, 0.08f);
      col.Layer(Box(p - vec2(0.f, -0.62f), {0.34f, 0.08f}, 0.03f), dark);
      break;
    }
    case 14:  // income: a stack of coins
      for (int i = 0; i < 3; ++i) {
        // Stretching y by 2.2 flattens the disc into a coin seen at a slant, and the division
        // below brings its distance back to icon units from top to bottom. Coins go from the
        // bottom up, so each upper one overlaps the one beneath.
        const vec2 q = (p - vec2(0.f, -0.55f + static_cast<float>(i) * 0.42f)) * vec2(1.f, 2.2f);
        col.Layer(Disc(q, 0.78f) / 2.2f, dark);
        col.Layer(Disc(q - vec2(0.f, 0.22f), 0.72f) / 2.2f, c);
      }
      break;
    case 15:  // check
      col.Layer(std::min(Segment(p, {-0.6f, 0.f}, {-0.15f, -0.45f}, 0.15f),
                         Segment(p, {-0.15f, -0.45f}, {0.7f, 0.5f}, 0.15f)),
                c);
      break;
    case 16:  // close
      col.Layer(
          std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f)),
          c);
      break;
    case 17: {  // video: a camera body with its lens cone
      const float body = Box(p - vec2(-0.22f, 0.f), {0.56f, 0.44f}, 0.14f);
      const float lens = Triangle(p, {0.3f, 0.f}, {0.92f, 0.46f}, {0.92f, -0.46f}) - 0.04f;
      col.Outlined(std::min(body, lens), c, dark, 0.08f);
      col.Layer(Disc(p - vec2(-0.42f, 0.18f), 0.1f), light);
      break;
    }
    case 18:  // start count: a plus on a disc
      col.Outlined(Disc(p, 0.88f), c, dark, 0.08f);
      col.Layer(std::min(Box(p, {0.48f, 0.13f}, 0.05f), Box(p, {0.13f, 0.48f}, 0.05f)), dark);
      break;
    // Takes index 19 and also any index without a case of its own.
    default: {  // range: a target with its cross hairs
      const float rings = std::min(std::abs(Disc(p, 0.72f)) - 0.1f, Disc(p, 0.2f));
      float hairs = std::min(Box(p, {0.98f, 0.06f}, 0.02f), Box(p, {0.06f, 0.98f}, 0.02f));
      // Clears the hairs within 0.4 of the centre, so the middle dot stands free.
      hairs = std::max(hairs, -Disc(p, 0.4f));
      col.Outlined(std::min(rings, hairs), c, dark, 0.07f);
      break;
    }
  }
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The smallest step of the size ladder (8 px, then a sixth of an octave up each step) that
// holds `pixels`.
int StepUp(float pixels) {
  // The upper clamp guarantees that the loop below finds a step and ends.
  const float wanted = std::clamp(pixels, static_cast<float>(kSmallestSide), static_cast<float>(kMaxPaintedSide));
  for (int k = 0;; ++k) {
    // Each step is computed from k, not from the rounded step before it, so rounding errors do not
    // add up.
    const int side = static_cast<int>(std::lround(kSmallestSide * std::exp2(static_cast<float>(k) / 6.f)));
    // The small tolerance keeps a size that float error puts just above a step from jumping to the
    // next one.
    if (static_cast<float>(side) >= wanted - 1e-3f || side >= kMaxPaintedSide) return std::min(side, kMaxPaintedSide);
  }
}

// Every pixel starts fully transparent, which lets the painters skip pixels that nothing covers.
TextureImage Blank(int width, int height) {
  TextureImage image;
  image.width = width;
  image.height = height;
  image.repeat = false;
  image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  return image;
}

}  // namespace

vec3 FlagColour(int flag, vec2 uv) {
  const vec3 red(0.86f, 0.12f, 0.18f), white(1.f), blue(0.1f, 0.22f, 0.6f);
  // Widens x to the 3:2 shape of a flag, so discs and stars come out round on a flag of that
  // shape.
  const vec2 wide = uv * vec2(1.5f, 1.f);
  switch (flag) {
    case 0: {  // tr: red with a white crescent and star
      const float moon = std::max(Disc(wide - vec2(-0.35f, 0.f), 0.5f), -Disc(wide - vec2(-0.22f, 0.f), 0.4f));
      const float star = Star(wide - vec2(0.25f, 0.f), 0.22f, 0.1f);
      return std::min(moon, star) < 0.f ? white : red;
    }
    case 1:  // de
      return uv.y > 0.333f ? vec3(0.05f) : uv.y > -0.333f ? red : vec3(1.f, 0.8f, 0.f);
    case 2:  // br
      // Tested from the innermost shape outwards: disc, then rhombus, then the field.
      if (Disc(wide, 0.42f) < 0.f) return blue;
      if (std::abs(wide.x) / 1.3f + std::abs(wide.y) / 0.85f < 1.f) return {1.f, 0.85f, 0.f};
      return {0.f, 0.6f, 0.25f};
    case 3:  // jp
      return Disc(wide, 0.55f) < 0.f ? red : white;
    case 4:  // us
      if (uv.x < -0.1f && uv.y > 0.f) return blue;
      return glm::fract((uv.y + 1.f) * 3.5f) < 0.5f ? red : white;
    case 5:  // fr
      return uv.x < -0.333f ? blue : uv.x < 0.333f ? white : red;
    default:  // in: saffron, white with a blue wheel, green
      if (std::abs(uv.y) < 0.333f) return std::abs(Disc(wide, 0.25f)) < 0.06f ? blue : white;
      return uv.y > 0.f ? vec3(1.f, 0.6f, 0.2f) : vec3(0.07f, 0.53f, 0.03f);
  }
}

std::string IconPictureName(int icon, float halfPixels) {
  // The picture covers more than the icon's square, so the extent is part of the size: a half size
  // of 38 needs 2 * 1.12 * 38 = 85.12 pixels, and the steps go from 81 to 91, giving 91.
  const int side = StepUp(2.f * kIconPictureExtent * std::max(halfPixels, 0.f));
  return "#icon" + std::to_string(std::clamp(icon, 0, kIconCount - 1)) + "@" + std::to_string(side);
}

std::string FlagPictureName(int flag, glm::vec2 halfPixels) {
  const float tall = std::max(halfPixels.y, 0.5f) * 2.f;
  const int height = StepUp(tall);
  const float aspect = std::max(halfPixels.x, 0.5f) / std::max(halfPixels.y, 0.5f);
  // Only the height follows the steps; the width keeps the rect's aspect. A half size of (45, 30)
  // is 60 tall, steps up to 64 and gets a width of 96. The 0.5 floors above avoid dividing by
  // zero.
  const int width = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * aspect)), 1, kMaxPaintedSide);
  return "#flag" + std::to_string(std::clamp(flag, 0, kFlagCount - 1)) + "@" + std::to_string(width) + "x" +
         std::to_string(height);
}

bool IsPaintedPicture(std::string_view name) { return !name.empty() && name.front() == '#'; }

TexturePtr PaintPicture(std::string_view name) {
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string text(name);
  int index = -1, width = 0, height = 0;
  char end = 0;
  TextureImage image;
  // The trailing %c catches leftover text: a name with anything after the size converts one field
  // more and is refused.
  if (std::sscanf(text.c_str(), "#icon%d@%d%c", &index, &width, &end) == 2 && index >= 0 && index < kIconCount &&
      width > 0 && width <= kMaxPaintedSide) {
    image = PaintIcon(index, width);
  } else if (std::sscanf(text.c_str(), "#flag%d@%dx%d%c", &index, &width, &height, &end) == 3 && index >= 0 &&
             index < kFlagCount && width > 0 && width <= kMaxPaintedSide && height > 0 && height <= kMaxPaintedSide) {
    image = PaintFlag(index, width, height);
  } else {
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(text).second)
      LogWarn("UI_PICTURE_NAME_BAD", "'" + text + "' names no icon or flag picture; it is left out");
    return nullptr;
  }
  return std::make_shared<const Texture>(Texture{text, std::move(image), 1});
}

TextureImage PaintIcon(int icon, int side) {
  side = std::clamp(side, 1, kMaxPaintedSide);
  TextureImage image = Blank(side, side);
  Paint paint;
  // Painted pixels per icon unit; the picture spans 2.24 units, so a side of 91 gives about 40.6.
  paint.scale = static_cast<float>(side) / (2.f * kIconPictureExtent);
  const float half = static_cast<float>(side) * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // One Paint serves all pixels, so the previous pixel's layers must be cleared first.
      paint.weights = vec3(0.f);
      paint.alpha = 0.f;
      // Row 0 is the top; icon y runs up.
      const vec2 p = vec2(static_cast<float>(x) + 0.5f - half, half - static_cast<float>(y) - 0.5f) / paint.scale;
      PaintIconAt(paint, icon, p);
      // Also keeps the division by alpha below from dividing by zero.
      if (paint.alpha <= 0.f) continue;
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      const vec3 straight = paint.weights / paint.alpha;  // the atlas multiplies it back
      for (int k = 0; k < 3; ++k) out[k] = Byte(straight[k]);
      out[3] = Byte(paint.alpha);
    }
  return image;
}

TextureImage PaintFlag(int flag, int width, int height) {
  width = std::clamp(width, 1, kMaxPaintedSide);
  height = std::clamp(height, 1, kMaxPaintedSide);
  TextureImage image = Blank(width, height);
  const vec2 halfSize(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  const float scale = std::min(halfSize.x, halfSize.y);  // pixels per unit of the shorter half
  // Set from the shorter half, so corners stay circular on a wide flag: 96 by 64 gives 32 * 0.18 =
  // 5.76 pixels.
  const float radius = scale * 0.18f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const vec2 p(static_cast<float>(x) + 0.5f - halfSize.x, halfSize.y - static_cast<float>(y) - 0.5f);
      // p is already in pixels, so no scale is needed. Along the straight sides the outermost
      // pixel centres lie half a pixel inside and get full cover; only the corners fade.
      const float inside = std::clamp(0.5f - Box(p, halfSize, radius), 0.f, 1.f);
      if (inside <= 0.f) continue;
      const vec3 c = FlagColour(flag, p / halfSize);
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      for (int k = 0; k < 3; ++k) out[k] = Byte(c[k]);
      out[3] = Byte(inside);
    }
  return image;
}

}  // namespace engine
