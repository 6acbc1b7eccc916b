#pragma once
// The player's saved record. Field names, order and initial values make up the stored
// text byte for byte: change none of them without a migration.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/reflect.h"
#include "game/save/saved_data_tu.h"
#include "toolkit/customizables_data.h"

namespace game {

struct HouseRoomData {
  std::string roomId;
  int currentLevel = 0;

  void reflect(engine::Visitor& v) {
    v("roomId", roomId);
    v("currentLevel", currentLevel);
  }
};

struct HouseBuildingData {
  std::vector<HouseRoomData> rooms;
  bool autoOpened = false;
  // When the house was last opened, in clock ticks; -1 before the first time.
  std::int64_t lastOpenTime = -1;
  std::int64_t remainingGamesToShowPopup = -1;

  void reflect(engine::Visitor& v) {
    v("rooms", rooms);
    v("autoOpened", autoOpened);
    v("lastOpenTime", lastOpenTime);
    v("remainingGamesToShowPopup", remainingGamesToShowPopup);
  }
};

struct PlayerSkinData : toolkit::CustomizableDataBase {};
struct PickupsSkinData : toolkit::CustomizableDataBase {};
using PlayerSkinsData = toolkit::CustomizablesDataBase<PlayerSkinData>;
using PickupsSkinsData = toolkit::CustomizablesDataBase<PickupsSkinData>;

struct SavedData {
  SavedDataInventory inventory;
  HouseBuildingData houseData;
  PlayerSkinsData playerSkins;
  PickupsSkinsData pickupsSkins;
  int chestRoomLevel = -1;
  int chestRoomKeyCount = 0;
  std::int64_t lastLevelKeyCollected = -1;
  bool firstOpen = true;
  bool autoOpenShop = false;
  bool vibrationEnabled = true;
  bool soundEnabled = false;

  // The counts a loaded record may hold. A stored record is the player's file and may have
  // been edited or damaged: values outside these ranges are brought to the nearest bound
  // when it is read, so that no balance, level number or counter the game adds to can
  // overflow. They are far beyond anything reached by playing.
  //   coins, best score and every other unit   0 .. kMaxCount
  //   level index (the player's level - 1)     0 .. kMaxLevelIndex
  //   chest room keys                          0 .. kMaxChestRoomKeys
  static constexpr std::int64_t kMaxCount = 1'000'000'000'000;
  static constexpr std::int64_t kMaxLevelIndex = 1'000'000;
  static constexpr int kMaxChestRoomKeys = 1'000'000;
  void OnAfterDeserialize();

  void reflect(engine::Visitor& v) {
    v("inventory", inventory);
    v("houseData", houseData);
    v("playerSkins", playerSkins);
    v("pickupsSkins", pickupsSkins);
    v("chestRoomLevel", chestRoomLevel);
    v("chestRoomKeyCount", chestRoomKeyCount);
    v("lastLevelKeyCollected", lastLevelKeyCollected);
    v("firstOpen", firstOpen);
    v("autoOpenShop", autoOpenShop);
    v("vibrationEnabled", vibrationEnabled);
    v("soundEnabled", soundEnabled);
  }
};

}  // namespace game
