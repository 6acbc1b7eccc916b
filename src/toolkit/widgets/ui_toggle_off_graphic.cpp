/*
 * Shows a graphic while a toggle is off and hides it while on, by activating and deactivating the
 * graphic's whole object.
 */
#include "toolkit/widgets/ui_toggle_off_graphic.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

void UIToggleOffGraphic::Reflect(engine::Visitor& v) {
  v("offGraphic", offGraphic);
  v("toggle", toggle);
}

void UIToggleOffGraphic::OnCreated() {
  // A toggle authored in content wins over the one on this object.
  if (!toggle)
    toggle = GetComponent<engine::ui::Toggle>();
  engine::ui::Toggle* t = toggle.Get();
  if (t == nullptr) {
    engine().log().Warning("UIToggleOffGraphic has no toggle to follow", this);
    return;
  }
  changed_ = t->onValueChanged.Add(this, [this](bool on) { Follow(on); });
  // Applies the current state at once, since the subscription only reports later changes.
  Follow(t->isOn());
}

void UIToggleOffGraphic::Follow(bool isOn) {
  if (engine::ui::Graphic* g = offGraphic.Get())
    g->object().SetActive(!isOn);
}

}  // namespace toolkit
