/*
 * Turns an unscaled running clock into an eased fill amount and hands it to the Image on the same
 * object.
 */
#include "engine/ui/fill_loop.h"

#include <cmath>

#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/content_fields.h"
#include "engine/ui/image.h"

namespace engine::ui {

float FillLoop::FillAt(float seconds) const {
  // Written as a negation so that NaN is caught along with zero and negative periods, before the
  // division.
  if (!(period > 0.0f))
    return to;
  // Doubling the phase fits both directions into one period: with a period of 2, the fill reaches
  // `to` at 1 second and is back at 2.
  const float t = pingPong ? math::PingPong(seconds / period * 2.0f, 1.0f)
                           : math::Repeat(seconds / period, 1.0f);
  // Eased, so a gauge slows at its ends like a real one.
  const float eased = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * eased;
}

void FillLoop::OnUpdate() {
  clock_ += engine().time().unscaledDeltaTime();
  if (auto* image = GetComponent<Image>())
    image->SetFillAmount(FillAt(clock_));
}

void FillLoop::Reflect(Visitor& v) {
  v("from", from);
  v("to", to);
  v("period", period);
  v("pingPong", pingPong);
  if (v.reading() && !(period > 0.0f))
    ReportFieldProblem(v, "a fill loop's period must be positive");
}

}  // namespace engine::ui
