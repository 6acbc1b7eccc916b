#pragma once
// UIMenuBase: one screen or popup below a UIMenusController. Showing activates it, plays
// its animator's "Show" trigger when the controller declares one and puts it on the
// controller's stack of shown menus; hiding takes it off, and either plays "Hide" (the
// clip is expected to end invisible) or, without that trigger, deactivates it at once.
// Content:
//   {"type": "UIMenuBase", "animator": "#Panel", "toEnableOnShow": "#Blur", "hideOnBack": true}
// The animator's parameters are only looked at while the animator's own object is active
// (its own flag, not its parents'); otherwise the menu shows and hides by activation.

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/content/operations.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace toolkit {

class UIMenusController;

// Raised with the menu's object name.
class UIMenuEvent : public engine::Event<std::string> {};
// Raised with the menu's object name and an interaction identifier.
class UIMenuInteractionEvent : public engine::Event<std::string, std::string> {};

class UIMenuBase : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;           // optional
  engine::Ref<engine::SceneObject> toEnableOnShow;  // optional; never deactivated here
  bool hideOnBack = false;
  UIMenuEvent onShow;
  UIMenuEvent onHide;
  UIMenuInteractionEvent onInteraction;
  engine::Ref<UIMenusController> menuController;  // set by the controller at its creation

  // Activates the menu (and toEnableOnShow), resets "Hide", sets "Show", raises onShow and
  // pushes the menu on the controller's stack (again when already there).
  virtual void Show();
  // Raises onHide, takes every stack entry of the menu off, resets "Show", then sets
  // "Hide" or deactivates the menu. Hiding a hidden menu is harmless.
  virtual void Hide();
  // The back key reached this menu: with hideOnBack it hides and returns true (the key
  // is used up); otherwise false.
  virtual bool OnBack();

  // Deactivates the menu's object at once (for the end of hide animations and controls).
  void DisableNow();
  // Raises onInteraction with the menu's name and `interactionId` (for controls).
  void OnInteraction(const std::string& interactionId);
  void SetMenuController(UIMenusController* controller);

  // Whether the animator, looked at now, declares the parameter `name`.
  [[nodiscard]] bool HasAnimatorParameter(std::string_view name) const;

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("Show", &UIMenuBase::Show);
    b.Add("Hide", &UIMenuBase::Hide);
    b.Add("DisableNow", &UIMenuBase::DisableNow);
    b.Add("OnInteraction", &UIMenuBase::OnInteraction);
  }
  void Reflect(engine::Visitor& v) override;

  UIMenuBase() = default;
  // The copy keeps the authored fields and the content-bound calls of the events; the
  // controller registers itself in the copy.
  UIMenuBase(const UIMenuBase& other);

 private:
  // The animator, when it may be asked about parameters now.
  [[nodiscard]] engine::Animator* ReadyAnimator() const;
  void ResetTriggerIfDeclared(std::string_view name);
  // Sets the trigger when declared; returns whether it was.
  bool SetTriggerIfDeclared(std::string_view name);

  bool warnedNoController_ = false;
};

}  // namespace toolkit
