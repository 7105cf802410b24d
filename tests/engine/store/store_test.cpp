// Settings store semantics on the memory backend and on a scripted one: typed reads with the
// default for another type, delete, sorted keys, the write listener, write-through and what a
// failing backend does.
#include "engine/store/store.h"

#include "engine/core/json.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace engine {
namespace {

// Remembers what reached it and can be told to refuse writes.
class ScriptedBackend final : public StoreBackend {
 public:
  // The map belongs to the test, so it can be inspected directly while the store owns the backend.
  // An entry without a value stands for a key that is present but cannot be read.
  explicit ScriptedBackend(std::map<std::string, std::optional<StoreValue>>* values) : values_(values) {}
  std::vector<std::string> List() override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : *values_) keys.push_back(key);
    return keys;
  }
  std::optional<StoreValue> Read(const std::string& key) override {
    auto it = values_->find(key);
    // A missing key and an unreadable one both give an empty result. The difference shows in
    // List(), which still names the unreadable key.
    return it == values_->end() ? std::nullopt : it->second;
  }
  bool Write(const std::string& key, const StoreValue& value) override {
    // A refused write leaves the map untouched, so a test can prove that the old value survived.
    if (refuse) return false;
    (*values_)[key] = value;
    return true;
  }
  bool Erase(const std::string& key) override {
    if (refuse) return false;
    values_->erase(key);
    return true;
  }
  std::string_view name() const override { return "scripted"; }
  std::string lastError() const override { return error; }
  std::optional<std::string> whyReadOnly() const override { return readOnlyWhy; }

  // These fields are public so a test can change the behaviour through a raw pointer after the
  // store has taken the backend.
  bool refuse = false;
  std::string error = "disk full";
  // Left empty, the backend counts as writable. The reason has to be set before the store is
  // built, because it is reported at opening.
  std::optional<std::string> readOnlyWhy;

 private:
  // Not owned, so the map must outlive the store that holds this backend.
  std::map<std::string, std::optional<StoreValue>>* values_;
};

TEST(SettingsStore, EachReadGivesTheValueOnlyForItsOwnTypeElseTheDefault) {
  SettingsStore store;
  store.SetInt("Int", 12);
  store.SetFloat("Float", 0.5f);
  store.SetString("Text", "12");
  store.SetString("Empty", "");

  // One key with the answer expected from each typed read. A value of -1 or "def" means the
  // default came back because the key is missing or holds another type.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  const Case cases[] = {
      {"Int", 12, -1.f, "def"},     {"Float", -1, 0.5f, "def"},
      {"Text", -1, -1.f, "12"},  // the text "12" is not the int 12
      {"Empty", -1, -1.f, ""},   // stored empty text is not a missing key
      {"Missing", -1, -1.f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "def"), c.asString);
    // HasKey asks about presence, not type, so a key holding any type answers yes.
    EXPECT_EQ(store.HasKey(c.key), std::string_view(c.key) != "Missing");
  }
  // Reads without a default give zero or empty text for a missing key.
  EXPECT_EQ(store.GetInt("Missing"), 0);
  EXPECT_EQ(store.GetFloat("Missing"), 0.f);
  EXPECT_EQ(store.GetString("Missing"), "");
}

TEST(SettingsStore, AWriteReplacesTheTypeAndDeleteForgetsTheKey) {
  SettingsStore store;
  store.SetInt("Level", 3);
  store.SetString("Level", "three");
  // Setting text removed the int, so the int read gives its default and not the earlier 3.
  EXPECT_EQ(store.GetInt("Level", -1), -1);
  EXPECT_EQ(store.GetString("Level"), "three");
  store.SetFloat("Level", 2.5f);
  EXPECT_EQ(store.GetString("Level", "gone"), "gone");
  EXPECT_EQ(store.GetFloat("Level"), 2.5f);

  store.DeleteKey("Level");
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_EQ(store.GetFloat("Level", 7.f), 7.f);
  store.DeleteKey("NeverThere");  // harmless
  EXPECT_TRUE(store.Keys().empty());
}

TEST(SettingsStore, KeysAreSortedByteWiseAndTheSnapshotKeepsTypes) {
  SettingsStore store;
  store.SetInt("b", 1);
  store.SetString("a", "x");
  store.SetFloat("C", 0.3f);
  store.SetInt("b", 2);
  // Capitals sort before small letters by byte value: 'C' is 67 and 'a' is 97. The key "b" was
  // written twice but appears once, with its last value.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"C", "a", "b"}));
  // Floats show their short form, so a state dump reads 0.3 and not 0.30000001192092896.
  EXPECT_EQ(DumpJson(store.ToJson()), R"({"C":0.3,"a":"x","b":2})");
  // The short form loses nothing: 0.3 reads back as the same float.
  EXPECT_EQ(store.ToJson()["C"].get<float>(), 0.3f);
}

TEST(SettingsStore, ListenerSeesEveryWriteAfterItIsApplied) {
  SettingsStore store;
  std::vector<std::pair<std::string, std::string>> seen;
  store.SetWriteListener([&](std::string_view key, const Json& value) {
    // The key arrives as a view, so it is copied to last beyond this call.
    seen.emplace_back(std::string(key), DumpJson(value));
    // The write is visible to the listener; and it may write again.
    if (key == "Money") store.SetInt("MoneyEcho", store.GetInt("Money"));
  });
  store.SetInt("Money", 450);
  store.SetFloat("Volume", 0.7f);
  store.SetString("Name", "Ann \"A\"");
  store.DeleteKey("Volume");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Money", "450"}, {"MoneyEcho", "450"}, {"Volume", "0.7"}, {"Name", R"("Ann \"A\"")"}, {"Volume", "null"}};
  EXPECT_EQ(seen, expected);
  // Passing nullptr removes the listener, so the next write adds nothing to seen.
  store.SetWriteListener(nullptr);
  store.SetInt("Quiet", 1);
  EXPECT_EQ(seen.size(), expected.size());
}

TEST(SettingsStore, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
  SettingsStore store;
  int writes = 0;
  store.SetWriteListener([&](std::string_view, const Json&) { ++writes; });
  store.SetFloat("Speed", 1.5f);
  LogCapture log;
  store.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("Speed", std::numeric_limits<float>::infinity());
  EXPECT_EQ(log.Count("STORE_VALUE_NOT_FINITE"), 2);
  EXPECT_EQ(store.GetFloat("Speed"), 1.5f);
  // Only the 1.5 counts: a refused value must not reach the listener either.
  EXPECT_EQ(writes, 1);
}

TEST(SettingsStore, LoadsTheBackendOnceAndWritesThrough) {
  std::map<std::string, std::optional<StoreValue>> disk = {
      {"Money", StoreValue(90)}, {"Name", StoreValue(std::string("Bo"))}, {"Broken", std::nullopt}};
  // The capture must exist before the store, because unreadable values are reported while the
  // constructor loads them.
  LogCapture log;
  SettingsStore store(std::make_unique<ScriptedBackend>(&disk));
  EXPECT_EQ(log.Count("STORE_VALUE_UNREADABLE"), 1);
  // An unreadable key is left out of Keys(), although HasKey still answers yes for it.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Money", "Name"}));
  EXPECT_TRUE(store.HasKey("Broken"));
  EXPECT_EQ(store.GetInt("Money"), 90);
  EXPECT_EQ(store.backendName(), "scripted");

  store.SetInt("Money", 91);
  store.DeleteKey("Name");
  ASSERT_TRUE(disk["Money"].has_value());
  // The test reads the backend's own map, with no save call in between: each write must have gone
  // through at once.
  EXPECT_EQ(std::get<int>(*disk["Money"]), 91);
  EXPECT_EQ(disk.count("Name"), 0u);
  EXPECT_FALSE(log.Has("STORE_WRITE_FAILED"));
}

TEST(SettingsStore, AnUnreadableValueStillCountsAsSavedAndKeepsTheOtherKeys) {
  // "Is there a saved game" is HasKey("LastLevel"): a damaged value must not answer no.
  std::map<std::string, std::optional<StoreValue>> disk = {{"LastLevel", std::nullopt}, {"Money", StoreValue(500)}};
  LogCapture log;
  SettingsStore store(std::make_unique<ScriptedBackend>(&disk));
  EXPECT_EQ(log.Count("STORE_VALUE_UNREADABLE"), 1);
  EXPECT_TRUE(store.HasKey("LastLevel"));
  EXPECT_EQ(store.GetInt("LastLevel", 0), 0) << "reads give their default";
  EXPECT_EQ(store.GetInt("Money"), 500);
  EXPECT_FALSE(disk["LastLevel"].has_value()) << "the damaged value is left as it was";

  store.SetInt("LastLevel", 3);  // a write replaces it
  EXPECT_EQ(store.GetInt("LastLevel"), 3);
  store.DeleteKey("LastLevel");
  // The delete must also clear the mark left by the damaged value, or HasKey would still answer
  // yes.
  EXPECT_FALSE(store.HasKey("LastLevel"));
}

TEST(SettingsStore, AReadOnlyBackendIsReadAndWritesStayInMemorySaidOnce) {
  std::map<std::string, std::optional<StoreValue>> disk = {{"Money", StoreValue(500)}, {"Skin", StoreValue(2)}};
  auto backend = std::make_unique<ScriptedBackend>(&disk);
  // Set before the move, since the store reports it while opening.
  backend->readOnlyWhy = "read-only file system";
  LogCapture log;
  SettingsStore store(std::move(backend));
  EXPECT_EQ(log.Count("STORE_READ_ONLY"), 1);
  EXPECT_NE(log.records()[0].message.find("read-only file system"), std::string::npos);
  EXPECT_EQ(store.GetInt("Money"), 500);
  store.SetInt("Money", 600);
  store.DeleteKey("Skin");
  // Reads must follow the session's own changes even though the backend still holds 500 and the
  // "Skin" key.
  EXPECT_EQ(store.GetInt("Money"), 600);
  EXPECT_FALSE(store.HasKey("Skin"));
  EXPECT_EQ(std::get<int>(*disk["Money"]), 500) << "nothing was written";
  EXPECT_EQ(disk.count("Skin"), 1u);
  EXPECT_FALSE(log.Has("STORE_WRITE_FAILED")) << "said once at opening, not at every write";
}

TEST(SettingsStore, AFailedWriteIsLoggedAndKeptForTheSession) {
  std::map<std::string, std::optional<StoreValue>> disk = {{"Money", StoreValue(5)}, {"Skin", StoreValue(2)}};
  auto backend = std::make_unique<ScriptedBackend>(&disk);
  // Ownership moves into the store on the next line. This pointer stays usable for as long as the
  // store lives.
  ScriptedBackend* raw = backend.get();
  SettingsStore store(std::move(backend));
  int heard = 0;
  store.SetWriteListener([&](std::string_view, const Json&) { ++heard; });
  // Switched on only after loading, so the store starts with both values and just the later
  // changes fail.
  raw->refuse = true;
  LogCapture log;
  store.SetInt("Money", 6);
  store.DeleteKey("Skin");
  // One failed write and one failed erase, on different keys, each give a record.
  EXPECT_EQ(log.Count("STORE_WRITE_FAILED"), 2);
  EXPECT_NE(log.records()[0].message.find("disk full"), std::string::npos);
  EXPECT_EQ(store.GetInt("Money"), 6) << "the session keeps the value";
  EXPECT_FALSE(store.HasKey("Skin"));
  EXPECT_EQ(std::get<int>(*disk["Money"]), 5) << "the backend never got it";
  EXPECT_EQ(heard, 2) << "the event log still hears about the write";
}

TEST(SettingsStore, AKeyThatKeepsFailingIsSaidOnceUntilItIsWrittenAgain) {
  // A full localStorage refuses every write of the money: a line each time buried the log.
  std::map<std::string, std::optional<StoreValue>> disk;
  auto backend = std::make_unique<ScriptedBackend>(&disk);
  ScriptedBackend* raw = backend.get();
  SettingsStore store(std::move(backend));
  raw->refuse = true;
  LogCapture log;
  // Five writes and the delete after them fail on the same key with the same error text, so six
  // failures give one record.
  for (int money = 1; money <= 5; ++money) store.SetInt("Money", money);
  store.DeleteKey("Money");
  EXPECT_EQ(log.Count("STORE_WRITE_FAILED"), 1) << "one key, one cause";
  store.SetInt("Skin", 2);
  EXPECT_EQ(log.Count("STORE_WRITE_FAILED"), 2) << "each key says it once";
  // The key has already been reported, but the error text is new, so the next failure is logged
  // and the count goes from 2 to 3.
  raw->error = "quota exceeded";
  store.SetInt("Money", 6);
  EXPECT_EQ(log.Count("STORE_WRITE_FAILED"), 3) << "a new cause is said";
  raw->refuse = false;
  // This write succeeds and clears what was remembered about the key. The failure after it is
  // therefore logged although its error text has not changed.
  store.SetInt("Money", 7);  // room again
  raw->refuse = true;
  store.SetInt("Money", 8);
  EXPECT_EQ(log.Count("STORE_WRITE_FAILED"), 4) << "after a write that went through, a failure is news again";
  // 7 is the last value the backend accepted, while 8 exists only in the store's memory.
  EXPECT_EQ(std::get<int>(*disk["Money"]), 7);
  EXPECT_EQ(store.GetInt("Money"), 8) << "the session keeps every value";
}

}  // namespace
}  // namespace engine
