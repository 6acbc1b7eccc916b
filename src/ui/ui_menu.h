#pragma once
// UIMenu: a game screen. It knows the application controller and is set up once, when
// the user-interface root is created, before any show.

#include "engine/scene/ref.h"
#include "toolkit/menus/ui_menu_base.h"

namespace game {

class AppController;

class UIMenu : public toolkit::UIMenuBase {
 public:
  engine::Ref<AppController> appController;

  // Stores `controller`, then runs OnSetup().
  void Setup(AppController* controller);
  // Subscribes the screen to the game's events and wires its buttons; empty by default.
  // Must not rely on the menu controller, which may register later.
  virtual void OnSetup() {}
};

}  // namespace game
