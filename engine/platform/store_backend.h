// Opening the persistent settings store of this build.
//   native  SQLite file <dataDir>/settings.db (native/sqlite_store.h): every write durable
//           before it returns; a corrupt file is moved aside (STORE_CORRUPT_MOVED_ASIDE) and a
//           fresh store starts; a file that can only be read (a read-only mount) is read and
//           this session's writes stay in memory (STORE_READ_ONLY); when nothing can be
//           opened the store lives in memory (STORE_FALLBACK_MEMORY).
//   web     the browser's localStorage (dataDir unused); a full one is read and written
//           while writes fit (STORE_FULL); memory when localStorage refuses.
// Never fails: the worst case is a store that forgets everything at exit.
#pragma once

#include "engine/store/store.h"

#include <memory>
#include <string>

namespace engine::platform {

// dataDir is created when missing.
[[nodiscard]] std::unique_ptr<SettingsStore> OpenPersistentStore(const std::string& dataDir);

// Native: $XDG_DATA_HOME/digitrunner, else ~/.local/share/digitrunner, created when missing.
// Web: "" (unused).
[[nodiscard]] std::string DefaultDataDir();

}  // namespace engine::platform
