/*
 * Drives a menu hierarchy through two separate lists. Hiding works on the list gathered at
 * creation, while the back key works on the popup stack, which this code changes only in PushPopup
 * and PopPopup. Both lists hold references that read null once their menu is destroyed, so each
 * loop resolves an entry just before using it and skips the empty ones.
 */
#include "toolkit/menus/ui_menus_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "toolkit/menus/back_key_guard.h"

namespace toolkit {

void UIMenusController::Reflect(engine::Visitor& v) {
  v("defaultMenu", defaultMenu);
}

void UIMenusController::OnCreated() {
  allSubMenus_.clear();
  for (UIMenuBase* menu : object().GetComponentsInChildren<UIMenuBase>(true))
    allSubMenus_.emplace_back(menu);
  // Registration waits for a second pass, so an InitSubMenu override already sees the complete
  // AllSubMenus list.
  for (const auto& menu : allSubMenus_)
    InitSubMenu(*menu);
  if (UIMenuBase* first = defaultMenu.Get()) {
    first->Show();
    HideAllExcept(first);
  } else {
    HideAll();
  }
}

void UIMenusController::InitSubMenu(UIMenuBase& menu) {
  menu.SetMenuController(this);
}

void UIMenusController::OnUpdate() {
  if (engine().input().backReleased())
    HandleBack();
}

void UIMenusController::HideAll() {
  HideAllExcept(nullptr);
}

void UIMenusController::HideAllExcept(UIMenuBase* except) {
  // A copy: a Hide may not change the list, but a menu destroyed meanwhile reads empty.
  const std::vector<engine::Ref<UIMenuBase>> menus = allSubMenus_;
  for (const auto& ref : menus) {
    UIMenuBase* menu = ref.Get();
    if (menu != nullptr && menu != except)
      menu->Hide();
  }
}

void UIMenusController::PushPopup(UIMenuBase* menu) {
  if (menu != nullptr)
    popupStack.emplace_back(menu);
}

void UIMenusController::PopPopup(UIMenuBase* menu) {
  // A null `menu` matches the entries whose menu has been destroyed, as those references also read
  // null, and so purges them.
  std::erase_if(popupStack, [menu](const engine::Ref<UIMenuBase>& r) { return r.Get() == menu; });
}

void UIMenusController::HandleBack() {
  if (const IBackKeyGuard* guard = IBackKeyGuard::Find(engine()); guard && guard->BackKeyTaken())
    return;
  const std::vector<engine::Ref<UIMenuBase>> stack = popupStack;
  // With a stack of A, B, C, when C returns false and B returns true, A is not asked.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    UIMenuBase* menu = it->Get();
    if (menu != nullptr && menu->OnBack())
      return;
  }
}

void UIMenusController::ShowDebug(bool /*state*/) {}

}  // namespace toolkit
