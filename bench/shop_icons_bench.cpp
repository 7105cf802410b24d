// Shop icons at start-up: every icon drawn on the CPU (RegisterShopIcons' whole cost once the
// glyph meshes exist), and the picture atlas packing them for the shop screen. Phones run this
// too, so the first should stay well under 100 ms in a release build.
#include "art/shop_icons.h"
#include "art/skins.h"

#include "engine/render/picture_atlas.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_DrawShopIcons(benchmark::State& state) {
  art::RegisterTrailMaterials();
  (void)art::DrawShopIcons();  // builds the glyph and pet meshes, shared with the game
  for (auto _ : state) benchmark::DoNotOptimize(art::DrawShopIcons());
}
BENCHMARK(BM_DrawShopIcons)->Unit(benchmark::kMillisecond);

void BM_PackShopIcons(benchmark::State& state) {
  engine::TextureLibrary library;
  std::vector<std::string> names;
  for (art::ShopIcon& icon : art::DrawShopIcons()) {
    names.push_back(icon.texture);
    library.Register(std::move(icon.texture), std::move(icon.image));
  }
  for (auto _ : state) {
    engine::PictureAtlas atlas;  // a fresh one packs every time
    atlas.Update(names, library);
    benchmark::DoNotOptimize(atlas.pixels().data());
  }
}
BENCHMARK(BM_PackShopIcons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
