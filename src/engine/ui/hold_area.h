#pragma once
// HoldArea: a press-and-hold surface (hold to charge, hold to skip). onPointerDown when a
// touch lands on it, onPointerUp when that touch ends, wherever it ends (or when a scroll
// view above takes the touch over); held() in between. Ignores touches while a canvas
// group above it is not interactable.
//   {"type": "HoldArea", "onPointerDown": [...], "onPointerUp": [...]}

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

class HoldArea final : public Component, public PointerHandler {
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;

  [[nodiscard]] bool held() const { return held_; }
  // Unscaled seconds since the hold began (0 while not held).
  [[nodiscard]] float heldFor() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void Reflect(Visitor& v) override;

  HoldArea() = default;
  HoldArea(const HoldArea& other)
      : Component(other),
        PointerHandler(other),
        onPointerDown(other.onPointerDown),
        onPointerUp(other.onPointerUp) {}

 protected:
  void OnDisabled() override;

 private:
  bool held_ = false;
  double since_ = 0.0;
};

}  // namespace engine::ui
