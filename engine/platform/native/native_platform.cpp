// The native build's answers to the rest of the seam: screenshots through glReadPixels and
// stb_image_write (its one implementation lives here), and stand-ins for the web calls.
#include "engine/core/log.h"
#include "engine/platform/platform.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <vector>

namespace engine::platform {

bool IsWebBuild() { return false; }

int RunWeb(App& /*app*/, const WebDesc& /*desc*/) {
  LogError("PLATFORM_NOT_WEB", "RunWeb called in a native build; use RunNative or RunHeadless");
  return 1;
}

bool SaveScreenshotPng(const std::string& path, int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return false;
  const size_t count = static_cast<size_t>(widthPx) * static_cast<size_t>(heightPx);
  // RGBA is the one read format every GLES implementation must accept.
  std::vector<unsigned char> rgba(count * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    LogWarn("SCREENSHOT_READ_FAILED", "glReadPixels failed; no screenshot was written");
    return false;
  }
  std::vector<unsigned char> pixels(count * 3);
  for (size_t i = 0; i < count; ++i)
    for (size_t c = 0; c < 3; ++c) pixels[i * 3 + c] = rgba[i * 4 + c];
  // GL rows run bottom-up.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(path.c_str(), widthPx, heightPx, 3, pixels.data(), widthPx * 3) == 0) {
    LogWarn("SCREENSHOT_WRITE_FAILED", "could not write '" + path + "'");
    return false;
  }
  return true;
}

void ConsoleLine(std::string_view /*line*/) {}
void PublishDebugJson(std::string_view /*json*/) {}
bool TakePageCommand(std::string& /*line*/) { return false; }

}  // namespace engine::platform
