#include "engine/platform/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace engine {
namespace {

using Stage = FileStore::WriteStage;
using fs_test::TempFolder;

constexpr std::size_t kLimit = 1 << 20;

class FileStoreTest : public ::testing::Test {
 protected:
  // The file's text, or nullopt when it could not be read.
  [[nodiscard]] std::optional<std::string> Read(std::string_view name) const {
    FileRead read = store_.ReadText(name, kLimit);
    return read ? std::optional<std::string>(std::move(read.text)) : std::nullopt;
  }

  TempFolder temp_;
  FileStore store_{temp_.Str()};
};

TEST_F(FileStoreTest, WritesNewFileAndOverwritesWithoutLeavingTemporaryFiles) {
  std::string error;
  ASSERT_TRUE(store_.WriteTextAtomic("save.json", "first", &error)) << error;
  EXPECT_EQ(Read("save.json"), "first");

  // Longer than one read buffer, with a NUL inside, so every byte must travel both ways.
  std::string big(100000, 'x');
  big[5000] = '\0';
  ASSERT_TRUE(store_.WriteTextAtomic("save.json", big, &error)) << error;
  EXPECT_EQ(Read("save.json"), big);
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"save.json"});

  ASSERT_TRUE(store_.WriteTextAtomic("save.json", "", &error)) << error;
  EXPECT_EQ(Read("save.json"), "");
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
  EXPECT_EQ(Read("save.json"), "new");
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
  EXPECT_EQ(Read("save.json"), "replacement text");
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
    EXPECT_FALSE(Read(name));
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
  for (const char* name : {"missing.json", "missing/sub.json"}) {
    const FileRead read = store_.ReadText(name, kLimit);
    EXPECT_EQ(read.status, FileRead::Status::Missing) << name;
    EXPECT_NE(read.error.find(temp_.Str() + "/missing"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("No such file or directory"), std::string::npos) << read.error;
    EXPECT_FALSE(store_.Exists(name));
  }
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

TEST_F(FileStoreTest, KeepCorruptCopyTakesANumberedNameWhenTheUsualOneIsHeld) {
  // A folder under the usual name cannot be replaced by a file, nor a full one by a folder.
  std::filesystem::create_directories(temp_.Path() / "save.json.corrupt" / "occupied");
  temp_.WriteFile("save.json", "broken once");
  EXPECT_EQ(store_.KeepCorruptCopy("save.json"), temp_.Str() + "/save.json.corrupt.1");
  temp_.WriteFile("save.json", "broken twice");
  EXPECT_EQ(store_.KeepCorruptCopy("save.json"), temp_.Str() + "/save.json.corrupt.2");
  EXPECT_EQ(temp_.ReadFile("save.json.corrupt.1"), "broken once");
  EXPECT_EQ(temp_.ReadFile("save.json.corrupt.2"), "broken twice");

  for (int n = 3; n <= FileStore::kNumberedCorruptCopies; ++n) {
    std::filesystem::create_directory(temp_.Path() / ("save.json.corrupt." + std::to_string(n)));
  }
  temp_.WriteFile("save.json", "broken again");
  std::string error;
  EXPECT_FALSE(store_.KeepCorruptCopy("save.json", &error));
  EXPECT_NE(error.find(temp_.Str() + "/save.json aside"), std::string::npos) << error;
  EXPECT_NE(error.find(".corrupt.20"), std::string::npos) << error;
  EXPECT_EQ(temp_.ReadFile("save.json"), "broken again");
  EXPECT_EQ(temp_.ReadFile("save.json.corrupt.1"), "broken once");
}

// Things that are not a file of ours, planted under a data name. None may hang a read,
// exhaust memory or lead outside the folder.
TEST_F(FileStoreTest, ReadsOnlyRegularFilesWithinTheLimitAndSaysWhatLiesThere) {
  using Status = FileRead::Status;
  TempFolder outside;
  outside.WriteFile("victim.json", "{}");
  const auto at = [&](const char* name) { return temp_.Path() / name; };
  ASSERT_EQ(::mkfifo(at("pipe.json").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", at("zero.json"));
  std::filesystem::create_symlink(outside.Path() / "victim.json", at("link.json"));
  std::filesystem::create_symlink(outside.Path(), at("linked"));
  std::filesystem::create_directory(at("folder.json"));
  temp_.WriteFile("huge.json", "");
  std::filesystem::resize_file(at("huge.json"), kLimit + 1);
  temp_.WriteFile("full.json", std::string(kLimit, ' '));

  struct Case {
    const char* name;
    Status status;
    const char* says;
  };
  const Case cases[] = {
      {"pipe.json", Status::NotAFile, "pipe.json is a pipe, not a regular file"},
      {"zero.json", Status::NotAFile, "zero.json is a link, which the data folder never follows"},
      {"link.json", Status::NotAFile, "link.json is a link"},
      {"linked/victim.json", Status::Failed, "linked is a link or not a folder"},
      {"folder.json", Status::NotAFile, "folder.json is a folder, not a regular file"},
      {"huge.json", Status::TooLarge, "huge.json is 1048577 bytes, more than the 1048576"},
      {"full.json", Status::Read, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileRead read = store_.ReadText(c.name, kLimit);
    EXPECT_EQ(read.status, c.status);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_EQ(read.text.size(), c.status == Status::Read ? kLimit : 0u);
    EXPECT_TRUE(store_.Exists(c.name) || c.status == Status::Failed);
  }
  EXPECT_EQ(outside.ReadFile("victim.json"), "{}");
}

TEST_F(FileStoreTest, ASystemRefusalToReadIsNotTakenForWhatLiesThere) {
  temp_.WriteFile("save.json", "{}");
  for (const auto stage : {FileStore::ReadStage::Open, FileStore::ReadStage::Read}) {
    for (const int reason : {EACCES, EIO}) {
      store_.SetFaultInjection({Stage::None, reason, stage});
      const FileRead read = store_.ReadText("save.json", kLimit);
      EXPECT_EQ(read.status, FileRead::Status::Failed);
      EXPECT_NE(read.error.find(temp_.Str() + "/save.json: " + std::strerror(reason)),
                std::string::npos)
          << read.error;
    }
  }
  store_.SetFaultInjection({});
  EXPECT_EQ(Read("save.json"), "{}");
}

TEST_F(FileStoreTest, NoWriteFollowsALinkOutOfTheFolder) {
  TempFolder outside;
  outside.WriteFile("victim.jsonl", "untouched\n");
  std::filesystem::create_symlink(outside.Path() / "victim.jsonl", temp_.Path() / "log.jsonl");
  std::filesystem::create_symlink(outside.Path(), temp_.Path() / "linked");
  ASSERT_EQ(::mkfifo((temp_.Path() / "pipe.jsonl").c_str(), 0644), 0);

  std::string error;
  EXPECT_FALSE(store_.AppendText("log.jsonl", "line\n", &error));
  EXPECT_NE(error.find(temp_.Str() + "/log.jsonl: it is a link"), std::string::npos) << error;
  EXPECT_FALSE(store_.AppendText("pipe.jsonl", "line\n", &error));
  EXPECT_NE(error.find("pipe.jsonl: it is a pipe or a socket"), std::string::npos) << error;
  EXPECT_FALSE(store_.AppendText("linked/victim.jsonl", "line\n", &error));
  EXPECT_FALSE(store_.WriteTextAtomic("linked/victim.jsonl", "{}", &error));
  EXPECT_NE(error.find("linked is a link or not a folder"), std::string::npos) << error;
  EXPECT_FALSE(store_.Remove("linked/victim.jsonl"));
  EXPECT_FALSE(store_.KeepCorruptCopy("linked/victim.jsonl"));
  EXPECT_FALSE(store_.Exists("linked/victim.jsonl"));
  EXPECT_EQ(outside.Names(), std::set<std::string>{"victim.jsonl"});
  EXPECT_EQ(outside.ReadFile("victim.jsonl"), "untouched\n");

  // A plain file is created, then grows line by line.
  ASSERT_TRUE(store_.AppendText("sub/events.jsonl", "one\n", &error)) << error;
  ASSERT_TRUE(store_.AppendText("sub/events.jsonl", "two\n", &error)) << error;
  EXPECT_EQ(temp_.ReadFile("sub/events.jsonl"), "one\ntwo\n");
}

TEST_F(FileStoreTest, ListsTheRegularFilesOfTheFolderOnly) {
  temp_.WriteFile("player.json", "{}");
  temp_.WriteFile("analytics.jsonl", "");
  temp_.WriteFile(".lock", "");
  temp_.WriteFile("player.json.tmp", "{");
  std::filesystem::create_directory(temp_.Path() / "saves");
  std::filesystem::create_symlink("/dev/zero", temp_.Path() / "zero.json");
  EXPECT_EQ(store_.ListFiles(), (std::vector<std::string>{"analytics.jsonl", "player.json"}));
}

TEST(ReadRegularFileTest, FollowsLinksToFilesOnlyAndKeepsToTheLimit) {
  TempFolder temp;
  temp.WriteFile("a.json", "{}");
  std::filesystem::create_symlink(temp.Path() / "a.json", temp.Path() / "link.json");
  std::filesystem::create_symlink("/dev/zero", temp.Path() / "zero.json");
  ASSERT_EQ(::mkfifo((temp.Path() / "pipe.json").c_str(), 0644), 0);

  EXPECT_EQ(ReadRegularFile(temp.Str() + "/link.json", 2).text, "{}");
  EXPECT_EQ(ReadRegularFile(temp.Str() + "/a.json", 1).status, FileRead::Status::TooLarge);
  EXPECT_EQ(ReadRegularFile(temp.Str() + "/zero.json", kLimit).status, FileRead::Status::NotAFile);
  const FileRead pipe = ReadRegularFile(temp.Str() + "/pipe.json", kLimit);
  EXPECT_EQ(pipe.status, FileRead::Status::NotAFile);
  EXPECT_EQ(pipe.error, temp.Str() + "/pipe.json is a pipe, not a regular file");
  EXPECT_EQ(ReadRegularFile(temp.Str() + "/none.json", kLimit).status, FileRead::Status::Missing);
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
