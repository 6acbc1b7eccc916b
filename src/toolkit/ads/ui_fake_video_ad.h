#pragma once
// UIFakeVideoAd: a full-screen panel that stands in for a video ad. Show opens it; a
// gauge fills over `duration` seconds of real time (it runs on while the game is paused
// at time scale 0) and the finish button appears once it is full. Finish answers
// Finished, Skip (only when `canSkip`) answers Skipped; both close the panel. Every shown
// ad is answered exactly once: a panel deactivated or destroyed from outside answers
// Skipped, and a Show while one is running is answered Failed at once (the running one
// goes on).

#include <string>

#include "engine/content/operations.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/ads/ad_result.h"

namespace toolkit {

class UIFakeVideoAd final : public engine::Component {
 public:
  float duration = 5;  // seconds of real time
  bool canSkip = true;
  engine::Ref<engine::ui::Image> gaugeImage;  // filled image, may be unassigned
  engine::Ref<engine::SceneObject> finishButton;
  // Optional: shown only when `canSkip`.
  engine::Ref<engine::SceneObject> skipButton;
  // Optional: the whole seconds left, empty once the gauge is full.
  engine::Ref<engine::ui::Text> countdownText;

  UIFakeVideoAd() = default;
  UIFakeVideoAd(const UIFakeVideoAd& other);

  void Show(AdCallback callback);
  void Finish();
  void Skip();

  [[nodiscard]] bool showing() const { return static_cast<bool>(callback_); }
  // The unscaled time the current ad started at.
  [[nodiscard]] float startTime() const { return startTime_; }
  // 0 at the start, 1 (and more) once `duration` has passed.
  [[nodiscard]] float Progress() const;

  static void DescribeOperations(engine::OperationsBuilder<UIFakeVideoAd>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  void ShowProgress();
  void Close(AdResult result);

  AdCallback callback_;
  float startTime_ = 0;
};

}  // namespace toolkit
