// Picture atlas packing: shelves of pictures, tallest first, in the narrowest power-of-two
// square that holds them all.
#include "engine/render/picture_atlas.h"

#include "engine/core/log.h"
#include "engine/render/ui_icons.h"

#include <algorithm>

namespace engine {
namespace {

// Packs the requested pictures into one premultiplied RGBA image and records where each landed as
// texture coordinates. Update compares the sorted names and versions with the previous request and
// stops there if nothing changed; otherwise it gathers textures, reusing those it holds, and has
// Pack rebuild everything. Pack raises the version on each rebuild. Pixels can be released
// separately, while the rectangles stay available for lookups.
constexpr int kBorder = 1;
constexpr int kSmallestAtlas = 64;
constexpr std::uint64_t kPaintedVersion = 1;  // a painted picture's name says all it shows

// Borrows the texture, so the caller's list must outlive the packing. A negative x marks a cell
// that found no room.
struct Placement {
  const Texture* texture;
  int x = 0, y = 0;  // of the bordered cell
};

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

// Shelf-packs `sorted` (tallest first) into rows `width` wide; returns the height used. Cells
// that do not fit below `maxHeight` get x = -1.
int Shelves(std::vector<Placement>& sorted, int width, int maxHeight) {
  int x = 0, y = 0, shelf = 0;
  for (Placement& p : sorted) {
    const int w = p.texture->image.width + 2 * kBorder, h = p.texture->image.height + 2 * kBorder;
    // The row is full, so a new shelf starts below its tallest cell. Pictures of 30 by 30 take 32
    // with borders: at width 64 two share a row and the third starts at y = 32.
    if (x + w > width) {
      y += shelf;
      x = shelf = 0;
    }
    if (w > width || y + h > maxHeight) {
      // Skips just this cell; a later, shorter one may still fit.
      p.x = -1;
      continue;
    }
    p.x = x;
    p.y = y;
    x += w;
    shelf = std::max(shelf, h);
  }
  return y + shelf;
}

// Adding 127 rounds to nearest: 200 at alpha 127 is 99.6 and becomes 100, where plain division
// would give 99.
std::uint8_t Premultiplied(std::uint8_t c, std::uint8_t a) { return static_cast<std::uint8_t>((c * a + 127) / 255); }

}  // namespace

void PictureAtlas::Update(std::vector<std::string> names, const PictureSource& source) {
  // Sorting and removing duplicates makes the comparison below independent of the order in which
  // names were asked for.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<std::pair<std::string, std::uint64_t>> request;
  request.reserve(names.size());
  for (std::string& name : names) {
    const std::uint64_t version = IsPaintedPicture(name) ? kPaintedVersion : source.VersionOf(name);
    request.emplace_back(std::move(name), version);
  }
  // The version test lets the first call through even when the request is empty and so equals the
  // initial one.
  if (request == request_ && version_ != 0 && !repack_) return;
  // Only now are pictures fetched: one drawn on demand is drawn once, not every frame.
  std::vector<TexturePtr> textures;
  for (const auto& [name, version] : request) {
    // A picture at version 0 is left out but stays in the request, so a later version makes the
    // comparison fail and brings it in.
    if (version == 0) continue;
    TexturePtr texture = Held(name, version);
    if (texture == nullptr) texture = IsPaintedPicture(name) ? PaintPicture(name) : source.Find(name);
    if (texture != nullptr) textures.push_back(std::move(texture));
  }
  repack_ = false;
  request_ = std::move(request);
  Pack(textures);
  // Replaced last, since Held searches the old list during the loop; textures no longer requested
  // are let go here.
  held_ = std::move(textures);
}

TexturePtr PictureAtlas::Held(std::string_view name, std::uint64_t version) const {
  for (const TexturePtr& t : held_)
    if (t->name == name && t->version == version) return t;
  return nullptr;
}

void PictureAtlas::Pack(const std::vector<TexturePtr>& textures) {
  ++version_;
  rects_.clear();
  pixels_.clear();
  width_ = height_ = 0;
  if (textures.empty()) return;

  std::vector<Placement> cells;
  for (const TexturePtr& t : textures) cells.push_back({t.get()});
  // Shelves relies on this order. Being stable, it keeps equal heights in name order, so the same
  // pictures give the same layout.
  std::stable_sort(cells.begin(), cells.end(), [](const Placement& a, const Placement& b) {
    return a.texture->image.height > b.texture->image.height;
  });
  int width = kSmallestAtlas, used = 0;
  // Each try places all cells afresh. The search ends on equality with the maximum, so
  // kMaxPictureAtlasSize must be reachable from 64 by doubling.
  for (;; width *= 2) {
    used = Shelves(cells, width, width == kMaxPictureAtlasSize ? kMaxPictureAtlasSize : width);
    const bool allPlaced = std::none_of(cells.begin(), cells.end(), [](const Placement& p) { return p.x < 0; });
    if (allPlaced || width == kMaxPictureAtlasSize) break;
  }
  const auto left = std::count_if(cells.begin(), cells.end(), [](const Placement& p) { return p.x < 0; });
  if (left > 0)
    LogWarn("UI_PICTURE_ATLAS_FULL", std::to_string(left) + " pictures do not fit a " +
                                         std::to_string(kMaxPictureAtlasSize) + " px atlas; they draw as panels");
  width_ = width;
  // Height follows what was used and can be less than the width: 40 rows in a 128 wide atlas give
  // 64.
  height_ = NextPowerOfTwo(std::max(used, 1));
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);

  for (const Placement& p : cells) {
    if (p.x < 0) continue;
    const TextureImage& image = p.texture->image;
    // Every texel of the bordered cell copies the nearest texel of the picture.
    for (int y = 0; y < image.height + 2 * kBorder; ++y) {
      // Clamping repeats the edge texels into the border, so linear filtering at a picture's edge
      // does not pick up its neighbour.
      const int sy = std::clamp(y - kBorder, 0, image.height - 1);
      for (int x = 0; x < image.width + 2 * kBorder; ++x) {
        const int sx = std::clamp(x - kBorder, 0, image.width - 1);
        const std::uint8_t* from = &image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
        std::uint8_t* to = &pixels_[(static_cast<std::size_t>(p.y + y) * width_ + p.x + x) * 4];
        for (int k = 0; k < 3; ++k) to[k] = Premultiplied(from[k], from[3]);
        to[3] = from[3];
      }
    }
    const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    // The rectangle leaves out the border: a 30 wide picture in a cell at x = 32 of a 64 wide
    // atlas spans 33/64 to 63/64.
    const glm::vec2 first(static_cast<float>(p.x + kBorder), static_cast<float>(p.y + kBorder));
    const glm::vec2 extent(static_cast<float>(image.width), static_cast<float>(image.height));
    rects_[p.texture->name] = {first / size, (first + extent) / size};
  }
}

// Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
void PictureAtlas::ReleasePixels() { std::vector<std::uint8_t>().swap(pixels_); }

// The pointer leads into rects_, which the next repack clears, so it must not be kept across an
// Update.
const PictureRect* PictureAtlas::Find(std::string_view name) const {
  auto it = rects_.find(name);
  return it == rects_.end() ? nullptr : &it->second;
}

}  // namespace engine
