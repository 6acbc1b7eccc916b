/*
 * Swings the object's scale along a cosine, starting from the scale it had when enabled.
 * OnDisabled puts that scale back, so the next OnEnabled does not take a half-grown one as its
 * base.
 */
#include "engine/ui/pulse_scale.h"

#include <cmath>

#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/content_fields.h"

namespace engine::ui {

float PulseScale::ScaleAt(float seconds) const {
  // The negated test also catches NaN and keeps the division below from meeting a zero period.
  if (!(period > 0.0f))
    return 1.0f;
  const float phase = math::Repeat(seconds / period, 1.0f);
  // With amplitude 0.06 and period 1.2 this gives 1 at 0 s, 1.06 at 0.6 s and 1 again at 1.2 s.
  return 1.0f + amplitude * 0.5f * (1.0f - std::cos(phase * 2.0f * math::kPi));
}

void PulseScale::OnEnabled() {
  base_ = transform().localScale();
  clock_ = 0.0f;
}

void PulseScale::OnDisabled() {
  transform().SetLocalScale(base_);
}

void PulseScale::OnUpdate() {
  clock_ += engine().time().unscaledDeltaTime();
  transform().SetLocalScale(base_ * ScaleAt(clock_));
}

void PulseScale::Reflect(Visitor& v) {
  v("amplitude", amplitude);
  v("period", period);
  if (v.reading() && !(period > 0.0f))
    ReportFieldProblem(v, "a pulse's period must be positive");
}

}  // namespace engine::ui
