// The icon rim: for each pixel, the distance to the nearest covered pixel within reach of the
// ring — along its row first, then the nearest of those rows — then the ring behind it.
#include "art/icon_rim.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

void AddIconRim(engine::TextureImage& image, glm::vec4 colour, float pixels) {
  if (!image.valid() || pixels <= 0.f) return;
  const int w = image.width, h = image.height;
  const int reach = static_cast<int>(std::ceil(pixels + 0.5f));
  const int far = reach + 1;  // "no covered pixel within reach"
  auto covered = [&](int x, int y) { return image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= 128; };

  // Along each row: how far to the nearest covered pixel, capped at `far`.
  std::vector<int> along(static_cast<std::size_t>(w) * h, far);
  for (int y = 0; y < h; ++y) {
    int* row = &along[static_cast<std::size_t>(y) * w];
    int run = far;
    for (int x = 0; x < w; ++x) row[x] = run = covered(x, y) ? 0 : std::min(run + 1, far);
    run = far;
    for (int x = w - 1; x >= 0; --x) row[x] = std::min(row[x], run = row[x] == 0 ? 0 : std::min(run + 1, far));
  }

  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      const float a = px[3] / 255.f;
      if (a >= 1.f) continue;  // the picture covers the ring here
      int best = far * far;
      for (int dy = std::max(-reach, -y); dy <= std::min(reach, h - 1 - y); ++dy) {
        const int dx = along[static_cast<std::size_t>(y + dy) * w + x];
        if (dx < far) best = std::min(best, dx * dx + dy * dy);
      }
      const float ring = colour.a * std::clamp(pixels + 0.5f - std::sqrt(static_cast<float>(best)), 0.f, 1.f);
      if (ring <= 0.f) continue;
      // The picture over the ring, in premultiplied terms, then back to straight alpha.
      const float outA = a + ring * (1.f - a);
      for (int k = 0; k < 3; ++k) px[k] = Byte((px[k] / 255.f * a + colour[k] * ring * (1.f - a)) / outA);
      px[3] = Byte(outA);
    }
}

}  // namespace art
