#pragma once
// LevelRewardsController<Def, Controller>: items earned by progress. Each item has an
// unlock level; as levels are won a gauge fills from the last unlock level passed toward
// the next item's, and the item is unlocked once the player level reaches it. Items whose
// level was passed without being collected are granted on the next return to the menu.
// The controller holds no state: everything comes from its four functions and the items'
// saved records.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/content/asset_ref.h"

namespace game {

// An item with an unlock level (the number of levels won it needs).
template <class T>
concept ILevelLocked = requires(const T& item) {
  { item.GetUnlockLevel() } -> std::convertible_to<std::int64_t>;
};

template <class Def>
struct LevelRewardData {
  engine::AssetRef<Def> levelLockedElem;  // the next item, or empty
  float unlockRatio = 0;                  // progress toward it after the level just won
  float previousUnlockRatio = 0;          // the same one level earlier
};

// `Controller` is the CustomizableController that owns the items.
template <ILevelLocked Def, class Controller>
class LevelRewardsController {
 public:
  using DefList = typename Controller::DefList;

  LevelRewardsController(std::function<bool()> isFeatureEnabled,
                         std::function<Controller&()> getController,
                         std::function<std::int64_t()> playerLevel,
                         std::function<const DefList&()> itemList)
      : isFeatureEnabled_(std::move(isFeatureEnabled)),
        getController_(std::move(getController)),
        playerLevel_(std::move(playerLevel)),
        itemList_(std::move(itemList)) {}

  // The next item and the gauge's progress toward it: from the highest unlock level below
  // the player level (b, 0 when none) to the candidate's (c), ratio (a - b) / (c - b). A
  // span of zero (an item at the last level passed, or at level 0 reached from 0) means
  // the item is reached: the gauge fills up from empty.
  [[nodiscard]] LevelRewardData<Def> GetNextUnlock() const {
    LevelRewardData<Def> data;
    if (!isFeatureEnabled_())
      return data;
    const std::int64_t a = playerLevel_();
    std::int64_t b = 0;
    std::optional<std::int64_t> c;
    for (const engine::AssetRef<Def>& item : itemList_()) {
      if (!item)
        continue;
      const std::int64_t u = item->GetUnlockLevel();
      if (u < a) {
        b = std::max(b, u);
      } else if (!c || u < *c) {
        c = u;
        data.levelLockedElem = item;
      }
    }
    if (!c)
      return data;
    const double span = static_cast<double>(*c - b);
    if (span <= 0) {
      data.unlockRatio = 1;
      return data;
    }
    data.unlockRatio = static_cast<float>(static_cast<double>(a - b) / span);
    data.previousUnlockRatio =
        static_cast<float>(std::max(0.0, static_cast<double>(a - b - 1) / span));
    return data;
  }

  // Unlocks the data's item when it is reached and still locked.
  bool TryApplyUnlock(const LevelRewardData<Def>& data) { return TryUnlock(data.levelLockedElem); }

  // Grants every item whose level was passed and whose record is not marked unlocked.
  void UnlockAllPreviouslyMissed() {
    if (!isFeatureEnabled_())
      return;
    const std::int64_t level = playerLevel_();
    Controller& controller = getController_();
    for (const engine::AssetRef<Def>& item : itemList_()) {
      if (item && item->GetUnlockLevel() < level && !controller.GetData(item).unlocked)
        controller.SetUnlocked(item);
    }
  }

  [[nodiscard]] bool CanUnlock(const Def& item) const {
    return playerLevel_() >= item.GetUnlockLevel();
  }
  bool TryUnlock(const engine::AssetRef<Def>& item) {
    if (!item || !CanUnlock(*item))
      return false;
    Controller& controller = getController_();
    if (controller.IsUnlocked(item))
      return false;
    controller.SetUnlocked(item);
    return true;
  }

 private:
  std::function<bool()> isFeatureEnabled_;
  std::function<Controller&()> getController_;
  std::function<std::int64_t()> playerLevel_;
  std::function<const DefList&()> itemList_;
};

}  // namespace game
