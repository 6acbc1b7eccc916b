/*
 * Animates a number by linear interpolation. SetTargetValue records the start value and time,
 * OnUpdate derives the shown value from the time elapsed since then, and SetCurrentValue is the
 * single place that stores it and writes the text. Once the shown and target values match, updates
 * do nothing.
 */
#include "toolkit/widgets/ui_incrementable_counter.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "toolkit/localization/localization_manager.h"

namespace toolkit {

void UIIncrementableCounter::Reflect(engine::Visitor& v) {
  v("delay", delay);
  v("incDuration", incDuration);
  v("animator", animator);
  v("text", text);
  v("localized", localized);
  v("strFormat", strFormat);
}

void UIIncrementableCounter::Init(std::int64_t value) {
  SetCurrentValue(value);
  targetValue = value;
}

std::string UIIncrementableCounter::TextFor(std::int64_t value) {
  if (strFormat.empty())
    return fmt::format("{}", value);
  std::string format = strFormat;
  if (localized) {
    const LocalizationManager* manager = LocalizationManager::Instance(engine());
    format = manager != nullptr ? manager->Localize(strFormat)
                                : LocalizationUtils::Localize(nullptr, strFormat);
  }
  FormatArgs args;
  args.push_back(value);
  return LocalizationUtils::Format(engine().log(), strFormat, format, args);
}

void UIIncrementableCounter::SetCurrentValue(std::int64_t value) {
  currentValue_ = value;
  if (TextWrapper* target = text.Get())
    target->SetText(TextFor(value));
}

void UIIncrementableCounter::OnFirstActive() {
  LocalizationManager* manager = LocalizationManager::Instance(engine());
  if (manager == nullptr)
    return;
  langChanged_ = manager->OnLangChanged.Add(this, [this] {
    if (localized)
      SetCurrentValue(currentValue_);
  });
}

void UIIncrementableCounter::SetTargetValue(std::int64_t value) {
  if (value == targetValue)
    return;
  engine::Animator* a = animator.Get();
  if (a != nullptr && a->object().activeInHierarchy()) {
    const bool rise = value > targetValue;
    // Clears the opposite trigger first, so one left pending from an earlier change cannot fire
    // alongside the new one.
    a->ResetTrigger(rise ? "Decrement" : "Increment");
    a->SetTrigger(rise ? "Increment" : "Decrement");
  }
  targetValue = value;
  lastTargetChangeTime = engine().time().unscaledTime();
  // Starting from the shown value lets a target changed in mid-count continue without a jump,
  // though delay is waited out again.
  lastTargetChangeValue = currentValue_;
}

void UIIncrementableCounter::OnUpdate() {
  if (currentValue_ == targetValue)
    return;
  const float elapsed = engine().time().unscaledTime() - lastTargetChangeTime;
  // Copies the target itself, so the count ends exactly on it. Testing the full time first also
  // keeps an incDuration of 0 away from the division below.
  if (elapsed >= delay + incDuration) {
    SetCurrentValue(targetValue);
  } else if (elapsed >= delay) {
    // Going from 100 to 200 with delay 0.5 and incDuration 1, an elapsed time of 0.75 gives f =
    // 0.25 and shows 125.
    const float f = std::clamp((elapsed - delay) / incDuration, 0.0f, 1.0f);
    const float shown = static_cast<float>(lastTargetChangeValue) +
                        f * static_cast<float>(targetValue - lastTargetChangeValue);
    SetCurrentValue(static_cast<std::int64_t>(shown));  // truncated toward zero
  }
}

}  // namespace toolkit
