// Native settings store: the data folder and the SQLite file in it, memory when neither works.
#include "engine/platform/store_backend.h"

#include "engine/core/log.h"
#include "engine/platform/native/sqlite_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::platform {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p; false with the reason when the folder does not exist afterwards.
bool MakeDirectories(const std::string& path, std::string& whyNot) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
      whyNot = "cannot create '" + prefix + "' (" + std::strerror(errno) + ")";
      return false;
    }
    if (slash == std::string::npos) break;
  }
  if (IsDirectory(path)) return true;
  whyNot = "'" + path + "' is not a folder";
  return false;
}

std::unique_ptr<SettingsStore> InMemory(const std::string& why) {
  LogError("STORE_FALLBACK_MEMORY", "no settings file can be used: " + why + "; progress is kept until exit only");
  return std::make_unique<SettingsStore>(std::make_unique<MemoryStore>());
}

}  // namespace

std::unique_ptr<SettingsStore> OpenPersistentStore(const std::string& dataDir) {
  if (dataDir.empty()) return InMemory("no data folder was given");
  std::string whyNot;
  if (!MakeDirectories(dataDir, whyNot)) return InMemory(whyNot);
  std::unique_ptr<SqliteStore> file = OpenSettingsFile(dataDir + "/settings.db", whyNot);
  if (!file) return InMemory(whyNot);
  return std::make_unique<SettingsStore>(std::move(file));
}

std::string DefaultDataDir() {
  std::string base;
  // XDG asks to ignore relative values.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* user = ::getpwuid(::getuid());
      home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return {};
    base = std::string(home) + "/.local/share";
  }
  const std::string dir = base + "/digitrunner";
  std::string whyNot;
  if (!MakeDirectories(dir, whyNot)) LogWarn("STORE_DATA_DIR_FAILED", whyNot + "; the settings store may not persist");
  return dir;
}

}  // namespace engine::platform
