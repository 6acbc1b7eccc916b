/*
 * Shows and hides one menu, through animator triggers where they are declared and by activating or
 * deactivating its object otherwise. Show and Hide mirror each other: each raises its event,
 * updates the controller's stack, and resets the opposite trigger before setting its own. OnBack
 * goes through Hide, so the back key gets the same treatment.
 */
#include "toolkit/menus/ui_menu_base.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "toolkit/menus/ui_menus_controller.h"

namespace toolkit {

// menuController and warnedNoController_ are left out, so a copy starts without a controller and
// with its own warning still to give.
UIMenuBase::UIMenuBase(const UIMenuBase& other)
    : engine::Component(other),
      animator(other.animator),
      toEnableOnShow(other.toEnableOnShow),
      hideOnBack(other.hideOnBack),
      onShow(other.onShow),
      onHide(other.onHide),
      onInteraction(other.onInteraction) {}

void UIMenuBase::Reflect(engine::Visitor& v) {
  v("animator", animator);
  v("toEnableOnShow", toEnableOnShow);
  v("hideOnBack", hideOnBack);
}

engine::Animator* UIMenuBase::ReadyAnimator() const {
  engine::Animator* a = animator.Get();
  return a != nullptr && a->object().activeSelf() ? a : nullptr;
}

bool UIMenuBase::HasAnimatorParameter(std::string_view name) const {
  const engine::Animator* a = ReadyAnimator();
  if (a == nullptr)
    return false;
  for (const engine::AnimatorParameter& p : a->parameters()) {
    if (p.name == name)
      return true;
  }
  return false;
}

void UIMenuBase::ResetTriggerIfDeclared(std::string_view name) {
  if (HasAnimatorParameter(name))
    animator->ResetTrigger(name);
}

bool UIMenuBase::SetTriggerIfDeclared(std::string_view name) {
  if (!HasAnimatorParameter(name))
    return false;
  animator->SetTrigger(name);
  return true;
}

void UIMenuBase::Show() {
  // Must come before the triggers: an animator on this same object counts as ready only once the
  // object is active.
  object().SetActive(true);
  if (engine::SceneObject* extra = toEnableOnShow.Get())
    extra->SetActive(true);
  // A "Hide" trigger still pending would otherwise compete with the "Show" set next.
  ResetTriggerIfDeclared("Hide");
  SetTriggerIfDeclared("Show");
  onShow.Raise(object().name());
  if (UIMenusController* controller = menuController.Get()) {
    controller->PushPopup(this);
  } else if (!warnedNoController_) {
    // Limits the warning to one per menu, however often it is shown.
    warnedNoController_ = true;
    engine().log().Warning("Menu " + object().name() +
                               " has no UIMenusController above it: the back key and the "
                               "screen changes cannot reach it",
                           this);
  }
}

void UIMenuBase::Hide() {
  onHide.Raise(object().name());
  if (UIMenusController* controller = menuController.Get())
    controller->PopPopup(this);
  ResetTriggerIfDeclared("Show");
  // False when there is no animator, its object is inactive or "Hide" is not declared. Otherwise
  // the object stays active so the clip can play, and DisableNow can end it.
  if (!SetTriggerIfDeclared("Hide"))
    object().SetActive(false);
}

bool UIMenuBase::OnBack() {
  if (!hideOnBack)
    return false;
  Hide();
  return true;
}

void UIMenuBase::DisableNow() {
  object().SetActive(false);
}

void UIMenuBase::OnInteraction(const std::string& interactionId) {
  onInteraction.Raise(object().name(), interactionId);
}

void UIMenuBase::SetMenuController(UIMenusController* controller) {
  menuController = controller;
}

}  // namespace toolkit
