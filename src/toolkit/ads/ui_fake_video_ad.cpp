#include "toolkit/ads/ui_fake_video_ad.h"

#include <algorithm>
#include <cmath>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace toolkit {

UIFakeVideoAd::UIFakeVideoAd(const UIFakeVideoAd& other)
    : engine::Component(other),
      duration(other.duration),
      canSkip(other.canSkip),
      gaugeImage(other.gaugeImage),
      finishButton(other.finishButton),
      skipButton(other.skipButton),
      countdownText(other.countdownText) {}

void UIFakeVideoAd::Show(AdCallback callback) {
  if (showing()) {
    engine().log().Warning("A fake video ad is already showing: the new request fails", this);
    if (callback)
      callback(AdResult::Failed);
    return;
  }
  // An empty callback still marks the ad as showing, so Finish and Skip close it.
  callback_ = callback ? std::move(callback) : [](AdResult) {};
  startTime_ = engine().time().unscaledTime();
  if (engine::SceneObject* skip = skipButton.Get())
    skip->SetActive(canSkip);
  ShowProgress();
  object().SetActive(true);
}

float UIFakeVideoAd::Progress() const {
  if (duration <= 0)
    return 1;
  return (engine().time().unscaledTime() - startTime_) / duration;
}

void UIFakeVideoAd::ShowProgress() {
  const float progress = Progress();
  if (engine::ui::Image* gauge = gaugeImage.Get())
    gauge->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
  if (engine::SceneObject* finish = finishButton.Get())
    finish->SetActive(progress >= 1);
  if (engine::ui::Text* text = countdownText.Get()) {
    const float left = std::max(0.0f, duration * (1 - progress));
    text->SetText(progress >= 1 ? std::string()
                                : std::to_string(static_cast<int>(std::ceil(left))));
  }
}

void UIFakeVideoAd::OnUpdate() {
  if (showing())
    ShowProgress();
}

void UIFakeVideoAd::Finish() {
  Close(AdResult::Finished);
}

void UIFakeVideoAd::Skip() {
  if (canSkip)
    Close(AdResult::Skipped);
}

void UIFakeVideoAd::Close(AdResult result) {
  // The panel closes before the answer, so a caller that chains another ad in its
  // callback finds this one free.
  AdCallback callback = std::move(callback_);
  callback_ = nullptr;
  object().SetActive(false);
  if (callback)
    callback(result);
}

void UIFakeVideoAd::OnDisabled() {
  // Closed from outside (deactivated or destroyed) while an ad was running: the caller
  // still gets its answer, so whoever paused the game for the ad resumes it.
  if (!showing())
    return;
  AdCallback callback = std::move(callback_);
  callback_ = nullptr;
  callback(AdResult::Skipped);
}

void UIFakeVideoAd::DescribeOperations(engine::OperationsBuilder<UIFakeVideoAd>& ops) {
  ops.Add("Finish", &UIFakeVideoAd::Finish);
  ops.Add("Skip", &UIFakeVideoAd::Skip);
}

void UIFakeVideoAd::Reflect(engine::Visitor& v) {
  v("duration", duration);
  v("canSkip", canSkip);
  v("gaugeImage", gaugeImage);
  v("finishButton", finishButton);
  v("skipButton", skipButton);
  v("countdownText", countdownText);
}

}  // namespace toolkit
