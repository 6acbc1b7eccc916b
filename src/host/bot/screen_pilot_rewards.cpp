// The bot's taps on what may follow a victory: the level-reward popup and the chest room.
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "host/bot/screen_pilot.h"
#include "ui/ui_chest.h"
#include "ui/ui_chest_room_popup.h"
#include "ui/ui_confirm_popup.h"

namespace game::bot {

bool ScreenPilot::LevelRewards() {
  return Tap("UILevelRewardsPopup", "EquipAndContinue") || Tap("UILevelRewardsPopup", "Continue");
}

bool ScreenPilot::ChestRoom() {
  // A won skin: its popup covers the room and its confirm leads on (or out).
  for (UIConfirmPopup* popup : engine_.ComponentsOfType<UIConfirmPopup>()) {
    engine::ui::Button* confirm = popup->confirmButton.Get();
    if (popup->isActiveAndEnabled() && confirm != nullptr &&
        ButtonTapper::Tappable(engine_, *confirm) && TapButton(*confirm))
      return true;
  }
  for (const UIChestRoomPopup* room : engine_.ComponentsOfType<UIChestRoomPopup>()) {
    if (!room->isActiveAndEnabled() || room->attemptsLeft() <= 0)
      continue;
    for (const engine::Ref<UIChest>& slot : room->slots()) {
      UIChest* chest = slot.Get();
      if (chest != nullptr && !chest->IsRevealed() && chest->button &&
          ButtonTapper::Tappable(engine_, *chest->button) && TapButton(*chest->button))
        return true;
    }
  }
  return Tap("UIChestRoomPopup", "MoreAttemptsButtonClicked") ||
         Tap("UIChestRoomPopup", "HideWithIsOrCallback");
}

}  // namespace game::bot
