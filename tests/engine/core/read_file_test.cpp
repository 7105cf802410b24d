// Capped whole-file reads: the cap is inclusive, and what is refused says why.
#include "engine/core/read_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

// Writes files of chosen sizes to one temp path and reads them back under a byte cap, checking the
// status and then the byte count or the refusal text. The process id in the path keeps test
// processes running side by side apart. Byte counts are also turned into text, in binary units
// where they divide evenly.
TEST(ReadRegularFile, TakesAFileUpToTheCapAndRefusesOneByteMore) {
  const std::string path = ::testing::TempDir() + "read-file-" + std::to_string(getpid());
  struct Case {
    std::size_t size;
    FileRead::Status status;
  };
  constexpr std::size_t kCap = 40000;  // more than one read chunk
  for (const Case& c :
       {Case{0, FileRead::Status::Ok}, Case{kCap, FileRead::Status::Ok}, Case{kCap + 1, FileRead::Status::Refused}}) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the read below opens the path.
    std::ofstream(path, std::ios::binary) << std::string(c.size, 'x');
    const FileRead read = ReadRegularFile(path, kCap);
    EXPECT_EQ(read.status, c.status) << c.size;
    if (read.ok()) {
      EXPECT_EQ(read.bytes.size(), c.size);
    } else {
      EXPECT_THAT(read.whyNot, ::testing::HasSubstr("more than the 40000 bytes accepted"));
    }
  }
  std::remove(path.c_str());
  EXPECT_EQ(ReadRegularFile(path, kCap).status, FileRead::Status::Missing);
}

TEST(ByteSizeText, NamesWholeUnits) {
  EXPECT_EQ(ByteSizeText(1u << 20), "1 MiB");
  EXPECT_EQ(ByteSizeText(64u << 10), "64 KiB");
  EXPECT_EQ(ByteSizeText(1000), "1000 bytes");
}

}  // namespace
}  // namespace engine
