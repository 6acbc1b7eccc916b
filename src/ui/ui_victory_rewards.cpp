// The victory's last step: what follows the won level before the main menu.
#include "game/meta/chest_room_controller.h"
#include "game/meta/pickup_level_rewards.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "ui/ui_victory.h"

namespace game {

// The chest room decision and the next unlock are read before the screen hides, then exactly one
// way on is taken: the rewards popup, the chest room or the quit. Without a core there is no chest
// room, and without an app or a popup the reward data keeps its defaults.
void UIVictory::ShowLevelRewardsIfNeeded() {
  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  ChestRoomController* rules = core != nullptr ? core->chestRoomController.Get() : nullptr;
  const bool chest = rules != nullptr && chestRoom && rules->ShouldDisplayChestRoom();
  UILevelRewardsPopup* popup = levelRewards.Get();
  const PickupLevelRewardData data = app != nullptr && popup != nullptr
                                         ? app->GetPickupLevelRewardsController().GetNextUnlock()
                                         : PickupLevelRewardData{};
  Hide();
  if (data.levelLockedElem) {
    // The callbacks run later, so they hold refs and look the object up again instead of keeping
    // raw pointers. The chest answer is copied, so it stays the one found before the popup.
    engine::Ref<UIVictory> self(this);
    engine::Ref<AppController> owner(app);
    auto next = [self, chest] {
      if (UIVictory* screen = self.Get())
        chest ? screen->ShowChestRoom() : screen->SimpleQuit();
    };
    // Reports false when the app is gone; the copied data makes the unlock applied the same one
    // the popup displayed.
    auto tryUnlock = [owner, data] {
      AppController* controller = owner.Get();
      return controller != nullptr &&
             controller->GetPickupLevelRewardsController().TryApplyUnlock(data);
    };
    auto equip = [owner, skin = data.levelLockedElem] {
      if (AppController* controller = owner.Get())
        controller->GetPickupsSkinsController().SetCurrentValue(skin);
    };
    const PickupsSkinDef& set = *data.levelLockedElem;
    popup->Show(next,
                {set.thumbnail, set.prefabGood.Get(), data.unlockRatio, data.previousUnlockRatio},
                tryUnlock, equip);
  } else if (chest) {
    ShowChestRoom();
  } else {
    SimpleQuit();
  }
}

// Also reached from the popup's callback, so the room is looked up again; if it is gone, quitting
// still moves the player on.
void UIVictory::ShowChestRoom() {
  UIChestRoomPopup* room = chestRoom.Get();
  if (room == nullptr) {
    SimpleQuit();
    return;
  }
  engine::Ref<UIVictory> self(this);
  room->Show([self] {
    if (UIVictory* screen = self.Get())
      screen->SimpleQuit();
  });
}

void UIVictory::SimpleQuit() {
  if (AppController* app = appController.Get())
    app->Quit();
}

}  // namespace game
