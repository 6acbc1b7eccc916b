#include <gtest/gtest.h>

#include <filesystem>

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

struct SaveFixture {
  SaveFixture() : files(folder.Str()) {
    engine.log().SetStderrEnabled(false);
    engine.log().AddSink(&capture);
    engine.registry().Register<game::SavedDataController>("SavedDataController");
    engine.platform().files = &files;
  }
  ~SaveFixture() { engine.Shutdown(); }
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
  SavedData& data = f.Controller()->SavedData();
  EXPECT_EQ(data.chestRoomLevel, -1);
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
  EXPECT_EQ(f.capture.CountContaining(LogLevel::Info, "Loading " + f.folder.Str() + "/player.json"),
            1);
}

TEST(SavedDataController, FreshRecordTakesTheSoundSettingFromTheFeature) {
  SaveFixture f;
  f.Controller()->SetFeatureQuery([](std::string_view key, bool) { return key == "Sounds_On"; });
  EXPECT_TRUE(f.Controller()->SavedData().soundEnabled);
}

TEST(SavedDataController, CoinsAreStoredAsTypedKeysAndTwoSavesAreIdentical) {
  SaveFixture f;
  f.Controller()->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY(), 120);
  f.Controller()->SaveData();
  const std::string first = f.Read("player.json");
  EXPECT_NE(first.find(R"("inventory":{"keys":[{"type":0,"id":""}],"values":[120]})"),
            std::string::npos);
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
  f.Controller()->SaveData();
  EXPECT_EQ(f.Read("player.json").find("somethingOld"), std::string::npos);
}

TEST(SavedDataController, AnUnreadableRecordIsKeptAsideBeforeAFreshOneReplacesIt) {
  SaveFixture f;
  const std::string broken =
      R"({"inventory":{"keys":[{"type":0,"id":""},{"type":10,"id":""},{"type":11,"id":""}],)"
      R"("values":[5,6]}})";
  f.Write("player.json.corrupt", "an older broken copy");
  f.Write("player.json", broken);
  SavedData& data = f.Controller()->SavedData();
  EXPECT_EQ(data.inventory.size(), 0U);
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
  EXPECT_EQ(f.Read("player.json.corrupt"), broken);
  EXPECT_EQ(f.capture.CountContaining(
                LogLevel::Exception,
                "there are 3 keys and 2 values after deserialization. Make sure that both key "
                "and value types are serializable."),
            1);
  EXPECT_EQ(f.capture.CountContaining(LogLevel::Error, "player.json.corrupt"), 1);
}

TEST(SavedDataController, AFailedWriteKeepsThePreviousFileAndTheChangeInMemory) {
  SaveFixture f;
  f.Controller()->SavedData();  // writes the fresh record
  f.files.SetFaultInjection({engine::FileStore::WriteStage::Write, ENOSPC});
  f.Controller()->SavedData().chestRoomKeyCount = 3;
  EXPECT_FALSE(f.Controller()->SaveData());
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
  EXPECT_EQ(f.Controller()->SavedData().chestRoomKeyCount, 3);
  EXPECT_EQ(f.capture.CountLevel(LogLevel::Exception), 1);
  f.files.SetFaultInjection({});
  EXPECT_TRUE(f.Controller()->SaveData());
  EXPECT_NE(f.Read("player.json").find(R"("chestRoomKeyCount":3)"), std::string::npos);
}

TEST(SavedDataController, ClearThenSaveWritesTheInMemoryRecordAndListenersCannotStopIt) {
  SaveFixture f;
  f.Controller()->SavedData().chestRoomKeyCount = 1;
  f.Controller()->ClearData();
  EXPECT_FALSE(std::filesystem::exists(f.folder / "player.json"));
  int raised = 0;
  f.Controller()->onStoredPlayerDataUpdated.Add(f.Controller(),
                                                [] { throw std::runtime_error("listener broke"); });
  f.Controller()->onStoredPlayerDataUpdated.Add(f.Controller(), [&] { ++raised; });
  f.Controller()->SaveData();
  EXPECT_EQ(raised, 1);
  EXPECT_NE(f.Read("player.json").find(R"("chestRoomKeyCount":1)"), std::string::npos);
  f.Controller()->ResetData();
  EXPECT_EQ(f.Read("player.json"), kFreshRecord);
}

}  // namespace
