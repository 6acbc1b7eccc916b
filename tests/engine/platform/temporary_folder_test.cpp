// The bot's throw-away data folder: fresh each time, gone with what was saved in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, IsFreshAndEmptyAndIsRemovedWithItsFiles) {
  std::string first;
  {
    engine::TemporaryFolder folder("fortune-sprint-test-");
    first = folder.path();
    ASSERT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    engine::TemporaryFolder other("fortune-sprint-test-");
    EXPECT_NE(other.path(), first);
    fs::create_directory(fs::path(first) / "nested");
    std::ofstream(fs::path(first) / "nested" / "player.json") << "{}";
  }
  EXPECT_FALSE(fs::exists(first));
}

}  // namespace
