/*
 * Counts frames and sums their unscaled durations, then shows the average rate and starts a new
 * window.
 */
#include "toolkit/utils/fps_counter.h"

#include <fmt/format.h>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

void FpsCounter::OnFirstActive() {
  frameCount_ = 0;
  accum_ = 0;
  if (!startVisible)
    object().SetActive(false);
}

void FpsCounter::OnUpdate() {
  ++frameCount_;
  accum_ += engine().time().unscaledDeltaTime();
  // At a refreshRate of 0.5 and frames of 0.125 s, four frames reach exactly 0.5 and wait; the
  // fifth makes 0.625, and 5 / 0.625 writes 8.
  if (accum_ <= refreshRate)
    return;
  // The shortest text that reads back as the value, as the game writes every float.
  lastFpsValueStr_ = fmt::format("{}", static_cast<float>(frameCount_) / accum_);
  frameCount_ = 0;
  accum_ = 0;
  if (TextWrapper* text = targetText.Get())
    text->SetText(lastFpsValueStr_);
}

void FpsCounter::ToggleVisibility() {
  object().SetActive(!object().activeSelf());
}

void FpsCounter::DescribeOperations(engine::OperationsBuilder<FpsCounter>& ops) {
  ops.Add("ToggleVisibility", &FpsCounter::ToggleVisibility);
}

void FpsCounter::Reflect(engine::Visitor& v) {
  v("refreshRate", refreshRate);
  v("targetText", targetText);
  v("startVisible", startVisible);
}

}  // namespace toolkit
