/*
 * Checks how SavedData turns into JSON and back through the engine's writer and reader, without a
 * controller or a file. Writing is compared byte for byte with kFreshRecord or with a text derived
 * from it. Reading starts from a newly constructed record, whose initial values remain wherever
 * the text has no member. Broken structure or wrong types make the result carry errors with their
 * paths, while counts out of range are corrected and the load still succeeds.
 */
#include "game/save/saved_data.h"

#include <cstdint>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"
#include "game/save/fresh_record.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::kFreshRecord;
using ::testing::Pair;

// House ticks of a real device clock: more than a double holds exactly.
constexpr std::int64_t kHouseTicks = 637000000000000000;

// A record with most members moved away from their initial values, so that a member lost on the
// way shows up in the round trip.
SavedData PlayedRecord() {
  SavedData data;
  data.inventory.AddReward(SavedDataTUType::CURRENCY(), 120);
  data.inventory.AddReward(SavedDataTUType(SavedDataTUCategory::SKIN, "skin_ninja"), 1);
  // SetCount sets the count outright, where AddReward above adds to what is there.
  data.inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT(), 4210);
  data.inventory.SetCount(SavedDataTUType::LEVEL_IDX(), 7);
  data.houseData.rooms = {HouseRoomData{"kitchen", 2}, HouseRoomData{"garden", 0}};
  data.houseData.autoOpened = true;
  data.houseData.lastOpenTime = kHouseTicks;
  data.houseData.remainingGamesToShowPopup = 3;
  data.playerSkins.currentId = "skin_ninja";
  // Its equipped flag is left alone and is true from construction, while the pickup skin below
  // turns it off; between them the round trip sees both values.
  PlayerSkinData ninja;
  ninja.id = "skin_ninja";
  ninja.unlocked = true;
  data.playerSkins.customizablesList = {ninja};
  PickupsSkinData gold;
  gold.id = "coin_gold";
  gold.equipped = false;
  data.pickupsSkins.customizablesList = {gold};
  data.chestRoomLevel = 2;
  data.chestRoomKeyCount = 3;
  data.lastLevelKeyCollected = 12;
  data.firstOpen = false;
  data.autoOpenShop = true;
  data.vibrationEnabled = false;
  data.soundEnabled = true;
  return data;
}

TEST(SavedData, FreshRecordHasTheStoredFormByteForByte) {
  SavedData data;
  EXPECT_EQ(engine::ToJson(data), kFreshRecord);
}

TEST(SavedData, CoinsAreStoredAsParallelKeyAndValueLists) {
  SavedData data;
  data.inventory.AddReward(SavedDataTUType::CURRENCY(), 120);
  std::string expected = kFreshRecord;
  const std::string empty = R"("inventory":{"keys":[],"values":[]})";
  // Swaps only the inventory part, so every other byte must still match the fresh record. If that
  // part were not found, replace would throw and the test would fail.
  expected.replace(expected.find(empty), empty.size(),
                   R"("inventory":{"keys":[{"type":0,"id":""}],"values":[120]})");
  EXPECT_EQ(engine::ToJson(data), expected);
}

TEST(SavedData, RoundTripsEveryField) {
  SavedData written = PlayedRecord();
  const std::string text = engine::ToJson(written);
  SavedData read;
  const engine::ReadResult result = engine::FromJson(text, read);
  ASSERT_TRUE(result.ok()) << result.Message();
  // Equal texts cover whatever is written, but a member skipped by both writer and reader would go
  // unnoticed here. The checks on single members below catch that for the ones they name.
  EXPECT_EQ(engine::ToJson(read), text);

  EXPECT_THAT(read.inventory,
              ElementsAre(Pair(SavedDataTUType::CURRENCY(), 120),
                          Pair(SavedDataTUType(SavedDataTUCategory::SKIN, "skin_ninja"), 1),
                          Pair(SavedDataTUType::BEST_SCORE_DEFAULT(), 4210),
                          Pair(SavedDataTUType::LEVEL_IDX(), 7)));
  EXPECT_EQ(read.houseData.lastOpenTime, kHouseTicks);
  ASSERT_EQ(read.houseData.rooms.size(), 2u);
  EXPECT_EQ(read.houseData.rooms[0].roomId, "kitchen");
  EXPECT_EQ(read.houseData.rooms[0].currentLevel, 2);
  ASSERT_EQ(read.playerSkins.customizablesList.size(), 1u);
  EXPECT_TRUE(read.playerSkins.customizablesList[0].unlocked);
  EXPECT_TRUE(read.playerSkins.customizablesList[0].equipped);
  ASSERT_EQ(read.pickupsSkins.customizablesList.size(), 1u);
  EXPECT_FALSE(read.pickupsSkins.customizablesList[0].equipped);
  EXPECT_EQ(read.chestRoomLevel, 2);
  EXPECT_EQ(read.lastLevelKeyCollected, 12);
  EXPECT_FALSE(read.firstOpen);
  EXPECT_TRUE(read.soundEnabled);
}

TEST(SavedData, HouseTicksSurviveExactly) {
  SavedData data;
  data.houseData.lastOpenTime = kHouseTicks;
  // Doubles of this size lie 128 apart. kHouseTicks is a multiple of 128 and would come through a
  // double unchanged, but one more would be rounded back to it, so this value shows that integers
  // are read as integers.
  data.houseData.remainingGamesToShowPopup = kHouseTicks + 1;
  const std::string text = engine::ToJson(data);
  EXPECT_NE(text.find(R"("lastOpenTime":637000000000000000)"), std::string::npos) << text;
  SavedData read;
  ASSERT_TRUE(engine::FromJson(text, read).ok());
  EXPECT_EQ(read.houseData.lastOpenTime, kHouseTicks);
  EXPECT_EQ(read.houseData.remainingGamesToShowPopup, kHouseTicks + 1);
}

TEST(SavedData, WritingTwiceGivesTheSameBytes) {
  // Uses the played record because its lists are filled: anything left over from the first write
  // would lengthen the second.
  SavedData data = PlayedRecord();
  const std::string first = engine::ToJson(data);
  EXPECT_EQ(engine::ToJson(data), first);
}

TEST(SavedData, UnknownMembersAreDroppedAtTheNextWrite) {
  std::string text = kFreshRecord;
  // Goes in right after the opening brace. Its value is an object holding a list, so the reader
  // has to skip a whole nested value.
  text.insert(1, R"("retiredField":{"a":[1,2]},)");
  // The same inside a nested object: the unknown member stands first in houseData, ahead of rooms.
  text.insert(text.find(R"("rooms")"), R"("oldRoomCount":4,)");
  SavedData read;
  ASSERT_TRUE(engine::FromJson(text, read).ok());
  EXPECT_EQ(engine::ToJson(read), kFreshRecord);
}

TEST(SavedData, MissingMembersKeepTheirInitialValues) {
  SavedData read;
  // The empty houseData is present but names no members, so its own initial values have to survive
  // as well.
  ASSERT_TRUE(engine::FromJson(R"({"soundEnabled":true,"houseData":{}})", read).ok());
  EXPECT_TRUE(read.vibrationEnabled);
  EXPECT_TRUE(read.firstOpen);
  EXPECT_EQ(read.chestRoomLevel, -1);
  EXPECT_EQ(read.houseData.lastOpenTime, -1);
  EXPECT_TRUE(read.soundEnabled);
}

TEST(SavedData, MismatchedInventoryListsFailTheLoad) {
  SavedData read;
  const engine::ReadResult result = engine::FromJson(
      R"({"inventory":{"keys":[{"type":0,"id":""},{"type":1,"id":"a"},{"type":1,"id":"b"}],)"
      R"("values":[1,2]}})",
      read);
  // A mismatch is one error for the whole inventory, reported at its path, not one for each key
  // left without a value.
  ASSERT_EQ(result.errors.size(), 1u) << result.Message();
  EXPECT_EQ(result.errors[0].message,
            "there are 3 keys and 2 values after deserialization. Make sure that both key and "
            "value types are serializable.");
  EXPECT_EQ(result.errors[0].path, "$.inventory");
}

TEST(SavedData, DuplicateInventoryKeysFailTheLoad) {
  SavedData read;
  // Both keys are type 0 with an empty id. Neither the first nor the last count wins: the repeated
  // key is an error.
  const engine::ReadResult result = engine::FromJson(
      R"({"inventory":{"keys":[{"type":0,"id":""},{"type":0,"id":""}],"values":[1,2]}})", read);
  ASSERT_EQ(result.errors.size(), 1u) << result.Message();
  EXPECT_EQ(result.errors[0].ToString(),
            "$.inventory: An item with the same key has already been added. Key: (0, \"\")");
}

TEST(SavedData, WrongTypesNameTheirPath) {
  SavedData read;
  // Three wrong types in one text: reading goes on after each, so one pass reports them all in the
  // order of the text. There are as many values as keys, which keeps the count mismatch out of the
  // result.
  const engine::ReadResult result = engine::FromJson(
      R"({"inventory":{"keys":[{"type":0,"id":""},{"type":1,"id":"a"},{"type":"x","id":"b"}],)"
      R"("values":[1,2,3]},"houseData":{"rooms":[{"roomId":5}]},"firstOpen":"yes"})",
      read);
  std::vector<std::string> texts;
  for (const engine::ReadError& error : result.errors)
    texts.push_back(error.ToString());
  EXPECT_THAT(texts, ElementsAre("$.inventory.keys[2].type: expected an integer, found a string",
                                 "$.houseData.rooms[0].roomId: expected a string, found an integer",
                                 "$.firstOpen: expected a boolean, found a string"));
}

// A stored record is a file the player can edit: counts the game adds to are brought into
// range on load, whatever the file says, and values in range are kept exactly.
TEST(SavedData, LoadedCountsAreClampedToTheirRanges) {
  constexpr std::int64_t kMax = SavedData::kMaxCount;
  constexpr std::int64_t kLevels = SavedData::kMaxLevelIndex;
  // stored fills the values list in the order of the keys built below: types 0, 11, 10 and 1. The
  // expected counts follow in that same order.
  struct Case {
    const char* stored;  // the inventory's values: coins, level index, best score, a skin
    std::int64_t coins, level, best, skin;
  };
  // The rows hold the largest 64-bit values, negative ones that become 0, and counts around the
  // limits. Coins of 1000000000000 and of one more both give kMax, and levels 1000000 and 1000001
  // both give kLevels. The last row is in range and comes back as it was.
  const Case cases[] = {
      {"9223372036854775807,9223372036854775807,9223372036854775807,9223372036854775807", kMax,
       kLevels, kMax, kMax},
      {"-1,-5,-9223372036854775808,-2", 0, 0, 0, 0},
      {"1000000000000,1000000,0,1", kMax, kLevels, 0, 1},
      {"1000000000001,1000001,1,0", kMax, kLevels, 1, 0},
      {"1160,41,4210,1", 1160, 41, 4210, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SavedData read;
    const std::string text =
        std::string(R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""},)"
                    R"({"type":10,"id":""},{"type":1,"id":"skin_ninja"}],"values":[)") +
        c.stored + "]}}";
    // Clamping is not an error: the load must succeed, or the player would lose the whole record
    // over one count.
    ASSERT_TRUE(engine::FromJson(text, read).ok());
    EXPECT_THAT(read.inventory,
                ElementsAre(Pair(SavedDataTUType::CURRENCY(), c.coins),
                            Pair(SavedDataTUType::LEVEL_IDX(), c.level),
                            Pair(SavedDataTUType::BEST_SCORE_DEFAULT(), c.best),
                            Pair(SavedDataTUType(SavedDataTUCategory::SKIN, "skin_ninja"), c.skin)))
        << "kinds keep their order";
  }
  // The key count is a member of its own, outside the inventory, with its own upper limit: -3
  // becomes 0, and the largest 32-bit value becomes kMaxChestRoomKeys. The second load reuses the
  // record and overwrites the 0.
  SavedData read;
  ASSERT_TRUE(engine::FromJson(R"({"chestRoomKeyCount":-3})", read).ok());
  EXPECT_EQ(read.chestRoomKeyCount, 0);
  ASSERT_TRUE(engine::FromJson(R"({"chestRoomKeyCount":2147483647})", read).ok());
  EXPECT_EQ(read.chestRoomKeyCount, SavedData::kMaxChestRoomKeys);
}

}  // namespace
}  // namespace game
