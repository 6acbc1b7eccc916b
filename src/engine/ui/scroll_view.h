#pragma once
// ScrollView: drags its content (a direct child element, unscaled and unrotated) inside
// its own rectangle, the viewport. Put a RectMask on the same object to clip what lies
// outside. After a drag the content glides on (inertia, slowing to decelerationRate of
// its speed per second); pulled past an end it stretches with resistance and springs
// back over about `elasticity` seconds (movement "elastic"), or stops there ("clamped").
// Content shorter than the viewport rests at the start (top, left). Runs on the unscaled
// clock.
//   {"type": "ScrollView", "content": "#Content", "vertical": true, "horizontal": false,
//    "movement": "elastic", "inertia": true, "decelerationRate": 0.135, "elasticity": 0.1}

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class ScrollMovement : std::uint8_t { Elastic, Clamped };

class ScrollView final : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float elasticity = 0.1f;

  ScrollView() = default;
  // A copy takes the settings; motion starts at rest.
  ScrollView(const ScrollView& other);

  [[nodiscard]] bool HandlesPress() const override { return false; }
  [[nodiscard]] bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  [[nodiscard]] bool dragging() const { return dragging_; }
  // Canvas units per second.
  [[nodiscard]] const glm::vec2& velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  // How far the content lies from its resting start, 0..1 per axis (x: 0 at the left end,
  // y: 0 at the top end); 0 on an axis whose content fits the viewport.
  [[nodiscard]] glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(const glm::vec2& position);

  void Reflect(Visitor& v) override;

 protected:
  void OnUpdate() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };
  // The content's rectangle in the viewport's space for a content anchoredPosition.
  [[nodiscard]] Bounds ContentBounds(const glm::vec2& anchored) const;
  // What moves the content back inside the viewport (zero when it is inside).
  [[nodiscard]] glm::vec2 Overshoot(const glm::vec2& anchored) const;
  [[nodiscard]] glm::vec2 Axes() const;

  bool dragging_ = false;
  glm::vec2 dragStartContent_{0.0f};
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 previous_{0.0f};
  bool havePrevious_ = false;
};

}  // namespace engine::ui
