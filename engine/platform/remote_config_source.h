// Where the remote configuration text comes from in this build.
//   native  the file at `path` (empty path: none; unreadable: REMOTE_CONFIG_UNREADABLE; not a
//           regular file, or larger than kMaxRemoteConfigBytes: REMOTE_CONFIG_REFUSED)
//   web     globalThis.digitrunnerRemoteConfigText, set by the page after it fetched
//           remote_config.json beside itself (path ignored; null or undefined: none)
// Parsing is RemoteConfig::FromJsonText (engine/services/remote_config.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine::platform {

// A remote configuration is a few dozen keys, about 3 KiB with every list: a file of more than
// this is not one.
inline constexpr std::size_t kMaxRemoteConfigBytes = std::size_t{1} << 20;

[[nodiscard]] std::optional<std::string> LoadRemoteConfigText(const std::string& path);

}  // namespace engine::platform
