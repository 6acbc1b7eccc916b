/*
 * Binds the chest room's tuning to its content fields and checks that it can yield a prize.
 * HasDrawableReward serves both Validate and the controller, so the check on the content and the
 * rule at run time agree on what a usable table is.
 */
#include "game/meta/chest_room_def.h"

namespace game {

bool RewardsDef::HasDrawableReward() const {
  for (const WinCurrenciesPoolElem& entry : currencyRewardUnlocks) {
    if (entry.weight > 0 && entry.element)
      return true;
  }
  return false;
}

void RewardsDef::reflect(engine::Visitor& v) {
  v("currencyRewardUnlocks", currencyRewardUnlocks);
  v("winBestRewardRatio", winBestRewardRatio, engine::Range{0, 1});
}

std::string RewardsDef::Validate() const {
  // Stricter than HasDrawableReward: one entry without a prize fails the table, even beside usable
  // ones.
  for (const WinCurrenciesPoolElem& entry : currencyRewardUnlocks) {
    if (!entry.element)
      return "every entry of currencyRewardUnlocks names a CurrencyReward";
  }
  // Also catches an empty list, which passes the loop above.
  if (!HasDrawableReward()) {
    return "currencyRewardUnlocks needs at least one coin prize of positive weight: without "
           "one no chest can be opened and the chest room is never offered";
  }
  return {};
}

void ChestRoomDef::reflect(engine::Visitor& v) {
  // Level indices start at 0, so 0 and 1 both allow keys from the first level.
  v("startLevel", startLevel, engine::Range{0, 1000000});
  v("everyXLevels", everyXLevels, engine::Range{0, 1000000});
  v("nbrKeyForHaveChestRoom", nbrKeyForHaveChestRoom, engine::Range{1, 1000});
  v("rewardUnlocksAfterRV", rewardUnlocksAfterRV);
  v("numberOfChests", numberOfChests, engine::Range{1, 30});
  v("gainedAttemptsOnRewardedAd", gainedAttemptsOnRewardedAd, engine::Range{0, 1000});
}

std::string ChestRoomDef::Validate() const {
  if (std::string error = rewardUnlocksAfterRV.Validate(); !error.empty())
    return "rewardUnlocksAfterRV: " + error;
  return {};
}

}  // namespace game
