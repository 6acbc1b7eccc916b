#pragma once
// UIToggleOffGraphic: shows its picture exactly while the toggle is off. Content:
//   {"type": "UIToggleOffGraphic", "offGraphic": "#Off", "toggle": "#"}
// Without a toggle it takes the one on its own object.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace toolkit {

class UIToggleOffGraphic final : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> offGraphic;
  engine::Ref<engine::ui::Toggle> toggle;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;

 private:
  void Follow(bool isOn);

  engine::ScopedConnection changed_;
};

}  // namespace toolkit
