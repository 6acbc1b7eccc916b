/*
 * Builds the outcome of one bot run from two sources: saved state read at both ends of the run,
 * and what the popups show while the frames are observed. BeginRun must come first, as it clears
 * the result and takes the snapshots that Finish compares against. In between, key pickups arrive
 * by event and Observe folds the popups of the current frame into the same outcome_.
 */
#include "host/bot/meta_watcher.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "ui/ui_chest_room_popup.h"
#include "ui/ui_level_rewards_popup.h"

namespace game::bot {

namespace {

template <class Controller>
std::set<std::string> UnlockedNames(Controller& controller) {
  std::set<std::string> names;
  for (const auto& def : controller.GetDefList()) {
    if (def && controller.IsUnlocked(def))
      names.insert(Controller::NameOf(def));
  }
  return names;
}

// The sets supply the sorted ranges set_difference relies on. With before {a, b} and after {a, b,
// c} the result is {c}; a name found just in before is ignored.
std::vector<std::string> Added(const std::set<std::string>& before,
                               const std::set<std::string>& after) {
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  return added;
}

}  // namespace

void MetaWatcher::BeginRun(AppController& app, CoreController& core) {
  outcome_ = MetaOutcome{};
  outcome_.keyPlaced = core.keySpot() != nullptr;
  chestRoomLevel_ = app.savedDataController->SavedData().chestRoomLevel;
  playerSkins_ = UnlockedNames(app.GetPlayerSkinController());
  pickupSkins_ = UnlockedNames(app.GetPickupsSkinsController());
  // Dropping an older subscription first keeps a pickup from counting twice if the last run had no
  // Finish. The handler captures this, so the watcher must stay in place until it is disconnected.
  connections_.Clear();
  connections_ += core.OnPickedChestRoomKey.Add([this] { ++outcome_.keysPicked; });
}

void MetaWatcher::Observe(engine::Engine& engine) {
  for (const UIChestRoomPopup* room : engine.ComponentsOfType<UIChestRoomPopup>()) {
    if (!room->isActiveAndEnabled())
      continue;
    const auto opened = std::count_if(room->slots().begin(), room->slots().end(),
                                      [](const engine::Ref<UIChest>& slot) {
                                        return slot.Get() != nullptr && slot->IsRevealed();
                                      });
    // Keeps the highest count seen, so 3 revealed chests stay 3 if a later frame shows fewer.
    outcome_.chestsOpened = std::max(outcome_.chestsOpened, static_cast<int>(opened));
  }
  for (const UILevelRewardsPopup* popup : engine.ComponentsOfType<UILevelRewardsPopup>()) {
    if (popup->isActiveAndEnabled() && popup->unlockCounter)
      outcome_.rewardPercent = static_cast<int>(popup->unlockCounter->targetValue);
  }
}

MetaOutcome MetaWatcher::Finish(AppController& app) {
  connections_.Clear();
  outcome_.keys = app.GetChestRoomKeyCount();
  outcome_.chestRoom = app.savedDataController->SavedData().chestRoomLevel != chestRoomLevel_;
  outcome_.skinsWon = Added(playerSkins_, UnlockedNames(app.GetPlayerSkinController()));
  outcome_.itemSetsUnlocked = Added(pickupSkins_, UnlockedNames(app.GetPickupsSkinsController()));
  return outcome_;
}

}  // namespace game::bot
