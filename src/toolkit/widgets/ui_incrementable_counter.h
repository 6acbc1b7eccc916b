#pragma once
// UIIncrementableCounter: a number that counts from what it shows toward its target on
// the unscaled clock (so it keeps counting while the game is paused). After a target
// change it waits `delay` seconds, then runs through the values in `incDuration`
// seconds. Content:
//   {"type": "UIIncrementableCounter", "delay": 0.5, "incDuration": 1,
//    "animator": "#Coins", "text": "#Coins/Label", "localized": false, "strFormat": "{0}"}
// The text is the number in decimal, or `strFormat` (with `localized`, the current
// locale's text of that key) formatted with the number as "{0}". A rise sets the
// animator's "Increment" trigger, a fall "Decrement". A localized counter writes its
// text again in the new language when the language changes.

#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/operations.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/widgets/text_wrapper.h"

namespace toolkit {

class UIIncrementableCounter final : public engine::Component {
 public:
  float delay = 0;                         // seconds
  float incDuration = 0.1f;                // seconds
  engine::Ref<engine::Animator> animator;  // optional
  engine::Ref<TextWrapper> text;           // optional
  bool localized = false;
  std::string strFormat;
  std::int64_t targetValue = 0;
  float lastTargetChangeTime = 0;  // unscaled seconds
  std::int64_t lastTargetChangeValue = 0;

  [[nodiscard]] std::int64_t currentValue() const { return currentValue_; }
  // Shows `value` at once and aims at it.
  void Init(std::int64_t value);
  // Counts toward `value` from what is shown now; the same target again changes nothing.
  void SetTargetValue(std::int64_t value);
  // The text `value` shows as.
  [[nodiscard]] std::string TextFor(std::int64_t value);

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;
  void OnUpdate() override;

 private:
  void SetCurrentValue(std::int64_t value);

  std::int64_t currentValue_ = 0;
  engine::ScopedConnection langChanged_;
};

}  // namespace toolkit
