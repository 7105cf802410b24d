// make_icons: writes the web app's icons (drawn by art/app_icon.h) as PNG files.
//   make_icons DIR           write them into DIR
//   make_icons DIR --check   exit 1 when the files in DIR differ from what would be written
// The icons are committed beside the page (assets/web/) because the web build cannot
// run a native tool; the check keeps them in step with the drawing code.
#include "art/app_icon.h"

#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Icon {
  const char* file;
  int size;
  art::IconShape shape;
};

constexpr Icon kIcons[] = {
    {"icon-192.png", 192, art::IconShape::Rounded},
    {"icon-512.png", 512, art::IconShape::Rounded},
    {"icon-maskable-512.png", 512, art::IconShape::Maskable},
    {"apple-touch-icon.png", 180, art::IconShape::Maskable},  // iOS rounds the corners itself
};

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::vector<unsigned char> Png(const Icon& icon) {
  const std::vector<std::uint8_t> pixels = art::DrawAppIcon(icon.size, icon.shape);
  std::vector<unsigned char> png;
  stbi_write_png_to_func(&AppendBytes, &png, icon.size, icon.size, 4, pixels.data(), icon.size * 4);
  return png;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check")) {
    std::fprintf(stderr, "usage: make_icons DIR [--check]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const bool check = argc == 3;
  int stale = 0;
  for (const Icon& icon : kIcons) {
    const std::string path = dir + "/" + icon.file;
    const std::vector<unsigned char> png = Png(icon);
    if (check) {
      if (ReadFile(path) != png) {
        std::fprintf(stderr, "%s is out of date: run make_icons %s\n", path.c_str(), dir.c_str());
        ++stale;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
  }
  return stale == 0 ? 0 : 1;
}
