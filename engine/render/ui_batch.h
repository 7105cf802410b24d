// UI batch: the frame's UI draw list (engine/ui/draw_list.h) turned into one vertex and index
// stream that the overlay's UI shader draws in a single call. Every shape is a quad whose
// vertices say which shape to cut (a rounded panel, its soft shadow, a named icon, a glyph of
// the distance-field font, a picture of the picture atlas), so images, icons, pictures and text
// of all canvases share one draw, back to front in the list's order.
//
// The look is decided here, from what the scene says:
//   "rounded"      a rounded panel; on a Button or Toggle a chunky one with a darker bottom lip
//                  and a drop shadow (the lip sinks and the colour darkens while pressed);
//                  opaque cards get a soft shadow, translucent plates none
//   "" / "rect"    a plain rectangle (backdrops)
//   "circle"       a disc;  "icon_<name>" a procedural icon (see kIcons in ui_batch.cpp) in the
//                  square in the middle of the rect, tinted by the image colour;
//   "flag_<cc>"    a small flag.   Unknown names draw as "rounded" (UI_SPRITE_UNKNOWN, once each).
//                  Icons and flags are pictures painted at the size they are shown (ui_icons.h),
//                  packed in the picture atlas like textures (PictureNames names them too).
//   "tex:<name>"   the texture registered under <name> (engine/render/texture.h), stretched
//                  over the rect (its first row at the top) times the image colour, cut by the
//                  fill; found through the PictureAtlas the caller keeps (PictureNames says which
//                  to put in it). Not in the atlas: "rounded" (UI_TEXTURE_UNKNOWN, once each).
//   labels         white-ish text gets a dark outline; dark text on light cards none.
// Pressed controls shrink slightly about their centre, with everything drawn on them; controls
// that take no input draw faded (pictures on them too).
// Left out: clipping masks, text wrapping, nine-slice pictures, keeping a picture's aspect.
#pragma once

#include "engine/render/picture_atlas.h"
#include "engine/ui/draw_list.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontAtlas;

// What a quad's fragments cut out; the numbers are shared with shaders/overlay_ui.frag.
enum class UIShapeKind : int {
  Glyph = 0,
  Rect = 1,
  Rounded = 2,
  Shadow = 3,
  Circle = 4,
  Picture = 5,
  IconPicture = 6,  // a painted icon: weights of the tint, white and brass (ui_icons.h)
  // Sprite kinds, drawn as pictures painted at their size (IconPicture, Picture):
  IconFirst = 10,  // icons: IconFirst + the index in the icon table
  FlagFirst = 40,  // flags: FlagFirst + the index in the flag table
};

struct UIVertex {
  glm::vec2 position{0.f};  // pixels, origin top-left, y down
  glm::vec2 local{0.f};     // shapes: pixels from the shape's centre, y up; glyphs: atlas uv
  glm::vec4 color{1.f};
  glm::vec4 shape{0.f};  // half width, half height, corner radius (shapes) or blur, kind
  glm::vec4 extra{0.f};  // shapes: outline px, lip px, fill method, fill amount
                         // glyphs: outline px, screen px per unit of stored distance
  glm::vec2 uv{0.f};     // pictures: picture atlas uv
};

struct UIBatch {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;  // two triangles a quad
  int quads = 0;
  void Clear();
};

// The shape kind a sprite name draws as (Rounded for an unknown name; Picture for any
// "tex:<name>", registered or not).
[[nodiscard]] UIShapeKind SpriteKind(std::string_view sprite);
[[nodiscard]] bool IsKnownSprite(std::string_view sprite);

// The pictures the items ask for, sorted, each once: the texture names of "tex:" sprites and
// the painted pictures of icons and flags at their size.
[[nodiscard]] std::vector<std::string> PictureNames(const std::vector<UIDrawItem>& items);

// Appends every item. `font` may be unready: labels are then left out. `pictures` should hold
// PictureNames(items) (PictureAtlas::Update); pictures it lacks draw as panels.
void BuildUIBatch(const std::vector<UIDrawItem>& items, const FontAtlas& font, const PictureAtlas& pictures,
                  UIBatch& out);

}  // namespace engine
