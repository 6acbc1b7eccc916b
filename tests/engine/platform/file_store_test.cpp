#include "engine/platform/file_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace engine {
namespace {

using Stage = FileStore::WriteStage;
using fs_test::TempFolder;

class FileStoreTest : public ::testing::Test {
 protected:
  TempFolder temp_;
  FileStore store_{temp_.Str()};
};

TEST_F(FileStoreTest, WritesNewFileAndOverwritesWithoutLeavingTemporaryFiles) {
  std::string error;
  ASSERT_TRUE(store_.WriteTextAtomic("save.json", "first", &error)) << error;
  EXPECT_EQ(store_.ReadText("save.json"), "first");

  // Longer than one read buffer, with a NUL inside, so every byte must travel both ways.
  std::string big(100000, 'x');
  big[5000] = '\0';
  ASSERT_TRUE(store_.WriteTextAtomic("save.json", big, &error)) << error;
  EXPECT_EQ(store_.ReadText("save.json"), big);
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"save.json"});

  ASSERT_TRUE(store_.WriteTextAtomic("save.json", "", &error)) << error;
  EXPECT_EQ(store_.ReadText("save.json"), "");
}

TEST_F(FileStoreTest, WritesIntoSubfolderItCreates) {
  std::string error;
  ASSERT_TRUE(store_.WriteTextAtomic("saves/slot1.json", "{}", &error)) << error;
  EXPECT_EQ(temp_.ReadFile("saves/slot1.json"), "{}");
  EXPECT_EQ(store_.FullPath("saves/slot1.json"), temp_.Str() + "/saves/slot1.json");
}

TEST_F(FileStoreTest, StaleTemporaryFileOrPlantedLinkDoesNotRedirectTheWrite) {
  TempFolder outsideFolder;
  const auto outside = outsideFolder.Path() / "victim.txt";
  outsideFolder.WriteFile("victim.txt", "untouched");
  std::filesystem::create_symlink(outside, temp_.Path() / "save.json.tmp");

  std::string error;
  ASSERT_TRUE(store_.WriteTextAtomic("save.json", "new", &error)) << error;
  EXPECT_EQ(store_.ReadText("save.json"), "new");
  EXPECT_EQ(outsideFolder.ReadFile("victim.txt"), "untouched");
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"save.json"});
}

class FileStoreFaultTest : public FileStoreTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(FileStoreFaultTest, FailedStageKeepsPreviousFileAndReportsPathAndReason) {
  std::string error;
  ASSERT_TRUE(store_.WriteTextAtomic("save.json", "previous", &error)) << error;

  store_.SetFaultInjection({GetParam(), ENOSPC});
  EXPECT_FALSE(store_.WriteTextAtomic("save.json", "replacement text", &error));
  EXPECT_NE(error.find(temp_.Str() + "/save.json"), std::string::npos) << error;
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(temp_.ReadFile("save.json"), "previous");
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"save.json"});

  // A first save that fails leaves nothing behind at all.
  EXPECT_FALSE(store_.WriteTextAtomic("other.json", "text", &error));
  EXPECT_FALSE(store_.Exists("other.json"));
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"save.json"});

  store_.SetFaultInjection({});
  ASSERT_TRUE(store_.WriteTextAtomic("save.json", "replacement text", &error)) << error;
  EXPECT_EQ(store_.ReadText("save.json"), "replacement text");
}

std::string StageName(const ::testing::TestParamInfo<Stage>& info) {
  constexpr const char* kNames[] = {"None", "Open", "Write", "Sync", "Rename"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryStage, FileStoreFaultTest,
                         ::testing::Values(Stage::Open, Stage::Write, Stage::Sync, Stage::Rename),
                         StageName);

TEST_F(FileStoreTest, RefusesNamesThatLeaveTheFolder) {
  temp_.WriteFile("inside.txt", "kept");
  const std::string names[] = {"",     "/etc/passwd", "..",   "../escape.txt",       "a/../../x",
                               "a/..", "..\\x",       "a\\b", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(store_.FullPath(name, &error));
    EXPECT_NE(error.find("Refused data file name"), std::string::npos) << error;
    EXPECT_FALSE(store_.WriteTextAtomic(name, "x", &error));
    EXPECT_FALSE(store_.ReadText(name));
    EXPECT_FALSE(store_.Exists(name));
    EXPECT_FALSE(store_.Remove(name));
    EXPECT_FALSE(store_.KeepCorruptCopy(name));
  }
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"inside.txt"});
  EXPECT_FALSE(std::filesystem::exists(temp_.Path().parent_path() / "escape.txt"));
}

TEST_F(FileStoreTest, AcceptsNamesWithDotsThatStayInside) {
  for (const std::string name : {"a.json", "..hidden", "a..b", "./a", "dir/x.y"}) {
    EXPECT_EQ(store_.FullPath(name), temp_.Str() + "/" + name) << name;
  }
}

TEST_F(FileStoreTest, ReadOfMissingFileNamesPathAndReason) {
  std::string error;
  EXPECT_FALSE(store_.ReadText("missing.json", &error));
  EXPECT_NE(error.find(temp_.Str() + "/missing.json"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(store_.Exists("missing.json"));
}

TEST_F(FileStoreTest, RemoveDeletesAndTreatsMissingFileAsDone) {
  temp_.WriteFile("old.json", "x");
  EXPECT_TRUE(store_.Exists("old.json"));
  EXPECT_TRUE(store_.Remove("old.json"));
  EXPECT_FALSE(store_.Exists("old.json"));
  EXPECT_TRUE(store_.Remove("old.json"));
}

TEST_F(FileStoreTest, KeepCorruptCopyReplacesOlderCopy) {
  temp_.WriteFile("save.json", "broken once");
  ASSERT_TRUE(store_.KeepCorruptCopy("save.json"));
  temp_.WriteFile("save.json", "broken twice");
  ASSERT_TRUE(store_.KeepCorruptCopy("save.json"));
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"save.json.corrupt"});
  EXPECT_EQ(temp_.ReadFile("save.json.corrupt"), "broken twice");

  std::string error;
  EXPECT_FALSE(store_.KeepCorruptCopy("save.json", &error));
  EXPECT_NE(error.find(temp_.Str() + "/save.json"), std::string::npos) << error;
  EXPECT_EQ(temp_.ReadFile("save.json.corrupt"), "broken twice");
}

TEST(FileStoreFolderTest, CreatesMissingFolderAndTrimsTrailingSlash) {
  TempFolder temp;
  const std::string nested = temp.Str() + "/a/b/";
  const FileStore store(nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(store.Folder(), temp.Str() + "/a/b");
}

TEST(FileStoreFolderTest, RefusesFolderThatIsAFileOrEmpty) {
  TempFolder temp;
  temp.WriteFile("plain", "x");
  for (const std::string& folder : {temp.Str() + "/plain", temp.Str() + "/plain/sub"}) {
    try {
      const FileStore store(folder);
      ADD_FAILURE() << "accepted " << folder;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(folder), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(FileStore(""), std::runtime_error);
  EXPECT_EQ(temp.ReadFile("plain"), "x");
}

}  // namespace
}  // namespace engine
