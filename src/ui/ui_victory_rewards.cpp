// The victory's last step: what follows the won level before the main menu.
#include "game/meta/chest_room_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "ui/ui_victory.h"

namespace game {

void UIVictory::ShowLevelRewardsIfNeeded() {
  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  ChestRoomController* rules = core != nullptr ? core->chestRoomController.Get() : nullptr;
  const bool chest = rules != nullptr && chestRoom && rules->ShouldDisplayChestRoom();
  Hide();
  if (chest) {
    ShowChestRoom();
  } else {
    SimpleQuit();
  }
}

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
