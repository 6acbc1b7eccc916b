#pragma once
// Selectable: what buttons, toggles and text fields share. It takes presses, tints its
// target graphic (normal, pressed, disabled) and shrinks its element while pressed, both
// eased over fadeDuration on the unscaled clock (menus work while the game is paused).
// It is interactable when its own flag and every canvas group above it say so; a
// control that is not interactable still takes the touch (nothing under it reacts) but
// does nothing with it.
//
// Content fields: "interactable", "targetGraphic" ("#path" to an object with a graphic;
// default: the graphic on this object), "normalColor", "pressedColor", "disabledColor",
// "pressedScale", "fadeDuration".

#include <glm/vec4.hpp>

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.80f, 0.80f, 0.80f, 1.0f};
  glm::vec4 disabledColor{0.60f, 0.60f, 0.60f, 0.70f};
  float pressedScale = 0.93f;
  float fadeDuration = 0.08f;

  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] bool isPressed() const { return pressed_; }
  void SetInteractable(bool value) { interactable = value; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  template <class T>
  static void DescribeOperations(OperationsBuilder<T>& b) {
    b.Add("SetInteractable", &Selectable::SetInteractable);
  }
  void Reflect(Visitor& v) override;

 protected:
  Selectable() = default;
  // The copy keeps the authored fields; press state and visuals start afresh.
  Selectable(const Selectable& other);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] Graphic* Target() const;
  void ApplyVisuals(float blend);

  bool pressed_ = false;
  glm::vec4 shownTint_{1.0f};
  float shownScale_ = 1.0f;
};

}  // namespace engine::ui
