// Native remote configuration source: a file's text, nothing for no path, a log line for a
// path that cannot be read.
#include "engine/platform/remote_config_source.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace engine::platform {
namespace {

TEST(RemoteConfigSource, ReadsTheWholeFileOrReportsWhyNot) {
  const std::string path = ::testing::TempDir() + "remote-" + std::to_string(getpid()) + ".json";
  const std::string text = std::string("{\"Speed\": \"1.5\"}\n") + std::string(10000, ' ') + "\n";
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  LogCapture log;
  EXPECT_EQ(LoadRemoteConfigText(path), text);
  EXPECT_EQ(LoadRemoteConfigText(""), std::nullopt);
  EXPECT_TRUE(log.records().empty()) << "no path means no remote file, not a fault";

  EXPECT_EQ(LoadRemoteConfigText(path + ".missing"), std::nullopt);
  EXPECT_EQ(LoadRemoteConfigText(::testing::TempDir()), std::nullopt) << "a folder is not a file";
  EXPECT_EQ(log.Count("REMOTE_CONFIG_UNREADABLE"), 2);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace engine::platform
