/*
 * Runs a small state machine each frame: while currentLevel differs from targetLevel the bar works
 * through level changes, and only on the right level does it move toward targetValue. Drawn values
 * pass through SetRawValue, which updates currentValue_ and whichever of the rect and image are
 * set.
 */
#include "toolkit/widgets/ui_incrementable_gauge.h"

#include <algorithm>

#include "engine/engine.h"

namespace toolkit {

void UIIncrementableGauge::Reflect(engine::Visitor& v) {
  v("incSpeed", incSpeed);
  v("decSpeed", decSpeed);
  v("levelincSpeed", levelincSpeed);
  v("gaugeRect", gaugeRect);
  v("gaugeImage", gaugeImage);
  v("imageMaxFillRatio", imageMaxFillRatio);
  v("x", x);
  v("y", y);
  v("smoothLevelUp", smoothLevelUp);
  v("smoothLevelDown", smoothLevelDown);
}

void UIIncrementableGauge::OnCreated() {
  currentLevel = targetLevel = 0;
  targetValue = 0;
  SetRawValue(0);
}

void UIIncrementableGauge::SetRawValue(float value) {
  // Stored as given; only the drawn value is clamped.
  currentValue_ = value;
  const float c = std::clamp(value, 0.0f, 1.0f);
  if (engine::ui::RectTransform* rect = gaugeRect.Get()) {
    if (x)
      rect->anchorMax.x = c;
    if (y)
      rect->anchorMax.y = c;
  }
  if (engine::ui::Image* image = gaugeImage.Get())
    image->fillAmount = c * imageMaxFillRatio;
}

void UIIncrementableGauge::SetTargetValue(float value, int level) {
  if (value == targetValue && level == targetLevel)
    return;
  targetValue = std::clamp(value, 0.0f, 1.0f);
  targetLevel = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value, bool /*force*/) {
  // Always jumps; `force` is kept for the screens that pass it.
  targetValue = value;
  currentLevel = targetLevel = level;
  SetRawValue(value);
}

void UIIncrementableGauge::changeGaugeColor(const glm::vec4& color) {
  if (engine::ui::Image* image = gaugeImage.Get())
    image->color = color;
}

bool UIIncrementableGauge::StepToward(float target, float speed) {
  const float step = speed * engine().time().deltaTime();
  // The min and max stop the step exactly on the target, which makes the equality test below
  // reliable: 0.95 plus a step of 0.1 toward 1 gives 1.
  const float next = currentValue_ < target ? std::min(currentValue_ + step, target)
                                            : std::max(currentValue_ - step, target);
  SetRawValue(next);
  return next == target;
}

void UIIncrementableGauge::OnUpdate() {
  // At most one level is passed per update. In the smooth case, level 1 at 0.8 aiming for level 2
  // at 0.3 fills to 1, restarts at 0 as level 2, then rises to 0.3 at incSpeed.
  if (currentLevel < targetLevel) {
    if (!smoothLevelUp) {
      ++currentLevel;
      SetRawValue(targetValue);
    } else if (StepToward(1, levelincSpeed)) {
      ++currentLevel;
      SetRawValue(0);
    }
  } else if (currentLevel > targetLevel) {
    if (!smoothLevelDown) {
      --currentLevel;
      SetRawValue(targetValue);
    } else if (StepToward(0, levelincSpeed)) {
      --currentLevel;
      // The lower level starts full, and later updates drain it from there to targetValue.
      SetRawValue(1);
    }
  } else if (currentValue_ != targetValue) {
    StepToward(targetValue, currentValue_ < targetValue ? incSpeed : decSpeed);
  }
}

}  // namespace toolkit
