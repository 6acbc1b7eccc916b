/*
 * Checks where player data is kept, that only one holder at a time has the folder, and which files
 * are copied from one folder to another. Tests that create files work in temporary folders, and
 * those that depend on the environment set the variables themselves, so the machine's own settings
 * do not decide the result.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/file_store.h"

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

TEST(DataFolderTest, OverrideIsUsedAsGiven) {
  EXPECT_EQ(ResolveDataFolder("/some/where"), "/some/where");
  // An empty override is an error, not a request for the system folder; std::nullopt is that
  // request.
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
  // A try block rather than EXPECT_THROW, since the message is checked too: it has to name the
  // option that supplies a folder.
  try {
    ResolveDataFolder(std::nullopt);
    ADD_FAILURE() << "resolved a folder without a home";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos) << error.what();
  }
}

TEST(DataFolderLockTest, OneHolderAtATimeAndTheOthersAreToldWhoHasIt) {
  fs_test::TempFolder temp;
  const std::string folder = temp.Str() + "/data";
  auto first = std::make_unique<DataFolderLock>(folder);
  ASSERT_EQ(first->status(), DataFolderLock::Status::Held) << first->error();
  {
    // The lock shuts out a second holder even within one process, which is why the message carries
    // this test's own process id.
    const DataFolderLock second(folder);
    EXPECT_EQ(second.status(), DataFolderLock::Status::InUse);
    EXPECT_EQ(second.error(), "the player data folder " + folder +
                                  " is in use by another instance of the game (process " +
                                  std::to_string(::getpid()) + ")");
  }
  first.reset();
  // The temporary lets go at the end of the statement. The lock file remains after release, so its
  // presence alone does not mean the folder is in use.
  EXPECT_EQ(DataFolderLock(folder).status(), DataFolderLock::Status::Held);
  EXPECT_EQ(temp.Names("data"), std::set<std::string>{".lock"});
}

TEST(DataFolderLockTest, ALinkUnderTheLockNameIsNotFollowed) {
  fs_test::TempFolder temp;
  temp.WriteFile("elsewhere", "untouched");
  std::filesystem::create_symlink(temp.Path() / "elsewhere", temp.Path() / ".lock");
  const DataFolderLock lock(temp.Str());
  // A link is reported as a failure, not as another holder.
  EXPECT_EQ(lock.status(), DataFolderLock::Status::Failed);
  EXPECT_NE(lock.error().find(temp.Str() + "/.lock"), std::string::npos) << lock.error();
  EXPECT_EQ(temp.ReadFile("elsewhere"), "untouched");
}

TEST(DataFolderTest, CopyDataFilesTakesTheRegularFilesWithinTheLimit) {
  fs_test::TempFolder from;
  fs_test::TempFolder to;
  from.WriteFile("player.json", R"({"firstOpen":false})");
  from.WriteFile("analytics.jsonl", std::string(100, 'x'));
  from.WriteFile(".lock", "1");
  // Following this link would read without end, as /dev/zero never runs out. The link and the lock
  // file are left out without a report; only the file over the limit gets one.
  std::filesystem::create_symlink("/dev/zero", from.Path() / "zero.json");
  FileStore target(to.Str());
  const std::vector<std::string> problems = CopyDataFiles(FileStore(from.Str()), target, 50);
  EXPECT_EQ(problems, std::vector<std::string>{from.Str() + "/analytics.jsonl is 100 bytes, "
                                                            "more than the 50 it may hold"});
  EXPECT_EQ(to.Names(), std::set<std::string>{"player.json"});
  EXPECT_EQ(to.ReadFile("player.json"), R"({"firstOpen":false})");
}

}  // namespace
}  // namespace engine
