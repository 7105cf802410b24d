// Web remote configuration source: the text the page fetched (remote_config.json beside it)
// and left in globalThis.digitrunnerRemoteConfigText. Fetching is the page's job.
#include "engine/platform/remote_config_source.h"

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/platform/web/js_imports.h"

#include <string>
#include <vector>

namespace engine::platform {

std::optional<std::string> LoadRemoteConfigText(const std::string& /*path*/) {
  const int length = digitrunner_remote_config_length();
  if (length < 0) return std::nullopt;
  if (static_cast<std::size_t>(length) > kMaxRemoteConfigBytes) {
    LogWarn("REMOTE_CONFIG_REFUSED", "remote configuration is " + std::to_string(length) + " bytes, more than the " +
                                         ByteSizeText(kMaxRemoteConfigBytes) +
                                         " accepted; using defaults for every value");
    return std::nullopt;
  }
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  digitrunner_remote_config_copy(buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace engine::platform
