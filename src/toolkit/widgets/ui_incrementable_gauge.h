#pragma once
// UIIncrementableGauge: a bar that fills toward a value in [0, 1] of a level, on the game
// clock (it stops while the game is paused). Going up a level fills the bar to the end
// and starts it empty at the next level (smoothly with smoothLevelUp, else at once);
// going down is the mirror. Content:
//   {"type": "UIIncrementableGauge", "incSpeed": 1, "decSpeed": 1, "levelincSpeed": 2,
//    "gaugeRect": "#Fill", "gaugeImage": "#Fill", "imageMaxFillRatio": 1,
//    "x": true, "y": false, "smoothLevelUp": true, "smoothLevelDown": false}
// The value drawn moves the maximum anchor of gaugeRect on the chosen axes and the fill
// amount of gaugeImage (times imageMaxFillRatio).

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace toolkit {

class UIIncrementableGauge final : public engine::Component {
 public:
  float incSpeed = 1;                                // units per second
  float decSpeed = 1;                                // units per second
  float levelincSpeed = 1;                           // units per second of a smooth level change
  engine::Ref<engine::ui::RectTransform> gaugeRect;  // optional
  engine::Ref<engine::ui::Image> gaugeImage;         // optional
  float imageMaxFillRatio = 1;
  bool x = false;
  bool y = false;
  bool smoothLevelUp = false;
  bool smoothLevelDown = false;
  int currentLevel = 0;
  int targetLevel = 0;
  float targetValue = 0;

  [[nodiscard]] float CurrentValue() const { return currentValue_; }
  // Aims at `value` (clamped to [0, 1]) of `level` when either differs from the target.
  void SetTargetValue(float value, int level);
  // Jumps to `value` of `level` and draws it at once.
  void QuickResetToLevel(int level, float value, bool force);
  void changeGaugeColor(const glm::vec4& color);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void SetRawValue(float value);
  // Moves the drawn value toward `target` by speed × frame time without passing it;
  // returns whether it is there.
  bool StepToward(float target, float speed);

  float currentValue_ = 0;
};

}  // namespace toolkit
