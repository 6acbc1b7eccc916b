#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

TEST(DataFolderTest, OverrideIsUsedAsGiven) {
  EXPECT_EQ(ResolveDataFolder("/some/where"), "/some/where");
  EXPECT_THROW(ResolveDataFolder(""), std::runtime_error);
}

TEST(DataFolderTest, DesktopFolderLivesUnderTheUserDataHome) {
  fs_test::TempFolder temp;
  fs_test::ScopedEnvironment env;
  env.Set("XDG_DATA_HOME", temp.Str());
  const std::string folder = ResolveDataFolder(std::nullopt);
  EXPECT_EQ(folder, temp.Str() + "/Fortune Sprint/FortuneSprint");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolderTest, NoSystemFolderAsksForDataDir) {
  fs_test::ScopedEnvironment env;
  env.Set("XDG_DATA_HOME", std::nullopt);
  env.Set("HOME", std::nullopt);
  try {
    ResolveDataFolder(std::nullopt);
    ADD_FAILURE() << "resolved a folder without a home";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace engine
