#pragma once
// ButtonSoundsController: the single instance that plays the click sound of the screens'
// buttons and toggles; ButtonClickSound on a button or toggle wires it when it first
// becomes active. Only controls that carry a ButtonClickSound make a sound, so a control
// without one is silent, and one whose ButtonClickSound has its own `sound` plays that.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/unique_instance.h"

namespace toolkit {

class ButtonSoundsController final : public UniqueInstance<ButtonSoundsController> {
 public:
  SFX clickSound;

  // Plays clickSound at the controller.
  void OnButtonClick();
  // Plays `sound` at the controller, which outlives the screens (a control that hides
  // itself on its click would cut its own sound short).
  void PlayAtController(const SFX& sound);

  static void DescribeOperations(engine::OperationsBuilder<ButtonSoundsController>& ops);
  void Reflect(engine::Visitor& v) override;
};

// On a button or toggle: every click (every change of a toggle) plays the controller's
// click sound, or `sound` when the control has its own. Without a controller in the scene
// it does nothing. Content: {"type": "ButtonClickSound"} or
//   {"type": "ButtonClickSound", "sound": {"clip": "@audio/sounds/coin", "group": "SFX"}}
class ButtonClickSound final : public engine::Component {
 public:
  bool collectButton = false;  // authored; no rule reads it
  SFX sound;                   // optional: this control's own sound

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  engine::Connections connections_;
};

}  // namespace toolkit
