#pragma once
// GateValueText: shows a gate's value in world text ("+15", "-10"), written from its item
// whenever the gate becomes active, so the label always matches what the gate gives.

#include <string>

#include <glm/vec4.hpp>

#include "engine/render_scene/graphics_components.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/pick_up_item.h"

namespace game {

class GateValueText final : public engine::Component {
 public:
  engine::Ref<PickUpItem> item;  // the item on the same object or above when not set
  engine::Ref<engine::TextMesh> label;
  glm::vec4 gainColor{0.35f, 1.0f, 0.45f, 1.0f};
  glm::vec4 lossColor{1.0f, 0.35f, 0.3f, 1.0f};

  // "+v" for a gain, "-v" for a loss, "0" for nothing (v the truncated value).
  [[nodiscard]] static std::string Format(int value);
  void Refresh();

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnEnabled() override { Refresh(); }
};

}  // namespace game
