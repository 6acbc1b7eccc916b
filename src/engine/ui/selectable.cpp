/*
 * Turns press state and interactability into a tint on a graphic and a scale on the element's
 * RectTransform. The pointer callbacks only record pressed_; OnUpdate then eases shownTint_ and
 * shownScale_ towards the look that state asks for and writes them out. OnEnabled jumps to that
 * look at once, and OnDisabled gives both targets back white and at full size.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/content_fields.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// A new authored field must be added to this list by hand, or copies fall back to its default.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      pressedScale(other.pressedScale),
      fadeDuration(other.fadeDuration) {}

bool Selectable::IsInteractable() const {
  if (!interactable)
    return false;
  const auto* rect = GetComponent<RectTransform>();
  return rect == nullptr || rect->groupInteractable();
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get())
    return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
  pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
  pressed_ = false;
}

void Selectable::ApplyVisuals(float blend) {
  const bool usable = IsInteractable();
  // Disabled wins over pressed, so a control switched off in mid-press shows disabledColor at full
  // scale though pressed_ is still set.
  const glm::vec4 wantedTint = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
  const float wantedScale = usable && pressed_ ? pressedScale : 1.0f;
  shownTint_ += (wantedTint - shownTint_) * blend;
  shownScale_ += (wantedScale - shownScale_) * blend;
  if (Graphic* g = Target())
    g->tint = shownTint_;
  if (auto* rect = GetComponent<RectTransform>())
    rect->visualScale = shownScale_;
}

void Selectable::OnEnabled() {
  pressed_ = false;
  ApplyVisuals(1.0f);
}

void Selectable::OnDisabled() {
  pressed_ = false;
  if (Graphic* g = Target())
    g->tint = glm::vec4(1.0f);
  if (auto* rect = GetComponent<RectTransform>())
    rect->visualScale = 1.0f;
  shownTint_ = glm::vec4(1.0f);
  shownScale_ = 1.0f;
}

void Selectable::OnUpdate() {
  const float dt = engine().time().unscaledDeltaTime();
  // Each update closes a share of the remaining gap: at dt 0.016 and fadeDuration 0.08 the share
  // is 0.2, leaving 0.8, then 0.64 of it. A fadeDuration of zero snaps instead of dividing by
  // zero.
  ApplyVisuals(fadeDuration > 0.0f ? std::clamp(dt / fadeDuration, 0.0f, 1.0f) : 1.0f);
}

void Selectable::Reflect(Visitor& v) {
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("pressedScale", pressedScale);
  v("fadeDuration", fadeDuration);
  if (v.reading() && !(pressedScale > 0.0f))
    ReportFieldProblem(v, "pressedScale must be positive");
}

}  // namespace engine::ui
