#pragma once
// The chest room's tuning (MetaDef.chestRoomDef, content/tuning/chest_room.json): when
// keys lie on the track, how many open the room, how many chests it lays out and what a
// chest may hold.

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/reflect.h"
#include "game/meta/currency_reward.h"
#include "toolkit/random_pool.h"

namespace game {

using WinCurrenciesPoolElem = toolkit::RandomPoolElement<engine::AssetRef<CurrencyReward>>;

struct RewardsDef {
  std::vector<WinCurrenciesPoolElem> currencyRewardUnlocks;  // the weighted coin prizes
  float winBestRewardRatio = 0.05f;  // chance per chest of the room's best reward

  // At least one coin prize can be drawn: a room without one is never offered.
  [[nodiscard]] bool HasDrawableReward() const;
  void reflect(engine::Visitor& v);
  [[nodiscard]] std::string Validate() const;
};

struct ChestRoomDef {
  int startLevel = 3;              // first level, counted from 1, that may hold a key
  int everyXLevels = 2;            // level indices from the last key picked up to the next key
  int nbrKeyForHaveChestRoom = 3;  // keys that open the room; the most the track gives
  RewardsDef rewardUnlocksAfterRV;
  int numberOfChests = 9;
  int gainedAttemptsOnRewardedAd = 3;  // keys granted by the "more attempts" video

  void reflect(engine::Visitor& v);
  [[nodiscard]] std::string Validate() const;
};

}  // namespace game
