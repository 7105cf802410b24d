// The native settings store on real files: types survive a reopen, corrupt files are moved
// aside (never overwritten), unusable folders fall back to memory, and kill -9 in the middle
// of writing never loses a returned write nor damages the file.
#include "engine/platform/native/sqlite_store.h"
#include "engine/platform/store_backend.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

// Opens the store in a temporary folder, closes it, and opens it again to see what really reached
// the disk. Captured log records tell which way an open went: normal, moved aside, read-only or in
// memory. Bad and foreign files are made by writing bytes or by using SQLite directly, with the
// store closed. The last test forks a writer, kills it and compares the file with the writes it
// had acknowledged through a pipe.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Replaces every `from` with `to` (same length) in the file's bytes.
void PatchBytes(const fs::path& path, const std::string& from, const std::string& to) {
  // A different length would shift all later bytes and break the page layout, which is another
  // kind of damage than the case wants.
  ASSERT_EQ(from.size(), to.size());
  std::string bytes = ReadBytes(path);
  size_t count = 0;
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1), ++count) {
    bytes.replace(at, from.size(), to);
  }
  // Without a hit the file would stay healthy and the corruption case would test nothing.
  ASSERT_GT(count, 0u) << from;
  WriteBytes(path, bytes);
}

class StoreDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "store-XXXXXX";
    // mkdtemp replaces the X's inside the buffer, so pattern holds the real folder name only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Must match the file name the store uses inside its folder. It follows dir_, which one test
  // changes.
  [[nodiscard]] fs::path db() const { return dir_ / "settings.db"; }
  std::unique_ptr<SettingsStore> Open() const { return OpenPersistentStore(dir_.string()); }

  fs::path dir_;
};

TEST_F(StoreDir, ValuesAndTheirTypesSurviveAReopen) {
  {
    auto store = Open();
    ASSERT_EQ(store->backendName(), "sqlite");
    store->SetInt("Int", 12);
    store->SetString("Text", "12");
    store->SetFloat("Float", 0.1f);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    store->SetInt("Negative", -2147483647 - 1);
    store->SetString("Unicode", "Zoë ₺ \"quoted\"\nline");
    store->SetString("Empty", "");
    // The second write to this key changes its type, so the old int must be gone after the reopen.
    store->SetInt("Changes", 1);
    store->SetString("Changes", "now text");
    store->SetInt("Gone", 5);
    store->DeleteKey("Gone");
  }
  // Created after the first store has closed, so it records the reopen alone.
  LogCapture log;
  auto store = Open();
  EXPECT_TRUE(log.records().empty());
  EXPECT_EQ(store->Keys(),
            (std::vector<std::string>{"Changes", "Empty", "Float", "Int", "Negative", "Text", "Unicode"}));
  EXPECT_EQ(store->GetInt("Int", -1), 12);
  EXPECT_EQ(store->GetString("Int", "def"), "def") << "an int must not come back as text";
  EXPECT_EQ(store->GetString("Text"), "12");
  EXPECT_EQ(store->GetInt("Text", -1), -1) << "text must not come back as an int";
  // Exact on purpose: a float widened to double and narrowed again keeps its value.
  EXPECT_EQ(store->GetFloat("Float"), 0.1f);
  EXPECT_EQ(store->GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(store->GetString("Unicode"), "Zoë ₺ \"quoted\"\nline");
  // GetString could not tell a stored empty text from a missing key; HasKey can.
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_EQ(store->GetString("Changes"), "now text");
  EXPECT_EQ(store->GetInt("Changes", -1), -1);
  EXPECT_FALSE(store->HasKey("Gone"));
}

TEST_F(StoreDir, AMissingDataFolderIsCreatedAndAnEmptyFileIsANewStore) {
  dir_ /= "nested/deeper";
  {
    auto store = Open();
    ASSERT_EQ(store->backendName(), "sqlite");
    store->SetInt("Money", 3);
  }
  // The block above has closed the store, so no open connection still uses the file being
  // replaced.
  fs::remove(db());
  WriteBytes(db(), "");  // e.g. a crash right after creating the file
  LogCapture log;
  auto store = Open();
  EXPECT_EQ(store->backendName(), "sqlite");
  EXPECT_FALSE(log.Has("STORE_CORRUPT_MOVED_ASIDE"));
  EXPECT_FALSE(store->HasKey("Money"));
}

// Each way a file can be bad, made from a real store where that matters.
struct Corruption {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*make)(const fs::path& db);
};
// GoogleTest finds this by its name and prints the label instead of the struct's raw bytes.
void PrintTo(const Corruption& c, std::ostream* out) { *out << c.name; }

// The store closes on return, so callers may then change the file's bytes.
void MakeStoreWithValues(const fs::path& db, int count) {
  auto store = OpenPersistentStore(db.parent_path().string());
  for (int i = 0; i < count; ++i) store->SetInt("Key" + std::to_string(i), i);
}

const Corruption kCorruptions[] = {
    {"GarbageBytes", [](const fs::path& db) { WriteBytes(db, std::string(3000, '\x5a') + "not a database"); }},
    {"TruncatedPages",
     [](const fs::path& db) {
       // 800 keys fill several pages, so halving the file cuts off pages that hold data.
       MakeStoreWithValues(db, 800);
       fs::resize_file(db, fs::file_size(db) / 2);
     }},
    {"OtherTableName",
     [](const fs::path& db) {
       MakeStoreWithValues(db, 3);
       PatchBytes(db, "settings", "notyours");
     }},
    {"NumericValueColumn",  // would turn the text "12" into an integer
     [](const fs::path& db) {
       MakeStoreWithValues(db, 3);
       PatchBytes(db, "value ANY", "value INT");
     }},
};

class CorruptFile : public StoreDir, public ::testing::WithParamInterface<Corruption> {};

TEST_P(CorruptFile, IsMovedAsideKeptIntactAndAFreshStoreStarts) {
  GetParam().make(db());
  // Read before Open, which renames the file; the copy moved aside must equal these bytes.
  const std::string badBytes = ReadBytes(db());
  {
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(log.Count("STORE_CORRUPT_MOVED_ASIDE"), 1);
    EXPECT_FALSE(log.Has("STORE_FALLBACK_MEMORY"));
    ASSERT_EQ(store->backendName(), "sqlite");
    EXPECT_TRUE(store->Keys().empty());
    store->SetString("Fresh", "yes");
  }
  ASSERT_TRUE(fs::exists(dir_ / "settings.db.corrupt-1"));
  EXPECT_EQ(ReadBytes(dir_ / "settings.db.corrupt-1"), badBytes);

  LogCapture log;
  auto store = Open();
  EXPECT_TRUE(log.records().empty()) << "the fresh file is healthy";
  EXPECT_EQ(store->GetString("Fresh"), "yes");
}

// The label becomes part of the test name, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CorruptFile, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreDir, ASecondCorruptFileGetsTheNextNameAndTheFirstIsUntouched) {
  WriteBytes(db(), "first bad file, long enough to be read as a header........................");
  (void)Open();
  // SQLite pairs a "-wal" file with the database of the same name. Number 2 therefore counts as
  // taken although no corrupt-2 exists, and the second bad file becomes corrupt-3.
  WriteBytes(dir_ / "settings.db.corrupt-2-wal", "someone's leftover");
  WriteBytes(db(), "second bad file, also long enough to be read as a header.................");
  (void)Open();
  EXPECT_EQ(ReadBytes(dir_ / "settings.db.corrupt-1").substr(0, 5), "first");
  EXPECT_EQ(ReadBytes(dir_ / "settings.db.corrupt-2-wal"), "someone's leftover");
  EXPECT_EQ(ReadBytes(dir_ / "settings.db.corrupt-3").substr(0, 6), "second");
}

// A settings table as a newer version of the game might leave it.
void MakeTableWith(const fs::path& db, const std::string& extraColumn) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  // The text before the first space is the column's name: "synced INTEGER NOT NULL" yields
  // "synced" for the INSERT list.
  const std::string sql = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, " + extraColumn +
                          ") STRICT; INSERT INTO settings(key, value, " + extraColumn.substr(0, extraColumn.find(' ')) +
                          ") VALUES('Money', 500, 1), ('LastLevel', 6, 1), ('Skin', 'Selected', 1);";
  ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
  sqlite3_close(handle);
}

TEST_F(StoreDir, ATableWithColumnsOfANewerVersionIsReadNotMovedAside) {
  struct Case {
    const char* column;
    bool writable;
  };
  // An insert that names only key and value works if the extra column may be null or has a
  // default. NOT NULL without a default rejects it, so that table is opened read-only.
  for (const Case c : {Case{"synced INTEGER", true}, Case{"synced INTEGER NOT NULL DEFAULT 0", true},
                       Case{"synced INTEGER NOT NULL", false}}) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    MakeTableWith(db(), c.column);
    {
      LogCapture log;
      auto store = Open();
      ASSERT_EQ(store->backendName(), "sqlite") << c.column;
      EXPECT_FALSE(log.Has("STORE_CORRUPT_MOVED_ASIDE")) << c.column;
      EXPECT_EQ(log.Has("STORE_READ_ONLY"), !c.writable) << c.column;
      EXPECT_EQ(store->GetInt("Money"), 500) << c.column;
      EXPECT_EQ(store->GetInt("LastLevel"), 6);
      EXPECT_EQ(store->GetString("Skin"), "Selected");
      store->SetInt("Money", 650);
      // Holds in the read-only case too: the new value is visible while this store lives, but the
      // reopen below finds 500 again.
      EXPECT_EQ(store->GetInt("Money"), 650);
      EXPECT_FALSE(log.Has("STORE_WRITE_FAILED")) << c.column;
    }
    EXPECT_FALSE(fs::exists(dir_ / "settings.db.corrupt-1"));
    auto again = Open();
    EXPECT_EQ(again->GetInt("Money"), c.writable ? 650 : 500) << c.column;
  }
}

TEST_F(StoreDir, AnUnusableFolderFallsBackToMemory) {
  // A plain file cannot have folders below it, so creating the path fails whatever rights the test
  // runs with.
  WriteBytes(dir_ / "a-file", "x");
  LogCapture log;
  auto store = OpenPersistentStore((dir_ / "a-file" / "sub").string());
  EXPECT_EQ(log.Count("STORE_FALLBACK_MEMORY"), 1);
  ASSERT_EQ(store->backendName(), "memory");
  store->SetInt("Money", 7);
  EXPECT_EQ(store->GetInt("Money"), 7);

  auto none = OpenPersistentStore("");
  EXPECT_EQ(none->backendName(), "memory");
}

TEST_F(StoreDir, DefaultDataDirFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv may invalidate what getenv returned. Later the old pointers only tell
  // whether the variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  EXPECT_EQ(DefaultDataDir(), (dir_ / "xdg" / "digitrunner").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "digitrunner"));

  // A relative path is not accepted here, so the folder under HOME must be chosen.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", (dir_ / "home").c_str(), 1);
  EXPECT_EQ(DefaultDataDir(), (dir_ / "home" / ".local/share/digitrunner").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "home" / ".local/share/digitrunner"));

  // A variable that was not set is removed again, since set-but-empty is a different state for
  // later tests.
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

// The child writes an increasing counter (with a changing filler so writes span pages and
// checkpoints) and acknowledges each write that returned; the parent kills it at some point.
[[noreturn]] void WriteUntilKilled(const std::string& dir, int ackFd) {
  // Ends the child with its own exit code when the store fails, so the parent can tell that from
  // the kill. _exit skips the cleanup of state inherited from the parent. Static keeps the
  // connection for the life of the process.
  static LogConnection stopOnFailure = AddLogSink([](const LogRecord& r) {
    if (r.code == "STORE_WRITE_FAILED" || r.code == "STORE_FALLBACK_MEMORY" || r.code == "STORE_CORRUPT_MOVED_ASIDE") {
      _exit(3);
    }
  });
  auto store = OpenPersistentStore(dir);
  // Goes on from the stored value, so the counter keeps rising over all rounds; an empty store
  // starts at 1.
  for (int i = store->GetInt("Counter") + 1;; ++i) {
    // For i = 100 this is 3700 times 'w'. Lengths wrap below 9000.
    store->SetString("Filler", std::string(static_cast<size_t>(i * 37 % 9000), static_cast<char>('a' + i % 26)));
    store->SetInt("Counter", i);
    // Sent only after both writes have returned, so an acknowledged i must be found in the file.
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
}

// Kills and reaps the child if the test leaves early, so no writer outlives it.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() {
    // kill with pid 0 would signal the test's whole process group. The test sets pid to 0 once it
    // has reaped the child.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

TEST_F(StoreDir, KillNineMidWriteKeepsEveryAcknowledgedWriteAndAHealthyFile) {
  int lastAck = 0;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir_.string(), fds[1]);
    }
    ChildGuard guard{child};
    // While the parent held this end open, read would never report the end of the pipe after the
    // child's death.
    close(fds[1]);
    // 150, 247, 344, 441 and 538 acknowledgements over the five rounds.
    const int killAfter = 150 + 97 * round;
    int acks = 0;
    int ack = 0;
    bool killed = false;
    // After the kill, acks already in the pipe still count: those writes had returned.
    while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
      ASSERT_GT(ack, lastAck) << "the counter went backwards";
      lastAck = ack;
      if (++acks == killAfter && !killed) {
        // A different pause each round lands the kill at a different point of a write.
        usleep(static_cast<useconds_t>(173 * round));
        kill(child, SIGKILL);
        killed = true;
      }
    }
    close(fds[0]);
    int status = 0;
    // Waits until the child is truly gone, so no second process has the database open during the
    // checks.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    guard.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    ASSERT_GE(acks, killAfter);

    {
      // Opened directly first: OpenPersistentStore would move a damaged file aside and start
      // afresh, while this reports the status and reason.
      SqliteStore::OpenResult opened = SqliteStore::Open(db().string());
      ASSERT_EQ(opened.status, SqliteStore::OpenStatus::Ok) << opened.reason;
      EXPECT_TRUE(opened.store->CheckIntegrity());
    }
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.records().empty());
    const int stored = store->GetInt("Counter", -1);
    EXPECT_GE(stored, lastAck) << "an acknowledged write was lost";
    // The kill can fall between the counter's write and its acknowledgement: with 300
    // acknowledged, 300 or 301 may be stored.
    EXPECT_LE(stored, lastAck + 1) << "at most the one write in flight may have landed";
    // Takes the stored value, since the next child starts one above it and not above the last
    // acknowledgement.
    lastAck = stored;
  }
}

}  // namespace
}  // namespace engine::platform
