/*
 * Drives a SavedDataController over a file store in a temporary folder and compares the record in
 * memory with what ends up in player.json, its .corrupt copies and the captured log. The first
 * SavedData() call loads the record or makes a fresh one, so planted files, the feature query and
 * read faults have to be in place before it. After that, SaveData(), ClearData() and ResetData()
 * act on the record already in memory. The tests separate a record that is broken, which is moved
 * aside and replaced, from one that cannot be read or moved, which stays untouched while saving is
 * suspended.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/engine.h"
#include "engine/platform/file_store.h"
#include "game/save/fresh_record.h"
#include "game/save/saved_data_controller.h"
#include "support/temp_folder.h"

namespace {

using engine::LogLevel;
using game::SavedData;
using game::SavedDataTUType;
using game::testing::kFreshRecord;

// Member order matters. The store is built from the folder's path, so the folder comes first, and
// the engine holds plain pointers to the store and the sink, so it is declared after both and
// destroyed before them.
struct SaveFixture {
  SaveFixture() : files(folder.Str()) {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    engine.registry().Register<game::SavedDataController>("SavedDataController");
    engine.platform().files = &files;
  }
  // Runs before any member is destroyed, so whatever the engine does while shutting down still
  // finds the store, the folder and the sink alive.
  ~SaveFixture() { engine.Shutdown(); }
  // Creates the component on the first call, which lets a test prepare the folder beforehand.
  // Later calls return the same instance, so changes made through SavedData() are still there at
  // the next call.
  game::SavedDataController* Controller() {
    if (controller == nullptr) {
      controller = engine.CreateObject("save")->AddComponent<game::SavedDataController>();
    }
    return controller;
  }
  std::string Read(const std::string& name) const { return folder.ReadFile(name); }
  void Write(const std::string& name, const std::string& text) const {
    folder.WriteFile(name, text);
  }

  fs_test::TempFolder folder;
  engine::FileStore files;
  engine::CaptureSink capture;
  engine::Engine engine;
  game::SavedDataController* controller = nullptr;
};

TEST(SavedDataController, FirstAccessWritesAFreshRecordAtOnce) {
  SaveFixture f;
  // No SaveData() call follows: the file checked below must come from this access alone.
  SavedData& data = f.Controller()->SavedData();
  EXPECT_EQ(data.chestRoomLevel, -1);
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
  EXPECT_EQ(f.capture.CountContaining(LogLevel::Info, "Loading " + f.folder.Str() + "/player.json"),
            1);
}

TEST(SavedDataController, FreshRecordTakesTheSoundSettingFromTheFeature) {
  SaveFixture f;
  // Set before the first SavedData() call, because the fresh record takes its sound setting when
  // it is made. Without a query the stored default is false, as in kFreshRecord.
  f.Controller()->SetFeatureQuery([](std::string_view key, bool) { return key == "Sounds_On"; });
  EXPECT_TRUE(f.Controller()->SavedData().soundEnabled);
}

TEST(SavedDataController, CoinsAreStoredAsTypedKeysAndTwoSavesAreIdentical) {
  SaveFixture f;
  // Changes only the record in memory; the file follows at the SaveData() call.
  f.Controller()->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY(), 120);
  f.Controller()->SaveData();
  const std::string first = f.Read("player.json");
  // Keys and values are parallel lists: the unit with type 0 and an empty id sits at index 0, and
  // so does its count, 120.
  EXPECT_NE(first.find(R"("inventory":{"keys":[{"type":0,"id":""}],"values":[120]})"),
            std::string::npos);
  // Nothing changed since the last save, so a difference could only come from the writing itself,
  // such as key and value lists that grow with each save.
  f.Controller()->SaveData();
  EXPECT_EQ(f.Read("player.json"), first);
}

TEST(SavedDataController, AStoredRecordIsReadBackAndUnknownMembersDropped) {
  SaveFixture f;
  f.Write("player.json", R"({"chestRoomKeyCount":2,"somethingOld":5,"firstOpen":false})");
  SavedData& data = f.Controller()->SavedData();
  EXPECT_EQ(data.chestRoomKeyCount, 2);
  EXPECT_FALSE(data.firstOpen);
  EXPECT_TRUE(data.vibrationEnabled);  // missing member keeps its construction value
  // SavedData has no place for the unknown member, so writing the record again leaves it out.
  f.Controller()->SaveData();
  EXPECT_EQ(f.Read("player.json").find("somethingOld"), std::string::npos);
}

TEST(SavedDataController, AnUnreadableRecordIsKeptAsideBeforeAFreshOneReplacesIt) {
  SaveFixture f;
  // Well-formed JSON that still fails to load: three keys stand against two values, so the counts
  // cannot be paired up.
  const std::string broken =
      R"({"inventory":{"keys":[{"type":0,"id":""},{"type":10,"id":""},{"type":11,"id":""}],)"
      R"("values":[5,6]}})";
  // An earlier kept copy does not block the name: the newer broken record replaces it, as the
  // check on player.json.corrupt shows.
  f.Write("player.json.corrupt", "an older broken copy");
  f.Write("player.json", broken);
  SavedData& data = f.Controller()->SavedData();
  // The load failed as a whole, so not even the first two keys, which have values, reach the
  // record in use.
  EXPECT_EQ(data.inventory.size(), 0U);
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
  EXPECT_EQ(f.Read("player.json.corrupt"), broken);
  EXPECT_EQ(f.capture.CountContaining(
                LogLevel::Error,
                "there are 3 keys and 2 values after deserialization. Make sure that both key "
                "and value types are serializable."),
            1);
  EXPECT_EQ(f.capture.CountContaining(LogLevel::Error, "player.json.corrupt"), 1);
}

// Files under the record's name that are no record: each is kept aside as it is, without
// being read, and a fresh record takes its place.
TEST(SavedDataController, HostileFilesAreKeptAsideAndTheGameStartsAfresh) {
  namespace fs = std::filesystem;
  // One thing to find under the record's name: plant puts it there, and says is the part of the
  // error message that must name the reason.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    const char* says;
  };
  const Case cases[] = {
      // Crashed every start (stack overflow) and was never kept aside.
      {"nested 100,000 deep",
       [](const fs::path& record) {
         // The object is level 1 and its first five characters come before the brackets, so the
         // bracket in column 6 opens level 2. Column 260 opens level 256, the last one allowed,
         // and column 261 is where reading stops.
         std::ofstream(record) << R"({"a":)" << std::string(100000, '[') << std::string(100000, ']')
                               << R"(,"b":1})";
       },
       "nested deeper than 256 levels at line 1, column 261"},
      {"far larger than any record",
       [](const fs::path& record) {
         // Begins as a valid record and is then stretched to one byte over the limit, so its size
         // alone has to rule it out.
         std::ofstream(record) << R"({"firstOpen":false})";
         fs::resize_file(record, toolkit::PersistentDataUtils::kMaxRecordBytes + 1);
       },
       "player.json is 4194305 bytes, more than the 4194304 it may hold"},
      // Hung the game for ever at start.
      {"a pipe", [](const fs::path& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0644), 0); },
       "player.json is a pipe, not a regular file"},
      // Read until memory ran out.
      {"a link to /dev/zero",
       [](const fs::path& record) { fs::create_symlink("/dev/zero", record); },
       "player.json is a link, which the data folder never follows"},
      {"a folder", [](const fs::path& record) { fs::create_directories(record / "inside"); },
       "player.json is a folder, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFixture f;
    const fs::path record = f.folder / "player.json";
    c.plant(record);
    // Taken before the first access, since a fresh record stands here afterwards. symlink_status
    // does not follow links, so a link counts as a link and not as the device behind it; the same
    // type under .corrupt shows that the thing itself was moved.
    const auto planted = fs::symlink_status(record).type();
    EXPECT_EQ(f.Controller()->SavedData().chestRoomLevel, -1);
    // Moving the file aside succeeded, so nothing is at risk and later saves may go ahead.
    EXPECT_FALSE(f.Controller()->savingSuspended());
    EXPECT_EQ(f.Read("player.json"), kFreshRecord);
    EXPECT_EQ(fs::symlink_status(f.folder / "player.json.corrupt").type(), planted);
    EXPECT_EQ(f.capture.CountContaining(LogLevel::Error, c.says), 1);
    EXPECT_EQ(f.capture.CountContaining(LogLevel::Error,
                                        "it was kept as " + record.string() + ".corrupt"),
              1);
  }
}

TEST(SavedDataController, AnUnreadableRecordThatCannotBeKeptAsideIsNeverOverwritten) {
  SaveFixture f;
  f.Write("player.json", "{broken once");
  // The usual name is held by a folder: a numbered copy is kept instead of destroying the
  // record with a fresh one.
  std::filesystem::create_directories(f.folder / "player.json.corrupt" / "occupied");
  f.Controller()->SavedData();
  EXPECT_EQ(f.Read("player.json.corrupt.1"), "{broken once");
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);

  // Now the plain name and all the numbered ones are taken by folders, which a file cannot be
  // renamed over. With nowhere to keep the record, the controller has to leave it in place and
  // stop writing.
  SaveFixture g;
  g.Write("player.json", "{broken");
  std::filesystem::create_directories(g.folder / "player.json.corrupt" / "occupied");
  for (int n = 1; n <= engine::FileStore::kNumberedCorruptCopies; ++n)
    std::filesystem::create_directory(g.folder / ("player.json.corrupt." + std::to_string(n)));
  // The record in memory stays usable; only the way to disk is closed, for SaveData(), ResetData()
  // and ClearData() alike.
  g.Controller()->SavedData().chestRoomKeyCount = 4;
  EXPECT_FALSE(g.Controller()->SaveData());
  g.Controller()->ResetData();
  g.Controller()->ClearData();
  EXPECT_FALSE(g.Controller()->SaveData());
  EXPECT_TRUE(g.Controller()->savingSuspended());
  EXPECT_EQ(g.Read("player.json"), "{broken");
  // One error for the whole run: the refused saves, the reset and the clear add none of their own.
  EXPECT_EQ(g.capture.CountLevel(LogLevel::Error), 1);
  EXPECT_EQ(g.capture.CountContaining(LogLevel::Error, "could not be kept aside (Could not keep " +
                                                           g.folder.Str() + "/player.json aside"),
            1);
  EXPECT_EQ(g.capture.CountContaining(LogLevel::Error, "the game plays on without saving"), 1);
}

// A record the system will not let us read may be perfectly good: it is left alone, and no
// fresh record (nor a later save) replaces it.
TEST(SavedDataController, ARecordThatCannotBeReadIsLeftAloneAndSavingIsSuspended) {
  using Stage = engine::FileStore::ReadStage;
  // The count 9 differs from the fresh 0 and from the 1 set below, so the file's content shows
  // whether anything wrote to it.
  const std::string good = R"({"chestRoomKeyCount":9})";
  for (const auto& [stage, reason] :
       {std::pair{Stage::Open, EACCES}, std::pair{Stage::Read, EIO}}) {
    SCOPED_TRACE(std::strerror(reason));
    SaveFixture f;
    f.Write("player.json", good);
    // The fault hits reading only, at the open or at the read itself, with the given errno.
    f.files.SetFaultInjection({engine::FileStore::WriteStage::None, reason, stage});
    SavedData& data = f.Controller()->SavedData();
    // Lifted before the saves, so that their refusal comes from the suspension and not from a
    // store that still fails.
    f.files.SetFaultInjection({});
    EXPECT_EQ(data.chestRoomKeyCount, 0);  // the run goes on from a fresh record
    data.chestRoomKeyCount = 1;
    EXPECT_FALSE(f.Controller()->SaveData());
    EXPECT_FALSE(f.Controller()->SaveData());
    f.Controller()->ClearData();
    EXPECT_TRUE(f.Controller()->savingSuspended());
    EXPECT_EQ(f.Read("player.json"), good);
    // An unreadable file is not known to be broken, so it is not moved aside either.
    EXPECT_FALSE(std::filesystem::exists(f.folder / "player.json.corrupt"));
    EXPECT_EQ(f.capture.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(
        f.capture.CountContaining(LogLevel::Error, "The saved record " + f.folder.Str() +
                                                       "/player.json could not be read (Could not"),
        1);
    EXPECT_EQ(f.capture.CountContaining(LogLevel::Error, std::strerror(reason)), 1);
  }
}

TEST(SavedDataController, AFailedWriteKeepsThePreviousFileAndTheChangeInMemory) {
  SaveFixture f;
  // Has to succeed before the fault is set, so that there is a previous file to keep.
  f.Controller()->SavedData();  // writes the fresh record
  f.files.SetFaultInjection({engine::FileStore::WriteStage::Write, ENOSPC});
  f.Controller()->SavedData().chestRoomKeyCount = 3;
  EXPECT_FALSE(f.Controller()->SaveData());
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
  EXPECT_EQ(f.Controller()->SavedData().chestRoomKeyCount, 3);
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Exception), 1);
  // A failed write does not suspend saving: once the fault is gone, the change still held in
  // memory goes out with the next save.
  f.files.SetFaultInjection({});
  EXPECT_TRUE(f.Controller()->SaveData());
  EXPECT_NE(f.Read("player.json").find(R"("chestRoomKeyCount":3)"), std::string::npos);
}

TEST(SavedDataController, ClearThenSaveWritesTheInMemoryRecordAndListenersCannotStopIt) {
  SaveFixture f;
  f.Controller()->SavedData().chestRoomKeyCount = 1;
  // Deletes the file but leaves the record in memory, which is why the key count of 1 is back
  // after the next save.
  f.Controller()->ClearData();
  EXPECT_FALSE(std::filesystem::exists(f.folder / "player.json"));
  int raised = 0;
  // Added ahead of the counting listener: if its exception ended the round, raised would stay 0.
  f.Controller()->onStoredPlayerDataUpdated.Add(f.Controller(),
                                                [] { throw std::runtime_error("listener broke"); });
  f.Controller()->onStoredPlayerDataUpdated.Add(f.Controller(), [&] { ++raised; });
  f.Controller()->SaveData();
  EXPECT_EQ(raised, 1);
  EXPECT_NE(f.Read("player.json").find(R"("chestRoomKeyCount":1)"), std::string::npos);
  // Writes the fresh record itself, with no SaveData() call after it.
  f.Controller()->ResetData();
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
}

}  // namespace
