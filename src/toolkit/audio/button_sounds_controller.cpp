/*
 * Connects button clicks and toggle changes to one shared controller, which plays the sound at its
 * own transform. A ButtonClickSound looks the controller up once, on first activation, and
 * subscribes the same handler for either kind of control. The choice between the control's own
 * sound and the shared one is made at each click.
 */
#include "toolkit/audio/button_sounds_controller.h"

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace toolkit {

void ButtonSoundsController::OnButtonClick() {
  clickSound.Play(&transform());
}

void ButtonSoundsController::PlayAtController(const SFX& sound) {
  sound.Play(&transform());
}

void ButtonSoundsController::DescribeOperations(
    engine::OperationsBuilder<ButtonSoundsController>& ops) {
  ops.Add("OnButtonClick", &ButtonSoundsController::OnButtonClick);
}

void ButtonSoundsController::Reflect(engine::Visitor& v) {
  v("clickSound", clickSound);
}

void ButtonClickSound::OnFirstActive() {
  ButtonSoundsController* controller = ButtonSoundsController::Instance(engine());
  if (controller == nullptr)
    return;
  // The handler holds a Ref and resolves it on every click, so once the controller is gone the
  // click does nothing instead of following a stale pointer.
  const engine::Ref<ButtonSoundsController> target(controller);
  auto click = [this, target] {
    ButtonSoundsController* c = target.Get();
    if (c == nullptr)
      return;
    if (sound.empty())
      c->OnButtonClick();
    else
      c->PlayAtController(sound);
  };
  if (auto* button = object().GetComponent<engine::ui::Button>())
    connections_ += button->onClick.Add(this, click);
  if (auto* toggle = object().GetComponent<engine::ui::Toggle>())
    connections_ += toggle->onValueChanged.Add(this, [click](bool) { click(); });
}

void ButtonClickSound::Reflect(engine::Visitor& v) {
  v("collectButton", collectButton);
  v("sound", sound);
}

}  // namespace toolkit
