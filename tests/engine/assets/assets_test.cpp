// Assets: reads under the asset root, missing files, and paths that would leave the root.
#include "engine/assets/assets.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

class AssetsTest : public ::testing::Test {
 protected:
  // A folder of this test's own: ctest -j runs the tests of this file side by side, and one
  // test's clean-up must never delete what another reads. The root sits one level down so the
  // file outside it stays inside the test's folder too.
  AssetsTest() : base_(MakeTestFolder()), folder_(base_ / "root") {
    std::filesystem::create_directories(folder_ / "levels");
    std::ofstream(folder_ / "levels" / "Level 0.json", std::ios::binary) << "{\"a\":\n1}";
    std::ofstream(base_ / "digitrunner-outside.txt") << "secret";
    previous_ = AssetRoot();
    SetAssetRoot(folder_.string());
  }
  ~AssetsTest() override {
    SetAssetRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }

  static std::filesystem::path MakeTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "digitrunner-assets-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    return pattern;
  }

  std::filesystem::path base_;
  std::filesystem::path folder_;
  std::string previous_;
};

TEST_F(AssetsTest, ReadsWholeFilesUnderTheRoot) {
  EXPECT_EQ(ReadAsset("levels/Level 0.json"), std::optional<std::string>("{\"a\":\n1}"));
  EXPECT_TRUE(AssetExists("levels/Level 0.json"));
  SetAssetRoot(folder_.string() + "/");
  EXPECT_TRUE(AssetExists("levels/Level 0.json")) << "a trailing slash on the root is fine";
}

TEST_F(AssetsTest, MissingFilesAndFoldersReadAsNothingWithoutALogLine) {
  LogCapture log;
  EXPECT_FALSE(ReadAsset("levels/Level 9.json").has_value());
  EXPECT_FALSE(ReadAsset("levels").has_value()) << "a folder is not a file";
  EXPECT_FALSE(AssetExists("levels"));
  EXPECT_TRUE(log.records().empty());
}

TEST_F(AssetsTest, PathsThatLeaveTheRootAreRefused) {
  for (const char* path : {"../digitrunner-outside.txt", "levels/../../digitrunner-outside.txt", "/etc/hostname", "",
                           "levels\\Level 0.json"}) {
    LogCapture log;
    EXPECT_FALSE(ReadAsset(path).has_value()) << path;
    EXPECT_TRUE(log.Has("ASSET_PATH_REFUSED")) << path;
  }
}

}  // namespace
}  // namespace engine
