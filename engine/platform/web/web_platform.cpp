// The web build's answers to the rest of the seam: console lines and the debug readout go to
// the page; the native-only calls refuse.
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/web/js_imports.h"

#include <vector>

namespace engine::platform {

bool IsWebBuild() { return true; }

int RunNative(App& /*app*/, const NativeDesc& /*desc*/) {
  LogError("PLATFORM_NO_WINDOW", "RunNative called in the web build; use RunWeb");
  return 1;
}

bool SaveScreenshotPng(const std::string& /*path*/, int /*widthPx*/, int /*heightPx*/) { return false; }

void ConsoleLine(std::string_view line) { digitrunner_console_line(line.data(), static_cast<int>(line.size())); }

void PublishDebugJson(std::string_view json) { digitrunner_publish_debug(json.data(), static_cast<int>(json.size())); }

bool TakePageCommand(std::string& line) {
  const int length = digitrunner_page_command_length();
  if (length < 0) return false;
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  digitrunner_page_command_take(buffer.data(), static_cast<int>(buffer.size()));
  line.assign(buffer.data(), static_cast<size_t>(length));
  return true;
}

}  // namespace engine::platform
