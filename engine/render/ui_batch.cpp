// UI batch building: the styling rules of the interface, applied item by item in list order.
#include "engine/render/ui_batch.h"

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/ui_icons.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

// Order matters: the index is the shader's icon number.
constexpr std::array<std::string_view, 20> kIcons = {
    "coin",      "key", "gear",      "lock",   "star",   "play",  "heart", "chest", "arrow", "sound",
    "vibration", "fps", "fire_rate", "bullet", "income", "check", "close", "video", "start", "range"};
// Order matters here too: SpriteKind adds the index to FlagFirst, and PaintedName subtracts it
// again to name the picture.
constexpr std::array<std::string_view, 7> kFlags = {"tr", "de", "br", "jp", "us", "fr", "in"};
// IsIcon and IsFlag test ranges by these counts, so a table of another length would give kinds
// that they misjudge.
static_assert(kIcons.size() == kIconCount && kFlags.size() == kFlagCount);

// Sizes in canvas units (multiplied by the canvas scale).
constexpr float kButtonRadius = 34.f;
constexpr float kPanelRadius = 40.f;
constexpr float kButtonLip = 12.f;  // the darker bottom edge of a chunky button
constexpr float kPressedLip = 4.f;
constexpr float kButtonShadowDrop = 10.f;
constexpr float kShadowBlur = 18.f;
constexpr float kCardShadowDrop = 14.f;
constexpr float kShadowAlpha = 0.28f;
constexpr float kOpaqueEnough = 0.95f;  // translucent plates cast no shadow
constexpr float kPressedScale = 0.95f;
constexpr float kPressedDarken = 0.86f;
constexpr float kDisabledFade = 0.55f;
constexpr float kOutlineEm = 0.09f;  // label outline as a share of the font size
constexpr float kLightText = 0.55f;  // luminance above which a label gets an outline

// A pressed control and the centre of its box on screen. Everything drawn on the control shrinks
// towards this one point, so the label and icon keep their places on the plate.
struct Pressed {
  const GameObject* object;
  glm::vec2 centre;
};

// Alpha plays no part. Against kLightText, pure green (0.59) counts as light and pure red (0.3)
// does not.
float Luminance(glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

float CanvasScaleOf(const GameObject& object) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->scaleFactor() : 1.f;
}

// The pressed control this object is drawn on (itself or a parent), if any.
const Pressed* PressedAbove(const GameObject& object, const std::vector<Pressed>& pressed) {
  // The walk starts at the object itself, so a control finds its own entry, and the nearest
  // pressed ancestor wins. The result points into the vector and holds only until the next
  // push_back.
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    for (const Pressed& p : pressed)
      if (p.object == &t->gameObject()) return &p;
  return nullptr;
}

// Appends quads to the batch, moving each corner by the current item's press and rotation.
// SetFrame must run before an item's quads, or they would take the previous item's frame.
class Writer {
 public:
  explicit Writer(UIBatch& out) : out_(out) {}

  void SetFrame(glm::vec2 pivot, float degrees, const Pressed* pressed) {
    pivot_ = pivot;
    const float r = glm::radians(degrees);
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    pressed_ = pressed;
  }

  // A quad covering `min..max` (pixels, y down) with `local` running over `localMin..localMax`
  // and `uv` over `uvMin..uvMax`.
  void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 localMin, glm::vec2 localMax, glm::vec4 colour, glm::vec4 shape,
            glm::vec4 extra, glm::vec2 uvMin = glm::vec2(0.f), glm::vec2 uvMax = glm::vec2(0.f)) {
    // Taken before the vertices are added, so the indices count from this quad's first corner: the
    // second quad in a batch gets 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(out_.vertices.size());
    const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 locals[4] = {
        {localMin.x, localMin.y}, {localMax.x, localMin.y}, {localMax.x, localMax.y}, {localMin.x, localMax.y}};
    const glm::vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    // Only the position goes through Place. The local coordinates keep their unpressed, unrotated
    // values, so they still agree with the half sizes passed in `shape`.
    for (int i = 0; i < 4; ++i) out_.vertices.push_back({Place(corners[i]), locals[i], colour, shape, extra, uvs[i]});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out_.indices.push_back(base + k);
    ++out_.quads;
  }

  // A shape centred in `box` (pixels), its local frame y up; `margin` extra pixels around it.
  void Shape(const UIBox& box, float margin, glm::vec2 offset, glm::vec4 colour, glm::vec4 shape, glm::vec4 extra) {
    const glm::vec2 m(margin);
    const glm::vec2 half = (box.max - box.min) * 0.5f;
    // The local range grows by the same margin as the box, which keeps the shape's edge at plus or
    // minus half. A 100 x 40 box with margin 1 becomes a 102 x 42 quad with local x from -51 to
    // 51.
    Quad(box.min - m + offset, box.max + m + offset, {-half.x - margin, half.y + margin},
         {half.x + margin, -half.y - margin}, colour, shape, extra);
  }

 private:
  glm::vec2 Place(glm::vec2 p) const {
    // The press comes before the rotation: a corner 100 pixels from the control's centre moves to
    // 95, then turns about the item's pivot.
    if (pressed_ != nullptr) p = pressed_->centre + (p - pressed_->centre) * kPressedScale;
    // Exact for an unrotated item, where the sine is 0. A half turn still goes on, because the
    // float sine of 180 degrees is tiny but not zero.
    if (sin_ == 0.f) return p;
    // Screen y runs down: turn counter-clockwise as seen, about the pivot.
    const glm::vec2 d = p - pivot_;
    // At 90 degrees a point one pixel right of the pivot, d = (1, 0), goes to (0, -1), which is
    // above it on screen.
    return pivot_ + glm::vec2(d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_);
  }

  UIBatch& out_;
  glm::vec2 pivot_{0.f};
  float cos_ = 1.f, sin_ = 0.f;
  const Pressed* pressed_ = nullptr;
};

float KindValue(UIShapeKind kind) { return static_cast<float>(static_cast<int>(kind)); }

// Call this only for a sprite that SpriteKind reports as Picture: substr throws when the name is
// shorter than the prefix.
std::string_view PictureName(std::string_view sprite) { return sprite.substr(kTextureSpritePrefix.size()); }

void WarnOnce(std::string_view code, const std::string& sprite, const std::string& message) {
  static std::set<std::string, std::less<>> warned;
  // The key joins code and sprite, so one sprite can give each kind of warning once in the life of
  // the process.
  if (warned.insert(std::string(code) + sprite).second) LogWarn(code, message);
}

bool IsIcon(UIShapeKind kind) {
  const int k = static_cast<int>(kind);
  return k >= static_cast<int>(UIShapeKind::IconFirst) && k < static_cast<int>(UIShapeKind::IconFirst) + kIconCount;
}
bool IsFlag(UIShapeKind kind) {
  const int k = static_cast<int>(kind);
  return k >= static_cast<int>(UIShapeKind::FlagFirst) && k < static_cast<int>(UIShapeKind::FlagFirst) + kFlagCount;
}

// The painted picture an icon or flag item shows at its size on screen; "" for other kinds.
std::string PaintedName(const UIDrawItem& item, UIShapeKind kind) {
  // PictureNames and AddImage both get names here, from the item's screen size. The boxes must be
  // the same in both calls, or AddImage looks up a picture that was not requested.
  const glm::vec2 half = (item.screen.max - item.screen.min) * 0.5f;
  if (half.x <= 0.f || half.y <= 0.f) return {};
  if (IsIcon(kind))
    return IconPictureName(static_cast<int>(kind) - static_cast<int>(UIShapeKind::IconFirst), std::min(half.x, half.y));
  if (IsFlag(kind)) return FlagPictureName(static_cast<int>(kind) - static_cast<int>(UIShapeKind::FlagFirst), half);
  return {};
}

// Settles the kind first, falling back to Rounded, then the colour, then draws by kind. `unit` is
// the canvas scale that turns the styling sizes into pixels.
void AddImage(Writer& w, const UIDrawItem& item, const PictureAtlas& pictures, bool isControl, float unit) {
  const Image& image = *item.image;
  UIShapeKind kind = SpriteKind(image.sprite);
  const PictureRect* picture = nullptr;
  if (!IsKnownSprite(image.sprite)) {
    WarnOnce("UI_SPRITE_UNKNOWN", image.sprite, "no shape named '" + image.sprite + "'; drawn as a rounded panel");
  } else if (kind == UIShapeKind::Picture) {
    picture = pictures.Find(PictureName(image.sprite));
    if (picture == nullptr) {
      WarnOnce("UI_TEXTURE_UNKNOWN", image.sprite,
               "no texture '" + std::string(PictureName(image.sprite)) +
                   "' registered (engine::Textures()) for sprite '" + image.sprite + "'; drawn as a rounded panel");
      // Changing the kind sends the item through the Rounded branch below, so it gets the same
      // corners and shadow as a plain panel.
      kind = UIShapeKind::Rounded;
    }
  }
  glm::vec4 colour = item.color;
  // Only the control's own image darkens. Images on top of it shrink with it through the writer's
  // frame but keep their colour.
  if (isControl && item.pressed) colour = glm::vec4(glm::vec3(colour) * kPressedDarken, colour.a);
  if (isControl && !item.interactable) colour.a *= kDisabledFade;
  const glm::vec2 half = (item.screen.max - item.screen.min) * 0.5f;
  if (half.x <= 0.f || half.y <= 0.f) return;
  // z carries the fill method and w the share shown. Without a method the share is 1, whatever
  // fillAmount holds.
  const glm::vec4 fill(0.f, 0.f, static_cast<float>(static_cast<int>(image.fillMethod)),
                       image.fillMethod == ImageFill::None ? 1.f : std::clamp(image.fillAmount, 0.f, 1.f));

  if (kind == UIShapeKind::Rounded) {
    const bool chunky = isControl;
    // Capped at the shorter half side: a 200 x 40 button at unit 1 gets radius 20 instead of 34,
    // which makes its ends round.
    const float radius = std::min(std::min(half.x, half.y), (chunky ? kButtonRadius : kPanelRadius) * unit);
    // Decided before the disabled fade, so a control keeps its shape when it stops taking input.
    const bool shadowed = item.color.a >= kOpaqueEnough && image.fillMethod == ImageFill::None;
    if (shadowed) {
      const float drop = (chunky ? kButtonShadowDrop : kCardShadowDrop) * unit;
      const float blur = kShadowBlur * unit;
      // Added before the plate so that the plate covers it. The alpha follows the faded colour: an
      // opaque disabled control has a shadow of 0.28 * 0.55 = 0.154.
      w.Shape(item.screen, blur, {0.f, drop}, {0.f, 0.f, 0.f, kShadowAlpha * colour.a},
              {half.x, half.y, radius, KindValue(UIShapeKind::Shadow)}, {blur, 0.f, 0.f, 1.f});
    }
    // Pressing thins the lip from 12 to 4 canvas units; anything that is not a control has none.
    const float lip = chunky ? (item.pressed ? kPressedLip : kButtonLip) * unit : 0.f;
    w.Shape(item.screen, 1.f, {0.f, 0.f}, colour, {half.x, half.y, radius, KindValue(kind)},
            {0.f, lip, fill.z, fill.w});
    return;
  }
  if (IsIcon(kind) || IsFlag(kind)) {
    const PictureRect* painted = pictures.Find(PaintedName(item, kind));
    if (painted == nullptr) return;  // not in the atlas (it said so when it filled up)
    if (IsFlag(kind)) {
      // Once painted, a flag is an ordinary picture stretched over the rect, so it is written with
      // the Picture kind.
      w.Quad(item.screen.min, item.screen.max, {-half.x, half.y}, {half.x, -half.y}, colour,
             {half.x, half.y, 0.f, KindValue(UIShapeKind::Picture)}, fill, painted->uvMin, painted->uvMax);
      return;
    }
    // The icon's square in the middle of the rect, with room for rims that reach past it.
    const glm::vec2 centre = (item.screen.min + item.screen.max) * 0.5f;
    // Half the side of the square, taken from the shorter half of the rect, so an icon in a wide
    // rect is not stretched.
    const float e = kIconPictureExtent * std::min(half.x, half.y);
    w.Quad(centre - e, centre + e, {-e, e}, {e, -e}, colour, {half.x, half.y, 0.f, KindValue(UIShapeKind::IconPicture)},
           fill, painted->uvMin, painted->uvMax);
    return;
  }
  if (picture != nullptr) {
    // Exactly the rect: the picture's own pixels make its edge.
    w.Quad(item.screen.min, item.screen.max, {-half.x, half.y}, {half.x, -half.y}, colour,
           {half.x, half.y, 0.f, KindValue(kind)}, fill, picture->uvMin, picture->uvMax);
    return;
  }
  // Only Rect and Circle get this far.
  w.Shape(item.screen, 1.f, {0.f, 0.f}, colour, {half.x, half.y, 0.f, KindValue(kind)}, fill);
}

void AddLabel(Writer& w, const UIDrawItem& item, const FontAtlas& font, TextLayout& layout) {
  const Label& label = *item.label;
  if (!font.ready() || label.text.empty() || item.fontPixels <= 0.f) return;
  LayoutText(font, label.text, item.fontPixels, layout);
  if (layout.quads.empty()) return;
  const UIBox& box = item.screen;
  // The alignment values run row by row, three to a row: 5 gives column 2 and row 1, right and
  // middle.
  const int column = static_cast<int>(label.align) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(label.align) / 3;     // 0 top, 1 middle, 2 bottom
  // Negative when the text is larger than its box: centred text then overhangs both sides equally,
  // and right-aligned text overhangs on the left.
  const glm::vec2 room = (box.max - box.min) - layout.size;
  const glm::vec2 origin =
      box.min + glm::vec2(room.x * 0.5f * static_cast<float>(column), room.y * 0.5f * static_cast<float>(row));
  const float scale = item.fontPixels / font.bakePixels();
  const float pixelsPerUnit = font.distanceRange() * scale;
  const bool outlined = Luminance(item.color) > kLightText;
  // The outline has to fit inside the baked distance field around each glyph.
  const float outline = outlined ? std::min(item.fontPixels * kOutlineEm, pixelsPerUnit * 0.45f) : 0.f;
  const glm::vec4 shape(0.f, 0.f, 0.f, KindValue(UIShapeKind::Glyph));
  const glm::vec4 extra(outline, pixelsPerUnit, 0.f, 0.f);
  glm::vec4 colour = item.color;
  // Unlike images, a label fades whenever its item is not interactable, even if it is not a
  // control itself.
  if (!item.interactable) colour.a *= kDisabledFade;
  for (const GlyphQuad& q : layout.quads) {
    // Pixel-rounded origin keeps small captions from shimmering while they move.
    const glm::vec2 at = glm::floor(origin + 0.5f);
    // The glyph's place in the font atlas travels in the local coordinates; the uv pair, used for
    // pictures, stays 0.
    w.Quad(at + q.min, at + q.max, q.uvMin, q.uvMax, colour, shape, extra);
  }
}

}  // namespace

// BuildUIBatch only appends, so a batch that is reused has to be cleared before it is built again.
void UIBatch::Clear() {
  vertices.clear();
  indices.clear();
  quads = 0;
}

// Rounded is also the answer for names that match nothing; IsKnownSprite tells the two cases
// apart.
UIShapeKind SpriteKind(std::string_view sprite) {
  if (sprite.empty() || sprite == "rect") return UIShapeKind::Rect;
  if (sprite == "circle") return UIShapeKind::Circle;
  const std::string_view picture = kTextureSpritePrefix;
  // The strict comparison keeps out a bare prefix with no name after it, which ends up as an
  // unknown sprite.
  if (sprite.size() > picture.size() && sprite.substr(0, picture.size()) == picture) return UIShapeKind::Picture;
  if (sprite.substr(0, 5) == "icon_") {
    for (size_t i = 0; i < kIcons.size(); ++i)
      if (sprite.substr(5) == kIcons[i]) return static_cast<UIShapeKind>(static_cast<int>(UIShapeKind::IconFirst) + i);
  }
  if (sprite.substr(0, 5) == "flag_") {
    for (size_t i = 0; i < kFlags.size(); ++i)
      if (sprite.substr(5) == kFlags[i]) return static_cast<UIShapeKind>(static_cast<int>(UIShapeKind::FlagFirst) + i);
  }
  return UIShapeKind::Rounded;
}

bool IsKnownSprite(std::string_view sprite) {
  return sprite == "rounded" || SpriteKind(sprite) != UIShapeKind::Rounded;
}

// Gathers what the atlas must hold before BuildUIBatch looks the pictures up. Pass the same items
// to both.
std::vector<std::string> PictureNames(const std::vector<UIDrawItem>& items) {
  std::vector<std::string> names;
  for (const UIDrawItem& item : items) {
    if (item.image == nullptr) continue;
    const UIShapeKind kind = SpriteKind(item.image->sprite);
    if (kind == UIShapeKind::Picture) {
      names.emplace_back(PictureName(item.image->sprite));
    } else if (std::string painted = PaintedName(item, kind); !painted.empty()) {
      names.push_back(std::move(painted));
    }
  }
  // Sorting brings repeats together for unique, and gives the same list for the same set of
  // pictures in whatever order the items come.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void BuildUIBatch(const std::vector<UIDrawItem>& items, const FontAtlas& font, const PictureAtlas& pictures,
                  UIBatch& out) {
  Writer writer(out);
  std::vector<Pressed> pressed;
  TextLayout layout;
  for (const UIDrawItem& item : items) {
    const bool isControl = item.object != nullptr && item.object->GetComponent<Selectable>() != nullptr;
    // Recorded before the lookup below, so the control shrinks too. What is drawn on it has to
    // come later in the list, since earlier items are already written.
    if (isControl && item.pressed && item.image != nullptr)
      pressed.push_back({item.object, (item.screen.min + item.screen.max) * 0.5f});
    // Looked up afresh for each item, because the push above may move the vector's elements.
    const Pressed* on = item.object != nullptr ? PressedAbove(*item.object, pressed) : nullptr;
    writer.SetFrame(item.pivotPixels, item.rotationDegrees, on);
    // An item with both an image and a label draws only the image.
    if (item.image != nullptr) {
      AddImage(writer, item, pictures, isControl, item.object != nullptr ? CanvasScaleOf(*item.object) : 1.f);
    } else if (item.label != nullptr) {
      AddLabel(writer, item, font, layout);
    }
  }
}

}  // namespace engine
