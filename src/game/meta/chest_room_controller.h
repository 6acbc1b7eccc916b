#pragma once
// ChestRoomController: the chest room's rules, beside the run controller (which asks them
// when it lays out a level). Keys lie on the track from the third level on, at most one per
// level and only when the last key picked up lies everyXLevels back; with
// nbrKeyForHaveChestRoom keys the room opens after the next won level; each chest draws a
// coin prize, or with winBestRewardRatio the room's best reward (which the screen decides
// to grant). All of it under the A/B feature "CHEST_ROOM". Content:
//   {"type": "ChestRoomController"}   (the application controller gives it its tuning)

#include <cstdint>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/meta/chest_room_def.h"
#include "toolkit/random_extensions.h"
#include "toolkit/random_pool.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class AppController;

class ChestRoomController final : public engine::Component {
 public:
  struct Reward {
    engine::AssetRef<CurrencyReward> currencyReward;
    bool hasBestReward = false;
  };

  engine::AssetRef<ChestRoomDef> def;
  engine::Ref<AppController> appController;
  // A chest gave coins: (amount, the chest, align). The coin counter flies them.
  engine::Event<int, engine::Transform*, bool> onWinCurrencies;

  void Init(AppController* app, const engine::AssetRef<ChestRoomDef>& tuning);

  static bool IsFeatureActive(engine::Engine& engine);
  // The feature is on, the room has a prize to give and enough keys are held.
  [[nodiscard]] bool ShouldDisplayChestRoom();
  [[nodiscard]] bool HaveMaxNbrKey();
  [[nodiscard]] bool IsSpawnKeyLevel(std::int64_t levelIdx);
  // The placement rule on its own inputs: levelIdx is 0-based, lastLevelKeyCollected the
  // level index of the last key picked up (-1 for none).
  static bool IsSpawnKeyLevel(const ChestRoomDef& tuning, std::int64_t levelIdx,
                              std::int64_t lastLevelKeyCollected);
  [[nodiscard]] bool ShouldAutoOpenShop();

  // One chest: a weighted coin prize, then a float in [0, 1) against winBestRewardRatio,
  // both from `random`. An unusable table gives no prize (never offered: see
  // ShouldDisplayChestRoom).
  template <toolkit::RandomSource G>
  static Reward GetReward(const RewardsDef& rewards, G& random) {
    Reward reward;
    if (!rewards.HasDrawableReward())
      return reward;
    reward.currencyReward =
        toolkit::RandomPoolUtils::DrawElementFromPool(random, rewards.currencyRewardUnlocks);
    reward.hasBestReward =
        toolkit::RandomExtensions::MinMax(random, 0.0f, 1.0f) <= rewards.winBestRewardRatio;
    return reward;
  }
  template <toolkit::RandomSource G>
  Reward GetReward(G& random) const {
    return def ? GetReward(def->rewardUnlocksAfterRV, random) : Reward{};
  }

  void Reflect(engine::Visitor& v) override;

 private:
  [[nodiscard]] int KeyCount();
};

}  // namespace game
