#pragma once
// UIMenusController: on the root of the user interface. When created it finds every menu
// below it (inactive ones included, in hierarchy order), registers itself in each, then
// shows `defaultMenu` and hides the rest (or hides all without one). It keeps the stack
// of shown menus and hands each back-key release to the topmost menu that takes it.
// Content:
//   {"type": "UIMenusController", "defaultMenu": "#Screens/MainMenu"}

#include <vector>

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/menus/ui_menu_base.h"

namespace toolkit {

class UIMenusController : public engine::Component {
 public:
  engine::Ref<UIMenuBase> defaultMenu;  // optional
  // Shown menus in the order they were shown; the last is the topmost. A menu shown
  // twice is listed twice; hiding it removes both.
  std::vector<engine::Ref<UIMenuBase>> popupStack;

  // Every menu found below the controller at its creation.
  [[nodiscard]] const std::vector<engine::Ref<UIMenuBase>>& AllSubMenus() const {
    return allSubMenus_;
  }
  // Hide() on every menu, in AllSubMenus order.
  void HideAll();
  // Hide() on every menu but `except` (null: all).
  void HideAllExcept(UIMenuBase* except);
  void PushPopup(UIMenuBase* menu);
  void PopPopup(UIMenuBase* menu);
  // Walks a copy of the stack from the top and calls OnBack() until a menu takes the
  // key, so menus may hide themselves meanwhile. Called on each back-key release.
  void HandleBack();
  // The debug overlay of the menus has nothing to show in this game.
  void ShowDebug(bool state);

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("HideAll", &UIMenusController::HideAll);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  // Registers the controller in `menu`; subclasses may prepare their menus further.
  virtual void InitSubMenu(UIMenuBase& menu);
  void OnCreated() override;
  void OnUpdate() override;

 private:
  std::vector<engine::Ref<UIMenuBase>> allSubMenus_;
};

}  // namespace toolkit
