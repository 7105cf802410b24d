// Assets: read-only data files shipped with the game (level data, tuning files), addressed by a
// path relative to one asset root. Natively the root is the project's (or the install's)
// `assets` folder, which the app names with SetAssetRoot; on the web the folder is preloaded
// into the in-memory file system at /assets. The default root, "assets", is relative to the
// working directory: that is /assets on the web, whose working directory is "/".
// Plain file reading works on both, so this module needs no platform code.
//
// Paths use '/' and never leave the root: a path with a ".." part or a leading '/' reads as
// missing (ASSET_PATH_REFUSED), so level data cannot name files outside the game's folder.
// Leaves out: caching, asynchronous loading, archives, writing, directory listing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Sets the folder that asset paths are relative to (no trailing '/' needed).
void SetAssetRoot(std::string root);
[[nodiscard]] const std::string& AssetRoot();

// The largest asset file read unless the caller names its own cap (the font is under 1 MiB).
inline constexpr std::size_t kMaxAssetBytes = std::size_t{16} << 20;

// The whole file as bytes, or nullopt when it is missing, unreadable or refused. A missing
// file is not logged here: the caller knows whether it is an error. A file that exists but
// cannot be read is ASSET_READ_FAILED; one that is not a regular file or is larger than
// `maxBytes` is ASSET_REFUSED, with the reason.
[[nodiscard]] std::optional<std::string> ReadAsset(std::string_view relativePath,
                                                   std::size_t maxBytes = kMaxAssetBytes);
// Whether a regular file exists at the path (same refusals as ReadAsset).
[[nodiscard]] bool AssetExists(std::string_view relativePath);

}  // namespace engine
