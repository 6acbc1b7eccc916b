// One instance of the game at a time writes a data folder; another one says so and stops, or
// plays beside it without saving when asked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/application.h"
#include "app/options.h"
#include "engine/platform/data_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class DataFolderGuardTest : public ::testing::Test {
 protected:
  // The folder is emptied before use as well as after, because process ids come round again and a
  // crashed run may have left files under the same name.
  DataFolderGuardTest() {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~DataFolderGuardTest() override { fs::remove_all(folder_); }

  // Points the application at the test's own folder, so the lock it meets is the one the test
  // holds.
  [[nodiscard]] Options Headless() const {
    Options options;
    options.headless = true;
    options.frames = 2;
    options.contentDir = FS_SOURCE_DIR "/content";
    options.dataDir = folder_;
    return options;
  }

  // Every file of the folder with its text.
  [[nodiscard]] std::map<std::string, std::string> Files() const {
    // Binary reading keeps every byte, so two equal maps mean the same file names with the same
    // contents.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }

  // The process id and the test's name keep tests that run at the same time out of each other's
  // folders.
  const std::string folder_ = (fs::temp_directory_path() /
                               ("fortune-sprint-guard-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                  .string();
};

TEST_F(DataFolderGuardTest, ASecondInstanceSaysTheFolderIsInUseAndStops) {
  // The lock is held by the test process itself and lives until the end of the test, which is why
  // the message expected below names this process's own id.
  const engine::DataFolderLock running(folder_);
  ASSERT_EQ(running.status(), engine::DataFolderLock::Status::Held) << running.error();
  ::testing::internal::CaptureStderr();
  const int code = RunApplication(Headless());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(said, "fortune-sprint: the player data folder " + folder_ +
                      " is in use by another instance of the game (process " +
                      std::to_string(::getpid()) +
                      "); close it, or pass --no-save to play without saving\n");
  EXPECT_EQ(Files().size(), 1u);  // the lock file alone
}

TEST_F(DataFolderGuardTest, WithNoSaveItPlaysBesideTheOtherAndWritesNothing) {
  {
    // Each temporary stream closes at the end of its statement, so both files are fully written
    // before the snapshot is taken.
    std::ofstream(fs::path(folder_) / "player.json") << R"({"chestRoomKeyCount":7})";
    std::ofstream(fs::path(folder_) / "preferences.json") << R"({"volume":0.5})";
  }
  // Locked before the snapshot, so that whatever the lock leaves in the folder is in both maps and
  // only the application's writes could make them differ.
  const engine::DataFolderLock running(folder_);
  const auto before = Files();
  Options options = Headless();
  options.noSave = true;
  EXPECT_EQ(RunApplication(options), 0);
  EXPECT_EQ(Files(), before);
}

TEST(NoSaveOption, IsAFlagListedInTheHelp) {
  std::string program = "fortune-sprint";
  std::string flag = "--no-save";
  char* argv[] = {program.data(), flag.data()};
  const ParseResult parsed = ParseOptions(2, argv);
  ASSERT_TRUE(parsed.options) << parsed.message;
  EXPECT_TRUE(parsed.options->noSave);

  std::string help = "--help";
  char* helpArgv[] = {program.data(), help.data()};
  EXPECT_NE(ParseOptions(2, helpArgv).message.find("--no-save"), std::string::npos);
  // A count of 1 passes the program name alone, so the flag in the same array is not seen and the
  // default shows.
  EXPECT_FALSE(ParseOptions(1, argv).options->noSave);
}

}  // namespace
}  // namespace app
