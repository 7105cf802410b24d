// Assets: path checks and whole-file reads under the asset root.
#include "engine/assets/assets.h"

#include "engine/core/log.h"
#include "engine/core/read_file.h"

#include <sys/stat.h>

#include <utility>

namespace engine {
namespace {

// A local static is built on first use, so the root can be set or read even while other globals
// are still being initialised.
std::string& Root() {
  static std::string root = "assets";
  return root;
}

// Relative, '/'-separated, no ".." part: everything stays under the root.
bool IsSafe(std::string_view path) {
  // Backslashes are refused too, because Windows treats them as separators and a ".." between them
  // would slip past the split on '/'.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t begin = 0;
  // Compares whole parts, so "a/../b" is refused while "a..b" passes. For "a/b" the parts start at
  // 0 and 2; begin then becomes 4, past the length 3, and the loop ends.
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(begin, end - begin) == "..") return false;
    begin = end + 1;
  }
  return true;
}

std::optional<std::string> FullPath(std::string_view relativePath) {
  if (!IsSafe(relativePath)) {
    LogWarn("ASSET_PATH_REFUSED", "asset path '" + std::string(relativePath) +
                                      "' is not a plain relative path under the asset root; treated as missing");
    return std::nullopt;
  }
  const std::string& root = Root();
  // An empty root leaves the path relative to the working directory; a bare "/" prefix would make
  // it absolute.
  if (root.empty()) return std::string(relativePath);
  return root.back() == '/' ? root + std::string(relativePath) : root + "/" + std::string(relativePath);
}

// Folders and devices do not count; stat follows symbolic links, so a link to a regular file does.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Paths are joined on each call, so a new root applies to later reads. There is no lock: set it
// before other threads read assets.
void SetAssetRoot(std::string root) { Root() = std::move(root); }

// Refers to the live string, so a kept reference shows later changes of the root.
const std::string& AssetRoot() { return Root(); }

std::optional<std::string> ReadAsset(std::string_view relativePath, std::size_t maxBytes) {
  const std::optional<std::string> path = FullPath(relativePath);
  // Checking first keeps an absent file silent, while the warnings below cover files that exist
  // but could not be delivered.
  if (!path || !IsRegularFile(*path)) return std::nullopt;
  FileRead file = ReadRegularFile(*path, maxBytes);
  if (file.ok()) return std::move(file.bytes);
  // Missing here means it went between the check and the read: still just missing.
  if (file.status == FileRead::Status::Refused)
    LogWarn("ASSET_REFUSED", "asset '" + *path + "' " + file.whyNot + "; treated as missing");
  else if (file.status == FileRead::Status::Failed)
    LogWarn("ASSET_READ_FAILED", "asset '" + *path + "' " + file.whyNot + "; treated as missing");
  return std::nullopt;
}

// True does not promise that ReadAsset succeeds, since neither size nor read permission is checked
// here.
bool AssetExists(std::string_view relativePath) {
  const std::optional<std::string> path = FullPath(relativePath);
  return path && IsRegularFile(*path);
}

}  // namespace engine
