#pragma once
// UIRootController: beside the UIMenusController on the root of the user interface. When
// created it sets up every game screen below it (inactive ones included) with the
// application controller, then switches the four top-level screens on the game's events:
//   quit to warm-up → main menu, run started or revived → in-run screen,
//   game over → game-over screen, level recorded as won → victory screen.
// Each switch shows its screen first, then hides every other menu (open popups
// included). An unassigned screen is skipped and every menu is hidden. The main menu is
// shown when the root first becomes active. Content:
//   {"type": "UIRootController", "appController": "@…", "mainMenu": "#Screens/MainMenu",
//    "coreGame": "#Screens/CoreGame", "gameOver": "#Screens/GameOver",
//    "victory": "#Screens/Victory", "hud": "#Hud", "levelRewards": "#Screens/LevelRewards",
//    "chestRoom": "#Screens/ChestRoom"}
// The top bar (hud) is set up once, after the screens.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/ui_chest_room_popup.h"
#include "ui/ui_hud.h"
#include "ui/ui_level_rewards_popup.h"
#include "ui/ui_menu.h"

namespace toolkit {
class UIMenusController;
}

namespace game {

class AppController;

class UIRootController final : public engine::Component {
 public:
  engine::Ref<AppController> appController;
  engine::Ref<UIMenu> mainMenu;
  engine::Ref<UIMenu> coreGame;
  engine::Ref<UIMenu> gameOver;
  engine::Ref<UIMenu> victory;
  engine::Ref<UIHud> hud;  // optional
  // The screens that may follow a victory (optional), handed to the victory screen when
  // it has none of its own: they sit beside it in the scene.
  engine::Ref<UILevelRewardsPopup> levelRewards;
  engine::Ref<UIChestRoomPopup> chestRoom;

  void OnGameExited();
  void OnCoreGameStarted();
  void OnGameOver();
  void OnGameWon();
  void OnRevive();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnFirstActive() override;

 private:
  // Shows `screen` (when assigned), then hides every other menu of the controller.
  void SwitchTo(UIMenu* screen);

  engine::Connections connections_;
};

}  // namespace game
