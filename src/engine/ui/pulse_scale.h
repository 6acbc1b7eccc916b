#pragma once
// PulseScale: makes its object beat, scaling the Transform by 1 + amplitude × a smooth
// pulse every `period` seconds (unscaled clock): a call-to-action button that breathes.
// Buttons shrink on press through their own visual scale, so both effects combine.
//   {"type": "PulseScale", "amplitude": 0.06, "period": 1.2}

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine::ui {

class PulseScale final : public Component {
 public:
  float amplitude = 0.06f;
  float period = 1.2f;

  // The scale factor at `seconds` into the beat.
  [[nodiscard]] float ScaleAt(float seconds) const;
  void Reflect(Visitor& v) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  glm::vec3 base_{1.0f};
  float clock_ = 0.0f;
};

}  // namespace engine::ui
