// Native remote configuration source: a file's text, nothing for no path, a log line saying
// why for a path that cannot or must not be read (a FIFO would block start-up, /dev/zero
// would never end).
#include "engine/platform/remote_config_source.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace engine::platform {
namespace {

class RemoteConfigSource : public ::testing::Test {
 protected:
  void SetUp() override { base_ = ::testing::TempDir() + "remote-" + std::to_string(getpid()); }
  void TearDown() override {
    for (const char* suffix : {".json", ".big", ".fifo"}) std::remove((base_ + suffix).c_str());
  }
  std::string base_;
};

TEST_F(RemoteConfigSource, ReadsTheWholeFile) {
  const std::string path = base_ + ".json";
  const std::string text = std::string("{\"Speed\": \"1.5\"}\n") + std::string(10000, ' ') + "\n";
  std::ofstream(path, std::ios::binary) << text;
  LogCapture log;
  EXPECT_EQ(LoadRemoteConfigText(path), text);
  EXPECT_EQ(LoadRemoteConfigText(""), std::nullopt);
  EXPECT_TRUE(log.records().empty()) << "no path means no remote file, not a fault";
}

TEST_F(RemoteConfigSource, RefusesWhatIsNoPlainFileOfASaneSizeAndSaysWhy) {
  ASSERT_EQ(::mkfifo((base_ + ".fifo").c_str(), 0600), 0);
  std::ofstream(base_ + ".big", std::ios::binary) << std::string(kMaxRemoteConfigBytes + 1, ' ');
  struct Case {
    std::string path;
    const char* code;
    const char* why;
  };
  const Case cases[] = {
      {base_ + ".missing", "REMOTE_CONFIG_UNREADABLE", "cannot be opened"},
      {::testing::TempDir(), "REMOTE_CONFIG_REFUSED", "a folder"},
      {base_ + ".fifo", "REMOTE_CONFIG_REFUSED", "a FIFO"},  // nobody writes: it must not wait
      {"/dev/zero", "REMOTE_CONFIG_REFUSED", "a device"},
      {base_ + ".big", "REMOTE_CONFIG_REFUSED", "more than the 1 MiB accepted"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(LoadRemoteConfigText(c.path), std::nullopt) << c.path;
    ASSERT_EQ(log.Count(c.code), 1) << c.path;
    EXPECT_THAT(log.records()[0].message, ::testing::HasSubstr(c.why)) << c.path;
  }
}

}  // namespace
}  // namespace engine::platform
