#pragma once
// ButtonSoundsController: the single instance that plays the click sound of the screens'
// buttons and toggles; ButtonClickSound on a button or toggle wires it when it first
// becomes active.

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

  static void DescribeOperations(engine::OperationsBuilder<ButtonSoundsController>& ops);
  void Reflect(engine::Visitor& v) override;
};

// On a button or toggle: every click (every change of a toggle) plays the controller's
// click sound. Without a controller in the scene it does nothing.
class ButtonClickSound final : public engine::Component {
 public:
  bool collectButton = false;  // authored; no rule reads it

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  engine::Connections connections_;
};

}  // namespace toolkit
