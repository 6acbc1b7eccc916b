/*
 * The controller is stored before OnSetup runs, so overrides can already read it.
 */
#include "ui/ui_menu.h"

#include "game/shell/app_controller.h"

namespace game {

void UIMenu::Setup(AppController* controller) {
  appController = controller;
  OnSetup();
}

}  // namespace game
