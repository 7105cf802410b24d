// Interface icons and flags ("icon_<name>" and "flag_<cc>" sprites, ui_batch.h) painted on the
// CPU into pictures at the size they are shown, for the picture atlas (picture_atlas.h) to pack
// beside the textures. Shapes are signed distances in icon units (-1..1 across the icon's
// square, y up), every edge antialiased over one painted pixel, as the UI shader used to cut
// them per fragment.
//
//   const std::string name = IconPictureName(0, 38.f);   // "#icon0@91": the coin, 38 px half size
//   TexturePtr picture = PaintPicture(name);               // 91 × 91, covering ±kIconPictureExtent
//
// An icon is painted as weights, not colours: red is the weight of the image's tint, green of
// white, blue of the one fixed colour an icon wears (the chest's brass, kIconBrass), alpha its
// cover; the UI shader mixes them, so one picture serves every tint and every fade. A flag is
// painted in its own colours, its corners rounded (the image colour tints it as any picture).
// Sizes go up in steps of a sixth of an octave from the shown size, so an icon that grows is
// painted again only a few times and a painted picture is never enlarged on screen.
// Left out: icons larger than kMaxPaintedSide pixels across (they are enlarged).
#pragma once

#include "engine/render/texture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine {

inline constexpr int kIconCount = 20;  // the icons' order: ui_batch.cpp kIcons
inline constexpr int kFlagCount = 7;
inline constexpr float kIconPictureExtent = 1.12f;  // icon units each side of the centre a picture covers
inline constexpr int kMaxPaintedSide = 1024;
inline constexpr glm::vec3 kIconBrass{1.f, 0.8f, 0.25f};

// The painted picture of icon `icon` whose square is `halfPixels` from its centre to its side.
[[nodiscard]] std::string IconPictureName(int icon, float halfPixels);
// The painted picture of flag `flag` over a rect of `halfPixels`.
[[nodiscard]] std::string FlagPictureName(int flag, glm::vec2 halfPixels);
[[nodiscard]] bool IsPaintedPicture(std::string_view name);
// nullptr (UI_PICTURE_NAME_BAD, once a name) for a name the two above did not make.
[[nodiscard]] TexturePtr PaintPicture(std::string_view name);

// A flag's colour at uv (-1..1 over the flag, y up); the game's flag cards paint the same.
[[nodiscard]] glm::vec3 FlagColour(int flag, glm::vec2 uv);

[[nodiscard]] TextureImage PaintIcon(int icon, int side);
[[nodiscard]] TextureImage PaintFlag(int flag, int width, int height);

}  // namespace engine
