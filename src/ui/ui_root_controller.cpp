/*
 * Routes the application's and the run's events to one top-level screen at a time. Creation first
 * hands the victory screen its follow-up popups, then sets up the menus and the bar, and
 * subscribes last. Each event handler goes through SwitchTo, which relies on a UIMenusController
 * on the same object to hide the other menus.
 */
#include "ui/ui_root_controller.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "ui/ui_victory.h"

namespace game {

void UIRootController::Reflect(engine::Visitor& v) {
  v("appController", appController);
  v("mainMenu", mainMenu);
  v("coreGame", coreGame);
  v("gameOver", gameOver);
  v("victory", victory);
  v("hud", hud);
  v("levelRewards", levelRewards);
  v("chestRoom", chestRoom);
}

void UIRootController::OnCreated() {
  // `victory` is held as a plain UIMenu, so a screen of another type is left alone here. Popups
  // the victory screen already has are kept.
  AppController* app = appController.Get();
  // The victory's follow-up screens.
  if (auto* won = dynamic_cast<UIVictory*>(victory.Get())) {
    if (!won->levelRewards)
      won->levelRewards = levelRewards;
    if (!won->chestRoom)
      won->chestRoom = chestRoom;
  }
  // This runs before the null check below, so Setup and the OnSetup overrides can receive a null
  // controller.
  for (UIMenu* menu : object().GetComponentsInChildren<UIMenu>(true))
    menu->Setup(app);
  if (UIHud* bar = hud.Get())
    bar->Setup(app);
  if (app == nullptr) {
    engine().log().Warning(
        "UIRootController has no appController: the screens will not follow the game", this);
    return;
  }
  connections_ += app->onGameExited.Add(this, [this] { OnGameExited(); });
  connections_ += app->onLevelCleared.Add(this, [this] { OnGameWon(); });
  // The core is read once, here: one assigned to the application later would not be followed.
  if (CoreController* core = app->coreGame.Get()) {
    connections_ += core->onGameStarted.Add(this, [this] { OnCoreGameStarted(); });
    connections_ += core->onGameOver.Add(this, [this] { OnGameOver(); });
    connections_ += core->onRevive.Add(this, [this] { OnRevive(); });
  } else {
    engine().log().Warning(
        "UIRootController: the application controller has no coreGame; the in-run and "
        "game-over screens will not follow the run",
        this);
  }
}

void UIRootController::OnFirstActive() {
  if (UIMenu* menu = mainMenu.Get())
    menu->Show();
}

void UIRootController::SwitchTo(UIMenu* screen) {
  if (screen != nullptr)
    screen->Show();
  // Without the menus controller the new screen still shows, but the earlier ones are not hidden.
  if (auto* menus = GetComponent<toolkit::UIMenusController>()) {
    menus->HideAllExcept(screen);
  } else {
    engine().log().Warning("UIRootController needs a UIMenusController on the same object", this);
  }
}

void UIRootController::OnGameExited() {
  SwitchTo(mainMenu.Get());
}
void UIRootController::OnCoreGameStarted() {
  SwitchTo(coreGame.Get());
}
void UIRootController::OnGameOver() {
  SwitchTo(gameOver.Get());
}
void UIRootController::OnGameWon() {
  SwitchTo(victory.Get());
}
void UIRootController::OnRevive() {
  SwitchTo(coreGame.Get());
}

}  // namespace game
